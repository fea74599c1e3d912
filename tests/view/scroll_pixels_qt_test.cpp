// A scroll that moves the page's pixels and paints only the lines that came
// into view gives exactly the page a cleared paint gives, at one, two and three
// device pixels per pixel.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <tuple>

#include "content/article_run.h"
#include "platform/draw/device_context_qt.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_images.h"
#include "tests/view/view_fixture.h"
#include "view/paint_view.h"

namespace {

// Where a case starts and how far it scrolls, found on the laid-out view.
enum class Start { Early, Middle, BeforeGap, OnGap, BeforeMaxTop, AtMaxTop, NearEnd };
enum class Step { LineDown, LineUp, PageDown, PageUp, PastThePage };

struct ScrollCase {
  const char* name;
  Start start;
  Step step;
  AtEnd atEnd;
  bool moves;  // pixels are kept (else the page is painted whole)
  bool overhang = false;  // a hanging word stands beyond the view's edge
};

const ScrollCase Cases[] = {
    {"LineDown", Start::Early, Step::LineDown, AtEnd::Stop, true},
    {"LineUp", Start::Middle, Step::LineUp, AtEnd::Stop, true},
    {"PageLessOneDown", Start::Early, Step::PageDown, AtEnd::Stop, true},
    {"PageLessOneUp", Start::Middle, Step::PageUp, AtEnd::Stop, true},
    {"OntoGapUnit", Start::BeforeGap, Step::LineDown, AtEnd::Stop, true},
    {"OffGapUnit", Start::OnGap, Step::LineDown, AtEnd::Stop, true},
    {"BackOntoGapUnit", Start::OnGap, Step::LineUp, AtEnd::Stop, true},
    {"ToMaxTopLine", Start::BeforeMaxTop, Step::LineDown, AtEnd::Stop, true},
    {"UpFromMaxTopLine", Start::AtMaxTop, Step::LineUp, AtEnd::Stop, true},
    {"PastMaxTopLineAtTheEnd", Start::AtMaxTop, Step::LineDown, AtEnd::Pass, true},
    {"BackFromTheEnd", Start::NearEnd, Step::LineUp, AtEnd::Pass, true},
    {"MoreThanAPage", Start::Early, Step::PastThePage, AtEnd::Stop, false},
    {"LineBeyondTheViewsEdge", Start::Early, Step::LineDown, AtEnd::Stop, false, true},
};

// Headings, body paragraphs with hanging words, small print, a rule and
// plain left-aligned runs: lines of four heights, gap units between runs.
// With overhang, a left-aligned reversed run whose hanging word stands
// beyond the view's right edge.
std::uint8_t* MixedLesson(bool overhang) {
  const std::string body =
      "abg dhw zxt ykl mns upc qrs tabg dhw zxt ykl mns upc qrs t abg dhw zxt ykl mns upc";
  return MakeLesson({
      {HeadingStyle, 0, "abg dhw zx"},
      {0xB1, 0x40, body},
      {0x07, 100, ""},
      {0xB2, 12, body},
      {SubheadingStyle, 0, "zxt ykl"},
      {std::uint8_t(overhang ? 0x91 : 0xB1), 0x80, body + " " + body},
      {0x81, 0x40, body},
      {HeadingStyle, 0, "mns upc"},
      {0xB1, 0, body},
      {0xB2, 0x40, body},
  });
}

std::int32_t UnitsBefore(const ReadingView* view, const LineEntry* line) {
  std::int32_t n = 0;
  for (const LineEntry* l = view->lines; l < line; ++l) n += (l->style & RunGap) ? 2 : 1;
  return n;
}

// The unit of the first gap that has a full page after it.
std::int32_t FirstGapUnit(const ReadingView* view) {
  for (const LineEntry* l = view->lines; l->style != 0; ++l)
    if ((l->style & RunGap) && UnitsBefore(view, l) > 2) return UnitsBefore(view, l) + 1;
  return 0;
}

class ScrollPixelsTest : public ::testing::TestWithParam<std::tuple<ScrollCase, int>> {
 protected:
  void SetUp() override {
    TestApplication();
  }
  void TearDown() override { ReleaseConversionBuffer(&SharedConversionBuffer); }
};

TEST_P(ScrollPixelsTest, MovedAndPatchedIsTheClearedPaint) {
  const ScrollCase& c = std::get<0>(GetParam());
  const int ratio = std::get<1>(GetParam());
  QImage image(320 * ratio, 200 * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  platform::QtDeviceContext dc(&image, 96);
  const platform::Rect r{10, 7, 300, 190};
  ReadingView* view = CreateReadingView(&dc, &r, Choice(u"DejaVu Sans", 11), 100);
  ASSERT_EQ(LayOutText(view, MixedLesson(c.overhang), PreviousText::Release), ViewOk);
  ASSERT_GT(view->maxTopLine, 12);

  const int gap = FirstGapUnit(view);
  ASSERT_GT(gap, 0);
  int start = 0;
  switch (c.start) {
    case Start::Early: start = 2; break;
    case Start::Middle: start = view->maxTopLine / 2; break;
    case Start::BeforeGap: start = gap - 1; break;
    case Start::OnGap: start = gap; break;
    case Start::BeforeMaxTop: start = view->maxTopLine - 1; break;
    case Start::AtMaxTop: start = view->maxTopLine; break;
    case Start::NearEnd: start = view->unitCount - 1; break;
  }
  view->topLine = static_cast<std::uint16_t>(start);
  ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
  const int page = view->linesPainted;
  int delta = 0;
  switch (c.step) {
    case Step::LineDown: delta = 1; break;
    case Step::LineUp: delta = -1; break;
    case Step::PageDown: delta = page - 1; break;
    case Step::PageUp: delta = 1 - page; break;
    case Step::PastThePage: delta = page + 2; break;
  }
  dc.Flush();
  dc.TakeChanges();

  EXPECT_EQ(ScrollView(view, delta, Repaint::IfChanged, c.atEnd), ViewOk);
  EXPECT_NE(view->topLine, start);
  dc.Flush();
  EXPECT_EQ(dc.TakeChanges().dy != 0, c.moves);
  const QImage moved = image.copy();
  const std::int32_t movedUnits = view->linesPainted;
  const LineEntry* movedNext = view->nextLine;

  ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
  dc.Flush();
  EXPECT_EQ(view->linesPainted, movedUnits);
  EXPECT_EQ(view->nextLine, movedNext);
  EXPECT_GT(InkColumns(image), 100);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(moved.pixel(x, y), image.pixel(x, y)) << x << "," << y << " from " << start << " by " << delta;
  DestroyReadingView(view, ViewRecord::Release);
}

INSTANTIATE_TEST_SUITE_P(Scrolls, ScrollPixelsTest,
                         ::testing::Combine(::testing::ValuesIn(Cases), ::testing::Values(1, 2, 3)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_Ratio" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
