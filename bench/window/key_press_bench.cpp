// A key press in the reader's window (1600 x 1000, offscreen or on the
// platform QT_QPA_PLATFORM names, at the pixel ratio QT_SCALE_FACTOR sets):
// from the key event to the window's updated region, for Down, Up and Page
// Down on the 64 KB lesson and on the longest stored lesson, each beside the
// same presses with the page painted whole (what every key cost before pixels
// were moved), and beside the toolkit's floor: a bare widget of the view's size
// in a window of its own moved by the same rows (for Page Down, its uncovered
// band drawn from a prepared image of the page), in the same run.
// And one zoom step (Ctrl+plus or Ctrl+minus) on the longest lesson.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/reader_window.h"
#include "bench/support/side_by_side.h"
#include "shell/view_input.h"

namespace {

using bench::Lesson;
using bench::ReaderWindow;
using bench::UnitsHeight;

// The floor of a move: a window of its own with nothing of the reader in
// it, of the view's size, moved with the toolkit's scroll. Bare, the toolkit
// only fills the uncovered band with the background; with an image, the band
// is drawn from it, as a page prepared beforehand would be.
class FloorWidget : public QWidget {
 public:
  // In a window of its own of its size, or (parent) a child of that window
  // at at, opaque as the reader's view is, filling its band itself; the
  // window shown in the given slot beside the reader's.
  FloorWidget(QSize size, QImage image, QWidget* parent = nullptr, QPoint at = {}, int slot = 1)
      : QWidget(parent), image_(std::move(image)), fills_(parent && image_.isNull()) {
    if (!image_.isNull() || fills_) setAttribute(Qt::WA_OpaquePaintEvent);
    QWidget* window = parent ? parent : this;
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    setGeometry(QRect(at, size));
    bench::PlaceInSlot(window, slot);
    installEventFilter(&counter);
    window->show();
    bench::AwaitExposed(window);
  }

  // The pixels moved by dy and the uncovered band shown.
  void Move(int dy) {
    scroll(0, dy);
    QCoreApplication::sendPostedEvents();
  }

  bench::PaintCounter counter;

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (fills_) {
      QPainter painter(this);
      for (const QRect& r : event->region()) painter.fillRect(r, Qt::white);
      return;
    }
    if (image_.isNull()) return;
    QPainter painter(this);
    const qreal ratio = image_.devicePixelRatio();
    for (const QRect& r : event->region())
      painter.drawImage(r, image_, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
  }

