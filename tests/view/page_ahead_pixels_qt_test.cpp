// A page turn that copies from the page drawn ahead gives exactly the page
// a cleared paint gives, with Reverse, another scheme, a selection and a
// search hit, at one and two device pixels per pixel; and so does one after
// a change made since the page was drawn ahead.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <tuple>

#include "content/article_run.h"
#include "platform/draw/device_context_qt.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_images.h"
#include "tests/view/view_fixture.h"
#include "view/page_colours.h"
#include "view/paint_view.h"

namespace {

enum class Since { Nothing, Font, Selection };

struct AheadCase {
  const char* name;
  bool reverse = false;
  PageScheme scheme = PageScheme::Day;
  bool selection = false, hit = false;
  bool beyondTheEdge = false;  // a hanging word beyond the view's edge: the page is copied whole
  bool back = false;           // Page Up from the middle
  Since since = Since::Nothing;
};

const AheadCase Cases[] = {
    {"Forward"},
    {"Reverse", true},
    {"Night", false, PageScheme::Night},
    {"Selection", false, PageScheme::Day, true},
    {"SearchHit", false, PageScheme::Day, false, true},
    {"BeyondTheEdge", false, PageScheme::Sepia, true, false, true},
    {"Back", true, PageScheme::Day, true, false, false, true},
    {"FontChangedSince", false, PageScheme::Day, false, false, false, false, Since::Font},
    {"SelectionMadeSince", false, PageScheme::Day, false, false, false, false, Since::Selection},
};

// Headings, body paragraphs with hanging words, a rule, small print; with
// beyondTheEdge a reversed left-aligned run whose hanging word stands past
// the view's right edge.
std::uint8_t* Lesson(bool beyondTheEdge) {
  const std::string body = "abg dhw zxt ykl mns upc qrs tabg dhw zxt ykl mns upc qrs t abg dhw zxt ykl";
  return MakeLesson({
      {HeadingStyle, 0, "abg dhw zx"},
      {0xB1, 0x40, body + " " + body},
      {0x07, 100, ""},
      {std::uint8_t(beyondTheEdge ? 0x91 : 0xB1), 0x80, body + " " + body},
      {0x81, 0x40, body},
      {0xB2, 12, body + " " + body},
      {HeadingStyle, 0, "mns upc"},
      {0xB1, 0, body + " " + body},
  });
}

class PageAheadPixels : public ::testing::TestWithParam<std::tuple<AheadCase, int>> {
 protected:
  void SetUp() override { TestApplication(); }
  void TearDown() override { ReleaseConversionBuffer(&SharedConversionBuffer); }
};

TEST_P(PageAheadPixels, TheTurnIsTheClearedPaint) {
  const AheadCase& c = std::get<0>(GetParam());
  const int ratio = std::get<1>(GetParam());
  QImage image = WhiteImage(320, 180, ratio);
  platform::QtDeviceContext dc(&image, 96);
  const platform::Rect r{12, 6, 300, 170};
  ReadingView* view = CreateReadingView(&dc, &r, Choice(u"DejaVu Sans", 11), 100);
  ASSERT_EQ(LayOutText(view, Lesson(c.beyondTheEdge), PreviousText::Release), ViewOk);
  view->reverse = c.reverse;
  view->colours = SchemeColours(c.scheme);
  if (c.selection) view->selection = {60, 700, true};
  if (c.hit) {
    view->highlightStart = 200;
    view->highlightEnd = 420;
  }
  view->topLine = static_cast<std::uint16_t>(c.back ? view->maxTopLine / 2 : 2);
  ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
  const int step = c.back ? 1 - view->linesPainted : view->linesPainted - 1;
  ASSERT_TRUE(DrawPageAhead(view, step));
  switch (c.since) {
    case Since::Nothing: break;
    case Since::Font: {
      const FontChoice larger = Choice(u"DejaVu Sans", 12);
      ASSERT_EQ(SetViewFont(view, &larger), ViewOk);
      break;
    }
    // Letters of the page drawn ahead.
    case Since::Selection: ASSERT_GE(ChangeSelection(view, {400, 520, true}), 0); break;
  }
  dc.Flush();
  dc.TakeChanges();
  ASSERT_EQ(ScrollView(view, step, Repaint::IfChanged, AtEnd::Stop), ViewOk);
  dc.Flush();
  const QImage turned = image.copy();

  ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
  dc.Flush();
  EXPECT_GT(InkColumns(image), 100);
  EXPECT_TRUE(turned == image);
  DestroyReadingView(view, ViewRecord::Release);
}

INSTANTIATE_TEST_SUITE_P(Turns, PageAheadPixels, ::testing::Combine(::testing::ValuesIn(Cases), ::testing::Values(1, 2)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_Ratio" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
