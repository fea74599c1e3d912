#pragma once
// Feeds the program's key state (platform/ui/key_state.h) from Qt's key
// events, application-wide, so Scroll Lock and Shift are known wherever
// the focus is.
namespace platform {

// Installs the tracker once, with Scroll Lock as the keyboard's indicator
// shows it now; later calls do nothing. Needs the application.
void InstallKeyStateTracker();

// Whether the keyboard's Scroll Lock indicator is lit, where the windowing
// system reports one (X11); false elsewhere.
bool ScrollLockIndicatorOn();

}  // namespace platform
