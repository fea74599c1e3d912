// The bookmark list, its stored value, the removal question and the
// bookmarks section, with the per-user store of the test's own folder.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/content_blob.h"
#include "content/index_record.h"
#include "index/bookmarks.h"
#include "index/bookmarks_section.h"
#include "index/index_commands.h"
#include "platform/base/heap.h"
#include "platform/ui/message_box.h"
#include "platform/ui/services.h"
#include "platform/ui/window_ops.h"
#include "resources/resource_ids.h"
#include "shell/menu_checks.h"
#include "shell/settings_load_save.h"
#include "shell/settings_store.h"
#include "tests/index/index_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs the bookmark code without real windows: menu marks live in checks_, and each question is
// recorded in questions_ and answered with answer_. The list and the don't-ask flag are globals,
// so SetUp resets them for each test.
class BookmarksTest : public IndexTest {
 protected:
  void SetUp() override {
    IndexTest::SetUp();
    FreeBookmarks();
    DontAskRemove = false;
    platform::ui::Services ops = platform::ServicesInForce<platform::ui::Services>();
    ops.getMenu = [](platform::WindowHandle) { return platform::MenuHandle(&checks_); };
    ops.isMenuItemChecked = [this](platform::MenuHandle, std::uint16_t c) { return checks_[c]; };
    ops.checkMenuItem = [this](platform::MenuHandle, std::uint16_t c, bool on) { checks_[c] = on; };
    windowOps_.Replace(ops);
    InstallBookmarkHooks();
  }
  void TearDown() override {
    FreeBookmarks();
    IndexTest::TearDown();
  }

  // The command acts on the lesson in Settings: a lesson not in the list is added without asking,
  // one already there raises the removal question unless that was turned off.
  void Press(std::uint16_t lesson) {
    Settings.currentLesson = lesson;
    BookmarkCurrentLesson(window_);
  }
  // The list ends at a zero entry and may be null, which reads here as empty.
  std::vector<std::uint16_t> List() const {
    std::vector<std::uint16_t> out;
    for (const std::uint16_t* e = BookmarkList; e && *e; ++e) out.push_back(*e);
    return out;
  }
  // A null result yields no bytes, and the length is then not used. The block belongs to the
  // caller and is freed after the copy.
  static Bytes Stored() {
    std::uint32_t n = 0;
    std::uint8_t* bytes = ReadBytesSized("Bookmarks", nullptr, &n);
    Bytes out(bytes, bytes + (bytes ? n : 0));
    platform::FreeBytes(bytes);
    return out;
  }
  static void Store(const Bytes& bytes) { WriteBytes("Bookmarks", bytes.data(), std::uint32_t(bytes.size())); }
  bool Checked() { return checks_[CmdBookmark]; }

  // The outline list the chooser would show: (id, indent, title) of each record.
  struct Row {
    std::uint16_t id;
    std::uint8_t style, indent;
    std::string title;
    friend bool operator==(const Row&, const Row&) = default;
  };
  // Follows next from record to record up to the end record, so the list must have one. Titles are
  // copied, and the rows stay valid after the list is freed.
  static std::vector<Row> Rows(const std::uint8_t* list) {
    std::vector<Row> rows;
    for (IndexRecord r = ReadIndexRecord(list); !IsEndRecord(r); r = ReadIndexRecord(r.next)) {
      rows.push_back({r.id, r.style, r.indent, std::string(reinterpret_cast<const char*>(r.title), r.titleLength)});
    }
    return rows;
  }
  static std::string TocTitle(int lesson) {
    std::uint8_t* toc = LoadContent(ContentIndexNumber, nullptr);
    // A lesson's record id is 0x4000 with the lesson number in the low bits, so lesson 5 is found
    // as 0x4005. The record points into the loaded block, hence the copy of the title before it is
    // freed.
    const IndexRecord r = ReadIndexRecord(FindIndexRecord(toc, std::uint16_t(0x4000 | lesson)));
    std::string title(reinterpret_cast<const char*>(r.title), r.titleLength);
    platform::FreeBytes(toc);
    return title;
  }

