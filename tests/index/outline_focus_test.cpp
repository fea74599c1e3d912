// The keyboard's mark in the outline, on the fixed-metrics device: where it
// starts, how the keys move it and keep it in view, what Enter, Space and
// the arrows do to the marked line, the frame it is drawn with, and how it
// outlasts a section closed under it and a relayout.
#include <gtest/gtest.h>

#include <vector>

#include "index/choose_section.h"
#include "index/outline_focus.h"
#include "index/outline_text.h"
#include "platform/ui/message_box.h"
#include "platform/ui/virtual_keys.h"
#include "tests/index/index_fixture.h"

namespace {

constexpr std::uint8_t Shown = IndexVisible | 0x01;
constexpr std::uint8_t Open = Shown | IndexExpanded;

class OutlineFocusTest : public IndexTest {
 protected:
  // Eight lessons "a".."h", three lines to a page of 35 pixels.
  void LayOutEight() {
    LayOut(300, 35, {{0x4001, Shown, 1, "a"}, {0x4002, Shown, 1, "b"}, {0x4003, Shown, 1, "c"},
                     {0x4004, Shown, 1, "d"}, {0x4005, Shown, 1, "e"}, {0x4006, Shown, 1, "f"},
                     {0x4007, Shown, 1, "g"}, {0x4008, Shown, 1, "h"}});
    PaintIndex(view);
  }
  // The bookmarks (lesson 3), then a section of three lessons and a closed one.
  void LayOutSections() {
    LayOut(300, 200, {{0x8877, Open, 1, "jiyu"}, {0x4003, Shown, 2, "c"}, {0x8100, Open, 1, "toc"},
                      {0x4001, Shown, 2, "a"}, {0x4002, Shown, 2, "b"}, {0x4003, Shown, 2, "c"},
                      {0x8200, Shown, 1, "more"}, {0x4004, 0x01, 2, "d"}});
  }
};

TEST_F(OutlineFocusTest, OpensOnTheCurrentLessonTheBookmarkFirst) {
  LayOutSections();
  struct Case {
    std::uint16_t lesson;
    std::int32_t marked;
  };
  for (const Case c : {Case{3, 1}, Case{2, 4}, Case{9, 0}, Case{0, 0}}) {
    FocusLessonInIndex(view, c.lesson);
    EXPECT_EQ(view->focusLine, c.marked) << "lesson " << c.lesson;
  }
}

TEST_F(OutlineFocusTest, OpensScrolledSoTheLessonShows) {
  LayOutEight();
  FocusLessonInIndex(view, 7);
  EXPECT_EQ(view->focusLine, 6);
  EXPECT_EQ(view->topLine, 4) << "the marked line is the last whole line";
}

struct MoveCase {
  const char* name;
  std::uint16_t from;  // the lesson marked first
  std::vector<IndexFocusMove> keys;
  std::int32_t marked;
  std::uint16_t topLine;
};

class FocusMoveTest : public OutlineFocusTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FocusMoveTest, MovesTheMarkAndKeepsItInView) {
  LayOutEight();
  FocusLessonInIndex(view, GetParam().from);
  for (IndexFocusMove key : GetParam().keys) MoveIndexFocus(view, key);
  EXPECT_EQ(view->focusLine, GetParam().marked);
  EXPECT_EQ(view->topLine, GetParam().topLine);
}

