#pragma once
// The reader's real window for the window benchmarks: Qt's application on
// the platform QT_QPA_PLATFORM names (offscreen by default, on a screen that
// holds the whole window at the pixel ratio QT_SCALE_FACTOR sets), the
// window opened as a start opens it at 1600 x 1000 on a lesson in a point
// size and scrolled to the middle, and its client's paints counted.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdint>
#include <vector>

#include "app/init_instance_qt.h"
#include "app/main_window_qt.h"
#include "bench/support/bench_lessons.h"
#include "bench/support/reader_start.h"
#include "content/article_run.h"
#include "platform/ui/drawing_surface_qt.h"
#include "shell/commands.h"
#include "shell/main_view.h"
#include "shell/settings_record.h"
#include "shell/settings_store.h"
#include "view/line_entry.h"
#include "view/line_layout.h"
#include "view/reading_view.h"

namespace bench {

inline QApplication& Application() {
  static QApplication* app = [] {
    // Offscreen, a screen that holds the reader's window and three more
    // beside it (the toolkit's own is 800 x 600, and a window is kept on its
    // screen); its pixels are given before the scale factor divides them.
    static QTemporaryDir dir;
    if (qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen") == QLatin1String("offscreen")) {
      bool given = false;
      double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
      if (!given || factor < 1) factor = 1;
      const QString config = dir.filePath("screen.json");
      QFile file(config);
      if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "dpr": 1}]})")
                       .arg(qRound(3400 * factor))
                       .arg(qRound(2200 * factor))
                       .toUtf8());
      file.close();
      qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    }
    static int argc = 1;
    static char name[] = "bench_window";
    static char* argv[] = {name, nullptr};
    auto* made = new QApplication(argc, argv);
    made->setQuitOnLastWindowClosed(false);
    return made;
  }();
  return *app;
}

// Counts a widget's paint events and the pixels they cover.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  long long pixels = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) pixels += qint64(r.width()) * r.height();
    }
    return false;
  }
};

// Sends posted events until counter has seen a paint more than before and
// widget has the size (a window's new size may come back from the server
// later); false when neither happened within two seconds.
inline bool AwaitPaint(const PaintCounter& counter, int before, const QWidget* widget, QSize size) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    QCoreApplication::sendPostedEvents();
    if (counter.paints > before && widget->size() == size) return true;
    if (waited.elapsed() > 2000) return false;
    QCoreApplication::processEvents();
  }
}

// Sends events until the widget's window is on the screen (an X server maps
// it some time after it is shown, and paints nothing before); false when it
// was not within five seconds.
inline bool AwaitExposed(const QWidget* widget) {
  QElapsedTimer waited;
  waited.start();
  while (!(widget->windowHandle() && widget->windowHandle()->isExposed())) {
    if (waited.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  QCoreApplication::processEvents();
  return true;
}

// Lets the event loop run until it has nothing left to do, as it does in
// a user's pause between two presses (not timed).
inline void RunIdle() {
  QEventLoop loop;
  for (int i = 0; i < 100 && loop.processEvents(QEventLoop::AllEvents); ++i) {
  }
}

enum class Lesson { SixtyFourK, Longest };

// The bytes of the lesson (the longest stored one, or the 64 KB lesson made
// of its body paragraphs).
inline std::vector<std::uint8_t> LessonBytes(Lesson lesson) {
  const std::vector<std::uint8_t> longest = LongestStoredLesson();
  return lesson == Lesson::Longest ? longest : SixtyFourKLesson(longest);
}

// The reader's window opened as a start opens it, on the lesson in the
// given point size, scrolled to the middle.
class ReaderWindow {
 public:
  ReaderWindow(Lesson lesson, int points) {
    Application();
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home_.path().toUtf8());
    PrepareReaderStart();
    int longestNumber = 1;
    const std::vector<std::uint8_t> longest = LongestStoredLesson(&longestNumber);
    WriteText("FontName", u"DejaVu Sans");
    WriteNumber("FontSize", static_cast<std::uint32_t>(points));
    WriteNumber("Lesson", static_cast<std::uint32_t>(longestNumber));
    WriteNumber("Left", 0);
    WriteNumber("Top", 0);
    WriteNumber("Width", 1600);
    WriteNumber("Height", 1000);
    window_ = static_cast<MainWindowQt*>(OpenMainWindow(platform::SW_SHOWNORMAL));
    AwaitExposed(window_);
    if (lesson == Lesson::SixtyFourK) LayOutText(Settings.mainView, OwnedCopy(SixtyFourKLesson(longest)), PreviousText::Release);
    canvas()->installEventFilter(&counter);
    middle_ = Settings.mainView->maxTopLine / 2;
    ScrollTo(middle_);
  }

  ~ReaderWindow() {
    canvas()->removeEventFilter(&counter);
    window_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  ReaderWindow(const ReaderWindow&) = delete;
  ReaderWindow& operator=(const ReaderWindow&) = delete;

  MainWindowQt* window() const { return window_; }
  QWidget* canvas() const { return window_->surface()->Client(); }
  int middle() const { return middle_; }

  // The page from topLine, fully drawn and on the window (not timed).
  void ScrollTo(int topLine) {
    Settings.mainView->topLine = static_cast<std::uint16_t>(topLine);
    RedrawMain(window_);
    window_->surface()->ShowDrawn();
    QCoreApplication::sendPostedEvents();
  }

  // A key as the window gets it, up to the updated region on the window.
  void Press(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &press);
    QCoreApplication::sendPostedEvents();
  }

  // A command as a shortcut sends it, up to the updated region on the window.
  void Command(std::uint16_t command) {
    DispatchCommand(window_, command);
    window_->surface()->ShowDrawn();
    QCoreApplication::sendPostedEvents();
  }

  // The window given a new size, up to the page painted on it; false when
  // no paint came.
  bool Resize(QSize size) {
    const int before = counter.paints;
    window_->resize(size);
    return AwaitPaint(counter, before, window_, size);
  }

  // The next scroll cannot keep any pixels: the page is painted whole.
  void ForgetPage() { Settings.mainView->painted = {}; }

  PaintCounter counter;

 private:
  QTemporaryDir home_;
  MainWindowQt* window_ = nullptr;
  int middle_ = 0;
};

// Places of the windows a benchmark shows beside the reader's (at 0, 0), so
// that on an X server none covers another: slot 1 to its right, 2 below it,
// 3 below and to the right. The screen (offscreen, and the X server the
// benchmark script starts) holds all four.
inline void PlaceInSlot(QWidget* window, int slot) {
  window->move(slot % 2 ? 1700 : 0, slot >= 2 ? 1100 : 0);
}

// Rows the page moves by for count line units from unit first on.
inline int UnitsHeight(const ReadingView* v, int first, int count) {
  int unit = 0, rows = 0;
  for (const LineEntry* l = v->lines; l->style != 0 && count > 0; ++l)
    for (int u = LineUnits(l->style); u > 0 && count > 0; --u, ++unit)
      if (unit >= first) rows += l->height, --count;
  return rows;
}

}  // namespace bench
