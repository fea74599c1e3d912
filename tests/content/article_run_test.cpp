/*
 * Packs lessons by hand and checks how the run reader takes them apart. A run is a style byte, a
 * measure byte, the text and a zero, and runs follow one another up to the end marker. Each read
 * gives a next pointer that feeds the following read, so a walk is a loop that stops at
 * IsEndOfLesson. The table at the end puts whole lessons through the heading, subheading and
 * layability checks.
 */
#include "content/article_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes MakeRun(std::uint8_t style, std::uint8_t measure, const std::string& text) {
  Bytes b{style, measure};
  for (char ch : text) b.push_back(static_cast<std::uint8_t>(ch));
  b.push_back(0);
  return b;
}

Bytes Lesson(std::initializer_list<Bytes> runs) {
  Bytes all;
  // Runs are joined without padding, so the offset of a run is the sum of the sizes before it.
  for (const Bytes& r : runs) all.insert(all.end(), r.begin(), r.end());
  all.insert(all.end(), {0, 0, 0, 0});  // end marker as stored, and the loader's 0
  return all;
}

TEST(ArticleRun, StoredStylesAreMadeOfTheNamedBits) {
  EXPECT_EQ(RunGap | RunAlignCentre | RunReversed | RunBold | RunLarge, 0xDC);
  EXPECT_EQ(RunGap | RunAlignCentre | RunReversed | RunPlain, 0xD1);
  EXPECT_EQ(RunGap | RunAlignRight | RunReversed | RunPlain, 0xB1);
  EXPECT_EQ(RunGap | RunAlignRight | RunReversed | RunSmall, 0xB2);
  EXPECT_TRUE(IsRuleStyle(0x87));
  EXPECT_FALSE(IsRuleStyle(0x86));
  // 0xC5 is 1100 0101: the top two bits give the hang, 3, and the low bits the indent, 5. 0x3F has
  // both top bits clear, so its hang is 0.
  EXPECT_EQ(RunIndent(0xC5), 5);
  EXPECT_EQ(RunHang(0xC5), 3);
  EXPECT_EQ(RunHang(0x3F), 0);
}

TEST(ArticleRun, WalksEveryRunToTheEndMarker) {
  // A run takes three bytes plus its text, here 6, 3, 6 and 3. The runs start at 0, 6, 9 and 15
  // and the end marker at 18, so LessonLength does not count the marker.
  const Bytes lesson = Lesson({MakeRun(0xDC, 0, "abc"), MakeRun(0x87, 185, ""), MakeRun(0xB2, 12, "x y"),
                               MakeRun(0xB1, 0, "")});
  struct Seen { std::uint8_t style, measure; std::string text; std::size_t offset; };
  std::vector<Seen> seen;
  ArticleRun run = ReadArticleRun(lesson.data());
  for (; !IsEndOfLesson(run); run = ReadArticleRun(run.next)) {
    seen.push_back({run.style, run.measure, std::string(run.text, run.text + run.length),
                    static_cast<std::size_t>(run.start - lesson.data())});
  }
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].text, "abc");
  EXPECT_EQ(seen[1].offset, 6u);
  EXPECT_EQ(seen[1].measure, 185);
  EXPECT_EQ(seen[1].text, "");
  EXPECT_EQ(seen[2].offset, 9u);
  EXPECT_EQ(seen[2].text, "x y");
  EXPECT_EQ(seen[3].offset, 15u);
  EXPECT_EQ(run.start - lesson.data(), 18);
  EXPECT_EQ(LessonLength(lesson.data()), 18u);
}

TEST(ArticleRun, BoundedReadNeverPassesTheEnd) {
  const Bytes cut = {0xB1, 0, 'a', 'b'};  // no terminator, no end marker
  const ArticleRun run = ReadArticleRun(cut.data(), cut.data() + cut.size());
  EXPECT_EQ(run.style, 0xB1);
  EXPECT_EQ(run.length, 2u);
  EXPECT_TRUE(IsEndOfLesson(ReadArticleRun(run.next, cut.data() + cut.size())));

  // With an end pointer given, a missing measure byte reads as 0 and next stops at the end.
  const Bytes styleOnly = {0xB1};
  const ArticleRun lone = ReadArticleRun(styleOnly.data(), styleOnly.data() + 1);
  EXPECT_EQ(lone.measure, 0);
  EXPECT_EQ(lone.length, 0u);
  EXPECT_EQ(lone.next, styleOnly.data() + 1);
}

struct ShapeCase {
  const char* name;
  Bytes lesson;
  bool layable;
  std::string heading;     // "-" when none
  std::string subheading;  // "-" when none
};

// Test output names the row, not its bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class LessonShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// A run with empty text gives "", so it stays distinct from no run at all, which gives "-".
std::string TextOf(const std::optional<ArticleRun>& run) {
  return run ? std::string(run->text, run->text + run->length) : "-";
}

TEST_P(LessonShapeTest, HeadingsAndLayability) {
  const ShapeCase& c = GetParam();
  EXPECT_EQ(IsLayableLesson(c.lesson.data()), c.layable);
  EXPECT_EQ(TextOf(LessonHeading(c.lesson.data())), c.heading);
  EXPECT_EQ(TextOf(LessonSubheading(c.lesson.data())), c.subheading);
}

// The first run is a heading only when its style is exactly 0xDC; 0xDD is not enough. A second run
// of 0xD1 is a subheading only behind such a heading. A first run without text makes the lesson
// unlayable, unless it is a rule, as 0x27 is.
INSTANTIATE_TEST_SUITE_P(
    Lessons, LessonShapeTest,
    ::testing::Values(
        ShapeCase{"HeadingAndSubheading", Lesson({MakeRun(0xDC, 0, "h"), MakeRun(0xD1, 0, "s"), MakeRun(0xB1, 0, "b")}), true, "h", "s"},
        ShapeCase{"SecondRunNotD1", Lesson({MakeRun(0xDC, 0, "h"), MakeRun(0xD2, 0, "s")}), true, "h", "-"},
        ShapeCase{"D1WithoutHeadingIsNoSubheading", Lesson({MakeRun(0xB1, 0, "b"), MakeRun(0xD1, 0, "s")}), true, "-", "-"},
        ShapeCase{"OnlyTheExactHeadingByte", Lesson({MakeRun(0xDD, 0, "h"), MakeRun(0xD1, 0, "s")}), true, "-", "-"},
        ShapeCase{"EmptyLesson", Lesson({}), false, "-", "-"},
        ShapeCase{"FirstRunWithoutText", Lesson({MakeRun(0xB1, 0, ""), MakeRun(0xB1, 0, "b")}), false, "-", "-"},
        ShapeCase{"FirstRunARule", Lesson({MakeRun(0x27, 100, ""), MakeRun(0xB1, 0, "b")}), true, "-", "-"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
