#pragma once
// Where the letters of the lines in view stand on the view's device: the
// box of every letter drawn, and the letter nearest a point. A letter is
// named by its byte offset in the laid-out text, as the highlight range
// names its bytes; boxes are in device pixels and follow the display
// conversion (letter base and Reverse) the lines are painted with.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/gdi_types.h"
#include "view/line_entry.h"
#include "view/reading_view.h"

// One drawn letter: its byte offset and its box, the line's rows high.
struct LetterBox {
  std::uint16_t offset;
  platform::Rect box;
};

// A line in view: its rows (the gap unit after it not included) and its
// drawn letters from left to right. A rule has none.
struct ShownLine {
  const LineEntry* line;
  std::int32_t top;
  std::int32_t bottom;
  std::vector<LetterBox> letters;
};

// The lines painting shows, from the top line down to the last whole line.
// None without text or lines.
std::vector<ShownLine> LinesInView(ReadingView* view);

// The box of the letter at offset when it is drawn in view.
std::optional<platform::Rect> LetterBoxAt(ReadingView* view, std::uint16_t offset);

// The letter a point falls on, or the nearest one: the line whose rows
// (with its gap) hold y, the first line in view above them and the last
// below; on that line the letter whose box is closest to x. A rule answers
// its own offset (the offset of the rule run's text). Also whether the
// point lies inside the letter's box. None when no line is in view.
struct LetterHit {
  std::uint16_t offset;
  bool inside;
  const LineEntry* line;
};
std::optional<LetterHit> LetterAtPoint(ReadingView* view, std::int32_t x, std::int32_t y);

// The same over lines already found (LinesInView), for callers that ask
// about many points on one page.
std::optional<LetterHit> LetterAtPoint(const std::vector<ShownLine>& lines, std::int32_t x, std::int32_t y);
