// The lesson as clipboard text: what each run writes, the buffer's size,
// and copy and append over the clipboard's states.
#include <gtest/gtest.h>

#include <vector>

#include "content/article_run.h"
#include "output/clipboard_export.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "shell/alloc_or_abort.h"
#include "tests/output/output_fixture.h"

namespace {

std::u16string Units(std::size_t n, char16_t unit) { return std::u16string(n, unit); }

struct ExportCase {
  const char* name;
  std::vector<RunSource> runs;
  // The code that "a" is written as: at 224 "a" becomes U+00E0 and "b" 224 + 1, U+00E1; at 1488
  // they become U+05D0 and U+05D1; at 97 both stay as they are.
  std::int32_t base;
  // At 224 it turns a run back to front and mirrors its brackets, "ab(" giving ")", U+00E1,
  // U+00E0; the cases at 97 and 1488 are not changed by it.
  bool reverse;
  std::u16string expected;
};


class ExportTableTest : public OutputTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportTableTest, WritesEachRunAsOneLine) {
  const ExportCase& c = GetParam();
  SetDisplay(c.base, c.reverse);
  std::uint8_t* text = MakeLesson(c.runs);
  const std::uint32_t size = EstimateExportSize(text);
  // The size is in bytes and a unit takes two, hence the half. The # filling would show up if the
  // end zero were missing, since the comparison reads up to that zero.
  std::vector<char16_t> buffer(size / 2, u'#');
  ASSERT_EQ(RenderLessonText(text, buffer.data(), size), 0);
  EXPECT_EQ(std::u16string(buffer.data()), c.expected);
  EXPECT_TRUE(messages.requests.empty());
  platform::FreeBytes(text);
}

constexpr std::uint8_t PlainGap = 0x91;   // plain, display order, an empty line after
constexpr std::uint8_t Rule = 0x07;