 private:
  QImage image_;
  bool fills_;
};

// The view's page as the reader's window shows it, for the band floor.
QImage PageImage(const ReaderWindow& w) {
  const ReadingView* v = Settings.mainView;
  return w.canvas()->grab(QRect(v->x, v->y, v->width, v->height)).toImage().convertToFormat(QImage::Format_RGB32);
}

// How presses follow each other in a round: with the event loop left to
// run idle before each (a user's pause between two presses, where the
// window may make ready for the next page turn), or back to back (a key
// held, nothing idle between).
enum class Pause { Idle, None };

// One round: from the same start, the key pressed again and again, each
// press timed, first as the window does it, then with the page forgotten
// before each press, so that every press paints its page whole: the same
// pages, one after the other, both ways. Page Down's presses and its
// floor's moves come after an idle pause each (outside the time), and
// Page Down is also timed back to back; Down and Up, which the window makes
// nothing ready for, come back to back.
void KeyBesideRepaint(benchmark::State& state, Lesson lesson, Qt::Key key) {
  const int points = lesson == Lesson::Longest ? 28 : 12;
  ReaderWindow w(lesson, points);
  const int page = Settings.mainView->linesPainted;
  const int step = key == Qt::Key_PageDown ? page - 1 : 1;
  const int presses = std::max(1, std::min(20, (Settings.mainView->maxTopLine - w.middle()) / step));
  const int start = key == Qt::Key_Up ? w.middle() + presses : w.middle();
  // Page Down's floor draws its band; a line's band is so small that the
  // bare widget's background fill stands for it.
  const bool band = key == Qt::Key_PageDown;
  const Pause pause = band ? Pause::Idle : Pause::None;
  std::vector<double> keys, repaints, held;
  long long keyPixels = 0, repaintPixels = 0, heldPixels = 0;
  int missing = 0, ready = 0;
  const auto round = [&](bool whole, Pause between, std::vector<double>* times, long long* pixels) {
    w.ScrollTo(start);
    double total = 0;
    for (int i = 0; i < presses; ++i) {
      if (between == Pause::Idle) bench::RunIdle();
      if (whole) w.ForgetPage();
      if (!whole && times == &keys) ready += !PageAheadWanted() && Settings.mainView->ahead.ready;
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
  const QSize viewSize(Settings.mainView->width, Settings.mainView->height);
  std::vector<double> floor, sameWindowFloor;
  // The same bare widget where the view lies in a window of the reader's
  // window's size: the toolkit moves rows of the same length the same
  // distance apart in its store as the reader's (a copy's speed depends on
  // how the two lie against the cache lines, so on the window's width).
  std::optional<QWidget> sameWindow;
  std::optional<FloorWidget> sameWindowWidget;
  if (!band) {
    sameWindow.emplace();
    sameWindow->resize(w.window()->size());
    sameWindowWidget.emplace(viewSize, QImage(), &*sameWindow,
                             w.canvas()->mapTo(w.window(), QPoint(Settings.mainView->x, Settings.mainView->y)), 3);
  }
  FloorWidget floorWidget(viewSize, band ? PageImage(w) : QImage());
  const auto dyOf = [&](int i) {
    return key == Qt::Key_Up ? UnitsHeight(Settings.mainView, start - i - 1, 1)
                             : -UnitsHeight(Settings.mainView, start + i * step, step);
  };
  const auto floorRound = [&](FloorWidget& widget, std::vector<double>& times) {
    for (int i = 0; i < presses; ++i) {
      if (pause == Pause::Idle) bench::RunIdle();
      const int before = widget.counter.paints, dy = dyOf(i);
      times.push_back(bench::MicrosecondsOf([&] { widget.Move(dy); }));
      missing += widget.counter.paints == before;
    }
  };
  for (auto _ : state) {
    state.SetIterationTime(round(false, pause, &keys, &keyPixels) / 1e6);
    if (band) round(false, Pause::None, &held, &heldPixels);
    round(true, Pause::None, &repaints, &repaintPixels);
    floorRound(floorWidget, floor);
    if (sameWindowWidget) floorRound(*sameWindowWidget, sameWindowFloor);
  }
  if (missing) state.SkipWithError("a key press or a floor's move did not reach its window");
  const double n = static_cast<double>(keys.size());
  const double key_us = bench::MedianOf(keys), repaint_us = bench::MedianOf(repaints);
  state.counters["key_us"] = key_us;
  state.counters["repaint_us"] = repaint_us;
  state.counters["key_per_repaint"] = key_us / repaint_us;
  const std::string floorName = band ? "band_floor" : "floor";
  const double floor_us = bench::MedianOf(floor);
  state.counters[floorName + "_us"] = floor_us;
  state.counters["key_per_" + floorName] = key_us / floor_us;
  if (!sameWindowFloor.empty()) {
    const double same_us = bench::MedianOf(sameWindowFloor);
    state.counters["floor_same_window_us"] = same_us;
    state.counters["key_per_floor_same_window"] = key_us / same_us;
  }
  if (band) {
    // Back to back, the page turned next may not be ready.
    const double held_us = bench::MedianOf(held);
    state.counters["key_held_us"] = held_us;
    state.counters["key_held_per_" + floorName] = held_us / floor_us;
    // The share of the timed presses that found the page ahead drawn.
    state.counters["ahead_ready"] = ready / n;
  }
  state.counters["key_px"] = static_cast<double>(keyPixels) / n;
  state.counters["repaint_px"] = static_cast<double>(repaintPixels) / n;
  state.counters["units_painted"] = page;
  state.counters["pixel_ratio"] = w.canvas()->devicePixelRatioF();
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
