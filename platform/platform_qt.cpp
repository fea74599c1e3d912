#include "platform/platform_qt.h"

#include "platform/draw/services_qt.h"
#include "platform/print/services_qt.h"
#include "platform/system/services_qt.h"
#include "platform/ui/key_state_qt.h"
#include "platform/ui/services_qt.h"

namespace platform {

void InstallQtPlatform() {
  InstallServices(ui::QtServices());
  InstallServices(draw::QtServices());
  InstallServices(system::QtServices());
  InstallServices(print::QtServices());
  InstallKeyStateTracker();  // Scroll Lock from the keyboard's indicator on, wherever the focus is
}

}  // namespace platform
