// A selection changed on a painted page paints only the lines whose selected
// letters changed; what the page then shows is exactly what a cleared paint
// with that selection gives, the search hit shown with it, in both
// directions of Reverse.
#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "content/article_run.h"
#include "platform/draw/device_context_qt.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_images.h"
#include "tests/view/view_fixture.h"
#include "view/paint_view.h"

namespace {

std::uint8_t* Lesson() {
  const std::string body = "abg dhw zxt ykl mns upc qrs tabg dhw zxt ykl mns upc qrs t abg dhw zxt ykl mns upc";
  return MakeLesson({
      {HeadingStyle, 0, "abg dhw zx"},
      {0xB1, 0x40, body},
      {0x07, 100, ""},
      {0x81, 0x40, body},
      {0xB2, 12, body},
  });
}

class SelectionPixels : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { TestApplication(); }
  void TearDown() override { ReleaseConversionBuffer(&SharedConversionBuffer); }

  // A page with the view's selection and hit: by steps from none, or cleared and painted whole.
  QImage Page(const std::vector<ViewSelection>& steps, bool whole) {
    QImage image = WhiteImage(320, 260);
    platform::QtDeviceContext dc(&image, 96);
    const platform::Rect r{10, 7, 300, 250};
    ReadingView* view = CreateReadingView(&dc, &r, Choice(u"DejaVu Sans", 11), 100);
    EXPECT_EQ(LayOutText(view, Lesson(), PreviousText::Release), ViewOk);
    view->reverse = GetParam();
    view->highlightStart = 40;
    view->highlightEnd = 47;
    if (whole) {
      view->selection = steps.back();
      EXPECT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
    } else {
      EXPECT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
      for (const ViewSelection& s : steps) EXPECT_GE(ChangeSelection(view, s), 0);
    }
    DestroyReadingView(view, ViewRecord::Release);
    dc.Flush();
    return image;
  }
};

TEST_P(SelectionPixels, ChangedLinesPaintedAgainAreTheClearedPage) {
  // Through a hanging word, across a rule and the gap, back above the anchor, and cleared.
  const std::vector<ViewSelection> steps = {
      {20, 30, true}, {20, 31, true}, {20, 130, true}, {20, 200, true}, {20, 5, true}, {100, 101, true}};
  for (std::size_t n = 1; n <= steps.size(); ++n) {
    SCOPED_TRACE("after " + std::to_string(n) + " steps");
    const std::vector<ViewSelection> some(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_TRUE(Page(some, false) == Page(some, true));
  }
  const QImage none = Page({ViewSelection{}}, true);
  EXPECT_TRUE(Page({steps[0], steps[2], ViewSelection{}}, false) == none);
  EXPECT_FALSE(Page({steps[2]}, true) == none);
}

// A scroll moves a page with a selection as it moves any other, also after
// the selection changed on it, and paints the selection on the lines that
// came into view: the cleared page again.
TEST_P(SelectionPixels, AScrollMovesTheSelectionWithThePage) {
  QImage image = WhiteImage(320, 120);
  platform::QtDeviceContext dc(&image, 96);
  const platform::Rect r{10, 7, 300, 110};
  ReadingView* view = CreateReadingView(&dc, &r, Choice(u"DejaVu Sans", 11), 100);
  ASSERT_EQ(LayOutText(view, Lesson(), PreviousText::Release), ViewOk);
  ASSERT_GT(view->maxTopLine, 4);
  view->reverse = GetParam();
  view->selection = {20, 200, true};
  ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
  for (const std::int32_t delta : {1, 2, -1}) {
    SCOPED_TRACE("by " + std::to_string(delta));
    ASSERT_GE(ChangeSelection(view, {20, static_cast<std::uint16_t>(view->selection.active + 7), true}), 0);
    dc.Flush();
    dc.TakeChanges();
    ASSERT_EQ(ScrollView(view, delta, Repaint::IfChanged, AtEnd::Stop), ViewOk);
    dc.Flush();
    EXPECT_NE(dc.TakeChanges().dy, 0) << "the pixels were moved";
    const QImage moved = image.copy();
    ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
    dc.Flush();
    EXPECT_TRUE(moved == image);
  }
  DestroyReadingView(view, ViewRecord::Release);
}

INSTANTIATE_TEST_SUITE_P(Reverse, SelectionPixels, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

}  // namespace
