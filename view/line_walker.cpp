/*
 * Walks laid-out lines and places the bytes of each. FindFirstLine turns topLine into a line, its
 * top and the height left; BeginLineWalk selects that line's font and saves the old one. The
 * caller then loops on LineFits and StepLine, calling SelectLineFont before it draws text, and
 * must finish with EndLineWalk or the device context keeps the walk's font.
 */
#include "view/line_walker.h"

#include "content/article_run.h"
#include "view/draw_piece.h"
#include "view/font_variant.h"
#include "view/line_layout.h"

namespace {

// Bytes of a run's text from at up to the next space (or the run's end).
std::int32_t WordLength(const std::uint8_t* at) {
  std::int32_t n = 0;
  while (at[n] != 0 && at[n] != ' ') ++n;
  return n;
}

const std::uint8_t* SkipSpaces(const std::uint8_t* at) {
  while (*at == ' ') ++at;
  return at;
}

std::uint32_t FirstStyle(const LineEntry& line) {
  // A rule or the ending entry has no text style to select a font by, and the walk may start on
  // either.
  return (line.style == 0 || IsRuleStyle(line.style)) ? RunPlain : line.style;
}

}  // namespace

FirstLine FindFirstLine(ReadingView* view) {
  if (view->topLine > view->unitCount) view->topLine = view->maxTopLine;
  std::int32_t n = 0;
  LineEntry* line = view->lines;
  LineEntry* previous = nullptr;
  while (n < view->topLine && line->style != 0) {
    n += LineUnits(line->style);
    previous = line++;
  }
  if (n > view->topLine) {
    // The topLine is the gap unit after the previous line.
    return {line, static_cast<std::uint16_t>(view->y + previous->height), view->height - previous->height};
  }
  return {line, static_cast<std::uint16_t>(view->y), view->height};
}

LineWalk BeginLineWalk(ReadingView* view, const FirstLine& first, std::uint32_t fontRequest) {
  const std::uint32_t style = FirstStyle(*first.line);
  const platform::FontHandle saved = SelectStyleFont(view, style | fontRequest);
  return {view, first.line, first.y, first.remaining, fontRequest, style, saved};
}

bool LineFits(const LineWalk& walk) { return walk.line->style != 0 && walk.remaining >= walk.line->height; }

void SelectLineFont(LineWalk& walk) {
  const std::uint32_t style = walk.line->style;
  // Styles with equal keys share a font, so currentStyle may keep an older style with the same
  // key.
  if (VariantKey(walk.currentStyle) == VariantKey(style)) return;
  SelectStyleFont(walk.view, style | walk.fontRequest);
  walk.currentStyle = style;
}

std::int32_t StepLine(LineWalk& walk) {
  const std::int32_t units = LineUnits(walk.line->style);
  // The gap can take remaining below zero after the last line that fits; LineFits then ends the
  // walk.
  for (int unit = units; unit > 0; --unit) {
    walk.y = static_cast<std::uint16_t>(walk.y + walk.line->height);
    walk.remaining -= walk.line->height;
  }
  ++walk.line;
  return units;
}

void EndLineWalk(LineWalk& walk) { walk.view->dc->SelectObject(walk.savedFont); }

LinePieces SplitLine(const std::uint8_t* text, const LineEntry& line) {
  const std::uint8_t* bytes = text + line.offset;
  if (line.hang == 0) return {bytes, nullptr, 0, false};
  if (!(line.style & RunReversed)) {
    // For "cat  a small animal" the word is the 3 bytes of "cat" and the body starts at "a", past
    // both spaces.
    const std::int32_t length = WordLength(bytes);
    return {SkipSpaces(bytes + length), bytes, length, false};
  }
  // After the line's bytes, past the rest of any word and the spaces, to
  // the run's end.
  const std::uint8_t* after = bytes + line.count;
  const std::uint8_t* word = SkipSpaces(after + WordLength(after));
  return {bytes, word, WordLength(word), true};
}

FittedWord FitHangingWord(platform::DeviceContext* dc, std::int32_t letterBase, const LineEntry& line,
                          const LinePieces& pieces) {
  // MeasureFit takes the room in width and the bytes offered in count, and leaves what fitted in
  // both.
  std::int32_t width = line.hang;
  std::int32_t count = pieces.wordLength;
  MeasureFit(dc, letterBase, pieces.word, &width, &count);
  // Reversed, with x 10, width 100, hang 30 and a word 22 wide, the word starts at 118 and ends at
  // 140.
  const std::int32_t x = pieces.reversed ? line.x + line.width + line.hang - width : line.x - line.hang;
  return {pieces.word, count, width, x};
}

void DrawLine(platform::DeviceContext* dc, DisplayConversion conversion, const std::uint8_t* text,
              const LineEntry& line, std::int32_t y, platform::ColorRef ruleColour) {
  if (IsRuleStyle(line.style) && ruleColour != 0x000000) {
    const std::int32_t t = y + line.height / 2;
    FillInColour(dc, {line.x, t, line.x + line.width, t + 1}, ruleColour);
    return;
  }
  if (IsRuleStyle(line.style)) {
    // Rectangle also outlines with the pen dc holds, so a black rule depends on that pen.
    const platform::PaintHandle oldBrush = dc->SelectObject(platform::GetStockObject(platform::BLACK_BRUSH));
    const std::int32_t t = y + line.height / 2;
    dc->Rectangle(line.x, t, line.x + line.width, t + 1);
    dc->SelectObject(oldBrush);
    return;
  }
  const LinePieces pieces = SplitLine(text, line);
  if (pieces.word) {
    const FittedWord word = FitHangingWord(dc, conversion.letterBase, line, pieces);
    DrawPiece(dc, conversion, word.bytes, word.count, word.x, y, word.width, line.height);
  }
  DrawPiece(dc, conversion, pieces.body, line.count, line.x, y, line.width, line.height);
}
