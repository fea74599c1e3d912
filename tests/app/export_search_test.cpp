// The export and the search agree: a word the export puts on the
// clipboard, pasted into the search field, is found where the lesson has it.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "content/content_blob.h"
#include "content/letter_code.h"
#include "output/clipboard_export.h"
#include "platform/base/heap.h"
#include "platform/system/clipboard.h"
#include "search/edit_field.h"
#include "search/search_dialog.h"
#include "tests/search/book_view_fixture.h"

namespace {

class SearchDialogLogicTest : public BookViewTest {
 protected:
  EditField edit;
  int dialog = 0;
};

// A word copied from the lesson as the export puts it on the clipboard,
// pasted into the field, is found where the lesson has it.
struct ExportedWord {
  const char* name;
  int lesson;
  const char16_t* word;  // in reading order, as a text editor holds it
};

class ExportedWordTest : public SearchDialogLogicTest, public ::testing::WithParamInterface<ExportedWord> {};

TEST_P(ExportedWordTest, PastedFromTheExportIsFound) {
  const ExportedWord& c = GetParam();
  std::uint8_t* lesson = LoadContent(c.lesson, nullptr);
  ASSERT_NE(lesson, nullptr);
  std::vector<char16_t> exported(EstimateExportSize(lesson) / 2);
  ASSERT_EQ(RenderLessonText(lesson, exported.data(), static_cast<std::uint32_t>(exported.size() * 2)), 0);
  platform::FreeBytes(lesson);
  const std::u16string_view text(exported.data());
  const std::u16string_view word(c.word);
  const std::size_t at = text.find(word);
  ASSERT_NE(at, std::u16string_view::npos) << "the export holds the word as an editor would";
  ASSERT_TRUE(platform::WriteClipboard(text.substr(at, word.size())));

  InitSearchDialog(&edit);
  SendEditMessage(&edit, WM_PASTE);  // over the selected old pattern
  ASSERT_EQ(ConfirmSearch(&dialog, &edit), 1);
  EXPECT_EQ(Settings.currentLesson, c.lesson);
  const std::int32_t n = view->highlightEnd - view->highlightStart;
  char16_t* found = ConvertLetterCode(view->text + view->highlightStart, n, nullptr, {1488, true});
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(std::u16string_view(found), word);
  platform::FreeBytes(found);
}

INSTANTIATE_TEST_SUITE_P(Lessons, ExportedWordTest,
                         ::testing::Values(ExportedWord{"FinalForms", 2, u"\u05DE\u05E0\u05E6\u05E4\u05DA"},
                                           ExportedWord{"RootWithDots", 3, u"\u05DB.\u05EA.\u05D1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
