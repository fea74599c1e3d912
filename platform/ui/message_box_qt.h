#pragma once
// Message boxes shown with QMessageBox.
#include "platform/ui/message_box.h"

namespace platform {

int ShowQtMessageBox(const MessageBoxRequest& request);

}  // namespace platform
