#include "platform/testing/stand_in_platform.h"

#include "platform/draw/services.h"
#include "platform/print/services.h"
#include "platform/system/services.h"
#include "platform/ui/services.h"

namespace platform {

void InstallStandInPlatform() {
  InstallServices(StandInServices<ui::Services>());
  InstallServices(StandInServices<draw::Services>());
  InstallServices(StandInServices<system::Services>());
  InstallServices(StandInServices<print::Services>());
}

}  // namespace platform
