#pragma once
// The text a reading view shows, as a person reads it: for the screen
// reader, which needs real letters in reading order whatever the font's
// letter base, the stored display order of the runs or the Reverse setting.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "view/reading_view.h"

// The lines shown now, from the top line down to the last whole line of the
// view, each in reading order with Unicode Hebrew letters. A rule gives no
// line; a hanging word is part of its line. None without text or lines.
std::vector<std::u16string> VisibleLines(ReadingView* view);

// The whole lesson as read, for the screen reader's caret: every text line
// of the layout as VisibleLines reads it, each but the last followed by a
// line break, with where each line starts in that text and where the first
// text line in view (the one at the top line, or the first below it) starts,
// and for each unit of the text the lesson byte it reads (the offset the
// letter geometry and the highlight name letters by), NoByte for a line
// break or the space put between a hanging word and its line.
inline constexpr std::int32_t NoByte = -1;
struct LessonAsRead {
  std::u16string text;
  std::vector<std::int32_t> bytes;       // one per unit of text
  std::vector<std::int32_t> lineStarts;  // one per text line, in order
  std::vector<std::int32_t> lineUnits;   // for each text line, the line unit it begins at (its topLine)
  std::int32_t topOffset = 0;            // the start of the first text line in view; 0 without lines
};
LessonAsRead ReadLessonText(ReadingView* view);

// Where the first text line in view starts in read, read from view's
// lines as they stand (only the top line may have moved since): the
// topOffset ReadLessonText would give now.
std::int32_t TopTextOffset(const ReadingView& view, const LessonAsRead& read);

// The units of read that the view's selection covers, as [start, end); none
// when nothing is selected or no unit of it is text.
struct TextRange {
  std::int32_t start;
  std::int32_t end;
};
std::optional<TextRange> SelectedTextRange(const ReadingView& view, const LessonAsRead& read);

// The lesson's heading in reading order; empty when it has none.
std::u16string LessonHeadingText(const std::uint8_t* lesson);
