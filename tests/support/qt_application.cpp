/*
 * Keeps one QApplication for the process, whichever entry point asks first. The two-screen entry
 * point writes a screen layout and selects the offscreen platform before making it; once an
 * application exists, that step is skipped and the existing screens stay.
 */
#include "tests/support/qt_application.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QApplication* MakeApplication() {
  // Static because QApplication holds argc by reference and uses argv for as long as it lives.
  static int argc = 1;
  static char name[] = "qm_tests";
  static char* argv[] = {name, nullptr};
  auto* made = new QApplication(argc, argv);
  made->setQuitOnLastWindowClosed(false);
  return made;
}

QApplication*& Application() {
  static QApplication* app = nullptr;
  return app;
}

}  // namespace

QApplication& TestApplication() {
  if (!Application()) Application() = MakeApplication();
  return *Application();
}

QApplication& TwoScreenTestApplication() {
  if (!Application()) {
    static QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 1},
        {"name": "right", "x": 800, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 2}]})");
      file.close();
    }
    // Must precede the QApplication constructor, which picks its platform plugin from this
    // variable.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  }
  return TestApplication();
}

QScreen* ScreenAtRatio(qreal ratio) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->devicePixelRatio() == ratio) return screen;
  return nullptr;
}