using M = IndexFocusMove;
INSTANTIATE_TEST_SUITE_P(
    Keys, FocusMoveTest,
    ::testing::Values(MoveCase{"DownInsideThePage", 1, {M::Down}, 1, 0},
                      MoveCase{"DownPastThePageScrollsOneLine", 1, {M::Down, M::Down, M::Down}, 3, 1},
                      MoveCase{"UpAtTheTopStays", 1, {M::Up}, 0, 0},
                      MoveCase{"UpAboveThePageScrollsBack", 8, {M::Up, M::Up, M::Up}, 4, 4},
                      MoveCase{"PageDownMovesAPage", 1, {M::PageDown}, 3, 1},
                      MoveCase{"PageDownStopsAtTheLast", 1, {M::PageDown, M::PageDown, M::PageDown}, 7, 5},
                      MoveCase{"PageUpMovesAPage", 8, {M::PageUp}, 4, 4},
                      MoveCase{"EndToTheLast", 1, {M::Last}, 7, 5},
                      MoveCase{"HomeToTheFirst", 8, {M::First}, 0, 0},
                      MoveCase{"DownAtTheBottomStays", 8, {M::Down}, 7, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutlineFocusTest, AMarkScrolledAwayComesBackIntoViewAtTheNextKey) {
  LayOutEight();
  FocusLessonInIndex(view, 1);
  ScrollIndex(view, 5);
  EXPECT_TRUE(MoveIndexFocus(view, IndexFocusMove::Down));
  EXPECT_EQ(view->focusLine, 1);
  EXPECT_EQ(view->topLine, 1);
}

TEST_F(OutlineFocusTest, TheMarkIsAFrameInTheFocusColourAroundTextAndGlyph) {
  LayOutEight();
  view->focusColour = platform::RGB(10, 20, 30);
  FocusLessonInIndex(view, 2);
  dc.calls.clear();
  PaintIndex(view);
  std::vector<platform::DrawCall> frames;
  for (const platform::DrawCall& c : dc.calls) {
    if (c.kind == platform::DrawKind::Rectangle) frames.push_back(c);
  }
  ASSERT_EQ(frames.size(), 1u);
  const IndexLine& line = view->lines[1];
  // Left of the text by two, right to the view's edge (the glyph ends one short of it).
  EXPECT_EQ(frames[0].rect, (platform::Rect{line.x - 2, 10, 300, 20}));
  EXPECT_EQ(frames[0].penColour, platform::RGB(10, 20, 30));
  EXPECT_TRUE(frames[0].hollowBrush);
}

struct ActCase {
  const char* name;
  std::uint16_t lesson;  // marked first; 0 marks the first line (the bookmarks heading)
  IndexFocusAction action;
  std::int32_t answer;
  std::vector<bool> shown;
};

class FocusActionTest : public OutlineFocusTest, public ::testing::WithParamInterface<ActCase> {};

TEST_P(FocusActionTest, ActsOnTheMarkedLine) {
  LayOutSections();
  FocusLessonInIndex(view, GetParam().lesson);
  EXPECT_EQ(ActOnIndexFocus(view, GetParam().action), GetParam().answer);
  EXPECT_EQ(ShownFlags(), GetParam().shown);
}

using A = IndexFocusAction;
const std::vector<bool> AsStored{true, true, true, true, true, true, true, false};
const std::vector<bool> BookmarksClosed{true, false, true, true, true, true, true, false};
INSTANTIATE_TEST_SUITE_P(
    Keys, FocusActionTest,
    ::testing::Values(ActCase{"EnterChoosesALesson", 2, A::Choose, 2, AsStored},
                      ActCase{"EnterClosesAnOpenHeading", 0, A::Choose, -0x0877, BookmarksClosed},
                      ActCase{"SpaceClosesAnOpenHeading", 0, A::Toggle, -0x0877, BookmarksClosed},
                      ActCase{"RightClosesAnOpenHeading", 0, A::Close, -0x0877, BookmarksClosed},
                      ActCase{"LeftLeavesAnOpenHeading", 0, A::Open, 0, AsStored},
                      ActCase{"SpaceOnALessonDoesNothing", 2, A::Toggle, 0, AsStored},
                      ActCase{"LeftOnALessonDoesNothing", 2, A::Open, 0, AsStored}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutlineFocusTest, LeftOpensAClosedHeadingAndRightClosesIt) {
  LayOutSections();
  view->focusLine = 6;  // "more", closed
  EXPECT_EQ(ActOnIndexFocus(view, IndexFocusAction::Close), 0);
  EXPECT_EQ(ActOnIndexFocus(view, IndexFocusAction::Open), -0x0200);
  EXPECT_TRUE(view->lines[7].style & IndexVisible);
  EXPECT_EQ(ActOnIndexFocus(view, IndexFocusAction::Close), -0x0200);
  EXPECT_FALSE(view->lines[7].style & IndexVisible);
}

TEST_F(OutlineFocusTest, AMarkHiddenByAClickOnItsHeadingGoesToTheHeading) {
  LayOutSections();
  FocusLessonInIndex(view, 2);
  HitTestIndex(view, 299, 25);  // the table of contents' heading, closed by the mouse
  EXPECT_EQ(view->focusLine, 2);
}

TEST_F(OutlineFocusTest, ARelayoutKeepsTheMarkOnItsPieceOfTheTitle) {
  // 40 pixels beside the indent: "abc def ghi" takes two lines, "def ghi" then "abc"; one at 300.
  LayOut(53, 200, {{0x4001, Shown, 1, "x"}, {0x4002, Shown, 1, "abc def ghi"}, {0x4003, Shown, 1, "y"}});
  ASSERT_EQ(view->lineCount, 4);
  view->focusLine = 2;
  const IndexFocusAnchor anchor = IndexFocusAnchorOf(view);
  ResizeIndexView(view, 300, 200);
  RestoreIndexFocus(view, anchor);
  EXPECT_EQ(view->focusLine, 1);
  ResizeIndexView(view, 53, 200);
  RestoreIndexFocus(view, anchor);
  EXPECT_EQ(view->focusLine, 2);
}

TEST_F(OutlineFocusTest, ALineIsNamedByItsWholeTitleInReadingOrder) {
  // Stored in display order: "ab" is shown as a then b from the left, read b then a.
  LayOut(53, 200, {{0x4001, Shown, 1, "ab cd"}});
  ASSERT_EQ(view->lineCount, 1);
  ResizeIndexView(view, 30, 200);
  ASSERT_EQ(view->lineCount, 2);
  EXPECT_EQ(IndexLineTitle(view, view->lines[1]), u"\u05D3\u05D2 \u05D1\u05D0");
}

// The dialog: Enter opens the marked lesson; without a mark it is the dialog's.
TEST_F(OutlineFocusTest, EnterInTheChooserOpensTheMarkedLesson) {
  LayOutSections();
  ChooseSectionState = ChooseSectionRecord{};
  ChooseSectionState.result = 3;
  ChooseSectionState.view = view;
  FocusLessonInIndex(view, 3);
  EXPECT_TRUE(ChooseSectionKeyDown(platform::VK_DOWN));
  EXPECT_TRUE(ChooseSectionKeyDown(platform::VK_DOWN));
  EXPECT_EQ(ChooseSectionState.endCode, 0);
  EXPECT_TRUE(ChooseSectionKeyDown(platform::VK_RETURN));
  EXPECT_EQ(ChooseSectionState.endCode, platform::IDOK);
  EXPECT_EQ(ChooseSectionState.result, 1);
  ChooseSectionState.view = nullptr;
  EXPECT_FALSE(ChooseSectionKeyDown(platform::VK_RETURN));
}

}  // namespace
