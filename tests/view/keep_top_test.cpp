// A new font size keeps the first line in view: the line holding the letter
// that was first comes to the top.
#include <algorithm>
#include <optional>
#include <string>

#include "content/article_run.h"
#include "tests/view/view_fixture.h"

namespace {

struct KeepCase {
  const char* name;
  int from, to;  // points
  int topLine;
};
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class KeepTop : public ViewTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepTop, ANewSizeShowsTheFirstLineAtTheTop) {
  const KeepCase& c = GetParam();
  MakeView(300, 200, c.from);
  // Paragraphs with a gap after each: line units are not lines.
  std::vector<RunSource> runs;
  for (int i = 0; i < 30; ++i) runs.push_back({RunPlain | RunGap, 0, Words(12 + i % 5)});
  ASSERT_EQ(LayOutText(view, MakeLesson(runs), PreviousText::Release), ViewOk);
  ASSERT_LE(c.topLine, view->maxTopLine);
  view->topLine = static_cast<std::uint16_t>(c.topLine);
  const std::optional<std::uint16_t> first = FirstVisibleOffset(view);
  ASSERT_TRUE(first);
  ASSERT_EQ(SetViewFontKeepingTop(view, Choice(u"Face", c.to)), ViewOk);
  // The line whose units hold the top line holds the letter that was first.
  const std::optional<std::uint16_t> now = FirstVisibleOffset(view);
  ASSERT_TRUE(now);
  const LineEntry* top = std::find_if(view->lines, view->lines + view->lineCount,
                                      [&](const LineEntry& l) { return l.offset == *now; });
  ASSERT_NE(top, view->lines + view->lineCount);
  EXPECT_LE(top->offset, *first);
  EXPECT_LE(*first, top->offset + top->count);
}

INSTANTIATE_TEST_SUITE_P(Table, KeepTop,
                         ::testing::Values(KeepCase{"LargerFromAWrappedLine", 10, 12, 9},
                                           KeepCase{"LargerFromAGap", 10, 14, 10},
                                           KeepCase{"SmallerFarDown", 16, 14, 40},
                                           KeepCase{"MuchSmaller", 20, 10, 30},
                                           KeepCase{"MuchLarger", 10, 24, 25},
                                           KeepCase{"FromTheTop", 12, 14, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
