/*
 * Compiles the XPM pictures into the program and ties each to its resource id, with a plain and a
 * double-size drawing side by side. Both public lookups go through Find and hand out pointers to
 * the compiled-in text, which callers read but do not free.
 */
#include "resources/images.h"

#include "resources/about_113.xpm"
#include "resources/about_113_2x.xpm"
#include "resources/glyph_201.xpm"
#include "resources/glyph_201_2x.xpm"
#include "resources/glyph_202.xpm"
#include "resources/glyph_202_2x.xpm"
#include "resources/glyph_203.xpm"
#include "resources/glyph_203_2x.xpm"
#include "resources/icon_101.xpm"
#include "resources/icon_101_2x.xpm"
#include "resources/keyboard_119.xpm"
#include "resources/keyboard_119_2x.xpm"
#include "resources/toolbar_114.xpm"
#include "resources/toolbar_114_2x.xpm"

namespace resources {
namespace {

struct TextImage {
  std::uint16_t id;
  const char* const* xpm;
  const char* const* xpm2x;  // twice the size, or none
};

// A new picture needs its two includes above and a row here. Ids must be unique, as Find stops at
// the first match.
constexpr TextImage Images[] = {
    {IconMainId, icon_101_xpm, icon_101_2x_xpm},
    {AboutPictureId, about_113_xpm, about_113_2x_xpm},
    {ToolbarBitmapId, toolbar_114_xpm, toolbar_114_2x_xpm},
    {OutlineClosedGlyphId, glyph_201_xpm, glyph_201_2x_xpm},
    {OutlineOpenGlyphId, glyph_202_xpm, glyph_202_2x_xpm},
    {OutlinePageGlyphId, glyph_203_xpm, glyph_203_2x_xpm},
    {KeyboardPictureId, keyboard_119_xpm, keyboard_119_2x_xpm},
};

const TextImage* Find(std::uint16_t id) {
  for (const TextImage& image : Images) {
    if (image.id == id) return &image;
  }
  return nullptr;
}

}  // namespace

const char* const* FindImage(std::uint16_t id) {
  const TextImage* image = Find(id);
  return image ? image->xpm : nullptr;
}

// Null has two meanings here, an unknown id or a picture without a second drawing; a caller that
// must tell them apart asks FindImage first.
const char* const* FindImage2x(std::uint16_t id) {
  const TextImage* image = Find(id);
  return image ? image->xpm2x : nullptr;
}

}  // namespace resources
