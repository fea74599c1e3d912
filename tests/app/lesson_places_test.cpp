// Each lesson opens where it was left, whichever way the reader went to
// another lesson and back, in one run and across a restart; a search hit
// still shows its match.
#include <QAction>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "content/article_run.h"
#include "content/content_blob.h"
#include "index/choose_section.h"
#include "platform/base/heap.h"
#include "resources/resource_ids.h"
#include "shell/lesson_places.h"
#include "tests/app/reader_fixture.h"
#include "tests/app/reader_process.h"
#include "tests/support/case_name.h"

namespace {

enum class By { Key, Button, Chooser, Search };

struct Move {
  By by;
  int key = 0;  // By::Key: the key, with Ctrl when ctrl is set
  bool ctrl = false;
  int what = 0;  // By::Button: the command; By::Chooser: the lesson chosen; By::Search: the lesson whose heading is sought
};

const Move Right{By::Key, Qt::Key_Right};
const Move Left{By::Key, Qt::Key_Left};
const Move CtrlN{By::Key, Qt::Key_N, true};

struct PlaceCase {
  const char* name;
  std::vector<Move> go;    // from lesson 2 to the other lesson
  std::vector<Move> back;  // and back to lesson 2
  int other;
  bool goSearches;  // the way there is a search hit, which shows its match
};

class LessonPlaces : public ReaderTest {
 protected:
  void Do(const Move& m) {
    switch (m.by) {
      case By::Key:
        QTest::keyClick(focus(), static_cast<Qt::Key>(m.key), m.ctrl ? Qt::ControlModifier : Qt::NoModifier);
        break;
      case By::Button: {
        const char* tip = m.what == CmdNextArticle ? "Next Article" : "Previous Article";
        for (QAction* a : window()->toolbar()->actions()) {
          if (a->toolTip() == tip) QTest::mouseClick(window()->toolbar()->widgetForAction(a), Qt::LeftButton);
        }
        break;
      }
      case By::Chooser: {
        ScopedHook<ChooseSectionBox> chooser(SetChooseSectionBox, [lesson = m.what](platform::WindowHandle) {
          ChooseSectionState.result = static_cast<std::uint16_t>(lesson);
          return platform::IDOK;
        });
        QTest::keyClick(focus(), Qt::Key_D, Qt::ControlModifier);
        break;
      }
      case By::Search: {
        std::uint8_t* text = LoadContent(m.what, nullptr);
        const ArticleRun heading = *LessonHeading(text);
        std::memset(Settings.searchPattern, 0, sizeof Settings.searchPattern);
        std::memcpy(Settings.searchPattern, heading.text, std::min<std::size_t>(heading.length, 33));
        platform::FreeBytes(text);
        QTest::keyClick(focus(), Qt::Key_F3);
        break;
      }
    }
  }
  void Do(const std::vector<Move>& moves) {
    for (const Move& m : moves) Do(m);
  }
  void Lines(int n) {
    for (int i = 0; i < n; ++i) QTest::keyClick(focus(), Qt::Key_Down);
  }
  void ExpectShown(int lesson, int topLine) {
    EXPECT_EQ(Settings.currentLesson, lesson);
    EXPECT_EQ(view()->topLine, topLine);
    EXPECT_EQ(window()->scrollBar()->value(), topLine);
  }
};

class LessonPlacesByWay : public LessonPlaces, public ::testing::WithParamInterface<PlaceCase> {};

// Lesson 2 left at line 9, the other lesson read at line 5: back on lesson 2
// at 9, and the other lesson again at 5 (a search hit at its match instead).
TEST_P(LessonPlacesByWay, BackWhereItWasLeft) {
  const PlaceCase& c = GetParam();
  WriteNumber("Lesson", 2);
  ASSERT_NE(Open(), nullptr);
  Lines(9);
  ASSERT_EQ(view()->topLine, 9);

  Do(c.go);
  ExpectShown(c.other, 0);  // first time there: from its start (a heading hit: its first line)
  Lines(5);
  Do(c.back);
  ExpectShown(2, 9);
  Do(c.go);
  ExpectShown(c.other, c.goSearches ? 0 : 5);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LessonPlacesByWay,
    ::testing::Values(PlaceCase{"RightAndLeft", {Right}, {Left}, 3, false},
                      PlaceCase{"LeftAndRight", {Left}, {Right}, 1, false},
                      PlaceCase{"CtrlNAroundTheBook", {CtrlN}, {CtrlN, CtrlN, CtrlN, CtrlN}, 3, false},
                      PlaceCase{"ToolbarButtons", {{By::Button, 0, false, CmdPreviousArticle}},
                                {{By::Button, 0, false, CmdNextArticle}}, 1, false},
                      PlaceCase{"Chooser", {{By::Chooser, 0, false, 4}}, {{By::Chooser, 0, false, 2}}, 4, false},
                      PlaceCase{"SearchHitThere", {{By::Search, 0, false, 3}}, {Left}, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A search hit back into lesson 2 shows the match (its heading, line 0), not
// the line lesson 2 was left at.
TEST_F(LessonPlaces, SearchHitShowsTheMatchNotTheLineLeft) {
  WriteNumber("Lesson", 2);
  ASSERT_NE(Open(), nullptr);
  Lines(9);
  Do(Right);
  Do({By::Search, 0, false, 2});
  ExpectShown(2, 0);
  EXPECT_NE(view()->highlightEnd, 0);
}

// The lines are kept by the exit save and read by the next start: the
// current lesson by "LastPosition", the others by their own lines.
TEST_F(LessonPlaces, KeptAcrossARestart) {
  WriteNumber("Lesson", 2);
  ASSERT_NE(Open(), nullptr);
  Lines(9);
  Do(Right);
  Lines(4);
  CloseWindow();

  StartRun();
  ASSERT_NE(Open(), nullptr);
  ExpectShown(3, 4);
  Do(Left);
  ExpectShown(2, 9);
  Do(Left);
  ExpectShown(1, 0);
}

// A stored line on or past the lesson's last full page opens on that page.
TEST_F(LessonPlaces, StoredLinePastTheLastPageOpensOnIt) {
  WriteNumber("Lesson", 2);
  ASSERT_NE(Open(), nullptr);
  const int last = view()->maxTopLine;
  ASSERT_GT(last, 10);
  CloseWindow();
  for (const int stored : {last - 1, last, last + 1, 0xFFFF}) {
    SCOPED_TRACE(stored);
    StartRun();
    const std::uint8_t bytes[10] = {0, 0, static_cast<std::uint8_t>(stored), static_cast<std::uint8_t>(stored >> 8)};
    WriteBytes(LessonPlacesValue, bytes, sizeof bytes);
    WriteNumber("Lesson", 3);
    WriteNumber("LastPosition", 0);
    ASSERT_NE(Open(), nullptr);
    Do(Left);
    ExpectShown(2, std::min(stored, last));
    CloseWindow();
  }
}

using Lines5 = std::array<std::uint16_t, LessonCount>;

Lines5 StoredLines() {
  Lines5 lines{};
  std::uint32_t length = 0;
  std::uint8_t* bytes = ReadBytesSized(LessonPlacesValue, nullptr, &length);
  EXPECT_EQ(length, 2u * LessonCount);
  for (int i = 0; bytes && length == 2u * LessonCount && i < LessonCount; ++i) {
    lines[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  platform::FreeBytes(bytes);
  return lines;
}

struct ProcessCase {
  const char* name;
  std::vector<std::uint8_t> stored;
  Lines5 after;
};

class LessonPlacesProcess : public ReaderTest, public ::testing::WithParamInterface<ProcessCase> {};

// The reader itself, started on lesson 3 at line 4 and ended by a signal:
// the lines it read are stored again, lesson 3's now at 4; a damaged value
// reads as no lines.
TEST_P(LessonPlacesProcess, ARunReadsAndStoresTheLines) {
  const ProcessCase& c = GetParam();
  WriteNumber("Width", 420);
  WriteNumber("Height", 330);
  WriteNumber("Lesson", 3);
  WriteNumber("LastPosition", 4);
  WriteBytes(LessonPlacesValue, c.stored.data(), static_cast<std::uint32_t>(c.stored.size()));
  auto run = StartReader();
  ASSERT_TRUE(RunningCopyAnswers("ping\n"));
  Terminate(*run);
  EXPECT_EQ(StoredLines(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, LessonPlacesProcess,
    ::testing::Values(ProcessCase{"Lines", {0, 0, 9, 0, 0, 0, 0xFF, 0xFF, 1, 0}, {0, 9, 4, 0xFFFF, 1}},
                      ProcessCase{"TooShort", {0, 0, 9}, {0, 0, 4, 0, 0}},
                      ProcessCase{"TooLong", {0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 7, 0}, {0, 0, 4, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