  int answer_ = platform::IDYES;
  std::vector<platform::MessageBoxRequest> questions_;
  inline static std::map<std::uint16_t, bool> checks_;
  int windowTag_ = 0;
  platform::WindowHandle window_ = &windowTag_;
  ScopedHook<platform::ui::Services> windowOps_{platform::StandInServices<platform::ui::Services>()};
  ScopedHook<platform::MessageBoxHook> box_{&platform::ui::Services::messageBox, [this](const platform::MessageBoxRequest& r) {
                                               questions_.push_back(r);
                                               return answer_;
                                             }};
};

TEST_F(BookmarksTest, AFreshStartHasNoListAndStoresTwoZeroBytes) {
  LoadBookmarks();
  EXPECT_EQ(BookmarkList, nullptr);
  EXPECT_EQ(BookmarkCount, 0);
  SaveBookmarks();
  EXPECT_EQ(Stored(), (Bytes{0, 0}));
}

TEST_F(BookmarksTest, CommandAddsTheLessonAndChecksTheItem) {
  LoadBookmarks();
  Press(2);
  EXPECT_EQ(List(), (std::vector<std::uint16_t>{2}));
  EXPECT_EQ(BookmarkCount, 1);
  EXPECT_TRUE(Checked());
  EXPECT_TRUE(questions_.empty());
  Settings.currentLesson = 3;
  UpdateBookmarkCheck(window_, CheckMode::Set);
  EXPECT_FALSE(Checked()) << "the mark follows the lesson shown";
}

TEST_F(BookmarksTest, LessonsKeepTheOrderTheyWereAddedInThroughARestart) {
  Press(5);
  Press(1);
  Press(3);
  SaveBookmarks();
  // Two bytes per lesson, low byte first, then a zero entry: lesson 5 becomes 5, 0.
  EXPECT_EQ(Stored(), (Bytes{5, 0, 1, 0, 3, 0, 0, 0}));
  FreeBookmarks();
  LoadSettings();  // the bookmarks come last, through the hook
  EXPECT_EQ(List(), (std::vector<std::uint16_t>{5, 1, 3}));
  EXPECT_EQ(BookmarkCount, 3);

  // The table passed in is taken over by the call; the returned list is the one block left to
  // free.
  std::uint8_t* list = PrependBookmarks(LoadContent(ContentIndexNumber, nullptr));
  const std::vector<Row> rows = Rows(list);
  platform::FreeBytes(list);
  ASSERT_EQ(rows.size(), 1u + 3u + 6u);
  EXPECT_EQ(rows[0], (Row{0x8877, 0xC1, 1, "jiyu"}));
  EXPECT_EQ(rows[1], (Row{0x4005, 0x81, 2, TocTitle(5)}));
  EXPECT_EQ(rows[2], (Row{0x4001, 0x81, 2, TocTitle(1)}));
  EXPECT_EQ(rows[3], (Row{0x4003, 0x81, 2, TocTitle(3)}));
  EXPECT_TRUE(rows[4].id & IdHeading) << "then the table of contents as stored";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[5 + i], (Row{std::uint16_t(0x4001 + i), 0x81, 2, TocTitle(i + 1)}));
}

// The removal question and what each answer does.
struct RemoveCase {
  const char* name;
  int answer;
  bool removed;
  bool asksAgain;
};

class RemoveTest : public BookmarksTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveTest, AnswerDecides) {
  const RemoveCase& c = GetParam();
  Press(2);
  Press(4);
  answer_ = c.answer;
  // Pressing a listed lesson again is what asks. Lesson 2 stays current, so its mark afterwards
  // tells whether it was removed.
  Press(2);
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0].text, u"Remove Bookmark?\n\nCancel - Don't ask again");
  EXPECT_EQ(questions_[0].caption, std::u16string(u"Bookmark"));
  EXPECT_EQ(questions_[0].flags, platform::MB_YESNOCANCEL);
  EXPECT_EQ(List(), (c.removed ? std::vector<std::uint16_t>{4} : std::vector<std::uint16_t>{2, 4}));
  EXPECT_EQ(Checked(), !c.removed);

  // Lesson 4 is still listed whatever the answer was, so this press asks again unless asking was
  // turned off by the first.
  Press(4);  // removing another lesson
  EXPECT_EQ(questions_.size(), c.asksAgain ? 2u : 1u);
}

