#pragma once
// One QApplication for the whole test binary, made on first use and kept
// to the end of the process (destroying it among the static objects at
// exit would race Qt's own cleanup).
#include <QApplication>

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "dialogs_qt_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
