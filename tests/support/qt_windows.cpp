/*
 * Starts from Qt's full record and copies back the messageBox in force, so hook that box before
 * installing.
 */
#include "tests/support/qt_windows.h"

#include "platform/ui/services_qt.h"

platform::ui::Services QtWindowsOverServicesInForce() {
  platform::ui::Services services = platform::ui::QtServices();
  services.messageBox = platform::ServicesInForce<platform::ui::Services>().messageBox;
  return services;
}

void InstallQtWindows() { platform::InstallServices(QtWindowsOverServicesInForce()); }
