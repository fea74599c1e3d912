#pragma once
// The font cache of a view: one font per style key, made on first request.
#include <cstdint>

#include "platform/draw/device_context.h"
#include "platform/base/heap.h"
#include "view/page_colours.h"

struct ReadingView;

// A cached font of a view. No two variants of a view share a key.
struct FontVariant {
  FontVariant* next;
  platform::FontHandle font;  // owned; none once the fonts are dropped
  std::uint16_t key;          // the request AND VariantKeyMask
};

// Request bits beside the style byte.
inline constexpr std::uint32_t FontColoured = 0x100;     // also set the style's text colour
inline constexpr std::uint32_t FontSmallPrint = 0x1000;  // 8-point font for the page bands
inline constexpr std::uint32_t VariantKeyMask = 0x101F;

// The key of a request: the size class, RunBold, RunReversed and
// FontSmallPrint. Requests with one key share one font; alignment, RunGap
// and FontColoured never make another.
constexpr std::uint16_t VariantKey(std::uint32_t request) {
  return static_cast<std::uint16_t>(request & VariantKeyMask);
}

// Text colours of the styles.
inline constexpr platform::ColorRef ColourBlack = 0x000000;
inline constexpr platform::ColorRef ColourNavy = 0x800000;
inline constexpr platform::ColorRef ColourBlue = 0xFF0000;
inline constexpr platform::ColorRef ColourYellow = 0x00FFFF;

// The point size a key asks for, from the chosen size s (0: default).
std::int32_t VariantPointSize(std::int32_t s, std::uint16_t key);
// The text colour a coloured request sets.
platform::ColorRef StyleColour(std::uint32_t request, const PageColours& colours = PageColours{});

// The font of a variant: the view's face, the key's size converted with the
// device's vertical resolution, bold for RunBold. None when it cannot be made.
platform::FontHandle CreateVariantFont(ReadingView* view, std::uint16_t key);

// The variant of key in list, made with make and put at the head of the list
// on first request; none when memory ran out. Both views keep their fonts so.
template <typename Make>
FontVariant* FindOrMakeVariant(FontVariant** list, std::uint16_t key, Make make);

// Selects the font for request (making it on first use) and, with
// FontColoured, sets the style's text colour. Gives back the font selected
// before, or none without a view.
platform::FontHandle SelectStyleFont(ReadingView* view, std::uint32_t request);

// Deletes the font of every variant; the variants stay listed.
void DropVariantFonts(ReadingView* view);

template <typename Make>
FontVariant* FindOrMakeVariant(FontVariant** list, std::uint16_t key, Make make) {
  FontVariant* variant = *list;
  while (variant && variant->key != key) variant = variant->next;
  if (variant) return variant;
  void* block = platform::AllocBytes(sizeof(FontVariant));
  if (!block) return nullptr;
  variant = static_cast<FontVariant*>(block);
  *variant = FontVariant{*list, nullptr, key};
  *list = variant;
  variant->font = make();
  return variant;
}
