/*
 * Joins the Qt window operations and the Qt message box into one set of services.
 */
#include "platform/ui/services_qt.h"

#include "platform/ui/message_box_qt.h"
#include "platform/ui/window_ops_qt.h"

namespace platform::ui {

Services QtServices() {
  Services services;
  FillQtWindowOps(services);
  services.messageBox = ShowQtMessageBox;
  return services;
}

}  // namespace platform::ui
