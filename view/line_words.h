#pragma once
// Small readings of a laid-out line shared by painting and by the text the
// view shows: its line units, and the words of a hanging first line.
#include <cstdint>

#include "content/article_run.h"
#include "view/line_entry.h"

// Line units a line takes: two when an empty unit follows it.
inline std::int32_t LineUnits(const LineEntry& line) { return (line.style & RunGap) ? 2 : 1; }

// Bytes of a run's text from at up to the next space (or the run's end).
inline std::int32_t WordLength(const std::uint8_t* at) {
  std::int32_t n = 0;
  while (at[n] != 0 && at[n] != ' ') ++n;
  return n;
}

inline const std::uint8_t* SkipSpaces(const std::uint8_t* at) {
  while (*at == ' ') ++at;
  return at;
}

// The hanging first word of a reversed run's first line: after the line's
// bytes, past the rest of any word and the spaces, to the run's end.
inline const std::uint8_t* ReversedHangingWord(const std::uint8_t* text, const LineEntry& line) {
  const std::uint8_t* at = text + line.offset + line.count;
  return SkipSpaces(at + WordLength(at));
}
