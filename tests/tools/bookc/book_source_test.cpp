/*
 * Runs the lesson and contents parsers over tables of small sources and compares whole results.
 * Good rows build their expected bytes from Code, for text, and Join, for the framing around it,
 * and must match to the last byte. Bad rows must give an exact first message, with file and line,
 * and no bytes. The contents flag of a row picks the parser, so both tables cover both kinds of
 * source.
 */
#include "tools/bookc/book_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Letter-code bytes of text given in UTF-16: Hebrew letters 97..123, '{' 126.
Bytes Code(std::u16string_view text) {
  // The result has no terminating zero and keeps the order of the characters given, so a row for
  // reversed text must pass it already reversed.
  Bytes b;
  for (char16_t c : text) {
    // The letters U+05D0 to U+05EA fill 97 to 123, which takes the ASCII code of '{' and is why
    // that bracket moves to 126; '|' and '}' keep 124 and 125. Other characters are cut to their
    // low byte, so expected text must stay within Latin-1 apart from Hebrew.
    b.push_back(static_cast<std::uint8_t>(c >= 0x05D0 && c <= 0x05EA ? 97 + (c - 0x05D0) : c == u'{' ? 126 : c));
  }
  return b;
}

// A braced part is a list of byte values: {0} is a single zero byte and {0x01, 0} is two bytes,
// not a count and a fill value.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

struct GoodCase {
  // Also becomes the last part of the test's name, so it must be unique in its table and hold only
  // letters, digits and underscores.
  const char* name;
  bool contents;
  std::string source;
  Bytes expected;
};

// Test output names the row, not its bytes.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class GoodSourceTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodSourceTest, GivesTheStoredBytes) {
  const GoodCase& c = GetParam();
  const ParsedSource parsed = c.contents ? ParseContentsSource(c.source, "f.txt") : ParseLessonSource(c.source, "f.txt");
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  EXPECT_EQ(parsed.bytes, c.expected);
}

// A lesson ends with a run of style 0, measure 0 and empty text, the last zero being the text's
// terminator.
const Bytes kEnd = {0, 0, 0};

// Each run is stored as style, measure, text and a zero; a measure left out is stored as 0. A
// contents record has a two-byte id, low byte first, then style, indent, title and a zero: id
// 34935 is 0x8877 and gives 0x77, 0x88. The end record is therefore five zeros. In the reversed
// row the characters swap ends and each bracket is mirrored, so "(אב)" at the start becomes "(בא)"
// at the end.
INSTANTIATE_TEST_SUITE_P(
    Sources, GoodSourceTest,
    ::testing::Values(
        GoodCase{"LinesJoinedWithOneSpaceAndTrimmed", false, "@run style=0x01\n  אב  \n\tג\r\n",
                 Join({{0x01, 0}, Code(u"אב ג"), {0}, kEnd})},
        GoodCase{"CommentsAndBlankLinesIgnored", false, "# a note\n\n@run style=1\n\n# another\nא\n\n",
                 Join({{0x01, 0}, Code(u"א"), {0}, kEnd})},
        GoodCase{"DecimalAndHexNumbers", false, "@run style=177 measure=0x0C\nא", Join({{0xB1, 12}, Code(u"א"), {0}, kEnd})},
        GoodCase{"ReversedRunInDisplayOrderWithBracketsMirrored", false, "@run style=0x11\n(אב) {ג} [ד]",
                 Join({{0x11, 0}, Code(u"[ד] {ג} (בא)"), {0}, kEnd})},
        GoodCase{"RuleFirstThenEmptyTextRun", false, "@run style=0x27 measure=100\n@run style=1\nא\n@run style=0xB1",
                 Join({{0x27, 100, 0}, {0x01, 0}, Code(u"א"), {0}, {0xB1, 0, 0}, kEnd})},
        GoodCase{"PunctuationDigitsCapitalsAndLatin1", false, "@run style=1\nA.,!?\"'-09|}{\u00B1",
                 Join({{0x01, 0}, Bytes{'A', '.', ',', '!', '?', '"', '\'', '-', '0', '9', '|', '}', 126, 0xB1}, {0}, kEnd})},
        GoodCase{"RecordsInDisplayOrderThenTheEndRecord", true,
                 "@record id=0x4001 style=0x81 indent=1\nשער א'\n@record id=34935 style=0xC1\n(ב)",
                 Join({{0x01, 0x40, 0x81, 1}, Code(u"'א רעש"), {0}, {0x77, 0x88, 0xC1, 0}, Code(u"(ב)"), {0},
                       {0, 0, 0, 0, 0}})}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  bool contents;
  std::string source;
  // Only the first error is compared; a source may report more after it.
  std::string firstError;  // exactly
};

// Test output names the row, not its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadSourceTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSourceTest, NamesFileLineAndWhatToDo) {
  const BadCase& c = GetParam();
  const ParsedSource parsed = c.contents ? ParseContentsSource(c.source, "f.txt") : ParseLessonSource(c.source, "f.txt");
  // Stops the test here when there is no error, since front() on an empty vector is undefined.
  ASSERT_FALSE(parsed.errors.empty());
  EXPECT_EQ(parsed.errors.front(), c.firstError);
  EXPECT_TRUE(parsed.bytes.empty());
}

