#pragma once
// The characters a book source may hold and the letter-code byte of each.
#include <cstdint>
#include <string>
#include <variant>

// A character that cannot be stored: what it is and what to write instead.
struct RejectedCharacter {
  std::string reason;
};

// The letter-code byte of one character: U+05D0..U+05EA become 97..123, '{'
// becomes 126, the space and printable ASCII other than a..z and '~', and
// U+00A0..U+00FF, are their own byte. Everything else is rejected.
std::variant<std::uint8_t, RejectedCharacter> LetterCodeByte(char32_t c);
