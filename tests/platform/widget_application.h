#pragma once
// One QApplication for the widget tests, on two offscreen screens side by
// side: the left at one device pixel per pixel, the right at two, so that a
// window moved across changes its pixel ratio as on a real desktop.
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

inline QApplication& WidgetTestApplication() {
  static QApplication* app = [] {
    static QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 1},
        {"name": "right", "x": 800, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 2}]})");
      file.close();
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    static int argc = 1;
    static char name[] = "platform_widget_tests";
    static char* argv[] = {name, nullptr};
    auto* made = new QApplication(argc, argv);
    made->setQuitOnLastWindowClosed(false);
    return made;
  }();
  return *app;
}

// The screen at the given device pixel ratio, or none.
inline QScreen* ScreenAtRatio(qreal ratio) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->devicePixelRatio() == ratio) return screen;
  return nullptr;
}
