/*
 * Hands out brushes and pens as pointers to one struct, from a fixed table or from the heap. The
 * stock flag tells the two apart, so DeleteObject frees only what Make allocated.
 */
#include "platform/draw/paint_objects.h"

#include <new>

#include "platform/base/heap.h"

namespace platform {
namespace {
// The position is the stock number, so the order must follow the constants: entry 5 is NULL_BRUSH.
PaintObject stockObjects[] = {
    {PaintKind::Brush, false, true, RGB(255, 255, 255), 0},
    {PaintKind::Brush, false, true, RGB(192, 192, 192), 0},
    {PaintKind::Brush, false, true, RGB(128, 128, 128), 0},
    {PaintKind::Brush, false, true, RGB(64, 64, 64), 0},
    {PaintKind::Brush, false, true, RGB(0, 0, 0), 0},
    {PaintKind::Brush, true, true, 0, 0},
    {PaintKind::Pen, false, true, RGB(255, 255, 255), 1},
    {PaintKind::Pen, false, true, RGB(0, 0, 0), 1},
    {PaintKind::Pen, true, true, 0, 0},
};

PaintHandle Make(const PaintObject& value) {
  void* block = AllocBytes(sizeof(PaintObject));
  if (!block) return nullptr;
  return new (block) PaintObject(value);
}
}  // namespace

PaintHandle GetStockObject(int number) {
  if (number < 0 || number >= int(std::size(stockObjects))) return nullptr;
  return &stockObjects[number];
}

PaintHandle CreateSolidBrush(ColorRef colour) {
  return Make({PaintKind::Brush, false, false, colour & 0xFFFFFF, 0});
}

PaintHandle CreatePen(int style, std::int32_t width, ColorRef colour) {
  // Only PS_NULL gives a hollow pen; other styles are not kept.
  return Make({PaintKind::Pen, style == PS_NULL, false, colour & 0xFFFFFF, width});
}

void DeleteObject(PaintHandle object) {
  if (!object || object->stock) return;
  FreeBytes(object);
}

}  // namespace platform
