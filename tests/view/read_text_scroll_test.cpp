// Where the view scrolls for a place in the text as read, over a page of
// six 10-high lines, the second with its gap, in a view two lines high:
// units aa 0, bb 1 (its gap 2), cc 3, dd 4, ee 5, ff 6; the last page's top
// is 5. Offsets: aa 0, bb 3, cc 6, dd 9, ee 12, ff 15.
#include "view/read_text_scroll.h"

#include "tests/view/view_fixture.h"

namespace {

class ReadTextScroll : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    MakeView(100, 25);
    ASSERT_EQ(LayOutText(view,
                         MakeLesson({{0x01, 0, "aa"}, {0x81, 0, "bb"}, {0x01, 0, "cc"}, {0x01, 0, "dd"},
                                     {0x01, 0, "ee"}, {0x01, 0, "ff"}}),
                         PreviousText::Release),
              ViewOk);
    read = ReadLessonText(view);
    ASSERT_EQ(read.lineStarts, (std::vector<std::int32_t>{0, 3, 6, 9, 12, 15}));
    ASSERT_EQ(view->maxTopLine, 5);
  }
  LessonAsRead read;
};

TEST_F(ReadTextScroll, TheCaretsLineComesToTheTopAsFarAsTheLessonReaches) {
  struct Case {
    std::int32_t offset;
    std::int32_t top;
  };
  for (const Case c : {Case{0, 0}, Case{4, 1}, Case{5, 1}, Case{6, 3}, Case{-5, 0}, Case{12, 5}, Case{16, 5},
                       Case{1000, 5}}) {
    view->topLine = 4;
    EXPECT_EQ(TopLineForCaret(*view, read, c.offset), c.top) << "offset " << c.offset;
  }
  EXPECT_EQ(TopLineForCaret(*view, LessonAsRead{}, 3), 4);  // no lines: the view stays
}

// A passage in view leaves the top line; one above comes to the top, one
// below to the bottom, one taller than the view with its first line at the
// top. A top line on a gap shows the gap, then the line after it, not the
// line it belongs to.
TEST_F(ReadTextScroll, APassageComesIntoViewWithTheLeastScroll) {
  struct Case {
    const char* name;
    std::uint16_t top;
    std::int32_t start, end;
    std::int32_t expected;
  };
  for (const Case c : {Case{"InView", 3, 9, 10, 3},
                       Case{"AcrossTheView", 3, 7, 10, 3},
                       Case{"Below", 3, 12, 13, 4},
                       Case{"Above", 3, 3, 4, 1},
                       Case{"AcrossTheTop", 3, 4, 7, 1},
                       Case{"BelowTheGapAtTheTop", 2, 6, 7, 2},
                       Case{"BelowTheGapsLineInView", 2, 9, 10, 3},
                       Case{"TheGapsOwnLine", 2, 3, 4, 1},
                       Case{"TallerThanTheView", 0, 4, 16, 1},
                       Case{"TheWholeTextAndMore", 0, -3, 1000, 0},
                       Case{"EmptyBelow", 0, 12, 12, 4},
                       Case{"OnTheLastPage", 5, 15, 17, 5},
                       Case{"AboveAPagePastTheLast", 6, 12, 13, 5},
                       Case{"OnAPagePastTheLast", 6, 15, 16, 6}}) {
    view->topLine = c.top;
    EXPECT_EQ(TopLineShowing(*view, read, c.start, c.end), c.expected) << c.name;
  }
}

}  // namespace
