#pragma once
// The font a view is set in, which the font dialog chooses and the settings
// keep.
#include <cstdint>

// Face (up to 31 UTF-16 units and a 0), size and the letter base: the code
// point at which letter 0 of the letter code is shown (97, 224 or 1488).
struct FontChoice {
  char16_t face[32];
  std::int32_t size;        // 0: default size
  std::int32_t letterBase;
};
