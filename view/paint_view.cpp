#include "view/paint_view.h"

#include <climits>

#include "platform/flags.h"
#include "platform/settings_record.h"
#include "content/article_run.h"
#include "view/draw_piece.h"
#include "view/line_layout.h"
#include "view/line_walker.h"

std::int32_t PaintView(ReadingView* view, PaintBackground background) {
  if (!view || !view->text || !view->lines) return ViewMissing;
  platform::DeviceContext* dc = view->dc;
  view->linesPainted = 0;
  const FirstLine first = view->startLine
                              ? FirstLine{view->startLine, static_cast<std::uint16_t>(view->y), view->height}
                              : FindFirstLine(view);
  const platform::ColorRef savedColour = dc->GetTextColor();
  LineWalk walk = BeginLineWalk(view, first, FontColoured);
  if (background == PaintBackground::Clear) FillViewBackground(dc, view->x, view->y, view->width, view->height, platform::WHITE_BRUSH);

  for (; LineFits(walk); view->linesPainted += StepLine(walk)) {
    if (!IsRuleStyle(walk.line->style)) SelectLineFont(walk);
    DrawLine(dc, view->text, *walk.line, walk.y);
  }

  EndLineWalk(walk);
  dc->SetTextColor(savedColour);
  view->nextLine = walk.line;
  if (view->highlightStart != 0 || view->highlightEnd != 0) return PaintHighlight(view);
  return ViewOk;
}

std::int32_t PaintHighlight(ReadingView* view) {
  if (!view || !view->text || !view->lines) return ViewMissing;
  LineWalk walk = BeginLineWalk(view, FindFirstLine(view), 0);
  for (; LineFits(walk); StepLine(walk)) {
    const LineEntry& line = *walk.line;
    if (IsRuleStyle(line.style) || view->highlightEnd < line.offset ||
        view->highlightStart > line.offset + line.count) {
      continue;
    }
    SelectLineFont(walk);
    const LinePieces pieces = SplitLine(view->text, line);
    if (pieces.word && !pieces.reversed) {
      // The whole first word, measured by the range itself.
      DrawHighlightedPart(view, pieces.word, pieces.wordLength, line.x - line.hang, walk.y);
    } else if (pieces.word) {
      // A reversed run's hanging word is highlighted whole when the line
      // touches the range.
      const FittedWord word = FitHangingWord(view->dc, line, pieces);
      DrawPieceInColours(view->dc, word.bytes, word.count, word.x, walk.y, word.width, line.height, ColourBlue,
                         ColourYellow);
    }
    DrawHighlightedPart(view, pieces.body, line.count, line.x, walk.y);
  }
  EndLineWalk(walk);
  return ViewOk;
}

void DrawHighlightedPart(ReadingView* view, const std::uint8_t* piece, std::int32_t count, std::int32_t x,
                         std::int32_t y) {
  const std::uint8_t* hs = view->text + view->highlightStart;
  const std::uint8_t* he = view->text + view->highlightEnd;
  const std::uint8_t* whole = piece;
  const std::int32_t wholeCount = count;
  std::int32_t lead = 0;
  if (hs >= piece) {
    count -= static_cast<std::int32_t>(hs - piece);
    if (count < 0) return;
    lead = INT_MAX;
    std::int32_t n = static_cast<std::int32_t>(hs - piece);
    MeasureFit(view->dc, piece, &lead, &n);
    piece = hs;
  }
  if (count > he - piece) count = static_cast<std::int32_t>(he - piece);
  if (count <= 0) return;
  std::int32_t width = INT_MAX;
  std::int32_t n = count;
  MeasureFit(view->dc, piece, &width, &n);
  // With Reverse in effect the whole piece is drawn turned around, so the
  // highlighted bytes stand mirrored within it.
  if ((Settings.flags & FlagReverse) && Settings.fontChoice.letterBase != 97) {
    std::int32_t wholeWidth = INT_MAX;
    std::int32_t all = wholeCount;
    MeasureFit(view->dc, whole, &wholeWidth, &all);
    lead = wholeWidth - lead - width;
  }
  DrawPieceInColours(view->dc, piece, count, x + lead, y, width, view->dc->GetTextMetrics().tmHeight,
                     ColourBlue, ColourYellow);
}

std::int32_t ScrollView(ReadingView* view, std::int32_t delta, Repaint repaint, AtEnd atEnd) {
  if (!view) return ViewMissing;
  const std::int32_t old = view->topLine;
  std::int32_t t = old + delta;
  if (t < 0) {
    t = 0;
  } else if (atEnd == AtEnd::Stop || t > view->unitCount) {
    if (t >= old && old >= view->maxTopLine) return 1;
    if (t > view->unitCount) t = view->maxTopLine;
  }
  const bool changed = t != old;
  if (changed) view->topLine = static_cast<std::uint16_t>(t);
  if (repaint == Repaint::Always || (repaint == Repaint::IfChanged && changed)) {
    return PaintView(view, PaintBackground::Clear);
  }
  return changed ? 3 : 1;
}
