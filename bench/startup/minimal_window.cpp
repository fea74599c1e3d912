// The yardstick of the start-up benchmark: the least a Qt Widgets program
// does to show a window. With QM_REPORT_FIRST_PAINT set it prints the
// monotonic clock at its first paint and ends, as the reader does.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class EmptyWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!qEnvironmentVariableIsSet("QM_REPORT_FIRST_PAINT")) return;
    painter.end();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first-paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    std::_Exit(0);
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
