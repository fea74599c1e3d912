/*
 * Holds the drawing state that devices share (font, brush, pen, colours, background mode) and
 * works out where a line of text goes. Each selection or setter swaps in the new value and returns
 * the old, so a caller restores state by passing that result back. Scrolling and drawing aside are
 * refused unless a subclass overrides them.
 */
#include "platform/draw/device_context.h"

#include <utility>

namespace platform {

DeviceContext::DeviceContext()
    : brush_(platform::GetStockObject(WHITE_BRUSH)), pen_(platform::GetStockObject(BLACK_PEN)) {}

DeviceContext::~DeviceContext() = default;

bool DeviceContext::ScrollArea(const Rect&, std::int32_t) { return false; }
bool DeviceContext::BeginAside() { return false; }
void DeviceContext::EndAside() {}
bool DeviceContext::CopyAside(const Rect&) { return false; }
void DeviceContext::DropAside() {}

FontHandle DeviceContext::SelectObject(FontHandle font) {
  if (!font) return nullptr;
  return std::exchange(font_, font);
}

PaintHandle DeviceContext::SelectObject(PaintHandle object) {
  if (!object) return nullptr;
  // Anything but a brush lands in the pen slot.
  return std::exchange(object->kind == PaintKind::Brush ? brush_ : pen_, object);
}

ColorRef DeviceContext::SetTextColor(ColorRef colour) { return std::exchange(textColour_, colour & 0xFFFFFF); }
ColorRef DeviceContext::SetBkColor(ColorRef colour) { return std::exchange(bkColour_, colour & 0xFFFFFF); }
int DeviceContext::SetBkMode(int mode) {
  // 0 is neither mode, so a refusal can't pass for a previous mode.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return std::exchange(bkMode_, mode);
}

int UnitCount(const char16_t* s) {
  int n = 0;
  if (s) while (s[n]) ++n;
  return n;
}

TextOrigin PlaceText(const Rect& rect, unsigned format, std::int32_t extent, std::int32_t height) {
  TextOrigin o{rect.left, rect.top};
  if (format & DT_CENTER) {
    // Width 100, extent 40: 30 in from the left. Extent 140 gives -20, overhanging both sides.
    o.x = rect.left + (rect.Width() - extent) / 2;
  } else if (format & DT_RIGHT) {
    o.x = rect.right - extent;
  }
  if (format & DT_VCENTER) {
    o.y = rect.top + (rect.Height() - height) / 2;
  } else if (format & DT_BOTTOM) {
    o.y = rect.bottom - height;
  }
  return o;
}

}  // namespace platform
