/*
 * Draws the visible part of the outline and moves it by lines. FindIndexStartLine turns topLine, a
 * count of visible lines, into a place in the line table; PaintIndex draws from there until a line
 * no longer fits, and ScrollIndex changes topLine and repaints. The painter leaves linesPainted
 * behind, which the dialog uses as its page size.
 */
#include "index/index_paint.h"

#include <algorithm>

#include "index/outline_bitmaps.h"
#include "content/index_record.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/paint_objects.h"
#include "view/draw_piece.h"
#include "view/view_status.h"

namespace {

bool HasLines(const IndexView* view) { return view && view->content && view->lines; }

// The keyboard's mark: a frame around the line's text and glyph, one pixel
// clear of both, in the view's focus colour.
void DrawFocusFrame(IndexView* view, const IndexLine& line, std::int32_t y) {
  platform::DeviceContext* dc = view->dc;
  // For x 200 and width 80 the glyph spans 284 to 293 and the frame 198 to 295, unless the view's
  // edges cut it.
  const std::int32_t left = std::max(view->originX, line.x - 2);
  const std::int32_t right = std::min(view->originX + view->width, line.x + line.width + 4 + GlyphSize + 2);
  platform::PaintHandle pen = platform::CreatePen(platform::PS_SOLID, 1, view->focusColour);
  if (!pen) return;
  platform::PaintHandle oldPen = dc->SelectObject(pen);
  // The null brush leaves the inside unfilled, so the title already drawn stays readable.
  platform::PaintHandle oldBrush = dc->SelectObject(platform::GetStockObject(platform::NULL_BRUSH));
  dc->Rectangle(left, y, right, y + line.height);
  // The old objects go back in before the pen is deleted, because a pen must not be deleted while
  // selected.
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
  platform::DeleteObject(pen);
}

}  // namespace

// May return a hidden line, which callers skip: with shown, hidden, shown, hidden, shown and
// topLine 2, it stops at the fourth. When too few lines are visible it returns the end of the
// table.
IndexLine* FindIndexStartLine(IndexView* view) {
  IndexLine* line = view->lines;
  std::uint32_t visible = 0;
  while (visible < view->topLine && line < IndexEndLine(view)) {
    if (line->style & IndexVisible) ++visible;
    ++line;
  }
  return line;
}

std::int32_t PaintIndex(IndexView* view) {
  if (!HasLines(view)) return ViewMissing;
  view->linesPainted = 0;
  // Closing a section can leave topLine beyond the visible lines; the view then falls back to its
  // last full page.
  if (view->topLine > view->visibleCount) view->topLine = view->maxTopLine;
  IndexLine* line = FindIndexStartLine(view);

  platform::DeviceContext* dc = view->dc;
  const platform::ColorRef oldColour = dc->GetTextColor();
  std::uint8_t currentStyle = line->style;
  platform::FontHandle previous = SelectIndexFont(view, currentStyle | FontColoured);
  FillInColour(dc, {view->originX, view->originY, view->originX + view->width, view->originY + view->height},
               view->colours.chooserBack);
  // Titles drawn opaque fill their boxes in the chooser's background (a
  // white one leaves the context as it is).
  const platform::ColorRef oldBackground = dc->GetBkColor();
  const bool ownBackground = view->colours.chooserBack != PageColours{}.chooserBack;
  if (ownBackground) dc->SetBkColor(view->colours.chooserBack);

  std::int32_t y = view->originY;
  std::int32_t free = view->height;
  std::uint16_t lastId = 0;
  for (const IndexLine* end = IndexEndLine(view); line < end && line->height <= free; ++line) {
    if (!(line->style & IndexVisible)) continue;
    if (VariantKey(line->style) != VariantKey(currentStyle)) {
      SelectIndexFont(view, line->style | FontColoured);
    }
    // Lines of one wrapped title share an id, so the glyph is drawn once; a title cut off at the
    // top still gets it on its first line shown.
    if (line->id != lastId) {
      DrawIndexGlyph(view, *line, y);
      lastId = line->id;
    }
    // Lines hold offsets into content, not text, so the list must live as long as the table.
    DrawPiece(dc, IndexConversion(*view), view->content + line->textOffset, line->length, line->x, y, line->width, line->height);
    if (line - view->lines == view->focusLine) DrawFocusFrame(view, *line, y);
    currentStyle = line->style;
    y += line->height;
    free -= line->height;
    ++view->linesPainted;
  }
  dc->SelectObject(previous);
  dc->SetTextColor(oldColour);
  if (ownBackground) dc->SetBkColor(oldBackground);
  return ViewOk;
}

void DrawIndexGlyph(IndexView* view, const IndexLine& line, std::int32_t y) {
  int which = GlyphPage;
  if (line.id & IdHeading) which = (line.style & IndexExpanded) ? GlyphOpen : GlyphClosed;
  const platform::BitmapImage* bitmap = OutlineBitmaps[which];
  if (!bitmap) return;
  const std::int32_t left = line.x + line.width + 4;
  // The glyph is centred in the line: at height 20, d is (20 - 9) / 2 = 5. In a line lower than
  // the glyph it starts at the top.
  const std::int32_t d = (line.height - GlyphSize) / 2;
  const std::int32_t top = d > 0 ? y + d : y;
  view->dc->DrawBitmap(*bitmap, {left, top, left + GlyphSize, top + GlyphSize});
}

std::int32_t ScrollIndex(IndexView* view, std::int32_t delta) {
  if (!view) return ViewMissing;
  // The sum is taken in 64 bits so that a large delta cannot overflow before it is clamped: with
  // maxTopLine 28, 25 + 12 = 37 becomes 28.
  std::int64_t wanted = std::int64_t(view->topLine) + delta;
  if (wanted < 0) {
    wanted = 0;
  } else if (wanted > view->maxTopLine) {
    wanted = view->maxTopLine;
  }
  if (wanted == view->topLine) return 1;
  view->topLine = static_cast<std::uint16_t>(wanted);
  return PaintIndex(view);
}
