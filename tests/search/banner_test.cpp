// The result banner on the fixed-metrics device: the box, its frames, the
// yellow inside and the heading lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/search_banner.h"
#include "tests/view/view_fixture.h"
#include "view/font_variant.h"

namespace {

using platform::DrawKind;
using platform::Rect;

// At 72 dots per inch a 16-point view gives the banner's small font a
// height of 12 and an advance of 6.
constexpr int H = 12;
constexpr int Advance = 6;

class BannerTest : public ViewTest {
 protected:
  // The calls recorded during layout are dropped just before the banner is shown, so the
  // expectations count only what the banner itself drew.
  void Show(std::initializer_list<RunSource> runs, int width = 400, int height = 300) {
    MakeView(width, height, 16, 10, 20);
    ASSERT_EQ(LayOutText(view, MakeLesson(runs), PreviousText::Keep), 0);
    dc.calls.clear();
    ShowSearchBanner(view);
  }
  // Keeps the order of drawing, which lets the tests tell the outer frame from the inner ones, and
  // the first line from the second, by index.
  std::vector<platform::DrawCall> Calls(DrawKind kind) const {
    std::vector<platform::DrawCall> out;
    for (const auto& c : dc.calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  // The box of n lines with the widest line w, as the view places it.
  Rect Box(int w, int n) const {
    // The text gets one H of room on each side and 8 pixels more, capped at the view's width: five
    // letters give 30 + 24 + 8 = 62.
    const int boxWidth = std::min(w + 2 * H + 8, view->width);
    const int left = view->x + (view->width - boxWidth) / 2;
    // The height comes to n * H + 10, so the five one-pixel frames at top and bottom leave exactly
    // n lines inside. The box ends 2 pixels above the view's bottom edge.
    return {left, view->y + view->height - n * H - 12, left + boxWidth, view->y + view->height - 2};
  }
  static Rect Inset(Rect r, int d) { return {r.left + d, r.top + d, r.right - d, r.bottom - d}; }

  void ExpectFramesAndFill(const Rect& box) {
    const auto rects = Calls(DrawKind::Rectangle);
    ASSERT_EQ(rects.size(), 5u);
    // Red is in the low byte, so from the outside in these are two red outlines, one white and two
    // blue.
    const platform::ColorRef colours[] = {0x0000FF, 0x0000FF, 0xFFFFFF, 0xFF0000, 0xFF0000};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(rects[i].rect, Inset(box, i)) << "frame " << i;
      EXPECT_EQ(rects[i].penColour, colours[i]) << "frame " << i;
    }
    const auto fills = Calls(DrawKind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, Inset(box, 5));
    EXPECT_EQ(fills[0].brushColour, 0x00FFFFu);
  }
};

TEST_F(BannerTest, OneHeadingSitsCentredAtTheBottom) {
  Show({{0xDC, 0, "abcde"}, {0xB1, 0, "text of the body"}});
  const Rect box = Box(5 * Advance, 1);
  ExpectFramesAndFill(box);
  const auto texts = Calls(DrawKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, u"\u05D0\u05D1\u05D2\u05D3\u05D4");
  // Centred between the frames: the 62-pixel box has 52 inside, the text takes 30, so it starts 5
  // + 11 = 16 pixels from the box's left edge.
  EXPECT_EQ(texts[0].x, box.left + 5 + (box.Width() - 10 - 5 * Advance) / 2);
  EXPECT_EQ(texts[0].y, box.top + 5);
  EXPECT_EQ(texts[0].textColour, 0x0000FFu);
  EXPECT_EQ(texts[0].bkColour, 0x00FFFFu);
  EXPECT_EQ(texts[0].font.height, -H);
}

TEST_F(BannerTest, HeadingAndSubheadingTakeTwoLines) {
  Show({{0xDC, 0, "abc"}, {0xD1, 0, "abcdefg"}, {0xB1, 0, "body"}});
  // The wider of the two lines sets the box, here the second: 42 + 24 + 8 = 74.
  const Rect box = Box(7 * Advance, 2);
  ExpectFramesAndFill(box);
  const auto texts = Calls(DrawKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text.size(), 3u);
  EXPECT_EQ(texts[1].text.size(), 7u);
  EXPECT_EQ(texts[0].y, box.top + 5);
  EXPECT_EQ(texts[1].y, box.top + 5 + H);
  // Each line is centred by its own width: (64 - 18) / 2 = 23 pixels in from the frames.
  EXPECT_EQ(texts[0].x, box.left + 5 + (box.Width() - 10 - 3 * Advance) / 2);
}

TEST_F(BannerTest, SubheadingAloneIsTheFirstRun) {
  Show({{0xD1, 0, "ab"}, {0xB1, 0, "body"}});
  ExpectFramesAndFill(Box(2 * Advance, 1));
}

TEST_F(BannerTest, HeadingWiderThanTheViewIsCutAndOverhangs) {
  // 80 bytes of 6 pixels in a view 200 wide: 33 fit (198 pixels).
  Show({{0xDC, 0, std::string(80, 'b')}, {0xB1, 0, "body"}}, 200, 150);
  // Any width past the cap gives the same box, so 1000 merely stands for too wide.
  const Rect box = Box(1000, 1);
  EXPECT_EQ(box.Width(), 200);
  ExpectFramesAndFill(box);
  const auto texts = Calls(DrawKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text.size(), 33u);
  // The offset is -4, so the text starts one pixel inside the box's left edge, over the inner
  // frames.
  EXPECT_EQ(texts[0].x, box.left + 5 + (190 - 198) / 2) << "overhangs the inside equally";
}

TEST_F(BannerTest, NoHeadingNoBanner) {
  Show({{0xD2, 0, "abc"}, {0xB1, 0, "body"}});
  EXPECT_TRUE(dc.calls.empty());
}

TEST_F(BannerTest, PutsBackFontAndTextColour) {
  MakeView(400, 300, 16);
  ASSERT_EQ(LayOutText(view, MakeLesson({{0xDC, 0, "abc"}}), PreviousText::Keep), 0);
  platform::FontHandle before = dc.CurrentFont();
  // A colour the banner does not use, so a missing restore would show.
  dc.SetTextColor(0x123456);
  ShowSearchBanner(view);
  EXPECT_EQ(dc.CurrentFont(), before);
  EXPECT_EQ(dc.GetTextColor(), 0x123456u);
  EXPECT_EQ(dc.CurrentPen(), platform::GetStockObject(platform::BLACK_PEN));
}

TEST(DrawFrameTest, ShrinksByCountAndDrawsEachOutline) {
  platform::FixedMetricsDC dc;
  Rect r{10, 10, 50, 40};
  DrawFrame(&dc, &r, 0x00FF00, 3);
  // The rectangle is shrunk in place and ends as the area within the outlines. Each outline is
  // drawn before its shrink, so the third lies at an inset of 2, not 3.
  EXPECT_EQ(r, (Rect{13, 13, 47, 37}));
  ASSERT_EQ(dc.calls.size(), 3u);
  EXPECT_EQ(dc.calls[2].rect, (Rect{12, 12, 48, 38}));
  EXPECT_EQ(dc.calls[2].penColour, 0x00FF00u);
}

}  // namespace
