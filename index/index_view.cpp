/*
 * Creates, resizes and destroys the outline view and provides its fonts and measurements. The view
 * owns its record list, line table and font variants, while the device context is borrowed from
 * the caller. Fonts are made on demand and kept in the variants list, so that layout and painting
 * select the same ones. A resize lays the view's own list out again.
 */
#include "index/index_view.h"

#include <algorithm>
#include <new>

#include "content/index_record.h"
#include "platform/base/heap.h"
#include "view/line_table.h"
#include "view/view_status.h"

namespace {

// The cell height a font key asks for: the chosen size is used as it is.
std::int32_t IndexFontHeight(std::int32_t size, std::uint16_t key) {
  // A size of 16 gives 20 for large and 12 for small; a key with both bits counts as large. Size 0
  // has fixed heights here, since scaling it would stay 0.
  if (key & IndexLarge) return size == 0 ? 20 : size * 5 / 4;
  if (key & IndexSmall) return size == 0 ? 14 : size * 6 / 8;
  return size;
}

platform::FontHandle CreateIndexFont(IndexView* view, std::uint16_t key) {
  platform::FontRequest request;
  std::copy(view->font.face, view->font.face + 31, request.face);
  // The copy fills 31 characters, and this ends the name whatever the source held.
  request.face[31] = 0;
  request.height = IndexFontHeight(view->font.size, key);
  request.weight = (key & IndexBold) ? 700 : 400;
  return view->dc->CreateFontIndirect(request);
}

}  // namespace

DisplayConversion IndexConversion(const IndexView& view) { return {view.font.letterBase, view.reverse}; }

IndexView* CreateIndexView(platform::DeviceContext* dc, const platform::Rect* rectangle, const FontChoice& font,
                           std::uint16_t capacity) {
  if (!dc) return nullptr;
  void* block = platform::AllocZeroed(sizeof(IndexView));
  if (!block) return nullptr;
  // The view is built in a heap block and later released with FreeBytes, without a destructor
  // call, so IndexView must not gain members that need one.
  auto* view = new (block) IndexView{};
  view->dc = dc;
  view->font = font;
  view->focusLine = NoFocus;
  view->focusColour = DefaultFocusColour;
  view->colours = PageColours{};
  if (rectangle) {
    view->originX = rectangle->left;
    view->originY = rectangle->top;
    view->width = rectangle->Width();
    view->height = rectangle->Height();
  }
  // Without memory for it the table comes with the first layout.
  if (capacity > 0) MakeLineTable(view->lines, view->lineCapacity, capacity);
  return view;
}

// Returns the font selected before, which the caller selects back when done; null means that no
// variant could be made and the context is unchanged. Only a request with FontColoured sets the
// text colour, so measuring leaves it alone.
platform::FontHandle SelectIndexFont(IndexView* view, std::uint32_t request) {
  if (!view) return nullptr;
  const std::uint16_t key = VariantKey(request);
  FontVariant* variant = FindOrMakeVariant(&view->variants, key, [&] { return CreateIndexFont(view, key); });
  if (!variant) return nullptr;
  if (request & FontColoured) {
    // Both bits are needed for the heading colour; a title that is only large or only bold gets
    // the ordinary one.
    const bool heading = (request & (IndexLarge | IndexBold)) == (IndexLarge | IndexBold);
    view->dc->SetTextColor(heading ? view->colours.heading : view->colours.chooserText);
  }
  return view->dc->SelectObject(variant->font);
}

std::int32_t ResizeIndexView(IndexView* view, std::int32_t width, std::int32_t height) {
  if (!view) return ViewMissing;
  view->width = width;
  view->height = height;
  // Passing the view's own list is allowed: LayoutIndex releases the old list only when it differs
  // from the new one.
  return LayoutIndex(view, view->content);
}

void DestroyIndexView(IndexView* view) {
  if (!view) return;
  platform::FreeBytes(view->content);
  platform::FreeBytes(view->lines);
  for (FontVariant* v = view->variants; v;) {
    // The link is read before its node is released.
    FontVariant* next = v->next;
    if (v->font) view->dc->DeleteObject(v->font);
    platform::FreeBytes(v);
    v = next;
  }
  platform::FreeBytes(view);
}

std::int32_t GrowIndexLines(IndexView* view, std::uint32_t index) {
  return GrowLines(view->lines, view->lineCapacity, index);
}

std::int32_t ComputeIndexMaxTopLine(IndexView* view) {
  // These exits leave maxTopLine as it was; LayoutIndex sets it to 0 beforehand, so an empty list
  // ends with 0.
  if (!view || !view->lines || view->visibleCount == 0 || view->lineCount == 0) return -1;
  // A visible line is one unit; a hidden one takes none but still ends the
  // walk when it is taller than what is left.
  const std::int32_t shown = UnitsShownAtEnd(view->lines, view->lineCount, view->height,
                                             [](const IndexLine& line) { return (line.style & IndexVisible) ? 1 : 0; });
  // With 40 visible lines of which 12 fit at the end, the last top line is 28.
  view->maxTopLine = static_cast<std::uint16_t>(view->visibleCount - shown);
  return view->maxTopLine;
}

// Recovers the indent from the position the layout gave the line: in a view at 0 and 400 wide, x
// 280 and width 80 give 40. ToggleIndexLine compares these values to tell a section's levels
// apart.
std::int32_t IndexLineIndent(const IndexView* view, const IndexLine& line) {
  return view->originX + view->width - line.x - line.width;
}
