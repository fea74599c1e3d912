// The yardsticks of the start-up benchmark: the least a Qt Widgets program
// does to show a window, empty or (with the argument "text") with one line
// of Hebrew text, which adds the toolkit's font start-up. With
// QM_REPORT_FIRST_PAINT set it prints the monotonic clock at its first
// paint, as the reader does, and is ended by the benchmark.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "platform/startup_report.h"

namespace {

class EmptyWindow : public QWidget {
 public:
  explicit EmptyWindow(bool text) : text_(text) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (text_) painter.drawText(rect(), Qt::AlignCenter, QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD"));
    if (platform::FirstPaintReportWanted()) platform::ReportFirstPaint();
  }

 private:
  bool text_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  EmptyWindow window(argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("text"));
  window.resize(640, 480);
  window.show();
  return app.exec();
}
