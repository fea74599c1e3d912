#pragma once
// The outline view's three glyphs (pictures 201..203), loaded once at start
// and deleted at shutdown.
#include "platform/draw/bitmap.h"

// Indexed by GlyphClosed, GlyphOpen and GlyphPage (index_paint.h); none
// where a picture could not be loaded.
extern platform::BitmapImage* OutlineBitmaps[3];

// Loads the glyphs, deleting any loaded before (a second load never leaks).
void LoadOutlineBitmaps();

// Deletes the glyphs (at shutdown).
void ReleaseOutlineBitmaps();
