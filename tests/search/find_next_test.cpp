// The search through the stored book: where it starts, the order in which
// Search Again walks the matches, the walk through the other lessons and
// what a miss leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "book/book_resources.h"
#include "content/article_run.h"
#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "platform/base/resource_table.h"
#include "platform/ui/services.h"
#include "platform/ui/window_ops.h"
#include "resources/resource_ids.h"
#include "search/find_next.h"
#include "shell/menu_checks.h"
#include "search/search_lesson.h"
#include "tests/content/lesson_blob.h"
#include "tests/search/book_view_fixture.h"
#include "tests/support/scoped_hook.h"
#include "view/line_layout.h"
#include "view/line_table.h"

namespace {

struct Hit {
  int lesson;
  int start;  // highlightStart
  friend bool operator==(const Hit&, const Hit&) = default;
};

std::ostream& operator<<(std::ostream& os, const Hit& h) {
  return os << "lesson " << h.lesson << " at " << h.start;
}

class FindNextTest : public BookViewTest {
 protected:
  void Pattern(const std::string& p) { std::strcpy(reinterpret_cast<char*>(Settings.searchPattern), p.c_str()); }

  // Every occurrence of a one-byte pattern in the order the search visits
  // them: lessons from 1, runs in text order, each run from its end down.
  static std::vector<Hit> Occurrences(std::uint8_t b) {
    std::vector<Hit> hits;
    for (int lesson = 1; lesson <= 5; ++lesson) {
      std::uint8_t* text = LoadContent(lesson, nullptr);
      for (ArticleRun run = ReadArticleRun(text); !IsEndOfLesson(run); run = ReadArticleRun(run.next)) {
        for (std::size_t i = run.length; i-- > 0;) {
          if (run.text[i] == b) hits.push_back({lesson, static_cast<int>(run.text + i - text)});
        }
      }
      platform::FreeBytes(text);
    }
    return hits;
  }
  Hit Shown() const { return {Settings.currentLesson, view->highlightStart}; }
};

TEST_F(FindNextTest, SearchAgainWalksEveryOccurrenceDownThroughTheBookAndBack) {
  const std::uint8_t letter = 'i';  // letter 8, tet
  Pattern("i");
  const std::vector<Hit> expected = Occurrences(letter);
  ASSERT_GT(expected.size(), 10u);
  int clamped = 0;
  for (std::size_t i = 0; i < expected.size() + 3; ++i) {
    ASSERT_EQ(FindNext(nullptr), 1);
    ASSERT_EQ(Shown(), expected[i % expected.size()]) << "search " << i;
    EXPECT_EQ(view->highlightEnd, view->highlightStart + 1);
    EXPECT_EQ(view->text[view->highlightStart], letter);
    if (view->topLine == view->maxTopLine) ++clamped;
  }
  EXPECT_GT(clamped, 0) << "some matches lie in the last lines, where the top line stops";
  EXPECT_TRUE(messages.requests.empty());
}

// The first line painted at the view's top line.
const LineEntry* TopEntry(const ReadingView* view) {
  const LineEntry* l = view->lines;
  for (int n = 0; n < view->topLine && l->style != 0; ++l) n += (l->style & RunGap) ? 2 : 1;
  return l;
}

// The line whose bytes hold offset, or the terminating entry.
const LineEntry* LineHolding(const ReadingView* view, std::uint16_t offset) {
  const LineEntry* l = view->lines;
  while (l->style != 0 && !(offset >= l->offset && offset < l->offset + l->count)) ++l;
  return l;
}

TEST_F(FindNextTest, FirstMatchIsOnTheTopLineOrBelow) {
  view->topLine = 6;
  const LineEntry* top = TopEntry(view);
  // The first 'a' in search order from the top line on: the top line's own
  // bytes from its highest down, then each line below, in table order.
  const LineEntry* expected = nullptr;
  for (const LineEntry* l = top; l->style != 0 && !expected; ++l) {
    for (int i = l->count; i-- > 0 && !expected;)
      if (view->text[l->offset + i] == 'a') expected = l;
  }
  ASSERT_NE(expected, nullptr);
  Pattern("a");
  ASSERT_EQ(FindNext(nullptr), 1);
  EXPECT_EQ(Settings.currentLesson, 1);
  const LineEntry* found = LineHolding(view, view->highlightStart);
  EXPECT_GE(found, top) << "not above the top line";
  EXPECT_EQ(found, expected) << "the nearest below it";
}

TEST_F(FindNextTest, StartRules) {
  view->topLine = 4;
  const LineEntry* l = TopEntry(view);
  const auto lineEnd = static_cast<std::uint16_t>(l->offset + l->count);
  ASSERT_GT(l->count, 3);
  // Nothing highlighted on the first shown line: from its highest byte.
  EXPECT_EQ(SearchStartOffset(), lineEnd - 1);
  // A highlight inside it: just below the highlight.
  view->highlightStart = static_cast<std::uint16_t>(l->offset + 2);
  view->highlightEnd = static_cast<std::uint16_t>(l->offset + 3);
  EXPECT_EQ(SearchStartOffset(), l->offset + 1);
  // A highlight at its first byte: past the bytes of the line after it.
  view->highlightStart = l->offset;
  EXPECT_EQ(SearchStartOffset(), l[1].offset + l[1].count);
  // At the largest top line with nothing highlighted: from the top line too.
  view->topLine = view->maxTopLine;
  view->highlightStart = view->highlightEnd = 0;
  const LineEntry* last = TopEntry(view);
  EXPECT_EQ(SearchStartOffset(), last->offset + last->count - 1);
}

// The bytes of a lesson's heading run.
std::string HeadingOf(int lesson) {
  std::uint8_t* text = LoadContent(lesson, nullptr);
  const ArticleRun heading = *LessonHeading(text);
  std::string bytes(reinterpret_cast<const char*>(heading.text), std::min<std::size_t>(heading.length, 33));
  platform::FreeBytes(text);
  return bytes;
}

TEST_F(FindNextTest, MatchInAnotherLessonMakesItCurrent) {
  Settings.lastPosition = 7;
  Pattern(HeadingOf(3));
  ASSERT_EQ(FindNext(nullptr), 1);
  EXPECT_EQ(Settings.currentLesson, 3);
  EXPECT_EQ(Settings.lastPosition, 0);
  EXPECT_EQ(view->topLine, 0);
  std::uint8_t* three = LoadContent(3, nullptr);
  EXPECT_EQ(std::memcmp(view->text, three, LessonLength(three)), 0) << "the view took lesson 3 over";
  platform::FreeBytes(three);
  EXPECT_EQ(view->highlightStart, 2);
  // The banner, drawn last, names lesson 3's heading.
  ASSERT_FALSE(dc.calls.empty());
  EXPECT_EQ(dc.calls.back().kind, platform::DrawKind::Text);
  EXPECT_EQ(dc.calls.back().bkColour, 0x00FFFFu);
  EXPECT_EQ(dc.calls.back().textColour, 0x0000FFu);
}

TEST_F(FindNextTest, TheBookmarkMarkOfTheMainWindowFollowsTheLessonFound) {
  int mainWindow = 0, dialog = 0;
  Settings.mainWindow = &mainWindow;
  std::map<std::uint16_t, bool> checks;
  std::vector<platform::WindowHandle> menusAsked;
  platform::ui::Services recording = platform::ServicesInForce<platform::ui::Services>();  // with a menu that records
  recording.getMenu = [&](platform::WindowHandle w) {
    menusAsked.push_back(w);
    return platform::MenuHandle(&checks);
  };
  recording.isMenuItemChecked = [&](platform::MenuHandle, std::uint16_t c) { return checks[c]; };
  recording.checkMenuItem = [&](platform::MenuHandle, std::uint16_t c, bool on) { checks[c] = on; };
  ScopedHook ops(recording);
  ScopedHook<BookmarkQuery> bookmarks(SetBookmarkQuery, [] { return Settings.currentLesson == 3 ? 1 : 0; });

  Pattern(HeadingOf(3));
  ASSERT_EQ(FindNext(&dialog), 1);
  EXPECT_TRUE(checks[CmdBookmark]) << "lesson 3 is bookmarked";
  Pattern(HeadingOf(4));
  ASSERT_EQ(FindNext(&dialog), 1);
  EXPECT_FALSE(checks[CmdBookmark]) << "lesson 4 is not";
  EXPECT_EQ(menusAsked, (std::vector<platform::WindowHandle>(2, &mainWindow))) << "the main window's menu";
  Settings.mainWindow = nullptr;
}

TEST_F(FindNextTest, PatternOnlyAboveTheTopLineIsFoundLast) {
  const std::string heading = HeadingOf(1);
  Pattern(heading);
  view->topLine = 8;
  ASSERT_EQ(FindNext(nullptr), 1);
  EXPECT_EQ(Settings.currentLesson, 1);
  EXPECT_EQ(view->highlightStart, 2);
  EXPECT_EQ(view->highlightEnd, 2 + heading.size());
  EXPECT_EQ(view->topLine, 0);
}

TEST_F(FindNextTest, LessonThatDoesNotLoadIsSkipped) {
  const std::string three = HeadingOf(3), four = HeadingOf(4);
  Settings.currentLesson = 2;
  ASSERT_EQ(LayOutText(view, LoadContent(2, nullptr), PreviousText::Release), 0);
  std::vector<platform::ResourceBlock> table(BookResources().begin(), BookResources().end());
  std::erase_if(table, [](const platform::ResourceBlock& b) { return b.id == ContentResourceId(3); });
  ScopedHook withoutLessonThree(platform::SetResourceTable, table);

  Pattern(three);
  EXPECT_EQ(FindNext(nullptr), 0);
  EXPECT_EQ(messages.requests.size(), 1u);
  Pattern(four);
  ASSERT_EQ(FindNext(nullptr), 1);
  EXPECT_EQ(Settings.currentLesson, 4) << "lesson 3 was passed over";
}

// Lesson 3 replaced by a lesson that holds the pattern but cannot be laid
// out in the main view: its first text run is empty, or it has more lines
// than the view's table holds and the table cannot grow.
struct UnlayableCase {
  const char* name;
  bool outOfMemory;
};

class UnlayableLessonTest : public FindNextTest, public ::testing::WithParamInterface<UnlayableCase> {
 protected:
  static std::vector<std::uint8_t> Lesson(bool emptyFirstRun, int runs) {
    std::vector<std::uint8_t> bytes;
    if (emptyFirstRun) bytes.insert(bytes.end(), {0x01, 0, 0});
    for (int i = 0; i < runs; ++i) bytes.insert(bytes.end(), {0x01, 0, '#', '%', '#', 0});
    bytes.insert(bytes.end(), {0, 0, 0, 0});
    return bytes;
  }
  // The units above line, as the top line that shows it first.
  static int UnitsAbove(const ReadingView* view, const LineEntry* line) {
    int n = 0;
    for (const LineEntry* l = view->lines; l != line; ++l) n += (l->style & RunGap) ? 2 : 1;
    return n;
  }
};

TEST_P(UnlayableLessonTest, LeavesTheMainViewAsItWasAndLaterHitsScrollRight) {
  const bool outOfMemory = GetParam().outOfMemory;
  const std::uint16_t capacity = view->lineCapacity;
  const std::vector<std::uint8_t> blob = MakeContentBlob(Lesson(!outOfMemory, outOfMemory ? capacity + 5 : 1));
  std::vector<platform::ResourceBlock> table(BookResources().begin(), BookResources().end());
  for (platform::ResourceBlock& b : table)
    if (b.id == ContentResourceId(3)) b = {b.id, blob.data(), blob.size()};
  ScopedHook withUnlayableThree(platform::SetResourceTable, table);
  ScopedHook noGrowth(platform::SetAllocFailureHook, [capacity](std::size_t n) {
    return n == (std::size_t(capacity) + LineTableStep + 1) * sizeof(LineEntry);
  });

  view->topLine = 5;
  view->highlightStart = 300;
  view->highlightEnd = 302;
  const ReadingView before = *view;
  const std::vector<LineEntry> lines(view->lines, view->lines + view->lineCount + 1);
  Pattern("#%#");
  EXPECT_EQ(FindNext(nullptr), 0);
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(messages.requests[0].text, u"Not Found!");
  EXPECT_EQ(Settings.currentLesson, 1);
  EXPECT_EQ(view->text, before.text);
  EXPECT_EQ(view->topLine, 5);
  EXPECT_EQ(view->highlightStart, 300);
  EXPECT_EQ(view->highlightEnd, 302);
  EXPECT_EQ(view->unitCount, before.unitCount);
  EXPECT_EQ(view->maxTopLine, before.maxTopLine);
  ASSERT_EQ(view->lineCount, before.lineCount);
  EXPECT_EQ(std::memcmp(view->lines, lines.data(), lines.size() * sizeof(LineEntry)), 0);

  // A later match below the top brings its line to the top, as far as the
  // largest top line allows.
  Pattern("i");
  ASSERT_EQ(FindNext(nullptr), 1);
  const LineEntry* found = LineHolding(view, view->highlightStart);
  ASSERT_GT(UnitsAbove(view, found), 0);
  EXPECT_EQ(view->topLine, std::min(UnitsAbove(view, found), int(before.maxTopLine)));
}

INSTANTIATE_TEST_SUITE_P(Lessons, UnlayableLessonTest,
                         ::testing::Values(UnlayableCase{"FirstTextRunEmpty", false},
                                           UnlayableCase{"LineTableCannotGrow", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindNextTest, NotFoundChangesNothing) {
  view->topLine = 5;
  view->highlightStart = 300;
  view->highlightEnd = 302;
  const std::uint8_t* text = view->text;
  Pattern("#%#");
  int owner = 0;
  EXPECT_EQ(FindNext(&owner), 0);
  ASSERT_EQ(messages.requests.size(), 1u);
  const platform::MessageBoxRequest& box = messages.requests[0];
  EXPECT_EQ(box.text, u"Not Found!");
  EXPECT_EQ(box.caption, std::u16string(u"Quenmoor (Hebrew)"));
  EXPECT_EQ(box.flags, platform::MB_OK);
  EXPECT_EQ(box.owner, &owner);
  EXPECT_EQ(Settings.currentLesson, 1);
  EXPECT_EQ(view->text, text);
  EXPECT_EQ(view->topLine, 5);
  EXPECT_EQ(view->highlightStart, 300);
  EXPECT_EQ(view->highlightEnd, 302);
  EXPECT_EQ(Settings.searchPattern[0], '#') << "the pattern stays for Search Again";
}

TEST_F(FindNextTest, EmptyPatternDoesNothing) {
  Settings.searchPattern[0] = 0;
  dc.calls.clear();
  EXPECT_EQ(FindNext(nullptr), 0);
  EXPECT_TRUE(messages.requests.empty());
  EXPECT_TRUE(dc.calls.empty());
}

}  // namespace
