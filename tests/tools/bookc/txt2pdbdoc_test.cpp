// A second opinion from an independent PalmDoc compressor: Debian's
// txt2pdbdoc writes 4096-byte records; each must expand through UnCompress
// to its bytes, and our stream for the same bytes may never be larger.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "tests/tools/bookc/book_text.h"
#include "tests/tools/bookc/sample_text.h"
#include "tests/tools/bookc/txt2pdbdoc_records.h"
#include "tools/bookc/palmdoc_compressor.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// The name also becomes part of the temporary file names and of the txt2pdbdoc command line, so it
// must be a single word that the shell leaves alone.
struct SecondOpinionCase {
  const char* name;
  std::function<Bytes()> make;
};

// Test output names the row, not its bytes.
void PrintTo(const SecondOpinionCase& c, std::ostream* os) { *os << c.name; }

class SecondOpinionTest : public ::testing::TestWithParam<SecondOpinionCase> {};

TEST_P(SecondOpinionTest, RecordsExpandAndOursAreNeverLarger) {
  const Bytes input = GetParam().make();
  const std::vector<Bytes> records = Txt2PdbDocRecords(input, GetParam().name);
  // A tool that is not installed or fails gives no records, and that fails the test instead of
  // skipping it.
  ASSERT_FALSE(records.empty()) << "txt2pdbdoc gave no records";
  // Rounds up: 10000 bytes make three records, the last of 1808 bytes.
  ASSERT_EQ(records.size(), (input.size() + RecordSize - 1) / RecordSize);
  std::size_t theirs = 0;
  std::size_t ours = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const auto first = input.begin() + static_cast<std::ptrdiff_t>(k * RecordSize);
    const Bytes chunk(first, first + static_cast<std::ptrdiff_t>(std::min(RecordSize, input.size() - k * RecordSize)));
    std::uint8_t* out = UnCompress(records[k].data(), records[k].size(), chunk.size(), nullptr);
    // Must stop the test here, since the next line reads through the pointer.
    ASSERT_NE(out, nullptr) << "record " << k;
    EXPECT_TRUE(Bytes(out, out + chunk.size()) == chunk) << "record " << k;
    platform::FreeBytes(out);
    // Compresses the chunk by itself, as a record is, so neither side can refer back into an
    // earlier record and the sizes compare fairly.
    const std::size_t mine = CompressPalmDoc(chunk).size();
    EXPECT_LE(mine, records[k].size()) << "record " << k;
    theirs += records[k].size();
    ours += mine;
  }
  // The totals go into the test report and decide nothing.
  RecordProperty("theirs", static_cast<int>(theirs));
  RecordProperty("ours", static_cast<int>(ours));
}

Bytes RandomBytes() {
  std::mt19937 random(11);
  Bytes b(10000);
  // Keeps the low eight bits of each draw. The sequence of mt19937 is fixed by the standard, so
  // seed 11 gives the same input everywhere.
  for (auto& x : b) x = static_cast<std::uint8_t>(random());
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SecondOpinionTest,
    ::testing::Values(SecondOpinionCase{"TheBook", ExpandedLessons},
                      SecondOpinionCase{"HebrewLike", [] { return HebrewLikeText(30000, 5); }},
                      SecondOpinionCase{"RandomBytes", RandomBytes},
                      SecondOpinionCase{"Spaces", [] { return Bytes(9000, ' '); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
