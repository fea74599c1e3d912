#include "resources/images.h"

#include "resources/about_113.xpm"
#include "resources/glyph_201.xpm"
#include "resources/glyph_202.xpm"
#include "resources/glyph_203.xpm"
#include "resources/icon_101.xpm"
#include "resources/keyboard_119.xpm"
#include "resources/toolbar_114.xpm"

namespace resources {
namespace {

struct TextImage {
  std::uint16_t id;
  const char* const* xpm;
};

constexpr TextImage Images[] = {
    {IconMainId, icon_101_xpm},
    {AboutPictureId, about_113_xpm},
    {ToolbarBitmapId, toolbar_114_xpm},
    {OutlineClosedGlyphId, glyph_201_xpm},
    {OutlineOpenGlyphId, glyph_202_xpm},
    {OutlinePageGlyphId, glyph_203_xpm},
    {KeyboardPictureId, keyboard_119_xpm},
};

}  // namespace

const char* const* FindImage(std::uint16_t id) {
  for (const TextImage& image : Images) {
    if (image.id == id) return image.xpm;
  }
  return nullptr;
}

}  // namespace resources
