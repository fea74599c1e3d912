/*
 * Runs content blobs through LoadContent, from resource lookup and header checks to the expanded
 * bytes. A content number becomes a resource id by adding 1000 and keeping 16 bits, and the block
 * found under that id is then checked and expanded. A failure gives null and usually a code in the
 * status slot, while a success leaves the slot alone. The tests install their own resource table
 * and record message boxes, so a case can tell which failures speak to the user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "platform/base/resource_table.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_hook.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A blob with the given header fields around the stream "abc" (3 literals).
Bytes Blob(unsigned blockLength, unsigned compressedLength, unsigned decompressedSize) {
  // Header numbers are stored high byte first, in ten bytes ahead of the stream. For the
  // three-byte stream the matching block length is 4 + 3 + 4 = 11; cases pass other values to
  // break one field at a time.
  return {static_cast<std::uint8_t>(blockLength >> 8), static_cast<std::uint8_t>(blockLength),
          0, 1, 0, 1,
          static_cast<std::uint8_t>(compressedLength >> 8), static_cast<std::uint8_t>(compressedLength),
          static_cast<std::uint8_t>(decompressedSize >> 8), static_cast<std::uint8_t>(decompressedSize),
          'a', 'b', 'c', 0, 0, 0, 0};
}

struct LoadCase {
  const char* name;
  int contentNumber;
  Bytes block;               // installed under the id of contentNumber (or 1001 when < 1)
  bool loads;
  std::int32_t status;       // expected slot afterwards (-77: untouched)
  bool message;
};

// Test output names the row, not its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadContentTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadContentTest, LoadsOrGivesItsCode) {
  const LoadCase& c = GetParam();
  // Numbers below 1 get a valid block under id 1001, so the number itself is what has to be
  // refused.
  const platform::ResourceBlock table[] = {
      {ContentResourceId(c.contentNumber < 1 ? 1 : c.contentNumber), c.block.data(), c.block.size()}};
  ScopedHook resources(platform::SetResourceTable, table);
  MessageRecorder messages;
  // No case expects -77 as a code, so finding it afterwards means the slot was not written.
  std::int32_t status = -77;
  std::uint8_t* out = LoadContent(c.contentNumber, &status);
  EXPECT_EQ(out != nullptr, c.loads);
  if (out) {
    // Comparing as a C string also relies on a zero following the three expanded bytes.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), "abc");
  }
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(messages.requests.size(), c.message ? 1u : 0u);
  platform::FreeBytes(out);
}

// A block length of 5 passes although the real block is longer, and 4 is refused. A stream length
// of 200 is cut to the three bytes the block holds, which cannot fill the 5 bytes declared. Only
// the two cases that fail while expanding show a message; header and lookup failures report by
// code alone.
INSTANTIATE_TEST_SUITE_P(
    Blobs, LoadContentTest,
    ::testing::Values(
        LoadCase{"Lesson", 3, Blob(11, 3, 3), true, -77, false},
        LoadCase{"TableOfContentsIsResource32767", ContentIndexNumber, Blob(11, 3, 3), true, -77, false},
        LoadCase{"NumberZeroLeavesTheSlot", 0, Blob(11, 3, 3), false, -77, false},
        LoadCase{"NegativeNumberLeavesTheSlot", -5, Blob(11, 3, 3), false, -77, false},
        LoadCase{"EmptyBlock", 2, {}, false, ContentNoMemory, false},
        LoadCase{"BlockLengthBelowFive", 2, Blob(4, 3, 3), false, ContentBadHeader, false},
        LoadCase{"BlockLengthFiveIsEnough", 2, Blob(5, 3, 3), true, -77, false},
        LoadCase{"CompressedLengthZero", 2, Blob(11, 0, 3), false, ContentBadHeader, false},
        LoadCase{"DecompressedSizeZero", 2, Blob(11, 3, 0), false, ContentNoSize, false},
        LoadCase{"ShorterThanItsHeader", 2, {0, 11, 0, 1, 0, 1, 0, 3}, false, ContentBadHeader, false},
        LoadCase{"StreamLongerThanTheBlockReadOnlyToItsEnd", 2,
                 Bytes{0, 11, 0, 1, 0, 1, 0, 200, 0, 5, 'a', 'b', 'c'}, false, ContentBadStream, true},
        LoadCase{"StreamMakesTooFewBytes", 2, Blob(11, 3, 4), false, ContentBadStream, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadContent, NoBlockWithTheIdIsCode1WithoutMessage) {
  const Bytes blob = Blob(11, 3, 3);
  const platform::ResourceBlock table[] = {{1001, blob.data(), blob.size()}};
  ScopedHook resources(platform::SetResourceTable, table);
  MessageRecorder messages;
  std::int32_t status = 0;
  // Number 2 asks for id 1002, while the table holds only 1001.
  EXPECT_EQ(LoadContent(2, &status), nullptr);
  EXPECT_EQ(status, ContentNoResource);
  // The id wraps at 65536: 64537 + 1000 is id 1, not 1001.
  status = 0;
  EXPECT_EQ(LoadContent(64537, &status), nullptr);
  EXPECT_EQ(status, ContentNoResource);
  EXPECT_TRUE(messages.requests.empty());
}

TEST(LoadContent, IdWrapsAtSixteenBits) {
  EXPECT_EQ(ContentResourceId(64537), 1);
  EXPECT_EQ(ContentResourceId(ContentIndexNumber), 32767);
}

TEST(LoadContent, EachCallGivesItsOwnBuffer) {
  const Bytes blob = Blob(11, 3, 3);
  const platform::ResourceBlock table[] = {{1001, blob.data(), blob.size()}};
  ScopedHook resources(platform::SetResourceTable, table);
  // The status slot is optional. Both results are alive at once, so their addresses can be
  // compared, and each needs its own free.
  std::uint8_t* a = LoadContent(1, nullptr);
  std::uint8_t* b = LoadContent(1, nullptr);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  platform::FreeBytes(a);
  platform::FreeBytes(b);
}

}  // namespace
