#include "search/search_pattern.h"

#include "shell/settings_record.h"

namespace {

// What a unit whose low 8 bits are 0 is stored as: a 0 would end the
// pattern there. The book holds no control characters, so this byte (the
// substitute character) matches nothing, as the unit itself would not.
constexpr std::uint8_t NoSuchByte = 0x1A;

}  // namespace

void SetSearchPattern(const char16_t* text) {
  std::uint8_t* pattern = Settings.searchPattern;
  const auto base = static_cast<std::uint32_t>(Settings.fontChoice.letterBase);
  int n = 0;
  for (const char16_t* c = text; *c != 0 && n < SearchPatternLimit; ++c) {
    const std::uint32_t unit = *c;
    if (unit - base < 27) {
      pattern[n++] = static_cast<std::uint8_t>(unit - base + 97);
    } else if (unit == ' ' && c[1] == ' ') {
      continue;  // a run of spaces is stored as one
    } else {
      const auto low = static_cast<std::uint8_t>(unit & 0xFF);
      pattern[n++] = low != 0 ? low : NoSuchByte;
    }
  }
  pattern[n] = 0;
}
