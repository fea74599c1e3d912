/*
 * Creates a reading view, applies changes to its size, font, column and colours, and frees what it
 * owns. Font and column changes go through LayOutAndPaint, which lays the text out again and then
 * paints; a resize asks only for the layout, and new colours only for a paint. The view owns its
 * text, line table and variant records, but not its device context.
 */
#include "view/reading_view.h"

#include <algorithm>
#include <new>
#include <optional>

#include "platform/base/heap.h"
#include "view/line_layout.h"
#include "view/line_table.h"
#include "view/paint_view.h"

DisplayConversion ViewConversion(const ReadingView& view) { return {view.font.letterBase, view.reverse}; }

ReadingView* CreateReadingView(platform::DeviceContext* dc, const platform::Rect* rectangle,
                               const FontChoice& font, std::int32_t capacity) {
  if (!dc) return nullptr;
  auto* view = static_cast<ReadingView*>(platform::AllocZeroed(sizeof(ReadingView)));
  if (!view) return nullptr;
  view->dc = dc;
  view->font = font;
  // The record comes from zeroed bytes, not a constructor, so the Day defaults must be assigned or
  // each colour would be 0, black.
  view->colours = PageColours{};
  if (rectangle) {
    view->x = rectangle->left;
    view->y = rectangle->top;
    view->width = rectangle->right - rectangle->left;
    view->height = rectangle->bottom - rectangle->top;
  }
  // The table's line numbers are 16-bit.
  capacity = std::clamp(capacity, 0, 0xFFFF);
  // Without memory for it the table comes with the first layout.
  if (capacity != 0) MakeLineTable(view->lines, view->lineCapacity, static_cast<std::uint16_t>(capacity));
  return view;
}

std::int32_t ResizeReadingView(ReadingView* view, std::int32_t width, std::int32_t height) {
  if (!view) return ViewMissing;
  if (width <= 0 || height <= 0) return ViewBadSize;
  view->width = width;
  view->height = height;
  return LayOutText(view, view->text, PreviousText::Keep);
}

namespace {

// Lays the text out again and paints it, with the line that was first in
// view at the top again when asked.
std::int32_t LayOutAndPaint(ReadingView* view, KeepTop keep) {
  // Read before the layout replaces the lines. A text offset still names the same place
  // afterwards, while a line number may not.
  const std::optional<std::uint16_t> top = keep == KeepTop::Line ? FirstVisibleOffset(view) : std::nullopt;
  if (LayOutText(view, view->text, PreviousText::Keep) != ViewOk) return 1;
  // Near the end of the text ScrollToOffset stops at maxTopLine, so the line may stand below the
  // top.
  if (top) ScrollToOffset(view, *top);
  return PaintView(view, PaintBackground::Clear);
}

std::int32_t ChangeFont(ReadingView* view, const FontChoice& font, KeepTop keep) {
  // Set before the loop, because CreateVariantFont can learn the new choice only through view.
  view->font = font;
  for (FontVariant* v = view->variants; v; v = v->next) {
    if (v->font) view->dc->DeleteObject(v->font);
    v->font = CreateVariantFont(view, v->key);
  }
  return LayOutAndPaint(view, keep);
}

}  // namespace

std::int32_t SetViewFont(ReadingView* view, const FontChoice* font) {
  if (!view) return ViewMissing;
  // Null drops the variant fonts without a layout or a paint.
  if (!font) {
    DropVariantFonts(view);
    return ViewOk;
  }
  return ChangeFont(view, *font, KeepTop::Nothing);
}

std::int32_t SetViewFontKeepingTop(ReadingView* view, const FontChoice& font) {
  if (!view) return ViewMissing;
  return ChangeFont(view, font, KeepTop::Line);
}

std::int32_t SetComfortableWidth(ReadingView* view, bool on) {
  if (!view) return ViewMissing;
  view->comfortableWidth = on;
  return LayOutAndPaint(view, KeepTop::Line);
}

std::int32_t SetPageColours(ReadingView* view, const PageColours& colours) {
  if (!view) return ViewMissing;
  view->colours = colours;
  // Without text or lines the colours are just kept for a later paint.
  if (!view->text || !view->lines) return ViewOk;
  return PaintView(view, PaintBackground::Clear);
}

TextColumn ViewTextColumn(const ReadingView& view, std::int32_t averageLetter) {
  if (!view.comfortableWidth || averageLetter <= 0) return {view.x, view.width};
  const std::int32_t width = std::min(view.width, ComfortableLetters * averageLetter);
  // The spare width is halved: with x 10, view width 800 and column width 500, the column starts
  // at 160.
  return {view.x + (view.width - width) / 2, width};
}

void DestroyReadingView(ReadingView* view, ViewRecord record) {
  if (!view) return;
  platform::FreeBytes(view->text);
  view->text = nullptr;
  platform::FreeBytes(view->lines);
  view->lines = nullptr;
  view->lineCapacity = view->lineCount = 0;
  view->startLine = view->nextLine = nullptr;
  // Called while the variant list is still linked; the loop below then frees the records, reading
  // next before each is gone.
  DropVariantFonts(view);
  for (FontVariant* v = view->variants; v;) {
    FontVariant* next = v->next;
    platform::FreeBytes(v);
    v = next;
  }
  view->variants = nullptr;
  // A record that is not released stays with the caller, its pointers to text, lines and variants
  // null.
  if (record == ViewRecord::Release) platform::FreeBytes(view);
}
