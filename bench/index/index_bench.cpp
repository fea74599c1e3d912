// The outline view on the Qt device context: layout of the stored table of
// contents and of generated ones of 5,000 records (headings and lesson
// links) at widths 200 and 600, reported per record, and a full paint of a
// 600 x 800 chooser. One generated table has titles of 6 to 60 random
// letters with a space now and then; the other titles like the stored ones
// (lengths drawn from their lengths, bytes from their bytes), so that the
// cost per record can be told apart from the cost of longer titles.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench/support/bench_lessons.h"
#include "book/book_resources.h"
#include "content/content_blob.h"
#include "content/index_record.h"
#include "index/index_paint.h"
#include "index/outline_bitmaps.h"
#include "index/index_view.h"
#include "platform/draw/device_context_qt.h"
#include "platform/base/heap.h"
#include "platform/base/resource_table.h"
#include "shell/settings_record.h"
#include "resources/bitmap_images.h"
#include "resources/resource_ids.h"

namespace {

constexpr int CellHeight = 16;
constexpr int GeneratedRecords = 5000;

struct Bench {
  std::unique_ptr<QGuiApplication> app;
  std::vector<std::uint8_t> stored;
  std::vector<std::uint8_t> generated;
  std::vector<std::uint8_t> generatedLikeStored;
  QImage image{600, 800, QImage::Format_RGB32};
  std::unique_ptr<platform::QtDeviceContext> dc;

  Bench() {
    static int argc = 1;
    static char name[] = "bench_index";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
    ResetSettingsRecord();
    Settings.fontChoice.letterBase = 1488;
    platform::SetResourceTable(BookResources());
    LoadOutlineBitmaps();
    std::uint8_t* toc = LoadContent(ContentIndexNumber, nullptr);
    stored.assign(toc, toc + IndexListLength(toc) + EndRecordSize);
    platform::FreeBytes(toc);

    std::uniform_int_distribution<int> wide(6, 60), letter(97, 123), space(0, 5);
    generated = Generate([&](std::mt19937& random) { return wide(random); },
                         [&](std::mt19937& random) { return space(random) == 0 ? ' ' : std::uint8_t(letter(random)); });
    std::vector<int> storedLengths;
    std::vector<std::uint8_t> storedBytes;
    for (IndexRecord r = ReadIndexRecord(stored.data()); !IsEndRecord(r); r = ReadIndexRecord(r.next)) {
      storedLengths.push_back(static_cast<int>(r.titleLength));
      storedBytes.insert(storedBytes.end(), r.title, r.title + r.titleLength);
    }
    std::uniform_int_distribution<std::size_t> pickLength(0, storedLengths.size() - 1);
    std::uniform_int_distribution<std::size_t> pickByte(0, storedBytes.size() - 1);
    generatedLikeStored = Generate([&](std::mt19937& random) { return storedLengths[pickLength(random)]; },
                                   [&](std::mt19937& random) { return storedBytes[pickByte(random)]; });
    dc = std::make_unique<platform::QtDeviceContext>(&image);
  }

  // Every tenth record heads a section of lesson links one level deeper;
  // titles of the lengths and bytes given, with no space at either end.
  template <typename Length, typename Byte>
  static std::vector<std::uint8_t> Generate(Length length, Byte byte) {
    std::vector<std::uint8_t> list;
    std::mt19937 random(7);
    for (int i = 0; i < GeneratedRecords; ++i) {
      const bool heading = i % 10 == 0;
      const std::uint16_t id = heading ? std::uint16_t(0x8000 | (i / 10 + 0x100)) : std::uint16_t(0x4001 + i % 5);
      list.insert(list.end(), {std::uint8_t(id & 0xFF), std::uint8_t(id >> 8), std::uint8_t(heading ? 0xC9 : 0x81),
                               std::uint8_t(heading ? 1 : 2)});
      const int n = length(random);
      for (int k = 0; k < n; ++k) {
        std::uint8_t b = byte(random);
        while ((k == 0 || k == n - 1) && b == ' ') b = byte(random);
        list.push_back(b);
      }
      list.push_back(0);
    }
    list.insert(list.end(), EndRecordSize, 0);
    return list;
  }

  IndexView* MakeView(int width, int height) {
    FontChoice choice{};
    choice.size = CellHeight;
    choice.letterBase = 1488;
    const platform::Rect r{0, 0, width, height};
    return CreateIndexView(dc.get(), &r, choice, 100);
  }
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void Layout(benchmark::State& state, const std::vector<std::uint8_t>& list) {
  Bench& b = Shared();
  std::int64_t records = 0;
  for (IndexRecord r = ReadIndexRecord(list.data()); !IsEndRecord(r); r = ReadIndexRecord(r.next)) ++records;
  IndexView* view = b.MakeView(static_cast<int>(state.range(0)), 800);
  LayoutIndex(view, OwnedCopy(list));  // fonts and table made once, as in the dialog's relayouts
  for (auto _ : state) {
    benchmark::DoNotOptimize(ResizeIndexView(view, static_cast<int>(state.range(0)), 800));
  }
  state.counters["lines"] = view->lineCount;
  state.counters["per_byte"] = benchmark::Counter(double(list.size()) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["per_record"] = benchmark::Counter(double(records) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  DestroyIndexView(view);
}

void BM_LayoutStoredContents(benchmark::State& state) { Layout(state, Shared().stored); }
void BM_LayoutGeneratedContents(benchmark::State& state) { Layout(state, Shared().generated); }
void BM_LayoutGeneratedLikeStored(benchmark::State& state) { Layout(state, Shared().generatedLikeStored); }

void BM_PaintFullDialog(benchmark::State& state) {
  Bench& b = Shared();
  IndexView* view = b.MakeView(600, 800);
  LayoutIndex(view, OwnedCopy(b.generated));
  for (auto _ : state) {
    benchmark::DoNotOptimize(PaintIndex(view));
    b.dc->Flush();
  }
  state.counters["lines_painted"] = view->linesPainted;
  DestroyIndexView(view);
}

// The same paint without the glyphs, to tell their share.
void BM_PaintFullDialogWithoutGlyphs(benchmark::State& state) {
  platform::BitmapImage* saved[3];
  std::memcpy(saved, OutlineBitmaps, sizeof saved);
  std::memset(OutlineBitmaps, 0, sizeof saved);
  BM_PaintFullDialog(state);
  std::memcpy(OutlineBitmaps, saved, sizeof saved);
}

BENCHMARK(BM_LayoutStoredContents)->Arg(200)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutGeneratedContents)->Arg(200)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutGeneratedLikeStored)->Arg(200)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFullDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFullDialogWithoutGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
