/*
 * Feeds hand-made compressed streams to UnCompress and checks the bytes, the status code and the
 * message box. A stream mixes literals, counted verbatim runs, space pairs and back-references,
 * and expansion stops once the requested size is reached. Small builders write the commands and
 * the expected output, and one table covers both accepted and rejected streams. The last tests
 * cover failures that come before any decoding, which set a code but show no message.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_hook.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// n literal letters 'a'..'z' in turn: long enough to run the fast part.
Bytes Letters(std::size_t n) {
  Bytes b;
  for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>('a' + i % 26));
  return b;
}

// n consecutive letters from first.
Bytes Run(char first, std::size_t n) {
  Bytes b;
  for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(first + i));
  return b;
}

// A back-reference command.
Bytes Ref(unsigned distance, unsigned length) {
  // The top bit marks the command, the distance sits above the low three bits, and those hold the
  // length less 3, so lengths run from 3 to 10. Ref(1, 10) is 0x8000 | 8 | 7 = 0x800F, stored high
  // byte first.
  const unsigned v = 0x8000 | (distance << 3) | (length - 3);
  return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v & 0xFF)};
}

struct DecodeCase {
  const char* name;
  Bytes stream;
  std::size_t outSize;
  std::optional<Bytes> expected;  // none: rejected with code 5 and the message
};

// Test output names the row, not its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// Turns bytes into text so that a failed comparison prints readable letters.
std::string Str(const Bytes& b) { return {b.begin(), b.end()}; }

class UnCompressTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(UnCompressTest, ExpandsOrRejects) {
  const DecodeCase& c = GetParam();
  MessageRecorder messages;
  // A value no case expects as a code; still finding it after a success shows that the slot was
  // left alone.
  std::int32_t status = -77;
  std::uint8_t* out = UnCompress(c.stream.data(), c.stream.size(), c.outSize, &status);
  if (c.expected) {
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Str(Bytes(out, out + c.outSize)), Str(*c.expected));
    // One zero follows the requested bytes, so the result can also be read as a C string.
    EXPECT_EQ(out[c.outSize], 0);
    EXPECT_EQ(status, -77);
    EXPECT_TRUE(messages.requests.empty());
  } else {
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(status, ContentBadStream);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].owner, nullptr);
    EXPECT_EQ(messages.requests[0].text, u"UnCompress() buffer error!");
    EXPECT_FALSE(messages.requests[0].caption.has_value());
    EXPECT_EQ(messages.requests[0].flags, platform::MB_OK);
  }
  platform::FreeBytes(out);
}

const Bytes kAbc = {'a', 'b', 'c'};

// 0xE1 expands to a space and 0xE1 with its top bit cleared, 'a'. A distance shorter than the
// length repeats bytes just written, so distance 1 turns one 'a' into eleven. In the far-reference
// case, 40 letters are out when distance 26 reaches back to index 14, 'o'; distance 40 from 50
// then reaches 'k', and distance 9 from 60 reaches index 51, 'l'. Commands that run past the
// requested size are cut there, but those that run past the stream or reach before the output are
// rejected. The long streams repeat the bad distances far from either end.
INSTANTIATE_TEST_SUITE_P(
    Streams, UnCompressTest,
    ::testing::Values(
        DecodeCase{"ExactlyTheSize", kAbc, 3, kAbc},
        DecodeCase{"BytesAfterTheSizeIgnored", Join({kAbc, {'x', 0x05, 0x80}}), 3, kAbc},
        DecodeCase{"OneByteShort", {'a', 'b'}, 3, std::nullopt},
        DecodeCase{"ZeroIsALiteral", {0x00, 'a', 0x00}, 3, Bytes{0x00, 'a', 0x00}},
        DecodeCase{"VerbatimHighBytes", {0x03, 0x01, 0x80, 0xFF}, 3, Bytes{0x01, 0x80, 0xFF}},
        DecodeCase{"SpacePair", {0xE1, 0xC0}, 4, Bytes{' ', 'a', ' ', '@'}},
        DecodeCase{"SpacePairAtLastPositionWritesOnlySpace", {'a', 0xE1}, 2, Bytes{'a', ' '}},
        DecodeCase{"DistanceOneLengthTen", Join({{'a'}, Ref(1, 10)}), 11, Bytes(11, 'a')},
        DecodeCase{"OverlappingDistanceTwo", Join({{'a', 'b'}, Ref(2, 6)}), 8, Bytes{'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b'}},
        DecodeCase{"VerbatimCutAtTheSize", {0x03, 0xF0, 0xF1}, 2, Bytes{0xF0, 0xF1}},
        DecodeCase{"BackReferenceCutAtTheSize", Join({{'a'}, Ref(1, 10)}), 5, Bytes(5, 'a')},
        DecodeCase{"FarReferencesInALongStream",
                   Join({Letters(40), Ref(26, 10), Ref(40, 10), Ref(9, 3), Letters(20)}), 83,
                   Join({Letters(40), Run('o', 10), Run('k', 10), Run('l', 3), Letters(20)})},
        DecodeCase{"OverlapShorterThanEightInALongStream",
                   Join({Letters(40), Ref(3, 10), Letters(20)}), 70,
                   Join({Letters(40), Bytes{'l', 'm', 'n', 'l', 'm', 'n', 'l', 'm', 'n', 'l'}, Letters(20)})},
        // Streams that break their own bounds.
        DecodeCase{"VerbatimPastTheStream", {0x05, 'a', 'b'}, 5, std::nullopt},
        DecodeCase{"BackReferenceMissingItsSecondByte", {'a', 0x80}, 5, std::nullopt},
        DecodeCase{"DistanceZero", Join({{'a'}, Ref(0, 3)}), 4, std::nullopt},
        DecodeCase{"DistanceBeforeTheFirstByte", Join({{'a'}, Ref(2, 3)}), 4, std::nullopt},
        DecodeCase{"DistanceBeforeTheFirstByteInALongStream",
                   Join({Letters(40), Ref(41, 3), Letters(40)}), 83, std::nullopt},
        DecodeCase{"DistanceZeroInALongStream", Join({Letters(40), Ref(0, 10), Letters(40)}), 90,
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnCompress, NoSizeOrNoSourceIsCode4WithoutMessage) {
  MessageRecorder messages;
  std::int32_t status = 0;
  EXPECT_EQ(UnCompress(kAbc.data(), kAbc.size(), 0, &status), nullptr);
  EXPECT_EQ(status, ContentNoSize);
  // Reset so that the second check cannot pass on the code left by the first call.
  status = 0;
  EXPECT_EQ(UnCompress(nullptr, 3, 3, &status), nullptr);
  EXPECT_EQ(status, ContentNoSize);
  EXPECT_TRUE(messages.requests.empty());
}

TEST(UnCompress, NoResultBufferIsCode2WithoutMessage) {
  MessageRecorder messages;
  std::size_t asked = 0;
  std::int32_t status = 0;
  {
    // Returning true makes the allocation fail, and the hook notes the size asked for: 3 bytes of
    // output plus 2 more.
    ScopedHook noMemory(platform::SetAllocFailureHook, [&](std::size_t n) { asked = n; return true; });
    EXPECT_EQ(UnCompress(kAbc.data(), kAbc.size(), 3, &status), nullptr);
  }
  EXPECT_EQ(status, ContentNoMemory);
  EXPECT_EQ(asked, 5u);  // DecompressedSize + 2
  EXPECT_TRUE(messages.requests.empty());
}

}  // namespace
