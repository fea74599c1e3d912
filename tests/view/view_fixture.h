#pragma once
// A reading view over the fixed-metrics device, at 72 dots per inch so a
// point is a pixel: a plain 10-point font is 10 high, advances 5 per unit
// and its widest character is 10. Lessons are built run by run.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/letter_code.h"
#include "platform/testing/fixed_metrics_dc.h"
#include "platform/base/heap.h"
#include "tests/support/scoped_hook.h"
#include "view/line_layout.h"
#include "view/reading_view.h"

struct RunSource {
  std::uint8_t style;
  std::uint8_t measure;
  std::string text;
};

// The lesson bytes of the runs, ended by the three zero bytes of a stored
// lesson, in a block the view can own.
inline std::uint8_t* MakeLesson(const std::vector<RunSource>& runs) {
  std::vector<std::uint8_t> bytes;
  for (const RunSource& r : runs) {
    bytes.push_back(r.style);
    bytes.push_back(r.measure);
    bytes.insert(bytes.end(), r.text.begin(), r.text.end());
    bytes.push_back(0);
  }
  bytes.insert(bytes.end(), {0, 0, 0, 0});
  auto* block = static_cast<std::uint8_t*>(platform::AllocBytes(bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}
inline std::uint8_t* MakeLesson(std::initializer_list<RunSource> runs) { return MakeLesson(std::vector<RunSource>(runs)); }

// n short words, two lengths by turns, each with its space.
inline std::string Words(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += i % 2 ? "bcd " : "ef ";
  return text;
}

inline FontChoice Choice(const char16_t* face, std::int32_t size) {
  FontChoice c{};
  for (int i = 0; face[i] && i < 31; ++i) c.face[i] = face[i];
  c.size = size;
  c.letterBase = 1488;
  return c;
}

// The shared conversion buffer released after each case.
class ConversionBufferTest : public ::testing::Test {
 protected:
  void TearDown() override { ReleaseConversionBuffer(&SharedConversionBuffer); }
};

class ViewTest : public ConversionBufferTest {
 protected:
  void TearDown() override {
    DestroyReadingView(view, ViewRecord::Release);
    ConversionBufferTest::TearDown();
  }

  ReadingView* MakeView(std::int32_t width, std::int32_t height, std::int32_t size = 10, std::int32_t x = 0,
                        std::int32_t y = 0) {
    const platform::Rect r{x, y, x + width, y + height};
    view = CreateReadingView(&dc, &r, Choice(u"Face", size), 100);
    return view;
  }

  std::vector<LineEntry> Lines() const { return {view->lines, view->lines + view->lineCount}; }

  platform::FixedMetricsDC dc{72};
  ReadingView* view = nullptr;
};