// An indent puts no blanks before the text, and its hang bits change nothing. For a rule the same
// field gives the length: 30 writes 30 hyphens, 210 writes 100, which is (210 - 160) * 2, and 0
// leaves an empty line. The gap bit adds one more line end.
INSTANTIATE_TEST_SUITE_P(
    Runs, ExportTableTest,
    ::testing::Values(
        ExportCase{"IndentTwelveAndGap", {{PlainGap, 12, "ab"}}, 224, false,
                   u"\u00E0\u00E1\n\n"},
        ExportCase{"HangBitsIgnored", {{0x11, 0xC5, "a b"}}, 224, false, u"\u00E0 \u00E1\n"},
        // No line ends in blanks: neither the letters' own trailing space nor a
        // leading one that the reversal puts last.
        ExportCase{"TrailingSpaceOfTheLettersDropped", {{0x11, 3, "a b  "}}, 224, false, u"\u00E0 \u00E1\n"},
        ExportCase{"SpaceReversedToTheEndDropped", {{0x11, 0, " ab"}, {0x11, 0, "a"}}, 224, true,
                   u"\u00E1\u00E0\n\u00E0\n"},
        ExportCase{"LineOfSpacesIsEmpty", {{PlainGap, 4, "   "}}, 1488, false, u"\n\n"},
        ExportCase{"Base97NeverReversed", {{0x11, 0, "ab("}}, 97, true, u"ab(\n"},
        ExportCase{"Base224AsShown", {{0x11, 0, "ab("}}, 224, false, u"\u00E0\u00E1(\n"},
        ExportCase{"Base224Reversed", {{0x11, 0, "ab("}}, 224, true, u")\u00E1\u00E0\n"},
        // The Unicode base always gives reading order, so pasted Hebrew reads right.
        ExportCase{"Base1488ReadingOrder", {{0x11, 0, "ab("}}, 1488, false, u")\u05D1\u05D0\n"},
        ExportCase{"Base1488ReverseOnToo", {{0x11, 0, "ab("}}, 1488, true, u")\u05D1\u05D0\n"},
        // A run stored in reading order is pasted as stored.
        ExportCase{"Base1488RunInReadingOrderAsStored", {{0x01, 0, "AB(a"}}, 1488, true, u"AB(\u05D0\n"},
        ExportCase{"Base224RunInReadingOrderAsShown", {{0x01, 0, "AB(a"}}, 224, true, u"\u00E0)BA\n"},
        ExportCase{"RuleAbove160Doubles", {{Rule, 210, ""}}, 1488, false, Units(100, u'-') + u"\n"},
        ExportCase{"RuleOf30", {{Rule, 30, ""}}, 1488, false, Units(30, u'-') + u"\n"},
        ExportCase{"RuleOf0IsEmptyLine", {{std::uint8_t(Rule | RunGap), 0, ""}}, 1488, false, u"\n\n"},
        ExportCase{"RunsInStoredOrder", {{0x11, 0, "a"}, {Rule, 2, ""}, {PlainGap, 1, "b"}}, 224, false,
                   u"\u00E0\n--\n\u00E1\n\n"}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

TEST_F(OutputTest, BufferSizeCountsLettersLineEndsIndentsAndRules) {
  // L = runs of 3 + 5, 3 + 4, 3 + 6 bytes = 24; r = 3, g = 2.
  std::uint8_t* plain = MakeLesson({{PlainGap, 0, "abcde"}, {0x11, 0, "abcd"}, {PlainGap, 0, "abcdef"}});
  // 24 + 12 + 10 = 46 units of two bytes and one more unit make 94 bytes. The 12 is half of L; r
  // counts the runs and g those with a gap.
  EXPECT_EQ(EstimateExportSize(plain), 2u * (24 + 12 + 2 * (3 + 2)) + 2);
  // Indents 12 and 3 (hang bits not counted); rules 210 and 30 as 100 and 30 hyphens.
  std::uint8_t* mixed = MakeLesson({{PlainGap, 12, "ab"}, {0x11, 0xC3, "a"}, {Rule, 210, ""}, {Rule, 30, ""}});
  // L is 5 + 4 + 3 + 3 = 15 and its half, rounded down, 7; four runs and one gap give 2 * 5; 15 is
  // 12 + 3 and 130 is 100 + 30. That is 177 units, 356 bytes with the one added at the end.
  EXPECT_EQ(EstimateExportSize(mixed), 2u * (15 + 7 + 2 * 5 + 15 + 130) + 2);
  platform::FreeBytes(plain);
  platform::FreeBytes(mixed);
}

TEST_F(OutputTest, TextThatDoesNotFitIsToldAndNothingWrittenPastTheBuffer) {
  // Not a real window: the test only compares the handle with the owner the message was given.
  Settings.mainWindow = reinterpret_cast<platform::WindowHandle>(0x1234);
  std::uint8_t* text = MakeLesson({{PlainGap, 0, "abcdefghijkl"}});
  std::vector<char16_t> buffer(12, u'#');
  // Ten units are offered and the buffer has twelve, so the two behind the limit show a write past
  // it.
  EXPECT_EQ(RenderLessonText(text, buffer.data(), 10 * 2), 1);
  EXPECT_EQ(buffer[10], u'#');
  EXPECT_EQ(buffer[11], u'#');
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(messages.requests[0].text, u"(obuf > (start + size))");
  EXPECT_FALSE(messages.requests[0].caption.has_value());
  EXPECT_EQ(messages.requests[0].owner, Settings.mainWindow);
  EXPECT_EQ(messages.requests[0].flags, platform::MB_OK);
  platform::FreeBytes(text);
}

struct ClipboardCase {
  const char* name;
  std::optional<std::u16string> held;  // none: no text on the clipboard
  bool picture;                        // a picture on it too
  // When false, reading answers as if no text were there, though held is still on the clipboard.
  bool readable;
  int append;
  std::u16string expected;             // before the lesson text
};

class ClipboardStateTest : public OutputTest, public ::testing::WithParamInterface<ClipboardCase> {};

TEST_P(ClipboardStateTest, LessonReplacesOrFollowsTheText) {
  const ClipboardCase& c = GetParam();
  clipboard.text = c.held;
  if (c.picture) clipboard.picture = TinyPicture;
  clipboard.readable = c.readable;
  SetDisplay(224, false);
  ReadingView view{};
  view.text = MakeLesson({{PlainGap, 0, "ab"}});
  ExportLesson(&view, c.append);
  EXPECT_EQ(clipboard.text, c.expected + u"\u00E0\u00E1\n\n");
  EXPECT_EQ(clipboard.writes, 1);
  EXPECT_FALSE(clipboard.picture.has_value()) << "the text replaces every other format";
  platform::FreeBytes(view.text);
}

// Append with no text to read, be it none, empty, unreadable or a picture alone, ends as a copy
// does; only a readable text stays in front of the lesson.
INSTANTIATE_TEST_SUITE_P(
    States, ClipboardStateTest,
    ::testing::Values(ClipboardCase{"CopyOverText", u"xyz", false, true, 0, u""},
                      ClipboardCase{"CopyOverPicture", std::nullopt, true, true, 0, u""},
                      ClipboardCase{"AppendOntoText", u"xyz", false, true, 1, u"xyz"},
                      ClipboardCase{"AppendOntoEmptyText", u"", false, true, 1, u""},
                      ClipboardCase{"AppendOntoNothing", std::nullopt, false, true, 1, u""},
                      ClipboardCase{"AppendOntoPicture", std::nullopt, true, true, 1, u""},
                      ClipboardCase{"AppendOntoTextBesideAPicture", u"xyz", true, true, 1, u"xyz"},
                      ClipboardCase{"AppendUnreadable", u"xyz", false, false, 1, u""}),
    [](const ::testing::TestParamInfo<ClipboardCase>& info) { return std::string(info.param.name); });

TEST_F(OutputTest, ClipboardThatCannotBeWrittenStaysAsItWas) {
  clipboard.text = u"kept";
  // Reading still works; only the write is refused, and no message tells of it.
  clipboard.writable = false;
  ReadingView view{};
  view.text = MakeLesson({{PlainGap, 0, "ab"}});
  ExportLesson(&view, 1);
  EXPECT_EQ(clipboard.text, u"kept");
  EXPECT_TRUE(messages.requests.empty());
  platform::FreeBytes(view.text);
}

TEST_F(OutputTest, NoViewOrNoTextDoesNothing) {
  clipboard.text = u"kept";
  ExportLesson(nullptr, 0);
  ReadingView empty{};
  ExportLesson(&empty, 0);
  EXPECT_EQ(clipboard.writes, 0);
  EXPECT_TRUE(messages.requests.empty());
}

// Outside the test because the shutdown routine below captures nothing; each pass sets it back to
// 0.
int ShutdownRuns = 0;

TEST_F(OutputTest, OutOfMemoryAbortsWithoutTouchingTheClipboard) {
  clipboard.text = u"kept";
  ReadingView view{};
  view.text = MakeLesson({{PlainGap, 0, "ab"}});
  ScopedHook shutdown(SetShutdownRoutine, [] { ++ShutdownRuns; });
  // First the export buffer fails, then the clipboard block. The first runs the shutdown routine
  // and shows one message, the second does neither.
  for (const bool failBlock : {false, true}) {
    SCOPED_TRACE(failBlock ? "clipboard block" : "export buffer");
    ShutdownRuns = 0;
    messages.requests.clear();
    // The export buffer comes from AllocOrAbort; the clipboard block fails quietly.
    const std::size_t size = EstimateExportSize(view.text);
    {
      // The export buffer is asked for with exactly the estimated size, so n == size fails it; n >
      // size lets it through and fails larger requests, the clipboard block's. The hook ends with
      // the inner scope, before the checks.
      ScopedHook failing(platform::SetAllocFailureHook, [=](std::size_t n) { return failBlock ? n > size : n == size; });
      ExportLesson(&view, 0);
    }
    EXPECT_EQ(clipboard.text, u"kept");
    EXPECT_EQ(ShutdownRuns, failBlock ? 0 : 1);
    EXPECT_EQ(messages.requests.size(), failBlock ? 0u : 1u);
  }
  platform::FreeBytes(view.text);
}

}  // namespace
