/*
 * Chooses and caches the fonts a view draws with. A request is reduced to its key, the view's list
 * is searched for that key, and a missing font is made from the view's face, size and device.
 * Colour stays outside the cache and is set on the context with each coloured request.
 */
#include "view/font_variant.h"

#include <algorithm>
#include <new>

#include "platform/base/heap.h"
#include "view/reading_view.h"
#include "content/article_run.h"

std::int32_t VariantPointSize(std::int32_t s, std::uint16_t key) {
  // A chosen size of 14 gives 17 for large and 10 for small text, as the division drops the
  // fraction.
  if (key & RunLarge) return s == 0 ? 20 : s * 5 / 4;
  if (key & RunSmall) return s == 0 ? 14 : s * 6 / 8;
  if (key & FontSmallPrint) return 8;
  return s;
}

platform::ColorRef StyleColour(std::uint32_t request, const PageColours& colours) {
  if (request & RunSmall) return colours.small;
  if ((request & (RunLarge | RunBold)) == (RunLarge | RunBold)) return colours.heading;
  return colours.body;
}

platform::FontHandle CreateVariantFont(ReadingView* view, std::uint16_t key) {
  platform::FontRequest request;
  std::copy(view->font.face, view->font.face + 31, request.face);
  request.face[31] = 0;
  const std::int32_t points = VariantPointSize(view->font.size, key);
  // A negative height asks for the letter height without internal leading: 12 points at 96 dots
  // per inch give -16.
  request.height = -platform::MulDiv(points, view->dc->GetDeviceCaps(platform::LOGPIXELSY), 72);
  request.weight = (key & RunBold) ? 700 : 400;
  return view->dc->CreateFontIndirect(request);
}

platform::FontHandle SelectStyleFont(ReadingView* view, std::uint32_t request) {
  if (!view) return nullptr;
  const std::uint16_t key = VariantKey(request);
  FontVariant* variant = FindOrMakeVariant(&view->variants, key, [&] { return CreateVariantFont(view, key); });
  if (!variant) return nullptr;
  // Tested on the request because the key no longer holds FontColoured.
  if (request & FontColoured) view->dc->SetTextColor(StyleColour(request, view->colours));
  return view->dc->SelectObject(variant->font);
}

void DropVariantFonts(ReadingView* view) {
  for (FontVariant* v = view->variants; v; v = v->next) {
    if (v->font) view->dc->DeleteObject(v->font);
    v->font = nullptr;
  }
}
