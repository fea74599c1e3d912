#pragma once
// The rows of a table run in each letter base the font dialog offers, with
// Reverse off and on: what is read and where letters stand must not depend
// on them.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/case_name.h"

struct LetterBaseCase {
  const char* name;
  std::int32_t letterBase;
  bool reverse;
};

inline auto EachLetterBase() {
  return ::testing::Values(LetterBaseCase{"Ascii", 97, false}, LetterBaseCase{"AsciiReverse", 97, true},
                           LetterBaseCase{"Iso8859", 224, false}, LetterBaseCase{"Iso8859Reverse", 224, true},
                           LetterBaseCase{"Unicode", 1488, false}, LetterBaseCase{"UnicodeReverse", 1488, true});
}
