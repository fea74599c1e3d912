#include "search/latin_keys.h"

#include <array>
#include <string_view>

namespace {

struct KeyRow {
  std::uint32_t firstKeycode;
  const char16_t* plain;
  const char16_t* shifted;
};

// The rows of the main block from the digits down, each a run of
// consecutive keycodes; the space bar stands alone.
constexpr std::array<KeyRow, 5> Rows{{
    {10, u"1234567890-=", u"!@#$%^&*()_+"},
    {24, u"qwertyuiop[]", u"QWERTYUIOP{}"},
    {38, u"asdfghjkl;'`", u"ASDFGHJKL:\"~"},
    {51, u"\\zxcvbnm,./", u"|ZXCVBNM<>?"},
    {65, u" ", u" "},
}};

}  // namespace

char16_t LatinKeyAt(std::uint32_t keycode, bool shift) {
  for (const KeyRow& row : Rows) {
    const std::u16string_view keys = shift ? row.shifted : row.plain;
    if (keycode >= row.firstKeycode && keycode < row.firstKeycode + keys.size()) return keys[keycode - row.firstKeycode];
  }
  return 0;
}