// Counts letters, not source bytes: each takes two bytes in UTF-8 but one when stored, so n is the
// length the size limits see.
std::string Long(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "א";
  return s;
}

// The size rows sit on the framing bytes. A run adds style, measure and a zero to its text, so
// 65532 + 3 = 65535 is the largest and 65533 letters are one too many. The two-run lesson counts
// 40003 + 30003 + 3 for the end = 70009, reported at the second @run line. ZeroByte passes its
// length, 17, because a string built from the bare literal would stop at the zero. Style 0x80
// fails as 0x80 & 0x3F is 0, while 0x81 leaves 1.
INSTANTIATE_TEST_SUITE_P(
    Sources, BadSourceTest,
    ::testing::Values(
        BadCase{"LowerCaseLatin", false, "@run style=1\nאב\nשלום x",
                "f.txt:3: lower-case Latin letter 'x' U+0078 cannot be stored; its byte is a Hebrew letter: use the upper-case letter"},
        BadCase{"VowelPoint", false, "@run style=1\nשָלום",
                "f.txt:2: vowel point or cantillation mark U+05B8 cannot be stored; write without vowel points"},
        BadCase{"Cantillation", false, "@run style=1\nש\u0591", "f.txt:2: vowel point or cantillation mark U+0591 cannot be stored; write without vowel points"},
        BadCase{"Maqaf", false, "@run style=1\nבית\u05BEספר", "f.txt:2: maqaf U+05BE cannot be stored; use '-'"},
        BadCase{"Geresh", false, "@run style=1\nג\u05F3", "f.txt:2: geresh U+05F3 cannot be stored; use the apostrophe '"},
        BadCase{"Gershayim", false, "@run style=1\nצה\u05F4ל", "f.txt:2: gershayim U+05F4 cannot be stored; use the double quote \""},
        BadCase{"Tilde", false, "@run style=1\n~", "f.txt:2: '~' U+007E cannot be stored; its byte shows '{': leave it out"},
        BadCase{"AboveLatin1", false, "@run style=1\n\u20AC", "f.txt:2: character U+20AC cannot be stored; use Hebrew letters, digits, the space and ASCII punctuation"},
        BadCase{"Dash", false, "@run style=1\nא \u2013 ב", "f.txt:2: dash U+2013 cannot be stored; use '-'"},
        BadCase{"ControlCharacter", false, "@run style=1\nא\x01", "f.txt:2: control character U+0001 cannot be stored; remove it"},
        BadCase{"TabInsideText", false, "@run style=1\nא\tב", "f.txt:2: the tab U+0009 cannot be stored; use a space"},
        BadCase{"ZeroByte", false, std::string("@run style=1\n\xD7\x90\0b", 17), "f.txt:2: a zero byte U+0000 cannot be stored; it would end the run: remove it"},
        BadCase{"NotUtf8", false, "@run style=1\n\xD7", "f.txt:2: not valid UTF-8: save the file as UTF-8"},
        BadCase{"EmptyFirstRun", false, "@run style=0xDC\n@run style=0xB1\nא", "f.txt:1: the first run has no text: a lesson must open with text or a rule"},
        BadCase{"NoRuns", false, "# nothing\n", "f.txt:1: the lesson has no @run line"},
        BadCase{"TextBeforeTheFirstRun", false, "א\n@run style=1\nב", "f.txt:1: text before the first @run line"},
        BadCase{"RuleWithText", false, "@run style=1\nא\n@run style=7 measure=10\nב", "f.txt:4: a rule run (style & 7 == 7) has no text lines"},
        BadCase{"StyleZero", false, "@run style=1\nא\n@run style=0\nב", "f.txt:3: style 0 would end the lesson: give the run a style"},
        BadCase{"MissingStyle", false, "@run measure=3\nא", "f.txt:1: @run needs style="},
        BadCase{"UnknownField", false, "@run style=1 size=3\nא", "f.txt:1: 'size=3' is not a field of @run"},
        BadCase{"NumberTooLarge", false, "@run style=0x100\nא", "f.txt:1: style must be a number from 0 to 255 (hex with 0x, or decimal)"},
        BadCase{"NotANumber", false, "@run style=1 measure=twelve\nא", "f.txt:1: measure must be a number from 0 to 255 (hex with 0x, or decimal)"},
        BadCase{"UnknownDirective", false, "@record id=1 style=1\nא", "f.txt:1: unknown directive '@record': this file has only @run lines"},
        BadCase{"RunOver65535Bytes", false, "@run style=1\n" + Long(65533), "f.txt:1: the run is 65533 bytes: a run holds at most 65532; split it"},
        BadCase{"LessonOver65535Bytes", false, "@run style=1\n" + Long(40000) + "\n@run style=1\n" + Long(30000),
                "f.txt:3: the lesson expands to 70009 bytes, over the 65535 a lesson may hold; shorten it"},
        BadCase{"RecordWithoutTitle", true, "@record id=0x4001 style=0x81 indent=1\n@record id=0x4002 style=0x81\nב",
                "f.txt:1: a record is followed by exactly one line, its title"},
        BadCase{"RecordWithTwoLines", true, "@record id=0x4001 style=0x81\nא\nב", "f.txt:3: a record is followed by exactly one line, its title"},
        BadCase{"RecordStyleOfOutlineBitsOnly", true, "@record id=0x8001 style=0xC1\nא\n@record id=0x4002 style=0x80\nב",
                "f.txt:3: a style with no bit below 0x40 reads 0 once its line is hidden, as the end of the list: add a font bit (0x01 for the plain font)"},
        BadCase{"RecordHiddenOpenWithoutFont", true, "@record id=0x8001 style=0x40\nא",
                "f.txt:1: a style with no bit below 0x40 reads 0 once its line is hidden, as the end of the list: add a font bit (0x01 for the plain font)"},
        BadCase{"RecordIdZero", true, "@record id=0x4001 style=0x81\nא\n@record id=0 style=0x81\nב",
                "f.txt:3: id 0 is the end record's: give the record an id other than 0"},
        BadCase{"RecordIdTooLarge", true, "@record id=0x10000 style=0x81\nא", "f.txt:1: id must be a number from 0 to 65535 (hex with 0x, or decimal)"},
        BadCase{"RecordTitleLowerCase", true, "@record id=1 style=0x81\nq", "f.txt:2: lower-case Latin letter 'q' U+0071 cannot be stored; its byte is a Hebrew letter: use the upper-case letter"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
