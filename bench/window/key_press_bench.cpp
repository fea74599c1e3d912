// A key press in the reader's window (Qt offscreen, 1600 x 1000): from the
// key event to the window's updated region, for Down, Up and Page Down on
// the 64 KB lesson and on the longest stored lesson, each beside the same
// presses with the page painted whole (what every key cost before pixels
// were moved), and beside the toolkit's own part of a move: a bare widget
// of the view's size in a window of its own, its pixels moved by the same
// rows and the uncovered band shown, with nothing else done (the floor no
// drawing of ours can go under), in the same run. The process's peak
// resident memory is told after the first round of presses (a benchmark
// run alone tells the reader's own).
// And one zoom step (Ctrl+plus or Ctrl+minus) on the longest lesson.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <memory>
#include "app/init_instance_qt.h"
#include "app/main_window_qt.h"
#include "bench/support/reader_start.h"
#include "app/shutdown.h"
#include "bench/support/bench_lessons.h"
#include "bench/support/side_by_side.h"

#include <algorithm>
#include <vector>
#include "book/book_resources.h"
#include "platform/ui/drawing_surface_qt.h"
#include "platform/ui/message_box.h"
#include "platform/base/resource_table.h"
#include "shell/settings_record.h"
#include "platform/ui/window_ops_qt.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "shell/main_view.h"
#include "shell/settings_store.h"
#include "content/article_run.h"
#include "view/line_entry.h"
#include "view/line_layout.h"
#include "view/reading_view.h"

namespace {

QApplication& Application() {
  static QApplication* app = [] {
    // Offscreen, a screen that holds the whole window (the toolkit's own
    // is 800 x 600, and the window is kept on its screen).
    static QTemporaryDir dir;
    if (qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen") == QLatin1String("offscreen")) {
      const QString config = dir.filePath("screen.json");
      QFile file(config);
      if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1200, "logicalDpi": 96, "dpr": 1}]})");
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

// Counts the client area's paint events and the pixels they cover.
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

enum class Lesson { SixtyFourK, Longest };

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
    QCoreApplication::processEvents();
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

  // The next scroll cannot keep any pixels: the page is painted whole.
  void ForgetPage() { Settings.mainView->painted = {}; }

  // The toolkit's own work for a move of the view's rows by dy: a bare
  // widget of the view's size, its pixels moved and the uncovered band
  // shown.
  void ToolkitMove(int dy) {
    if (!bare_) {
      const ReadingView* v = Settings.mainView;
      bare_ = std::make_unique<QWidget>();
      bare_->setGeometry(0, 0, v->width, v->height);
      bare_->show();
      QCoreApplication::processEvents();
    }
    bare_->scroll(0, dy);
    QCoreApplication::sendPostedEvents();
  }

  PaintCounter counter;

 private:
  QTemporaryDir home_;
  MainWindowQt* window_ = nullptr;
  std::unique_ptr<QWidget> bare_;
  int middle_ = 0;
};

// The most memory the process has held so far.
double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Rows the page moves by for count line units from unit first on.
int UnitsHeight(const ReadingView* v, int first, int count) {
  int unit = 0, rows = 0;
  for (const LineEntry* l = v->lines; l->style != 0 && count > 0; ++l)
    for (int u = LineUnits(l->style); u > 0 && count > 0; --u, ++unit)
      if (unit >= first) rows += l->height, --count;
  return rows;
}

