// A view shows its letters with its own conversion (its font's letter base
// and its Reverse), whatever the settings say, and measuring and painting
// never touch the settings.
#include "shell/display_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "content/letter_code.h"
#include "platform/testing/fixed_metrics_dc.h"
#include "shell/flags.h"
#include "shell/settings_record.h"
#include "tests/support/case_name.h"
#include "tests/view/view_fixture.h"
#include "view/line_layout.h"
#include "view/paint_view.h"
#include "view/reading_view.h"

namespace {

// A device that notes the Flags word at every measure and draw, so a
// change of it in the middle of a layout or a paint shows even when it is
// put back afterwards.
class WatchingDC : public platform::FixedMetricsDC {
 public:
  WatchingDC() : FixedMetricsDC(72) {
    // Widths that differ from letter to letter, so the letter base counts.
    advanceRule = [](const platform::FontRequest&, char16_t u) { return 1 + u % 7; };
  }
  int FitExtents(const char16_t* s, int n, int maxExtent, std::int32_t* extents) override {
    flagsSeen.push_back(Settings.flags);
    return FixedMetricsDC::FitExtents(s, n, maxExtent, extents);
  }
  int DrawText(const char16_t* s, int n, const platform::Rect& rect, unsigned format) override {
    flagsSeen.push_back(Settings.flags);
    return FixedMetricsDC::DrawText(s, n, rect, format);
  }
  std::vector<std::uint32_t> flagsSeen;
};

struct DisplayCase {
  const char* name;
  std::int32_t letterBase;
  bool reverse;
};

// The settings, which say otherwise than the view: another letter base and
// the other Reverse.
void SetOtherSettings(const DisplayCase& c) {
  ResetSettingsRecord();
  Settings.fontChoice.letterBase = c.letterBase == 1488 ? 224 : 1488;
  Settings.flags = c.reverse ? (DefaultFlags & ~FlagReverse) : (DefaultFlags | FlagReverse);
}

// The calls of a layout and a highlighted paint of a lesson in a view with
// the case's conversion.
struct Painted {
  std::vector<platform::DrawCall> calls;
  std::vector<std::uint32_t> flagsSeen;
  std::u16string firstLineShown;  // the first line's bytes as the view's conversion gives them
};

Painted LayOutAndPaint(const DisplayCase& c) {
  WatchingDC dc;
  const platform::Rect r{0, 0, 90, 200};
  FontChoice font = Choice(u"Face", 10);
  font.letterBase = c.letterBase;
  ReadingView* view = CreateReadingView(&dc, &r, font, 100);
  view->reverse = c.reverse;
  EXPECT_EQ(LayOutText(view, MakeLesson({{0x01, 0, "abc (de) fghij klm-nop qrs tuvwxyz{"}, {0x11, 0, "rqp (ts)"}}),
                       PreviousText::Release),
            ViewOk);
  view->highlightStart = 7;
  view->highlightEnd = 12;
  PaintView(view, PaintBackground::Clear);
  Painted painted{dc.calls, dc.flagsSeen, {}};
  const LineEntry& first = view->lines[0];
  char16_t* shown = ConvertLetterCode(view->text + first.offset, first.count, nullptr, ViewConversion(*view));
  painted.firstLineShown = shown;
  platform::FreeBytes(shown);
  DestroyReadingView(view, ViewRecord::Release);
  ReleaseConversionBuffer(&SharedConversionBuffer);
  return painted;
}

class ViewConversionTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ViewConversionTest, MeasuresAndPaintsWithItsOwnConversion) {
  const DisplayCase& c = GetParam();
  // What the view shows while the settings agree with it.
  ResetSettingsRecord();
  Settings.fontChoice.letterBase = c.letterBase;
  Settings.flags = c.reverse ? (DefaultFlags | FlagReverse) : (DefaultFlags & ~FlagReverse);
  const Painted agreeing = LayOutAndPaint(c);

  SetOtherSettings(c);
  const std::uint32_t flags = Settings.flags;
  const Painted painted = LayOutAndPaint(c);

  ASSERT_FALSE(painted.flagsSeen.empty());
  for (std::uint32_t seen : painted.flagsSeen) ASSERT_EQ(seen, flags) << "the Flags word changed during a call";
  EXPECT_EQ(Settings.flags, flags);

  std::vector<std::u16string> texts;
  ASSERT_EQ(painted.calls.size(), agreeing.calls.size());
  for (std::size_t i = 0; i < painted.calls.size(); ++i) {
    const platform::DrawCall& a = painted.calls[i];
    const platform::DrawCall& b = agreeing.calls[i];
    EXPECT_EQ(a.text, b.text) << i;
    EXPECT_EQ(a.x, b.x) << i;
    EXPECT_EQ(a.extent, b.extent) << i;
    EXPECT_EQ(a.rect, b.rect) << i;
    if (a.kind == platform::DrawKind::Text) texts.push_back(a.text);
  }
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), painted.firstLineShown);
}

INSTANTIATE_TEST_SUITE_P(BasesAndReverse, ViewConversionTest,
                         ::testing::Values(DisplayCase{"Unicode", 1488, false},
                                           DisplayCase{"UnicodeReversed", 1488, true},
                                           DisplayCase{"Latin1", 224, false},
                                           DisplayCase{"Latin1Reversed", 224, true},
                                           DisplayCase{"Ascii", 97, false},
                                           DisplayCase{"AsciiReversed", 97, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
