#include "view/paint_view.h"

#include <climits>
#include <cstring>

#include "platform/flags.h"
#include "platform/settings_record.h"
#include "view/draw_piece.h"
#include "view/line_layout.h"
#include "view/line_words.h"
#include "content/article_run.h"

namespace {

struct FittedWord {
  const std::uint8_t* bytes;
  std::int32_t count;
  std::int32_t width;
};

FittedWord FitToHang(platform::DeviceContext* dc, const std::uint8_t* word, std::int32_t length,
                     std::int32_t hang) {
  FittedWord fitted{word, length, hang};
  MeasureFit(dc, word, &fitted.width, &fitted.count);
  return fitted;
}

std::int32_t FirstStyle(const LineEntry& line) {
  return (line.style == 0 || IsRuleStyle(line.style)) ? RunPlain : line.style;
}

}  // namespace

FirstLine FindFirstLine(ReadingView* view) {
  if (view->topLine > view->unitCount) view->topLine = view->maxTopLine;
  std::int32_t n = 0;
  LineEntry* line = view->lines;
  LineEntry* previous = nullptr;
  while (n < view->topLine && line->style != 0) {
    n += LineUnits(*line);
    previous = line++;
  }
  if (n > view->topLine) {
    // The topLine is the gap unit after the previous line.
    return {line, static_cast<std::uint16_t>(view->y + previous->height), view->height - previous->height};
  }
  return {line, static_cast<std::uint16_t>(view->y), view->height};
}

std::int32_t PaintView(ReadingView* view, bool clear) {
  if (!view || !view->text || !view->lines) return ViewMissing;
  platform::DeviceContext* dc = view->dc;
  view->linesPainted = 0;
  FirstLine first = view->startLine ? FirstLine{view->startLine, static_cast<std::uint16_t>(view->y), view->height}
                                    : FindFirstLine(view);
  LineEntry* line = first.line;
  std::uint16_t y = first.y;
  std::int32_t remaining = first.remaining;

  std::uint32_t current = FirstStyle(*line);
  const platform::ColorRef savedColour = dc->GetTextColor();
  platform::FontHandle savedFont = SelectStyleFont(view, current | FontColoured);
  if (clear) FillViewBackground(dc, view->x, view->y, view->width, view->height, platform::WHITE_BRUSH);

  for (; line->style != 0; ++line) {
    if (remaining < line->height) break;
    if (IsRuleStyle(line->style)) {
      platform::PaintHandle oldBrush = dc->SelectObject(platform::GetStockObject(platform::BLACK_BRUSH));
      const std::int32_t t = y + line->height / 2;
      dc->Rectangle(line->x, t, line->x + line->width, t + 1);
      dc->SelectObject(oldBrush);
    } else {
      if ((current & VariantKeyMask) != (line->style & 0x1Fu)) {
        SelectStyleFont(view, line->style | FontColoured);
        current = line->style;
      }
      const std::uint8_t* bytes = view->text + line->offset;
      if (line->hang != 0 && !(line->style & RunReversed)) {
        const std::int32_t length = WordLength(bytes);
        const FittedWord word = FitToHang(dc, bytes, length, line->hang);
        DrawPiece(dc, word.bytes, word.count, line->x - line->hang, y, word.width, line->height);
        bytes = SkipSpaces(bytes + length);
      } else if (line->hang != 0) {
        const std::uint8_t* at = ReversedHangingWord(view->text, *line);
        const FittedWord word = FitToHang(dc, at, WordLength(at), line->hang);
        DrawPiece(dc, word.bytes, word.count, line->x + line->width + line->hang - word.width, y, word.width,
                  line->height);
      }
      DrawPiece(dc, bytes, line->count, line->x, y, line->width, line->height);
    }
    for (int unit = LineUnits(*line); unit > 0; --unit) {
      y = static_cast<std::uint16_t>(y + line->height);
      remaining -= line->height;
      ++view->linesPainted;
    }
  }

  dc->SelectObject(savedFont);
  dc->SetTextColor(savedColour);
  view->nextLine = line;
  if (view->highlightStart != 0 || view->highlightEnd != 0) return PaintHighlight(view);
  return ViewOk;
}

std::int32_t PaintHighlight(ReadingView* view) {
  if (!view || !view->text || !view->lines) return ViewMissing;
  platform::DeviceContext* dc = view->dc;
  FirstLine first = FindFirstLine(view);
  std::uint16_t y = first.y;
  std::int32_t remaining = first.remaining;
  std::uint32_t current = FirstStyle(*first.line);
  platform::FontHandle savedFont = SelectStyleFont(view, current);

  for (LineEntry* line = first.line; line->style != 0 && remaining >= line->height; ++line) {
    const bool outside = IsRuleStyle(line->style) || view->highlightEnd < line->offset ||
                         view->highlightStart > line->offset + line->count;
    if (!outside) {
      if ((current & VariantKeyMask) != (line->style & 0x1Fu)) {
        SelectStyleFont(view, line->style);
        current = line->style;
      }
      const std::uint8_t* bytes = view->text + line->offset;
      if (line->hang != 0 && !(line->style & RunReversed)) {
        const std::int32_t length = WordLength(bytes);
        DrawHighlightedPart(view, bytes, length, line->x - line->hang, y);
        bytes = SkipSpaces(bytes + length);
      } else if (line->hang != 0) {
        const std::uint8_t* at = ReversedHangingWord(view->text, *line);
        const FittedWord word = FitToHang(dc, at, WordLength(at), line->hang);
        DrawPieceInColours(dc, word.bytes, word.count, line->x + line->width + line->hang - word.width, y,
                           word.width, line->height, ColourBlue, ColourYellow);
      }
      DrawHighlightedPart(view, bytes, line->count, line->x, y);
    }
    for (int unit = LineUnits(*line); unit > 0; --unit) {
      y = static_cast<std::uint16_t>(y + line->height);
      remaining -= line->height;
    }
  }

  dc->SelectObject(savedFont);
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

std::int32_t ScrollView(ReadingView* view, std::int32_t delta, std::int32_t repaint, bool stopAtEnd) {
  if (!view) return ViewMissing;
  const std::int32_t old = view->topLine;
  std::int32_t t = old + delta;
  if (t < 0) {
    t = 0;
  } else if (stopAtEnd || t > view->unitCount) {
    if (t >= old && old >= view->maxTopLine) return 1;
    if (t > view->unitCount) t = view->maxTopLine;
  }
  const bool changed = t != old;
  if (changed) view->topLine = static_cast<std::uint16_t>(t);
  if (repaint != 0 && !(repaint == 1 && !changed)) return PaintView(view, true);
  return changed ? 3 : 1;
}
