// The wildcard matcher over one run and a pass over a small lesson.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/heap.h"
#include "shell/settings_record.h"
#include "search/match_backward.h"
#include "search/search_lesson.h"
#include "search/search_pattern.h"
#include "tests/view/view_fixture.h"

namespace {

// One row of the matcher's table. The search runs downwards from a highest candidate, so a row
// gives where the match ends, not where it starts; the start is end - length + 1, as in "Exact",
// where 5 - 3 + 1 = 3.
struct MatchCase {
  const char* name;
  std::string run;      // one run's text, stored order
  std::string pattern;
  int last;             // last candidate index (-1: the run's last byte)
  int end;              // index of the match's last byte, -1 none
  // Compared only when a match is expected; the rows with end -1 return before it is read, so
  // their 0 is a filler.
  int length;
};

// A view that owns nothing: the string must outlive its use. A temporary, as in Bytes("y"), lives
// just to the end of the full expression that makes the call.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

class MatchBackwardTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchBackwardTest, FindsTheHighestMatchAtOrBelowLast) {
  const MatchCase& c = GetParam();
  const auto* first = reinterpret_cast<const std::uint8_t*>(c.run.data());
  const int last = c.last < 0 ? static_cast<int>(c.run.size()) - 1 : c.last;
  // A value that no row expects as a length, so a miss that wrote to the slot would show.
  std::uint16_t length = 0xBEEF;
  const std::uint8_t* end = MatchBackward(first, Bytes(c.pattern), first + last, &length);
  if (c.end < 0) {
    EXPECT_EQ(end, nullptr);
    EXPECT_EQ(length, 0xBEEF) << "the slot is written only on a match";
    return;
  }
  // Must stop the test here, since the next line subtracts from the pointer.
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end - first, c.end);
  EXPECT_EQ(length, c.length);
}

// The last candidate caps the match's end: in "abcabc" b stands at 1 and 4, and with last 3 the
// answer is 1. For the same reason "x?" on "abxc" with last 2 fails, as the question mark would
// need index 3. A star takes the nearest prefix below it: in "xaxbz" the x at 2 wins over the one
// at 0, giving length 3, not 5. Stars at either end add nothing to the length.
INSTANTIATE_TEST_SUITE_P(
    Patterns, MatchBackwardTest,
    ::testing::Values(
        MatchCase{"OneByteHighest", "abcabc", "b", -1, 4, 1},
        MatchCase{"OneByteAtOrBelowLast", "abcabc", "b", 3, 1, 1},
        MatchCase{"OneByteAtLast", "abcabc", "c", 2, 2, 1},
        MatchCase{"OneByteAbsent", "abcabc", "z", -1, -1, 0},
        MatchCase{"Exact", "xx abc yy", "abc", -1, 5, 3},
        MatchCase{"CandidateRunsOutAtFirst", "bc", "abc", -1, -1, 0},
        MatchCase{"QuestionAnyByteSpaceToo", "xqz x z", "x?z", -1, 6, 3},
        MatchCase{"QuestionNeedsOneByte", "xz", "x?z", -1, -1, 0},
        MatchCase{"StarCoversNone", "axz", "x*z", -1, 2, 2},
        MatchCase{"StarCoversSeveral", "xabcz", "x*z", -1, 4, 5},
        MatchCase{"StarTakesNearestPrefix", "xaxbz", "x*z", -1, 4, 3},
        MatchCase{"StarPrefixMissingFailsTheRun", "azbz", "x*z", -1, -1, 0},
        MatchCase{"StarWithLongerPrefix", "abqqcd", "ab*cd", -1, 5, 6},
        MatchCase{"TwoStars", "a1b2c", "a*b*c", -1, 4, 5},
        MatchCase{"DoubleStar", "a12b", "a**b", -1, 3, 4},
        MatchCase{"TrailingQuestionMatchesAnyByte", "abxcd", "bx?", -1, 3, 3},
        MatchCase{"TrailingQuestionAtLast", "abxc", "x?", 2, -1, 0},
        MatchCase{"TrailingStarIsEmpty", "abxcd", "bx*", -1, 2, 2},
        MatchCase{"LeadingStarIsEmpty", "abxcd", "*xc", -1, 3, 2},
        MatchCase{"StarsOnly", "abc", "**", -1, -1, 0},
        MatchCase{"LoneQuestion", "abc", "?", -1, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchBackwardTest, LengthSlotIsOptional) {
  const std::string run = "xyz";
  const auto* first = reinterpret_cast<const std::uint8_t*>(run.data());
  EXPECT_EQ(MatchBackward(first, Bytes("y"), first + 2, nullptr), first + 1);
}

// Text is deduced from the argument, so callers wrap a literal in a string type first; a bare
// literal would deduce a char array. Zero times gives an empty string.
template <typename Text>
Text Repeat(const Text& piece, int times) {
  Text whole;
  for (int i = 0; i < times; ++i) whole += piece;
  return whole;
}

struct PatternCase {
  const char* name;
  std::u16string text;
  std::string stored;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PatternCase. Failures then print the row's name.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

// Serves both TEST_P and TEST_F; the TEST_F cases have no parameter and must not call GetParam.
class SetSearchPatternTest : public ::testing::TestWithParam<PatternCase> {
 protected:
  void SetUp() override {
    ResetSettingsRecord();
    // 1488 is U+05D0, alef, which is stored as 'a'. U+05DC is 12 above it and becomes 'm'.
    Settings.fontChoice.letterBase = 1488;
  }
};

TEST_P(SetSearchPatternTest, StoresLetterCodeBytes) {
  // Filled with non-zero bytes so that the string read back ends correctly only if the call wrote
  // its own terminator.
  std::memset(Settings.searchPattern, 'Q', sizeof Settings.searchPattern);
  SetSearchPattern(GetParam().text.c_str());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Settings.searchPattern)), GetParam().stored);
}

