#pragma once
// The lesson text format: runs laid end to end, each
//   style byte, measure byte, text bytes (none of them 0), a 0 terminator;
// a style byte of 0 ends the lesson. Positions are byte offsets from the
// first style byte.
#include <cstddef>
#include <cstdint>
#include <optional>

// Style bits. The low three bits are the size class; all three set is a rule.
inline constexpr std::uint8_t RunPlain = 0x01;
inline constexpr std::uint8_t RunSmall = 0x02;        // 6/8 size, navy
inline constexpr std::uint8_t RunLarge = 0x04;        // 5/4 size, wins over RunSmall
inline constexpr std::uint8_t RunRule = 0x07;         // value of the low three bits
inline constexpr std::uint8_t RunBold = 0x08;         // with RunLarge: blue
inline constexpr std::uint8_t RunReversed = 0x10;     // text stored in display order
inline constexpr std::uint8_t RunAlignRight = 0x20;
inline constexpr std::uint8_t RunAlignCentre = 0x40;
inline constexpr std::uint8_t RunAlignMask = 0x60;    // 0x00 and 0x60: left
inline constexpr std::uint8_t RunGap = 0x80;          // an empty line unit follows

// The line units a line ending a run of this style takes: itself, and
// with RunGap the empty unit of its height that follows it. A lesson on
// the clipboard ends such a run with as many line ends.
constexpr std::int32_t LineUnits(std::uint32_t style) { return (style & RunGap) ? 2 : 1; }

// Measure bits of a text run (a rule's measure is its length, see below).
inline constexpr std::uint8_t MeasureIndent = 0x3F;   // pixels from the aligned edge
inline constexpr std::uint8_t MeasureHang = 0xC0;     // hanging indent 0..3
inline constexpr int MeasureHangShift = 6;

// Style bytes that mark a lesson's heading (first run) and subheading (next).
inline constexpr std::uint8_t HeadingStyle = 0xDC;
inline constexpr std::uint8_t SubheadingStyle = 0xD1;

// Bytes of one run besides its text: style, measure, terminator.
inline constexpr std::size_t RunOverhead = 3;

// One run read in place. For the end marker style is 0 and nothing else is
// meaningful except start.
struct ArticleRun {
  const std::uint8_t* start;   // the style byte
  std::uint8_t style;
  std::uint8_t measure;
  const std::uint8_t* text;    // length bytes, in stored order
  std::size_t length;
  const std::uint8_t* next;    // the next run's style byte
};

// Reads the run whose style byte is at `at`, in a well-formed lesson.
ArticleRun ReadArticleRun(const std::uint8_t* at);

// As above, but never reads at or past `end`: a run cut by `end` keeps the
// bytes before it and is followed by the end marker. For text of unknown origin.
ArticleRun ReadArticleRun(const std::uint8_t* at, const std::uint8_t* end);

constexpr bool IsEndOfLesson(const ArticleRun& run) { return run.style == 0; }
constexpr bool IsRuleStyle(std::uint8_t style) { return (style & RunRule) == RunRule; }
constexpr int RunIndent(std::uint8_t measure) { return measure & MeasureIndent; }
constexpr int RunHang(std::uint8_t measure) { return (measure & MeasureHang) >> MeasureHangShift; }

// A lesson is valid for layout when its first style is not 0 and its first
// run is a rule or has at least one text byte.
bool IsLayableLesson(const std::uint8_t* lesson);

// The heading: the first run when its style is exactly 0xDC. The subheading:
// the run right after the heading when its style is exactly 0xD1.
std::optional<ArticleRun> LessonHeading(const std::uint8_t* lesson);
std::optional<ArticleRun> LessonSubheading(const std::uint8_t* lesson);

// Bytes from the first style byte up to and including the last run's
// terminator (the end marker not counted).
std::size_t LessonLength(const std::uint8_t* lesson);
