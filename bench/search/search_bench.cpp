// FindNext through the stored book on the fixed-metrics device: a pattern
// that matches nothing (every other lesson loaded, expanded and scanned,
// then the current one again) and a '*' pattern whose only match lies at
// the end of the walk.
#include <benchmark/benchmark.h>

#include <cstring>

#include "book/book_resources.h"
#include "content/content_blob.h"
#include "content/letter_code.h"
#include "platform/testing/fixed_metrics_dc.h"
#include "platform/ui/services.h"
#include "platform/base/resource_table.h"
#include "shell/settings_record.h"
#include "search/find_next.h"
#include "view/line_layout.h"
#include "view/reading_view.h"

namespace {

struct Reader {
  Reader() {
    ResetSettingsRecord();
    platform::SetResourceTable(BookResources());
    platform::ui::Services answering = platform::StandInServices<platform::ui::Services>();
    answering.messageBox = [](const platform::MessageBoxRequest&) { return platform::IDOK; };
    previousUi_ = platform::InstallServices(std::move(answering));
    Settings.fontChoice.letterBase = 1488;
    Settings.currentLesson = 1;
    const platform::Rect r{0, 0, 400, 300};
    FontChoice font{};
    font.size = 12;
    font.letterBase = 1488;
    view = CreateReadingView(&dc, &r, font, 100);
    Settings.mainView = view;
    LayOutText(view, LoadContent(1, nullptr), PreviousText::Keep);
  }
  ~Reader() {
    Settings.mainView = nullptr;
    DestroyReadingView(view, ViewRecord::Release);
    ReleaseConversionBuffer(&SharedConversionBuffer);
    platform::InstallServices(std::move(previousUi_));
  }
  platform::ui::Services previousUi_;
  platform::FixedMetricsDC dc{72};
  ReadingView* view = nullptr;
};

void Pattern(const char* p) { std::strcpy(reinterpret_cast<char*>(Settings.searchPattern), p); }

void BM_FindNextMiss(benchmark::State& state) {
  Reader reader;
  Pattern("#%#");
  for (auto _ : state) benchmark::DoNotOptimize(FindNext(nullptr));
}
BENCHMARK(BM_FindNextMiss)->Unit(benchmark::kMicrosecond);

// The first and last six bytes of lesson 1's heading with a '*' between:
// found only there, above the reading position, so the walk through the
// other lessons comes first and the match is on the last pass. Includes the
// repaint and the banner of the hit.
void BM_FindNextStarLate(benchmark::State& state) {
  Reader reader;
  const std::uint8_t* heading = reader.view->text + 2;
  const std::size_t n = std::strlen(reinterpret_cast<const char*>(heading));
  char pattern[14] = {};
  std::memcpy(pattern, heading, 6);
  pattern[6] = '*';
  std::memcpy(pattern + 7, heading + n - 6, 6);
  Pattern(pattern);
  for (auto _ : state) {
    reader.view->topLine = 8;
    reader.view->highlightStart = reader.view->highlightEnd = 0;
    benchmark::DoNotOptimize(FindNext(nullptr));
  }
  state.counters["lesson"] = Settings.currentLesson;
  state.counters["start"] = reader.view->highlightStart;
}
BENCHMARK(BM_FindNextStarLate)->Unit(benchmark::kMicrosecond);

}  // namespace
