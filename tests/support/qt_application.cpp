/*
 * Builds the QApplication on demand behind one static pointer. The accessors wanting special
 * screens first write a configuration and set environment variables, then use the plain one, which
 * constructs the object. Once it exists that setup is skipped, so the first call fixes the
 * screens.
 */
#include "tests/support/qt_application.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QApplication* MakeApplication() {
  // Static because QApplication refers to argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "qm_tests";
  static char* argv[] = {name, nullptr};
  auto* made = new QApplication(argc, argv);
  made->setQuitOnLastWindowClosed(false);
  return made;
}

// Has the application made on the offscreen screens a configuration file
// of the given text describes.
void UseOffscreenScreens(const QByteArray& screens) {
  // Static so the folder outlasts this call: Qt reads the file later, while the application is
  // constructed.
  static QTemporaryDir dir;
  const QString config = dir.filePath("screens.json");
  QFile file(config);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(screens);
    file.close();
  }
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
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
    UseOffscreenScreens(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 1},
        {"name": "right", "x": 800, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 2}]})");
  }
  return TestApplication();
}

QApplication& ScaledTestApplication(int factor) {
  if (!Application()) {
    UseOffscreenScreens(R"({"screens": [
        {"name": "scaled", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96, "dpr": 1}]})");
    // With factor 2, the 1600 x 1200 screen measures 800 x 600 in Qt's coordinates.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
  }
  return TestApplication();
}

QScreen* ScreenAtRatio(qreal ratio) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->devicePixelRatio() == ratio) return screen;
  return nullptr;
}
