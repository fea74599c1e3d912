#include "resources/images.h"

#include "resources/about_113.xpm"
#include "resources/glyph_201.xpm"
#include "resources/glyph_202.xpm"
#include "resources/glyph_203.xpm"
#include "resources/icon_101.xpm"
#include "resources/toolbar_114.xpm"

namespace resources {
namespace {

struct TextImage {
  std::uint16_t id;
  const char* const* xpm;
};

constexpr TextImage Images[] = {
    {IconMain, icon_101_xpm},
    {AboutPicture, about_113_xpm},
    {ToolbarBitmap, toolbar_114_xpm},
    {GlyphHeadingClosed, glyph_201_xpm},
    {GlyphHeadingOpen, glyph_202_xpm},
    {GlyphLesson, glyph_203_xpm},
};

}  // namespace

const char* const* FindImage(std::uint16_t id) {
  for (const TextImage& image : Images) {
    if (image.id == id) return image.xpm;
  }
  return nullptr;
}

}  // namespace resources