// The letter range spans 27 codes: U+05EA is 26 above the base and gives '{', while U+05EB falls
// outside and keeps its low byte, EB. The emoji is two UTF-16 units, D83D and DE00, stored as '='
// and 1A; after one 'a', 16 such pairs fill the 33 bytes exactly.
INSTANTIATE_TEST_SUITE_P(
    Texts, SetSearchPatternTest,
    ::testing::Values(PatternCase{"Letters", u"\u05DC\u05D9\u05D0", "mja"},
                      PatternCase{"LastLetter", u"\u05EA", "{"},
                      PatternCase{"JustPastTheLetters", u"\u05EB", "\xEB"},
                      PatternCase{"SpacesCollapse", u"\u05D0   \u05D1 ", "a b "},
                      PatternCase{"WildcardsAndDigits", u"?*1-", "?*1-"},
                      PatternCase{"Empty", u"", ""},
                      PatternCase{"CutAt33", std::u16string(40, u'\u05D1'), std::string(33, 'b')},
                      // A unit whose low 8 bits are 0 stands for no byte of the
                      // book and does not end the pattern.
                      PatternCase{"LowByteZero", u"\u0100\u05D0", "\x1A" "a"},
                      PatternCase{"LowByteZeroBetween", u"\u05D0\uA000\u05D1", "a\x1A" "b"},
                      PatternCase{"LowByteZeroLast", u"\u05D0\uFF00", "a\x1A"},
                      PatternCase{"EmojiHalves", u"\u05D0\U0001F600\u05D1", "a=\x1A" "b"},
                      PatternCase{"EmojiHalvesCutAt33", u"\u05D0" + Repeat(std::u16string(u"\U0001F600"), 40),
                                  "a" + Repeat(std::string("=\x1A"), 16)}),
    [](const auto& info) { return std::string(info.param.name); });

// With base 224 (E0) the unit U+00E0 becomes 'a', and U+05D0, now outside the range, is cut to its
// low byte D0.
TEST_F(SetSearchPatternTest, LetterBaseDecidesWhatIsALetter) {
  Settings.fontChoice.letterBase = 224;
  SetSearchPattern(u"\u00E0\u05D0");
  EXPECT_STREQ(reinterpret_cast<const char*>(Settings.searchPattern), "a\xD0");
}

