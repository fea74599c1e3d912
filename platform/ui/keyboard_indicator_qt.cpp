#include <QGuiApplication>

#include "platform/ui/key_state_qt.h"

#if defined(QM_HAVE_XKB)
#include <X11/XKBlib.h>
#endif

namespace platform {

bool ScrollLockIndicatorOn() {
#if defined(QM_HAVE_XKB)
  // On X11 the keyboard extension knows the indicator by its name; a server
  // without one, or a keymap that names none, leaves it off.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return false;
  const Atom name = XInternAtom(display, "Scroll Lock", True);
  int index = 0;
  Bool on = False, real = False;
  if (name == None || !XkbGetNamedIndicator(display, name, &index, &on, nullptr, &real)) return false;
  return on == True;
#else
  return false;
#endif
}

}  // namespace platform
