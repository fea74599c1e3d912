// The reader's window beside QPlainTextEdit and QTextBrowser showing the
// same lesson (each 1600 x 1000, offscreen or on the platform
// QT_QPA_PLATFORM names, at the pixel ratio QT_SCALE_FACTOR sets): Down and
// Page Down from the middle of the lesson, and one resize step (the window
// 40 pixels narrower, then back), each timed up to the new pixels on the
// window, the three in turn in every round of the same run. On the longest
// stored lesson at 28 points and on the 64 KB lesson at 12.
#include <benchmark/benchmark.h>

#include <QPlainTextEdit>
#include <QTextBrowser>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/reader_window.h"
#include "bench/support/side_by_side.h"
#include "bench/support/text_peers.h"

namespace {

using bench::Lesson;
using bench::ReaderWindow;
using bench::TextPeer;

enum class Step { Down, PageDown, Resize };

// What one subject does in a round: a start not timed, then each step timed.
struct Subject {
  std::string name;
  std::function<void()> start;
  std::function<bool(int)> step;  // false when the window got no new pixels
  std::function<int()> position;  // rows scrolled so far, for the rows per step
  std::vector<double> times;
  double rows = 0;
};

void ReaderBesidePeers(benchmark::State& state, Lesson lesson, Step what) {
  const int points = lesson == Lesson::Longest ? 28 : 12;
  ReaderWindow reader(lesson, points);
  const QString text = bench::ExportedText(bench::LessonBytes(lesson));
  const std::unique_ptr<TextPeer> plain = TextPeer::Make<QPlainTextEdit>(text, points, 2);
  const std::unique_ptr<TextPeer> browser = TextPeer::Make<QTextBrowser>(text, points, 3);

  const Qt::Key key = what == Step::PageDown ? Qt::Key_PageDown : Qt::Key_Down;
  const int page = Settings.mainView->linesPainted;
  const int unitsPerKey = key == Qt::Key_PageDown ? page - 1 : 1;
  const int steps = what == Step::Resize ? 2 : std::max(1, std::min(20, (Settings.mainView->maxTopLine - reader.middle()) / unitsPerKey));
  const QSize wide(1600, 1000), narrow(1560, 1000);
  const auto sizeFor = [&](int i) { return i % 2 ? wide : narrow; };

  std::vector<Subject> subjects;
  subjects.push_back({"reader", [&] { reader.ScrollTo(reader.middle()); },
                      [&](int i) {
                        if (what == Step::Resize) return reader.Resize(sizeFor(i));
                        const int before = reader.counter.paints;
                        reader.Press(key);
                        return reader.counter.paints > before;
                      },
                      [&] { return bench::UnitsHeight(Settings.mainView, 0, Settings.mainView->topLine); }, {}, 0});
  for (const auto& [name, peer] : {std::pair{"plain_text_edit", plain.get()}, std::pair{"text_browser", browser.get()}}) {
    TextPeer* p = peer;
    subjects.push_back({name, [p] { p->ScrollToMiddle(); },
                        [&, p](int i) {
                          if (what == Step::Resize) return p->Resize(sizeFor(i));
                          const int before = p->counter.paints;
                          p->Press(key);
                          return p->counter.paints > before;
                        },
                        [p] { return p->position(); }, {}, 0});
  }

  int missing = 0;
  for (auto _ : state) {
    for (Subject& s : subjects) {
      s.start();
      const int from = s.position();
      double total = 0;
      for (int i = 0; i < steps; ++i) {
        bool shown = false;
        const double us = bench::MicrosecondsOf([&] { shown = s.step(i); });
        missing += !shown;
        s.times.push_back(us);
        total += us;
      }
      s.rows += static_cast<double>(s.position() - from) / steps;
      if (&s == &subjects.front()) state.SetIterationTime(total / steps / 1e6);
    }
  }
  if (missing) state.SkipWithError("a step did not reach its window");
  // Each peer's rows count its own scroll units (a line of the plain
  // editor, a pixel of the browser); the reader's are pixels.
  const double reader_us = bench::MedianOf(subjects.front().times);
  for (const Subject& s : subjects) {
    state.counters[s.name + "_us"] = bench::MedianOf(s.times);
    if (what != Step::Resize) state.counters[s.name + "_rows"] = s.rows / static_cast<double>(state.iterations());
    if (&s != &subjects.front()) state.counters["reader_per_" + s.name] = reader_us / bench::MedianOf(s.times);
  }
}

void BM_Peers_Down_Longest28pt(benchmark::State& s) { ReaderBesidePeers(s, Lesson::Longest, Step::Down); }
void BM_Peers_PageDown_Longest28pt(benchmark::State& s) { ReaderBesidePeers(s, Lesson::Longest, Step::PageDown); }
void BM_Peers_Resize_Longest28pt(benchmark::State& s) { ReaderBesidePeers(s, Lesson::Longest, Step::Resize); }
void BM_Peers_Down_64K(benchmark::State& s) { ReaderBesidePeers(s, Lesson::SixtyFourK, Step::Down); }
void BM_Peers_PageDown_64K(benchmark::State& s) { ReaderBesidePeers(s, Lesson::SixtyFourK, Step::PageDown); }
void BM_Peers_Resize_64K(benchmark::State& s) { ReaderBesidePeers(s, Lesson::SixtyFourK, Step::Resize); }

BENCHMARK(BM_Peers_Down_Longest28pt)->UseManualTime()->Iterations(11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Peers_PageDown_Longest28pt)->UseManualTime()->Iterations(11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Peers_Resize_Longest28pt)->UseManualTime()->Iterations(11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Peers_Down_64K)->UseManualTime()->Iterations(11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Peers_PageDown_64K)->UseManualTime()->Iterations(11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Peers_Resize_64K)->UseManualTime()->Iterations(11)->Unit(benchmark::kMicrosecond);

}  // namespace
