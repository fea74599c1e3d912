#pragma once
// Brushes and pens: device-independent drawing objects, made and deleted
// without a device context and selected into one. Stock objects are never
// deleted.
#include <cstdint>

#include "platform/base/gdi_types.h"

namespace platform {

enum class PaintKind : std::uint8_t { Brush, Pen };

struct PaintObject {
  PaintKind kind;
  bool hollow;      // null brush or null pen: draws nothing
  bool stock;       // owned by the platform, DeleteObject ignores it
  ColorRef colour;
  std::int32_t width;  // pens: 0 and 1 are one pixel
};
using PaintHandle = PaintObject*;

// Stock object numbers.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;

// The stock object, or none for an unknown number.
PaintHandle GetStockObject(int number);
// None when memory ran out.
PaintHandle CreateSolidBrush(ColorRef colour);
PaintHandle CreatePen(int style, std::int32_t width, ColorRef colour);
// Releases a made object; stock objects and none are ignored.
void DeleteObject(PaintHandle object);

}  // namespace platform
