#pragma once
// The ui services over Qt: the window operations over Qt widgets
// (platform/ui/window_ops_qt.h) and QMessageBox (platform/ui/message_box_qt.h).
#include "platform/ui/services.h"

namespace platform::ui {

Services QtServices();

}  // namespace platform::ui
