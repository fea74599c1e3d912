#include <algorithm>
#include <cstring>

#include "content/index_record.h"
#include "index/index_view.h"
#include "platform/base/heap.h"
#include "view/line_layout.h"
#include "view/line_table.h"
#include "view/view_status.h"

namespace {

// Wide enough for any title, small enough that measuring cannot overflow.
constexpr std::int32_t Unlimited = 0x3FFFFFFF;

std::int32_t MeasuredWidth(const IndexView* view, const std::uint8_t* bytes, std::int32_t count) {
  std::int32_t width = Unlimited;
  MeasureFit(view->dc, view->font.letterBase, bytes, &width, &count);
  return width;
}

// Ends the table after n lines and hands the view the list it now shows.
void EndTable(IndexView* view, std::uint32_t n, std::uint8_t* list) {
  view->lines[n] = IndexLine{};
  view->lineCount = static_cast<std::uint16_t>(n);
  if (view->content != list) platform::FreeBytes(view->content);
  view->content = list;
}

// Lays one record's title out from its end backwards, one line per piece
// that fits beside the indent. False when memory ran out (the table then
// ends at *n).
bool LayOutRecord(IndexView* view, const IndexRecord& record, std::uint32_t titleOffset, std::uint16_t lineHeight,
                  std::uint32_t* n) {
  std::uint32_t indentPx = static_cast<std::uint16_t>(record.indent * IndentStep);
  if (static_cast<std::int32_t>(indentPx) >= view->width) indentPx = 0;

  const std::size_t t = record.titleLength;
  // One block: the widths of each measured prefix, then the reversed title.
  void* block = platform::AllocBytes(t * sizeof(std::int32_t) + t + 1);
  if (!block) {
    view->lines[*n] = IndexLine{};
    return false;
  }
  auto* extents = static_cast<std::int32_t*>(block);
  auto* r = reinterpret_cast<std::uint8_t*>(extents + t);
  for (std::size_t k = 0; k < t; ++k) r[k] = record.title[t - 1 - k];
  r[t] = 0;

  std::size_t p = 0;
  std::int32_t left = static_cast<std::int32_t>(t);
  bool ok = true;
  while (r[p] != 0) {
    while (r[p] == ' ') {
      ++p;
      --left;
    }
    if (r[p] == 0) break;
    if (*n >= view->lineCapacity && GrowIndexLines(view, *n) != 0) {
      ok = false;
      break;
    }
    std::int32_t w = view->width - static_cast<std::int32_t>(indentPx);
    std::int32_t fit = left;
    MeasureFitExtents(view->dc, view->font.letterBase, r + p, &w, &fit, extents);
    if (fit == 0) {
      // Not one byte fits: the line takes one byte all the same.
      fit = 1;
      w = MeasuredWidth(view, r + p, 1);
    }
    if (r[p + fit] != 0 && r[p + fit] != ' ') {
      for (std::int32_t k = fit - 1; k >= 1; --k) {
        if (r[p + k] == ' ') {
          fit = k;
          w = extents[k - 1];
          break;
        }
      }
    }
    IndexLine& line = view->lines[*n];
    line.textOffset = static_cast<std::uint16_t>(titleOffset + t - p - fit);
    line.length = static_cast<std::uint16_t>(fit);
    line.width = static_cast<std::uint16_t>(w);
    line.height = lineHeight;
    line.id = record.id;
    line.style = record.style;
    // A byte wider than the room left would start left of the view: it starts at 0.
    line.x = static_cast<std::uint16_t>(std::max(0, view->originX + view->width - static_cast<std::int32_t>(indentPx) - w));
    if (record.style & IndexVisible) ++view->visibleCount;
    p += fit;
    left -= fit;
    ++*n;
  }
  platform::FreeBytes(block);
  return ok;
}

}  // namespace

std::int32_t LayoutIndex(IndexView* view, std::uint8_t* list) {
  if (!view) return ViewMissing;
  view->visibleCount = 0;
  view->maxTopLine = 0;
  if (!list) return ViewNoText;
  if (list[2] == 0 || list[4] == 0) {
    // The view took the list; one it cannot show is released at once.
    if (list != view->content) platform::FreeBytes(list);
    return ViewBadText;
  }
  if ((!view->lines || view->lineCapacity == 0) && !MakeLineTable(view->lines, view->lineCapacity, LineTableStep)) {
    if (list != view->content) platform::FreeBytes(list);
    return ViewNoMemory;
  }

  platform::FontHandle previous = SelectIndexFont(view, 1);
  auto lineHeight = static_cast<std::uint16_t>(view->dc->GetTextMetrics().tmHeight);
  std::uint8_t currentStyle = 1;
  std::uint32_t n = 0;
  bool ok = true;
  for (IndexRecord record = ReadIndexRecord(list); ok && !IsEndRecord(record); record = ReadIndexRecord(record.next)) {
    if (VariantKey(record.style) != VariantKey(currentStyle)) {
      SelectIndexFont(view, record.style);
      lineHeight = static_cast<std::uint16_t>(view->dc->GetTextMetrics().tmHeight);
    }
    currentStyle = record.style;
    ok = LayOutRecord(view, record, static_cast<std::uint32_t>(record.title - list), lineHeight, &n);
  }
  EndTable(view, n, list);
  ComputeIndexMaxTopLine(view);
  view->dc->SelectObject(previous);
  return ok ? ViewOk : ViewNoMemory;
}
