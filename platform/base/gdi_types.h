#pragma once
// Plain values the drawing calls exchange: colours, rectangles, sizes, the
// font request and the text metrics, with the classic constants.
#include <cstdint>

namespace platform {

// A colour as 0x00BBGGRR.
using ColorRef = std::uint32_t;
constexpr ColorRef RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}
constexpr std::uint8_t GetRValue(ColorRef c) { return std::uint8_t(c & 0xFF); }
constexpr std::uint8_t GetGValue(ColorRef c) { return std::uint8_t((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(ColorRef c) { return std::uint8_t((c >> 16) & 0xFF); }

// a * b / c in 64 bits, rounded half away from zero; -1 when c is 0.
constexpr std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  const std::int64_t p = std::int64_t(a) * b;
  const bool negative = (p < 0) != (c < 0);
  const std::int64_t ap = p < 0 ? -p : p, ac = c < 0 ? -std::int64_t(c) : c;
  const std::int64_t q = (ap + ac / 2) / ac;
  return std::int32_t(negative ? -q : q);
}

// Edges in device pixels; right and bottom are exclusive.
struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  std::int32_t cx = 0, cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A font as face, height and weight. A negative height is the character
// height in pixels, a positive one the cell height (ascent + descent), 0 the
// default size. An empty face gives the default sans-serif face that covers
// Hebrew.
struct FontRequest {
  char16_t face[32] = {};
  std::int32_t height = 0;
  std::int32_t weight = 400;   // 400 normal, 700 bold
  friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

struct TextMetrics {
  std::int32_t tmHeight = 0;        // ascent + descent
  std::int32_t tmAscent = 0;
  std::int32_t tmDescent = 0;
  std::int32_t tmAveCharWidth = 0;
  std::int32_t tmMaxCharWidth = 0;  // widest advance
};

// Device capabilities.
inline constexpr int HORZRES = 8;      // width in pixels
inline constexpr int VERTRES = 10;     // height in pixels
inline constexpr int LOGPIXELSX = 88;  // dots per inch across
inline constexpr int LOGPIXELSY = 90;  // dots per inch down

// Formats of DrawText (single line only).
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_NOPREFIX = 0x800;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

}  // namespace platform
