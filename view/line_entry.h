#pragma once
// One laid-out line of a reading view. A table of them ends with an entry
// whose fields are all zero; a style of 0 ends every walk.
#include <cstdint>

struct LineEntry {
  std::uint16_t offset;  // lesson offset of the first byte drawn, stored order
  std::uint16_t count;   // bytes drawn from offset (after the hanging word, on a hanging line)
  std::uint16_t x;       // left edge of the drawn bytes (or of the rule), device pixels
  std::uint16_t hang;    // width of the hanging space; first line of a hanging run only
  std::uint16_t width;   // measured width of the drawn bytes; a rule's length
  std::uint16_t height;  // tmHeight of the line's font
  std::uint8_t style;    // the run's style, RunGap kept only on its last line
};
