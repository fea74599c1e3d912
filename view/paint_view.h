#pragma once
// Painting a laid-out view, its highlight, and scrolling by line units.
#include <cstdint>

#include "view/reading_view.h"

// Paints the lines from the topLine (or startLine) down to the bottom of the
// rectangle, then the highlight. Clear fills the rectangle white first.
// 0, or -1 without a view, text or line table.
std::int32_t PaintView(ReadingView* view, bool clear);

// Redraws the highlighted bytes of the visible lines blue on yellow.
std::int32_t PaintHighlight(ReadingView* view);

// Redraws the part of count bytes at piece (drawn at x, y) that lies in the
// view's highlight range.
void DrawHighlightedPart(ReadingView* view, const std::uint8_t* piece, std::int32_t count, std::int32_t x,
                         std::int32_t y);

// Moves the topLine by delta line units. repaint: 0 never, 1 only when the
// topLine changed, otherwise always. -1 no view; 1 nothing changed; 3
// changed and not repainted; when repainted, the paint's result.
std::int32_t ScrollView(ReadingView* view, std::int32_t delta, std::int32_t repaint, bool stopAtEnd);

