#include "view/visible_text.h"

#include "tests/support/case_name.h"
#include "tests/view/view_fixture.h"

namespace {

// Letter-code bytes as Unicode text, in the order given: the 27 letters from
// U+05D0, everything else as it is.
std::u16string Letters(const std::string& bytes) {
  std::u16string out;
  for (const char c : bytes) out += (c >= 'a' && c <= '{') ? static_cast<char16_t>(0x05D0 + (c - 'a')) : char16_t(c);
  return out;
}

struct TextCase {
  const char* name;
  std::vector<RunSource> runs;
  std::vector<std::string> lines;  // what is read, as letter-code bytes in reading order
};

class VisibleText : public ViewTest, public ::testing::WithParamInterface<TextCase> {
 protected:
  void Lay(std::int32_t width, std::int32_t height, const std::vector<RunSource>& runs) {
    MakeView(width, height);
    ASSERT_EQ(LayOutText(view, MakeLesson(runs), PreviousText::Release), ViewOk);
  }
  static std::vector<std::u16string> Expected(const std::vector<std::string>& lines) {
    std::vector<std::u16string> out;
    for (const std::string& line : lines) out.push_back(Letters(line));
    return out;
  }
};

// The same text is read whatever the Reverse setting and the font's letter
// base: only how the runs are stored decides the order.
TEST_P(VisibleText, ReadsInReadingOrderWhateverTheDisplaySettings) {
  Lay(100, 100, GetParam().runs);
  const auto lines = VisibleLines(view);
  EXPECT_EQ(lines, Expected(GetParam().lines));
  // Each letter read names the byte of the lesson it shows; only the line
  // breaks and the space after a hanging word name none.
  const LessonAsRead read = ReadLessonText(view);
  ASSERT_EQ(read.bytes.size(), read.text.size());
  for (std::size_t k = 0; k < read.text.size(); ++k) {
    if (read.bytes[k] == NoByte) {
      EXPECT_TRUE(read.text[k] == u'\n' || read.text[k] == u' ') << k;
      continue;
    }
    const char shown = static_cast<char>(view->text[read.bytes[k]]);
    const char mirrored = shown == '(' ? ')' : shown == ')' ? '(' : shown;
    EXPECT_TRUE(read.text[k] == Letters({shown})[0] || read.text[k] == Letters({mirrored})[0]) << k;
  }
  view->reverse = true;
  view->font.letterBase = 224;
  EXPECT_EQ(VisibleLines(view), lines);
  EXPECT_EQ(ReadLessonText(view).bytes, read.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, VisibleText,
    ::testing::Values(
        TextCase{"StoredForDisplayReadsBackwards", {{0x11, 0, "fed cba"}}, {"abc def"}},
        TextCase{"StoredInReadingOrderReadsAsStored", {{0x01, 0, "ab cd"}}, {"ab cd"}},
        TextCase{"BracketsTurnWithTheText", {{0x11, 0, "(ba) c"}}, {"c (ab)"}},
        TextCase{"DigitsAndPunctuationKeepTheirCharacters", {{0x11, 0, ".a ,2"}}, {"2, a."}},
        TextCase{"HangingWordsAreRead", {{0x01, 0x40, "ab cd"}, {0x11, 0x40, "fe dc ba"}},
                 {"ab cd", "ab cd ef"}},
        TextCase{"RulesAreNotRead", {{0x01, 0, "ab"}, {0x07, 20, ""}, {0x11, 0, "dc"}}, {"ab", "cd"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VisibleText, OnlyTheLinesInTheViewFromTheTopLine) {
  // Four 10-high lines, two of them whole in a 25-high view.
  Lay(100, 25, {{0x01, 0, "aa"}, {0x81, 0, "bb"}, {0x01, 0, "cc"}});
  EXPECT_EQ(VisibleLines(view), Expected({"aa", "bb"}));
  view->topLine = 1;
  EXPECT_EQ(VisibleLines(view), Expected({"bb"}));  // bb and its empty unit fill the view
  view->topLine = 3;
  EXPECT_EQ(VisibleLines(view), Expected({"cc"}));
}

// The whole lesson for the screen reader's caret, which stands at the first
// text line at or below the top line: a gap or a rule at the top gives the
// line after it.
TEST_F(VisibleText, TheLessonWithTheCaretAtTheFirstLineInView) {
  // Units: aa 0, bb 1 and its gap 2, the rule 3, cc 4.
  Lay(100, 25, {{0x01, 0, "aa"}, {0x81, 0, "bb"}, {0x07, 20, ""}, {0x01, 0, "cc"}});
  struct Case {
    std::uint16_t topLine;
    std::int32_t caret;
  };
  for (const Case c : {Case{0, 0}, Case{1, 3}, Case{2, 6}, Case{3, 6}, Case{4, 6}}) {
    view->topLine = c.topLine;
    const LessonAsRead read = ReadLessonText(view);
    EXPECT_EQ(read.text, Letters("aa\nbb\ncc"));
    EXPECT_EQ(read.lineStarts, (std::vector<std::int32_t>{0, 3, 6}));
    EXPECT_EQ(read.topOffset, c.caret) << "top line " << c.topLine;
  }
}

TEST_F(VisibleText, NothingWithoutAView) {
  EXPECT_TRUE(VisibleLines(nullptr).empty());
  EXPECT_TRUE(ReadLessonText(nullptr).text.empty());
  MakeView(100, 100);
  EXPECT_TRUE(VisibleLines(view).empty());  // nothing laid out yet
  EXPECT_EQ(ReadLessonText(view).topOffset, 0);
}

TEST_F(VisibleText, HeadingIsTheFirstRunInReadingOrder) {
  std::uint8_t* lesson = MakeLesson({{0xDC, 0, "dc ba"}, {0x11, 0, "x"}});
  EXPECT_EQ(LessonHeadingText(lesson), Letters("ab cd"));
  platform::FreeBytes(lesson);
  lesson = MakeLesson({{0x11, 0, "dc ba"}});
  EXPECT_EQ(LessonHeadingText(lesson), u"");  // a lesson without a heading
  platform::FreeBytes(lesson);
  EXPECT_EQ(LessonHeadingText(nullptr), u"");
}

}  // namespace
