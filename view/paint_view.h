#pragma once
// Painting a laid-out view, its highlight, and scrolling by line units.
#include <cstdint>

#include "view/reading_view.h"

// Whether a paint first fills the view's rectangle in the page colour.
enum class PaintBackground { Keep, Clear };

// Paints the lines from the topLine (or startLine) down to the bottom of the
// rectangle, then the highlight. 0, or -1 without a view, text or line table.
std::int32_t PaintView(ReadingView* view, PaintBackground background);

// Redraws the highlighted bytes of the visible lines in the highlight colours.
std::int32_t PaintHighlight(ReadingView* view);

// Redraws the selected letters of the visible lines in the selection colours.
std::int32_t PaintSelection(ReadingView* view);

// A new selection for the view, painted at once on the page in view: only
// the lines whose selected letters changed are painted again. The number of
// lines painted, or -1 without text or lines (the selection is still taken).
std::int32_t ChangeSelection(ReadingView* view, const ViewSelection& selection);

// Redraws the part of count bytes at piece (drawn at x, y) that lies in the
// view's highlight range.
void DrawHighlightedPart(ReadingView* view, const std::uint8_t* piece, std::int32_t count, std::int32_t x,
                         std::int32_t y);

// When a scroll repaints the view (with its background cleared).
enum class Repaint { Never, IfChanged, Always };
// Whether a forward scroll stops once the last page is at or past the top
// (else only a scroll past the line units is pulled back to maxTopLine).
enum class AtEnd { Pass, Stop };

// Moves the topLine by delta line units. -1 no view; 1 nothing changed; 3
// changed and not repainted; when repainted, the paint's result.
std::int32_t ScrollView(ReadingView* view, std::int32_t delta, Repaint repaint, AtEnd atEnd);


// The page a scroll by delta line units (stopping at the end) would bring,
// painted as a cleared paint paints it on the context's image aside, while
// the page in view stays as it is: when that scroll comes next and nothing
// has changed meanwhile (nothing drawn on the device, nothing the paint
// reads), it copies what it would draw from there: the rows that come into
// view when it moves the page, else the whole page. False, drawing nothing,
// when the scroll would not move, the view paints from a start line, or the
// context keeps no drawing mark or cannot draw aside.
bool DrawPageAhead(ReadingView* view, std::int32_t delta);

// Forgets the page drawn ahead and frees the context's image aside.
void DropPageAhead(ReadingView* view);
