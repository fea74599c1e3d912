/*
 * Converts stored letter codes to UTF-16 and checks both the text and the storage it lands in.
 * Codes from 97 up are shifted onto a letter base, and the result may then be reversed for
 * display. The caller either passes a ConversionBuffer, which is kept and reused between calls, or
 * passes null and gets a string of its own to free. Allocation hooks count requests or make them
 * fail.
 */
#include "content/letter_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/heap.h"
#include "tests/support/scoped_hook.h"

namespace {

constexpr DisplayConversion Unicode{1488, false};
constexpr DisplayConversion Reversed{1488, true};

struct ConversionCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::int32_t letterBase;
  bool reverse;
  std::u16string expected;
};

// Test output names the row, not its bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class ConvertLetterCodeTest : public ::testing::TestWithParam<ConversionCase> {
 protected:
  // The buffer is shared by the whole program, so it is released after each case and the next one
  // starts without leftover storage.
  void TearDown() override { ReleaseConversionBuffer(&SharedConversionBuffer); }
};

TEST_P(ConvertLetterCodeTest, ConvertsAsTheBaseAndReverseSay) {
  const ConversionCase& c = GetParam();
  const char16_t* s = ConvertLetterCode(c.bytes.data(), static_cast<std::int32_t>(c.bytes.size()),
                                        &SharedConversionBuffer, {c.letterBase, c.reverse});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::u16string(s), c.expected);
}

// Code 123 becomes 1488 + (123 - 97) = 1514, which is U+05EA; with base 224, code 122 becomes 249,
// U+00F9. Reversal also mirrors brackets, so a trailing "(" comes out as a leading ")". Base 97
// maps letters to themselves and ignores the reverse flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertLetterCodeTest,
    ::testing::Values(
        ConversionCase{"LastLetterUnicode", {123}, 1488, false, u"\u05EA"},
        ConversionCase{"TildeIsBraceInEveryBase", {126, 126}, 224, false, u"{{"},
        ConversionCase{"BarAndCloseBraceStay", {124, 125}, 1488, false, u"|}"},
        ConversionCase{"HighByteNotSignExtended", {0xB1}, 1488, false, u"\u00B1"},
        ConversionCase{"Iso8859Positions", {97, 122}, 224, false, u"\u00E0\u00F9"},
        ConversionCase{"AsciiBaseNeverReversed", {97, 98, 40}, 97, true, u"ab("},
        ConversionCase{"UnicodeReverseMirrors", {97, 98, 40}, 1488, true, u")\u05D1\u05D0"},
        ConversionCase{"UnicodeForward", {97, 98, 40}, 1488, false, u"\u05D0\u05D1("},
        ConversionCase{"ZeroByteEndsAndOnlyWrittenReversed", {97, 98, 0, 99}, 1488, true, u"\u05D1\u05D0"},
        ConversionCase{"Empty", {}, 1488, true, u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConversionBuffer, ReusedWhenLargeEnoughReplacedWhenNot) {
  const std::uint8_t bytes[] = {97, 98, 99, 100, 101, 102};
  ConversionBuffer buffer{};
  char16_t* first = ConvertLetterCode(bytes, 6, &buffer, Unicode);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(buffer.capacity, 6);

  // A shorter request must not allocate at all.
  int allocations = 0;
  {
    // Returning false lets an allocation go ahead, so this hook only counts.
    ScopedHook counting(platform::SetAllocFailureHook, [&](std::size_t) { ++allocations; return false; });
    EXPECT_EQ(ConvertLetterCode(bytes, 3, &buffer, Unicode), first);
  }
  EXPECT_EQ(allocations, 0);

  const std::uint8_t longer[10] = {97, 97, 97, 97, 97, 97, 97, 97, 97, 97};
  ASSERT_NE(ConvertLetterCode(longer, 10, &buffer, Unicode), nullptr);
  EXPECT_EQ(buffer.capacity, 10);
  ReleaseConversionBuffer(&buffer);
}

TEST(ConversionBuffer, NoStorageGivesNoneAndKeepsTheOldBuffer) {
  const std::uint8_t bytes[] = {97, 98};
  ConversionBuffer buffer{};
  ASSERT_NE(ConvertLetterCode(bytes, 1, &buffer, Unicode), nullptr);
  char16_t* old = buffer.data;
  {
    ScopedHook noMemory(platform::SetAllocFailureHook, [](std::size_t) { return true; });
    // Two characters do not fit a capacity of 1, so new storage is needed. When that fails, the
    // old buffer must stay in place, because its owner still has to release it.
    EXPECT_EQ(ConvertLetterCode(bytes, 2, &buffer, Unicode), nullptr);
    EXPECT_EQ(ConvertLetterCode(bytes, 1, nullptr, Unicode), nullptr);
  }
  EXPECT_EQ(buffer.data, old);
  ReleaseConversionBuffer(&buffer);
}

TEST(ReverseForDisplay, WithoutTemporaryStorageLeavesStoredOrder) {
  const std::uint8_t bytes[] = {97, 98};
  char16_t* s = nullptr;
  {
    // Only a request of exactly two characters, 4 bytes, fails. That is the temporary copy used
    // for reversing; the result asks for a different size and still succeeds.
    ScopedHook noTemporary(platform::SetAllocFailureHook, [](std::size_t n) { return n == 2 * sizeof(char16_t); });
    s = ConvertLetterCode(bytes, 2, nullptr, Reversed);
  }
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::u16string(s), u"\u05D0\u05D1");
  platform::FreeBytes(s);
}

}  // namespace
