#pragma once
// What the left button is doing over the main view, between its press and
// its release: a plain record in the settings record.
#include <cstdint>

struct PointerPress {
  std::int32_t x, y;             // where the button went down (client pixels)
  std::int32_t lastX, lastY;     // where a drag has the pointer now
  std::int32_t clicks;           // 1, or 2 and 3 for a double and a triple click
  std::uint16_t pagedFrom;       // the top line before the last click paged
  bool paged;                    // that click turned a page
  bool selects;                  // this press selects (Shift, a double or triple click): its click pages not
  bool dragging;                 // the press became a drag: the selection follows the pointer
  bool extends;                  // the drag moves the active end of the selection there is
};
