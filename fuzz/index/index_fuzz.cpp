// Arbitrary record lists through the outline layout on the fixed-metrics
// device: the first bytes choose the view's size and font, the rest is the
// list, given the EndRecord every list ends with. Then the outline is
// painted, shown at a lesson, marked and its mark moved and acted on,
// clicked, collected and laid out again.
#include <cstdint>
#include <cstring>

#include "content/letter_code.h"
#include "index/index_paint.h"
#include "index/index_view.h"
#include "index/outline_focus.h"
#include "index/outline_text.h"
#include "platform/testing/fixed_metrics_dc.h"
#include "platform/base/heap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::int32_t width = data[0] * 3;
  const std::int32_t height = data[1] * 4;
  FontChoice choice{};
  choice.size = data[2] % 40;
  choice.letterBase = 1488;
  const std::uint16_t lesson = data[3] % 8;
  data += 4;
  size -= 4;

  auto* list = static_cast<std::uint8_t*>(platform::AllocBytes(size + 5));
  if (size) std::memcpy(list, data, size);
  std::memset(list + size, 0, 5);

  platform::FixedMetricsDC dc(72);
  const platform::Rect r{0, 0, width, height};
  IndexView* view = CreateIndexView(&dc, &r, choice, 4);
  LayoutIndex(view, list);
  ShowLessonInIndex(view, lesson);
  FocusLessonInIndex(view, lesson);
  PaintIndex(view);
  ScrollIndex(view, 3);
  HitTestIndex(view, width - 20, 5);
  MoveIndexFocus(view, IndexFocusMove::PageDown);
  ActOnIndexFocus(view, IndexFocusAction::Toggle);
  HitTestIndex(view, width - 5, height / 2);
  if (const IndexLine* marked = IndexFocusedLine(view)) IndexLineTitle(view, *marked);
  VisibleSet set = CollectVisibleSet(view);
  const IndexFocusAnchor anchor = IndexFocusAnchorOf(view);
  ResizeIndexView(view, width / 2 + 1, height);
  ApplyVisibleSet(view, set);
  platform::FreeBytes(set);
  RestoreIndexFocus(view, anchor);
  MoveIndexFocus(view, IndexFocusMove::Last);
  ActOnIndexFocus(view, IndexFocusAction::Choose);
  PaintIndex(view);
  DestroyIndexView(view);
  ReleaseConversionBuffer(&SharedConversionBuffer);
  return 0;
}
