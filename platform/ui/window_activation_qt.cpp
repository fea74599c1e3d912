#include "platform/ui/window_activation_qt.h"

#include <QWidget>
#include <QtGlobal>

namespace platform {

namespace {
constexpr char TokenVariable[] = "XDG_ACTIVATION_TOKEN";
}  // namespace

void ActivateWindowWithToken(QWidget* window, const std::string& activationToken) {
  // The Wayland platform plugin activates with the token in this variable
  // (and clears it); the other platforms ignore it.
  if (!activationToken.empty()) qputenv(TokenVariable, QByteArray::fromStdString(activationToken));
  window->raise();
  window->activateWindow();
  qunsetenv(TokenVariable);
}

}  // namespace platform
