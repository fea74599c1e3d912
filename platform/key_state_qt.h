#pragma once
// Feeds the program's key state (platform/key_state.h) from Qt's key
// events, application-wide, so Scroll Lock and Shift are known wherever
// the focus is.
namespace platform {

// Installs the tracker once; later calls do nothing. Needs the application.
void InstallKeyStateTracker();

}  // namespace platform