// A pattern holding a unit that is no byte of the book finds nothing, also
// where the text has what the unit's other half stands for.
TEST_F(SetSearchPatternTest, ALowByteZeroUnitMatchesNoText) {
  // The text starts at offset 2, so 'a' is at 3 and '=' at 4. This test owns the buffer; the
  // EXPECT checks don't return early, so the release at the end is reached.
  std::uint8_t* text = MakeLesson({{0xB1, 0, "xa=yb"}});
  SetSearchPattern(u"\u05D0\U0001F600");
  EXPECT_EQ(SearchLessonText(text, 0).end, 0);
  SetSearchPattern(u"\u05D0=");
  EXPECT_EQ(SearchLessonText(text, 0).end, 4) << "the same lesson without the unit is found";
  platform::FreeBytes(text);
}

// A lesson of three runs: offsets 0 style, 1 measure, 2.. text.
class SearchLessonTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettingsRecord(); }
  void TearDown() override { platform::FreeBytes(text); }
  // Writes the stored bytes directly, without SetSearchPattern's conversion. The copy is
  // unchecked, so p and its terminator must fit the field.
  void Pattern(const char* p) { std::strcpy(reinterpret_cast<char*>(Settings.searchPattern), p); }

  // run 1 text at 2..6 "abxab" (terminator 7), run 2 at 10..13 "xbab" (14),
  // run 3 at 17..19 "cab" (20).
  std::uint8_t* text = MakeLesson({{0xB1, 0, "abxab"}, {0xB1, 0, "xbab"}, {0xB1, 0, "cab"}});
};

// An end of 0 can stand for no match because offset 0 is a style byte, never text. "ca" occurs
// just in run 3, at 17 and 18.
TEST_F(SearchLessonTest, StartZeroSearchesEveryRunFromItsEnd) {
  Pattern("ab");
  EXPECT_EQ(SearchLessonText(text, 0).end, 6);
  Pattern("ca");
  const SearchMatch m = SearchLessonText(text, 0);
  EXPECT_EQ(m.end, 18);
  EXPECT_EQ(m.length, 2);
}

// The start is the highest offset at which a match may end: from 5, the "ab" ending at 6 is out of
// reach and the one ending at 3 is found.
TEST_F(SearchLessonTest, StartInsideARunSearchesBelowIt) {
  Pattern("ab");
  EXPECT_EQ(SearchLessonText(text, 5).end, 3);
  EXPECT_EQ(SearchLessonText(text, 2).end, 13) << "nothing at or below 2 in run 1, then run 2 whole";
  EXPECT_EQ(SearchLessonText(text, 7).end, 6) << "from run 1's terminator down";
}

// Offset 8 is run 2's style byte, just past run 1's terminator, so run 1's "xab" at 4..6 is not
// considered and the search does not wrap round to it.
TEST_F(SearchLessonTest, RunsBelowTheStartAreSkipped) {
  Pattern("xab");
  EXPECT_EQ(SearchLessonText(text, 8).end, 0) << "run 1 lies below, runs 2 and 3 lack it";
  EXPECT_EQ(SearchLessonText(text, 0).end, 6);
}

// For "b*c" the only c is at 17, the first byte of run 3, so a star would have to reach back into
// run 2 for its b.
TEST_F(SearchLessonTest, AMatchNeverSpansRuns) {
  Pattern("bxb");  // run 1 ends "b", run 2 starts "xb"
  EXPECT_EQ(SearchLessonText(text, 0).end, 0);
  Pattern("b*c");
  EXPECT_EQ(SearchLessonText(text, 0).end, 0);
}

// The empty pattern is tried from a valid start, so its 0 comes from the pattern and not from the
// offset.
TEST_F(SearchLessonTest, StartBeyondTheLessonSearchesNothing) {
  Pattern("a");
  EXPECT_EQ(SearchLessonText(text, 0xFFFF).end, 0);
  Pattern("");
  EXPECT_EQ(SearchLessonText(text, 0).end, 0);
}

// The b at 6 is followed by the terminator at 7, so the match falls back to the b at 3 with the x
// at 4.
TEST_F(SearchLessonTest, TrailingQuestionNeverReachesTheTerminator) {
  Pattern("b?");
  EXPECT_EQ(SearchLessonText(text, 7).end, 4) << "not 7: a run's terminator is no text byte";
}

}  // namespace
