// The yardstick of the start-up benchmark: the least a Qt Widgets program
// does to show a window. With QM_REPORT_FIRST_PAINT set it prints the
// monotonic clock at its first paint and ends, as the reader does.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "platform/startup_report.h"

namespace {

class EmptyWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!platform::FirstPaintReportWanted()) return;
    painter.end();
    platform::ReportFirstPaintAndExit();
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  EmptyWindow window;
  window.resize(640, 480);
  window.show();
  return app.exec();
}
