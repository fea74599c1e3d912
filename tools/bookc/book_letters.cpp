/*
 * Maps one Unicode character to its stored byte, or to a message that names the character and what
 * to write instead. LetterCodeByte tries its cases from top to bottom, and several narrow cases
 * must stay above the wider range that would otherwise take them.
 */
#include "tools/bookc/book_letters.h"

#include <cstdio>

namespace {
std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// Reject(0x05BE, "maqaf", "use '-'") gives "maqaf U+05BE cannot be stored; use '-'".
RejectedCharacter Reject(char32_t c, const std::string& what, const std::string& instead) {
  return {what + " " + CodePoint(c) + " cannot be stored; " + instead};
}
}  // namespace

std::variant<std::uint8_t, RejectedCharacter> LetterCodeByte(char32_t c) {
  if (c >= 0x05D0 && c <= 0x05EA) return static_cast<std::uint8_t>(97 + (c - 0x05D0));
  // Byte 123, the code of '{', already belongs to U+05EA (97 + 26), so '{' is stored as 126 and
  // '~' has no byte left.
  if (c == U'{') return std::uint8_t{126};
  if (c >= U'a' && c <= U'z') {
    return Reject(c, std::string("lower-case Latin letter '") + static_cast<char>(c) + "'",
                  "its byte is a Hebrew letter: use the upper-case letter");
  }
  if (c == U'~') return Reject(c, "'~'", "its byte shows '{': leave it out");
  if (c == 0) return Reject(c, "a zero byte", "it would end the run: remove it");
  if (c == U'\t') return Reject(c, "the tab", "use a space");
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return Reject(c, "control character", "remove it");
  // Must follow the tests above: a to z, '{', '~' and the control characters would pass here as
  // their own bytes.
  if (c <= 0xFF) return static_cast<std::uint8_t>(c);
  // Maqaf lies inside the vowel point range below, so it is tested first to get its own advice.
  if (c == 0x05BE) return Reject(c, "maqaf", "use '-'");
  if (c == 0x05F3) return Reject(c, "geresh", "use the apostrophe '");
  if (c == 0x05F4) return Reject(c, "gershayim", "use the double quote \"");
  if (c >= 0x0591 && c <= 0x05C7) {
    return Reject(c, "vowel point or cantillation mark", "write without vowel points");
  }
  if (c == 0x2013 || c == 0x2014 || c == 0x2010 || c == 0x2011) return Reject(c, "dash", "use '-'");
  if (c == 0x2018 || c == 0x2019 || c == 0x201A) return Reject(c, "curly quote", "use the apostrophe '");
  if (c == 0x201C || c == 0x201D || c == 0x201E) return Reject(c, "curly quote", "use the double quote \"");
  if (c == 0x2026) return Reject(c, "ellipsis", "use three dots ...");
  return Reject(c, "character", "use Hebrew letters, digits, the space and ASCII punctuation");
}
