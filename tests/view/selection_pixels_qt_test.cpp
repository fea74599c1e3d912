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

INSTANTIATE_TEST_SUITE_P(Reverse, SelectionPixels, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

}  // namespace
