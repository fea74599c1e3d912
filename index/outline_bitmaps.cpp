/*
 * Fills each slot from consecutive picture ids, so the pictures must stay in the order of the
 * glyph indexes; release nulls the slots.
 */
#include "index/outline_bitmaps.h"

#include "resources/bitmap_images.h"
#include "resources/resource_ids.h"

platform::BitmapImage* OutlineBitmaps[3];

void LoadOutlineBitmaps() {
  ReleaseOutlineBitmaps();
  for (int i = 0; i < 3; ++i) {
    OutlineBitmaps[i] = resources::LoadBitmapImage(static_cast<std::uint16_t>(OutlineClosedGlyphId + i));
  }
}

void ReleaseOutlineBitmaps() {
  for (platform::BitmapImage*& bitmap : OutlineBitmaps) {
    resources::DeleteBitmapImage(bitmap);
    bitmap = nullptr;
  }
}
