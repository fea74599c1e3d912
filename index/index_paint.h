#pragma once
// Painting and input of the outline view: the visible lines from topLine
// down with their glyphs, scrolling by visible lines, and what a click means.
#include <cstdint>

#include "index/index_view.h"

// HitTestIndex's answer when no line lies under the point.
inline constexpr std::int32_t NoLine = static_cast<std::int32_t>(0x80000000u);

// Glyph bitmaps of the outline, indexes into OutlineBitmaps.
inline constexpr int GlyphClosed = 0;  // OutlineClosedGlyphId: a heading with its section closed
inline constexpr int GlyphOpen = 1;    // OutlineOpenGlyphId: an open heading
inline constexpr int GlyphPage = 2;    // OutlinePageGlyphId: any other line
inline constexpr std::int32_t GlyphSize = 9;

// The first line shown at the top: the one after topLine visible lines.
IndexLine* FindIndexStartLine(IndexView* view);

// Paints the whole view: 0, or -1 when the view, its list or its lines are missing.
std::int32_t PaintIndex(IndexView* view);

// Draws the line's glyph in the indent to the right of its text.
void DrawIndexGlyph(IndexView* view, const IndexLine& line, std::int32_t y);

// Scrolls by delta visible lines within 0..maxTopLine: 1 when nothing
// moved (nothing painted), else PaintIndex's result; -1 without a view.
std::int32_t ScrollIndex(IndexView* view, std::int32_t delta);

// What a click at px, py (client coordinates) means: a lesson number (> 0),
// 0 for nothing, NoLine below the lines, or -(number) of a section opened or
// closed (already repainted).
std::int32_t HitTestIndex(IndexView* view, std::int32_t px, std::int32_t py);

// Opens or closes the section under line and repaints: -(id AND IdNumberMask).
std::int32_t ToggleIndexLine(IndexView* view, IndexLine* line);
