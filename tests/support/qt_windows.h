#pragma once
// For a test of real windows: Qt's window operations put in force, while
// the message box stays the test's own (a real box would wait for a person).
#include "platform/ui/services.h"

// The ui record in force with every window operation replaced by Qt's.
platform::ui::Services QtWindowsOverServicesInForce();

// Puts that record in force.
void InstallQtWindows();
