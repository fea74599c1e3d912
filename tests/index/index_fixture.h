/*
 * Builds record lists in memory, lays them out in a view and reads the resulting lines back as
 * text or flags. The list from MakeRecordList goes through LayoutIndex to the view, which holds it
 * as its content; TextOf and Texts read from that block, so they need a view whose layout
 * succeeded. The view pointer is shared by the helpers and TearDown, which destroys the view
 * before the outline bitmaps are released.
 */
#pragma once
// An outline view over the fixed-metrics device: a font of size 10 is 10
// pixels high and every byte advances 5. Record lists are written record by
// record; the glyphs are the program's own.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "book/book_resources.h"
#include "content/index_record.h"
#include "content/letter_code.h"
#include "index/index_paint.h"
#include "index/outline_bitmaps.h"
#include "index/index_view.h"
#include "platform/testing/fixed_metrics_dc.h"
#include "platform/base/heap.h"
#include "platform/base/resource_table.h"
#include "shell/settings_record.h"
#include "resources/bitmap_images.h"
#include "resources/images.h"
#include "tests/support/scoped_hook.h"

struct RecordSource {
  std::uint16_t id;
  std::uint8_t style;
  std::uint8_t indent;
  std::string title;
};

// The records and a five-byte EndRecord, in a block a view can own.
inline std::uint8_t* MakeRecordList(std::initializer_list<RecordSource> records) {
  std::vector<std::uint8_t> bytes;
  for (const RecordSource& r : records) {
    // Ids are stored low byte first: 0x4001 with style 0x81, indent 1 and title ab becomes 01 40
    // 81 01, the two letters and a zero.
    bytes.push_back(static_cast<std::uint8_t>(r.id & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(r.id >> 8));
    bytes.push_back(r.style);
    bytes.push_back(r.indent);
    bytes.insert(bytes.end(), r.title.begin(), r.title.end());
    bytes.push_back(0);
  }
  bytes.insert(bytes.end(), EndRecordSize, 0);
  // Must succeed, as the copy follows at once; tests that make allocation fail build their lists
  // first.
  auto* block = static_cast<std::uint8_t*>(platform::AllocBytes(bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

inline FontChoice IndexChoice(std::int32_t size = 10) {
  FontChoice c{};
  c.face[0] = u'F';
  c.size = size;
  c.letterBase = 1488;
  return c;
}

class IndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsRecord();
    Settings.fontChoice.letterBase = 1488;
    LoadOutlineBitmaps();
  }
  void TearDown() override {
    DestroyIndexView(view);
    ReleaseOutlineBitmaps();
    ReleaseConversionBuffer(&SharedConversionBuffer);
  }

  // The new view replaces the pointer without destroying an earlier one, so a test makes one view
  // at a time.
  IndexView* MakeView(std::int32_t width, std::int32_t height, std::int32_t x = 0, std::int32_t y = 0,
                      std::int32_t size = 10) {
    const platform::Rect r{x, y, x + width, y + height};
    view = CreateIndexView(&dc, &r, IndexChoice(size), 100);
    return view;
  }

  // A view of the given size laid out with the records.
  IndexView* LayOut(std::int32_t width, std::int32_t height, std::initializer_list<RecordSource> records) {
    MakeView(width, height);
    // An EXPECT, because the fatal ASSERT form needs a function that returns nothing.
    EXPECT_EQ(LayoutIndex(view, MakeRecordList(records)), 0);
    return view;
  }

  std::vector<IndexLine> Lines() const { return {view->lines, view->lines + view->lineCount}; }
  std::string TextOf(const IndexLine& line) const {
    return {reinterpret_cast<const char*>(view->content + line.textOffset), line.length};
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const IndexLine& line : Lines()) out.push_back(TextOf(line));
    return out;
  }
  std::vector<bool> ShownFlags() const {
    std::vector<bool> out;
    for (const IndexLine& line : Lines()) out.push_back(line.style & IndexVisible);
    return out;
  }
  std::int32_t Bitmaps() const {
    std::int32_t n = 0;
    for (const platform::DrawCall& c : dc.calls) n += c.kind == platform::DrawKind::Bitmap;
    return n;
  }

  platform::FixedMetricsDC dc{72};
  IndexView* view = nullptr;

 private:
  // In place from construction to destruction, so the resources are there for SetUp and still
  // there in TearDown.
  ScopedHook<std::span<const platform::ResourceBlock>> resources_{platform::SetResourceTable, BookResources()};
};
