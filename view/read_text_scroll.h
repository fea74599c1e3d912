#pragma once
// Where the view scrolls to for a place in the lesson as read (offsets in
// LessonAsRead's text), for assistive technology: it moves the caret, which
// is the start of the first text line in view, and asks for a passage to be
// brought into view. Each answers a top line, at most the last page's.
#include <cstdint>

#include "view/reading_view.h"
#include "view/visible_text.h"

// The top line at which the text line holding offset (clamped into the
// text) is the first in view, as far as the lesson reaches. The view's own
// top line when read has no lines.
std::int32_t TopLineForCaret(const ReadingView& view, const LessonAsRead& read, std::int32_t offset);

// The top line nearest the view's own from which every line holding a unit
// of [start, end) is in view whole (both clamped into the text; an empty
// range stands for the unit at start): the view's own when they are, else
// the lines brought in from above to the top or from below to the bottom;
// a passage taller than the view comes with its first line at the top.
std::int32_t TopLineShowing(const ReadingView& view, const LessonAsRead& read, std::int32_t start, std::int32_t end);
