// The yardsticks of the start-up benchmark: the least a Qt Widgets program
// does to show a window, empty or (with the argument "text") with one line
// of Hebrew text, which adds the toolkit's font start-up; and (with "peer")
// a window of the reader's shape: a menu bar, a toolbar and one line of
// Hebrew drawn with QPainter::drawText. With QM_REPORT_FIRST_PAINT set it
// prints the monotonic clock at its first paint, as the reader does, and is
// ended by the benchmark.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QToolBar>
#include <QWidget>

#include "platform/base/startup_report.h"

namespace {

class TextArea : public QWidget {
 public:
  explicit TextArea(bool text) : text_(text) {}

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

// Menus and toolbar buttons of about the reader's number.
void AddMenusAndToolbar(QMainWindow& window) {
  const char* const menus[] = {"&File", "&Edit", "&Search", "&Help"};
  for (const char* title : menus) {
    QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
    for (int i = 0; i < 5; ++i) menu->addAction(QStringLiteral("Item %1").arg(i + 1));
  }
  QToolBar* toolbar = window.addToolBar(QStringLiteral("Tools"));
  toolbar->setMovable(false);
  const QStyle::StandardPixmap icons[] = {QStyle::SP_ArrowLeft, QStyle::SP_DirOpenIcon, QStyle::SP_ArrowRight,
                                          QStyle::SP_FileDialogContentsView, QStyle::SP_DialogHelpButton};
  for (QStyle::StandardPixmap icon : icons) toolbar->addAction(window.style()->standardIcon(icon), QString());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
  if (mode == QLatin1String("peer")) {
    QMainWindow window;
    AddMenusAndToolbar(window);
    window.setCentralWidget(new TextArea(true));
    window.resize(640, 480);
    window.show();
    return app.exec();
  }
  TextArea window(mode == QLatin1String("text"));
  window.resize(640, 480);
  window.show();
  return app.exec();
}
