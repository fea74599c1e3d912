#pragma once
// Bringing a window of this process to the front at another process's
// request. A Wayland compositor gives the focus only for an activation token
// that it handed out (to the launcher of the other process); without one the
// window is raised where the window system allows it.
#include <string>

class QWidget;

namespace platform {

// Raises and activates window, with the activation token when one is given.
// The token is used up here and never passed on to programs started later.
void ActivateWindowWithToken(QWidget* window, const std::string& activationToken);

}  // namespace platform
