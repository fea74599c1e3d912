#pragma once
// The one walk over laid-out lines that painting, the highlight and printing
// share: where the walk begins, the font of each line (switched only where
// the style changes), the line's height as the step down, and where the
// bytes of a line stand, its hanging word included.
#include <cstdint>

#include "platform/draw/device_context.h"
#include "view/line_entry.h"
#include "view/reading_view.h"

// Where painting from the topLine begins: the line, its top and the height
// left below it. A topLine past unitCount is first set back to maxTopLine.
struct FirstLine {
  LineEntry* line;
  std::uint16_t y;
  std::int32_t remaining;
};
FirstLine FindFirstLine(ReadingView* view);

// A walk from a first line down the view's fonts. The font of the first
// line's style (plain for a rule) is selected at the start and the font
// found there is put back at the end.
struct LineWalk {
  ReadingView* view;
  LineEntry* line;              // the current line; style 0 ends the table
  std::uint16_t y;              // its top: a 16-bit pixel position
  std::int32_t remaining;       // height left from y to the bottom
  std::uint32_t fontRequest;    // 0, or FontColoured to set the style's colour too
  std::uint32_t currentStyle;   // the style whose font is selected
  platform::FontHandle savedFont;
};
LineWalk BeginLineWalk(ReadingView* view, const FirstLine& first, std::uint32_t fontRequest);
// The current line is a line (not the end of the table) and fits in what
// is left.
bool LineFits(const LineWalk& walk);
// Selects the current line's font when its style key differs from the
// selected one. Text lines only.
void SelectLineFont(LineWalk& walk);
// Moves below the current line, twice its height for a line with a gap;
// answers the line units passed (1 or 2).
std::int32_t StepLine(LineWalk& walk);
// Puts back the font found at the start.
void EndLineWalk(LineWalk& walk);

// Where the bytes of a text line stand in the lesson: the body (count
// bytes drawn at x) and, on the first line of a hanging run, the hanging
// word up to its space. In a reversed run the word follows the body in
// stored order and is drawn to end at the outer edge of the hanging space.
struct LinePieces {
  const std::uint8_t* body;
  const std::uint8_t* word;  // none when the line does not hang
  std::int32_t wordLength;
  bool reversed;
};
LinePieces SplitLine(const std::uint8_t* text, const LineEntry& line);

// The hanging word fitted into the hanging space with the current font:
// the bytes that fit, their width and the left edge they are drawn at.
struct FittedWord {
  const std::uint8_t* bytes;
  std::int32_t count;
  std::int32_t width;
  std::int32_t x;
};
FittedWord FitHangingWord(platform::DeviceContext* dc, std::int32_t letterBase, const LineEntry& line,
                          const LinePieces& pieces);

// Draws one laid-out line with its top at y on dc, in the font and colours
// dc holds and with the display conversion: a rule as a row of one pixel
// in ruleColour in the middle of the line, a text line as its hanging word
// and its body.
void DrawLine(platform::DeviceContext* dc, DisplayConversion conversion, const std::uint8_t* text,
              const LineEntry& line, std::int32_t y, platform::ColorRef ruleColour = 0x000000);