// One round: from the same start, the key pressed again and again, each
// press timed, first as the window does it, then with the page forgotten
// before each press, so that every press paints its page whole: the same
// pages, one after the other, both ways.
void KeyBesideRepaint(benchmark::State& state, Lesson lesson, Qt::Key key) {
  const int points = lesson == Lesson::Longest ? 28 : 12;
  ReaderWindow w(lesson, points);
  const int page = Settings.mainView->linesPainted;
  const int step = key == Qt::Key_PageDown ? page - 1 : 1;
  const int presses = std::max(1, std::min(20, (Settings.mainView->maxTopLine - w.middle()) / step));
  const int start = key == Qt::Key_Up ? w.middle() + presses : w.middle();
  std::vector<double> keys, repaints;
  long long keyPixels = 0, repaintPixels = 0;
  int missing = 0;
  const auto round = [&](bool whole, std::vector<double>* times, long long* pixels) {
    w.ScrollTo(start);
    double total = 0;
    for (int i = 0; i < presses; ++i) {
      if (whole) w.ForgetPage();
      const int before = w.counter.paints;
      const long long painted = w.counter.pixels;
      const double us = bench::MicrosecondsOf([&] { w.Press(key); });
      missing += w.counter.paints == before;
      *pixels += w.counter.pixels - painted;
      times->push_back(us);
      total += us;
    }
    return total / presses;
  };
  std::vector<double> toolkit;
  const auto toolkitRound = [&] {
    w.ScrollTo(start);
    for (int i = 0; i < presses; ++i) {
      const int dy = key == Qt::Key_Up ? UnitsHeight(Settings.mainView, start - i - 1, 1)
                                       : -UnitsHeight(Settings.mainView, start + i * step, step);
      toolkit.push_back(bench::MicrosecondsOf([&] { w.ToolkitMove(dy); }));
    }
  };
  double peakAfterKeys = 0;
  for (auto _ : state) {
    state.SetIterationTime(round(false, &keys, &keyPixels) / 1e6);
    // Before the floor's own window is made.
    if (peakAfterKeys == 0) peakAfterKeys = PeakResidentMegabytes();
    round(true, &repaints, &repaintPixels);
    toolkitRound();
  }
  if (missing) state.SkipWithError("a key press did not reach the window");
  const double n = static_cast<double>(keys.size());
  const double key_us = bench::MedianOf(keys), repaint_us = bench::MedianOf(repaints);
  state.counters["key_us"] = key_us;
  state.counters["repaint_us"] = repaint_us;
  state.counters["key_per_repaint"] = key_us / repaint_us;
  state.counters["toolkit_per_repaint"] = bench::MedianOf(toolkit) / repaint_us;
  state.counters["key_px"] = static_cast<double>(keyPixels) / n;
  state.counters["repaint_px"] = static_cast<double>(repaintPixels) / n;
  state.counters["units_painted"] = page;
  state.counters["peak_rss_mb"] = peakAfterKeys;
}

void BM_Down_64K(benchmark::State& s) { KeyBesideRepaint(s, Lesson::SixtyFourK, Qt::Key_Down); }
void BM_Up_64K(benchmark::State& s) { KeyBesideRepaint(s, Lesson::SixtyFourK, Qt::Key_Up); }
void BM_PageDown_64K(benchmark::State& s) { KeyBesideRepaint(s, Lesson::SixtyFourK, Qt::Key_PageDown); }
void BM_Down_Longest28pt(benchmark::State& s) { KeyBesideRepaint(s, Lesson::Longest, Qt::Key_Down); }
void BM_Up_Longest28pt(benchmark::State& s) { KeyBesideRepaint(s, Lesson::Longest, Qt::Key_Up); }
void BM_PageDown_Longest28pt(benchmark::State& s) { KeyBesideRepaint(s, Lesson::Longest, Qt::Key_PageDown); }

// One zoom step on the longest lesson from 28 points, as the shortcut's
// command does it: the new fonts, the layout, the first line brought back to
// the top, the page painted and shown on the window. In and out by turns, so
// that every step changes the size.
void BM_ZoomStep_Longest(benchmark::State& state) {
  ReaderWindow w(Lesson::Longest, 28);
  std::vector<double> steps;
  int missing = 0;
  bool in = true;
  for (auto _ : state) {
    const int before = w.counter.paints;
    const double us = bench::MicrosecondsOf([&] { w.Command(in ? CmdZoomIn : CmdZoomOut); });
    missing += w.counter.paints == before;
    in = !in;
    steps.push_back(us);
    state.SetIterationTime(us / 1e6);
  }
  if (missing) state.SkipWithError("a zoom step did not reach the window");
  state.counters["step_us"] = bench::MedianOf(steps);
}

BENCHMARK(BM_ZoomStep_Longest)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Down_64K)->UseManualTime()->Iterations(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Up_64K)->UseManualTime()->Iterations(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDown_64K)->UseManualTime()->Iterations(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Down_Longest28pt)->UseManualTime()->Iterations(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Up_Longest28pt)->UseManualTime()->Iterations(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDown_Longest28pt)->UseManualTime()->Iterations(15)->Unit(benchmark::kMicrosecond);

}  // namespace
