#pragma once
// One pass of the search over one lesson's text, and where the pass over
// the lesson on screen begins.
#include <cstdint>

struct ReadingView;

// A match: the lesson offset of its last byte (0: none; no lesson has a
// text byte at 0) and the bytes it covers.
struct SearchMatch {
  std::uint16_t end;
  std::uint16_t length;
};

// Searches the runs in text order for the stored pattern: the first run not
// wholly below start from start (or from its last text byte when start lies
// before its text), every later run from its last text byte. The first run
// that yields a match ends the pass. Start 0 searches the whole lesson.
SearchMatch SearchLessonText(const std::uint8_t* text, std::uint16_t start);

// Where the pass over the main view's lesson begins, from the first line
// its paint shows and its highlight, in unsigned 16-bit arithmetic: below a highlight
// on that line, else from the line's highest byte (also when the view stands
// at its largest top line with nothing highlighted), else past the line
// after it.
std::uint16_t SearchStartOffset();
std::uint16_t SearchStartOffset(ReadingView& view);
