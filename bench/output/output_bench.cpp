// Copy and Print on the stored lessons: building the clipboard text of the
// longest lesson (its size estimate and its rendering), and a whole print
// job of it on the fixed-metrics printer at 600 dots per inch, whose one
// layout and page-by-page painting is the cost of a print.
#include <benchmark/benchmark.h>

#include <vector>

#include "book/book_resources.h"
#include "content/content_blob.h"
#include "content/letter_code.h"
#include "output/clipboard_export.h"
#include "output/print_lesson.h"
#include "platform/testing/fixed_metrics_printer.h"
#include "platform/base/global_memory.h"
#include "platform/base/heap.h"
#include "platform/print/services.h"
#include "platform/base/resource_table.h"
#include "shell/settings_record.h"
#include "view/reading_view.h"

namespace {

// The longest stored lesson, loaded once.
std::uint8_t* LongestLesson() {
  // The initializer runs once, on the first call, and both benchmarks share the block it returns.
  // They ask for it before their timed loops, so loading is not measured.
  static std::uint8_t* longest = [] {
    platform::SetResourceTable(BookResources());
    std::uint8_t* best = nullptr;
    std::uint32_t bestSize = 0;
    for (int n = 1; n <= 5; ++n) {
      std::int32_t status = 0;
      std::uint8_t* text = LoadContent(n, &status);
      // A lesson that does not load counts as 0, and the strict comparison below then never picks
      // it. Of two equal sizes the earlier lesson stays.
      const std::uint32_t size = text ? EstimateExportSize(text) : 0;
      if (size > bestSize) {
        platform::FreeBytes(best);
        best = text, bestSize = size;
      } else {
        platform::FreeBytes(text);
      }
    }
    return best;
  }();
  return longest;
}

void BM_RenderLessonText(benchmark::State& state) {
  ResetSettingsRecord();
  Settings.fontChoice.letterBase = 1488;
  std::uint8_t* text = LongestLesson();
  // The estimate is in bytes and the buffer in two-byte units: 1000 bytes make 500 elements.
  std::vector<char16_t> buffer(EstimateExportSize(text) / 2);
  for (auto _ : state) {
    // Estimated again in each pass so that its cost is timed with the rendering, while the buffer
    // is allocated only once.
    const std::uint32_t size = EstimateExportSize(text);
    benchmark::DoNotOptimize(RenderLessonText(text, buffer.data(), size));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size() * 2));
}
BENCHMARK(BM_RenderLessonText);

void BM_PrintLesson(benchmark::State& state) {
  ResetSettingsRecord();
  Settings.fontChoice.letterBase = 1488;
  std::int64_t pages = 0;
  // The printer callback holds a reference to the local page count, so the previous services must
  // be back in place before this function returns.
  platform::print::Services previous = platform::InstallServices(platform::print::Services{
      .pageSetup =
          [](platform::PageSetupData& data) {
            data.devMode = platform::GlobalAlloc(0, 1);
            return platform::PageSetupAnswer{true, 0};
          },
      .createPrinterDC = [&pages](const void*, std::size_t) -> platform::DeviceContext* {
        // The page is 4800 by 6600 dots, 8 by 11 inches at 600 per inch. The count is written when
        // the printer is destroyed, and assigned rather than added, so the counter shows the pages
        // of the last job, not a sum over iterations.
        struct Counted : platform::FixedMetricsPrinter {
          explicit Counted(std::int64_t* n) : FixedMetricsPrinter(600, 4800, 6600), n_(n) {}
          ~Counted() override { *n_ = static_cast<std::int64_t>(pageStarts.size()); }
          std::int64_t* n_;
        };
        return new Counted(&pages);
      }});
  // The view only borrows the shared lesson text.
  ReadingView view{};
  view.text = LongestLesson();
  view.font.size = static_cast<std::int32_t>(state.range(0));
  view.font.letterBase = 1488;
  for (auto _ : state) PrintLesson(&view);
  state.counters["pages"] = static_cast<double>(pages);
  platform::InstallServices(std::move(previous));
}
// The arguments are the font sizes, read through state.range(0).
BENCHMARK(BM_PrintLesson)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace
