#pragma once
// The text a reading view shows, as a person reads it: for the screen
// reader, which needs real letters in reading order whatever the font's
// letter base, the stored display order of the runs or the Reverse setting.
#include <cstdint>
#include <string>
#include <vector>

#include "view/reading_view.h"

// The lines shown now, from the top line down to the last whole line of the
// view, each in reading order with Unicode Hebrew letters. A rule gives no
// line; a hanging word is part of its line. None without text or lines.
std::vector<std::u16string> VisibleLines(ReadingView* view);

// The lesson's heading in reading order; empty when it has none.
std::u16string LessonHeadingText(const std::uint8_t* lesson);
