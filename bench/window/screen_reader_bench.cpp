// A screen reader listening to the reader's window (1600 x 1000, offscreen or
// on the platform QT_QPA_PLATFORM names): Down pressed, the page painted and
// the text's notices told, then what a screen reader asks after a line key
// (the caret, the length, the selection, the line and the word at the caret,
// the caret's box, the attributes there), on the longest stored lesson at
// 28 points and on the 64 KB lesson at 12. Timed apart: the key up to the
// window's pixels with its notices, and the questions.
#include <benchmark/benchmark.h>

#include <QAccessible>

#include <algorithm>
#include <vector>

#include "bench/support/reader_window.h"
#include "bench/support/side_by_side.h"
#include "platform/ui/accessible_notice_qt.h"

namespace {

using bench::Lesson;
using bench::ReaderWindow;

// What a screen reader asks after the caret moved; the answers are kept
// so that none of the work is left out.
int AskAfterCaretMove(QAccessibleTextInterface& text) {
  int start = 0, end = 0, kept = 0;
  const int caret = text.cursorPosition();
  kept += text.characterCount();
  kept += text.selectionCount();
  kept += static_cast<int>(text.textAtOffset(caret, QAccessible::LineBoundary, &start, &end).size());
  kept += static_cast<int>(text.textAtOffset(caret, QAccessible::WordBoundary, &start, &end).size());
  kept += text.characterRect(caret).width();
  kept += static_cast<int>(text.attributes(caret, &start, &end).size());
  return kept + caret;
}

void ScreenReaderAfterDown(benchmark::State& state, Lesson lesson) {
  const int points = lesson == Lesson::Longest ? 28 : 12;
  ReaderWindow w(lesson, points);
  // A listener: the notices are made and told, as to assistive technology.
  int notices = 0;
  const platform::AccessibleNoticeSink previous =
      platform::SetAccessibleNoticeSink([&notices](QAccessibleEvent*) { ++notices; });
  const int presses = std::max(1, std::min(20, Settings.mainView->maxTopLine - w.middle()));
  std::vector<double> keys, questions;
  int missing = 0, kept = 0;
  for (auto _ : state) {
    w.ScrollTo(w.middle());
    double total = 0;
    for (int i = 0; i < presses; ++i) {
      const int before = w.counter.paints;
      const double key = bench::MicrosecondsOf([&] { w.Press(Qt::Key_Down); });
      missing += w.counter.paints == before;
      QAccessibleInterface* object = QAccessible::queryAccessibleInterface(w.canvas());
      QAccessibleTextInterface* text = object ? object->textInterface() : nullptr;
      if (!text) {
        ++missing;
        continue;
      }
      const double asked = bench::MicrosecondsOf([&] { kept += AskAfterCaretMove(*text); });
      keys.push_back(key);
      questions.push_back(asked);
      total += key + asked;
    }
    state.SetIterationTime(total / presses / 1e6);
  }
  platform::SetAccessibleNoticeSink(previous);
  benchmark::DoNotOptimize(kept);
  if (missing || notices == 0) state.SkipWithError("a key press was not painted or asked about, or nothing was told");
  state.counters["key_us"] = bench::MedianOf(keys);
  state.counters["questions_us"] = bench::MedianOf(questions);
}

void BM_ScreenReaderAfterDown_Longest28pt(benchmark::State& s) { ScreenReaderAfterDown(s, Lesson::Longest); }
void BM_ScreenReaderAfterDown_64K(benchmark::State& s) { ScreenReaderAfterDown(s, Lesson::SixtyFourK); }

BENCHMARK(BM_ScreenReaderAfterDown_Longest28pt)->UseManualTime()->Iterations(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenReaderAfterDown_64K)->UseManualTime()->Iterations(15)->Unit(benchmark::kMicrosecond);

}  // namespace
