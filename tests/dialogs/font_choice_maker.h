#pragma once
// A FontChoice from face, size and letter base, for the font dialog tests.
#include <algorithm>
#include <string_view>

#include "view/font_choice.h"

inline FontChoice MakeChoice(std::u16string_view face, int size, int base) {
  FontChoice choice{};
  std::copy_n(face.begin(), std::min<std::size_t>(face.size(), 31), choice.face);
  choice.size = size;
  choice.letterBase = base;
  return choice;
}
