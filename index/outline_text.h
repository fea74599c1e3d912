#pragma once
// What a screen reader is told of an outline line: its record's whole title
// as a person reads it, in Unicode letters whatever the font's letter base
// or the Reverse setting (titles are stored in display order).
#include <string>

#include "index/index_view.h"

// The title of the record the line belongs to, in reading order; empty
// without a list.
std::u16string IndexLineTitle(const IndexView* view, const IndexLine& line);