// Cancel acts as yes and also silences later questions; closing the box in another way counts as
// no.
INSTANTIATE_TEST_SUITE_P(Answers, RemoveTest,
                         ::testing::Values(RemoveCase{"YesRemoves", platform::IDYES, true, true},
                                           RemoveCase{"NoKeeps", platform::IDNO, false, true},
                                           RemoveCase{"CancelRemovesAndStopsAsking", platform::IDCANCEL, true, false},
                                           RemoveCase{"ClosedWithoutAButtonKeeps", platform::IDCLOSE, false, true}),
                         [](const auto& info) { return info.param.name; });

// Removing the last lesson leaves an allocated list holding just its zero, unlike the null list of
// a fresh start; both are stored alike.
TEST_F(BookmarksTest, AListEmptiedByRemovalStoresTwoZeroBytesAndAddsNoSection) {
  Press(2);
  Press(2);
  EXPECT_EQ(BookmarkCount, 0);
  ASSERT_NE(BookmarkList, nullptr);
  EXPECT_EQ(BookmarkList[0], 0);
  SaveBookmarks();
  EXPECT_EQ(Stored(), (Bytes{0, 0}));
  std::uint8_t* toc = LoadContent(ContentIndexNumber, nullptr);
  EXPECT_EQ(PrependBookmarks(toc), toc);
  platform::FreeBytes(toc);
}

// Stored values, as written by hand or damaged, read without harm.
struct StoredCase {
  const char* name;
  Bytes stored;
  std::vector<std::uint16_t> list;
};

class StoredBookmarksTest : public BookmarksTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredBookmarksTest, ReadsAWellFormedList) {
  Store(GetParam().stored);
  LoadBookmarks();
  EXPECT_EQ(List(), GetParam().list);
  EXPECT_EQ(BookmarkCount, GetParam().list.size());
  std::uint8_t* list = PrependBookmarks(LoadContent(ContentIndexNumber, nullptr));
  EXPECT_EQ(Rows(list).size(), 6u + (GetParam().list.empty() ? 0u : 1u + GetParam().list.size()));
  platform::FreeBytes(list);
}

// Bytes are read as pairs: in OddLength the lone 2 at the end is dropped, leaving lesson 4. In
// UnknownLessons the pairs are 9, 0x4001 and 2, and just 2 names one of the five lessons. A
// repeated lesson keeps its first place.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredBookmarksTest,
    ::testing::Values(StoredCase{"ThreeLessons", {5, 0, 1, 0, 3, 0, 0, 0}, {5, 1, 3}},
                      StoredCase{"Empty", {0, 0}, {}},
                      StoredCase{"NoBytes", {}, {}},
                      StoredCase{"WithoutItsZero", {4, 0, 2, 0}, {4, 2}},
                      StoredCase{"OddLength", {4, 0, 2}, {4}},
                      StoredCase{"ALessonTwice", {3, 0, 3, 0, 1, 0, 0, 0}, {3, 1}},
                      StoredCase{"UnknownLessons", {9, 0, 1, 0x40, 2, 0, 0, 0}, {2}},
                      StoredCase{"AfterTheZeroNothingCounts", {1, 0, 0, 0, 2, 0}, {1}}),
    [](const auto& info) { return info.param.name; });

// Lesson titles come from the table of contents, so without one lesson 4 gets no row although it
// is bookmarked.
TEST_F(BookmarksTest, WithoutATableOfContentsTheSectionIsItsHeadingAlone) {
  Press(4);
  std::uint8_t* list = PrependBookmarks(nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Rows(list), (std::vector<Row>{{0x8877, 0xC1, 1, "jiyu"}}));
  platform::FreeBytes(list);
}

TEST_F(BookmarksTest, WithoutMemoryTheTableOfContentsIsShownAlone) {
  Press(4);
  std::uint8_t* toc = LoadContent(ContentIndexNumber, nullptr);
  // Built before the hook goes in, since it needs memory itself.
  std::uint8_t* section = MakeRecordList({{0x8877, 0xC1, 1, "jiyu"}});
  {
    ScopedHook noMemory(platform::SetAllocFailureHook, [](std::size_t) { return true; });
    // On failure the table comes back unchanged and still owned by the caller, which is why it can
    // be passed again and is freed once at the end.
    EXPECT_EQ(PrependBookmarks(toc), toc);
    EXPECT_EQ(JoinRecordLists(section, toc), toc) << "the section is released";
  }
  platform::FreeBytes(toc);
  EXPECT_EQ(JoinRecordLists(nullptr, nullptr), nullptr);
}

}  // namespace
