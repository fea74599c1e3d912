#include "tests/support/qt_application.h"

QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "qm_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* made = new QApplication(argc, argv);
    made->setQuitOnLastWindowClosed(false);
    return made;
  }();
  return *app;
}
