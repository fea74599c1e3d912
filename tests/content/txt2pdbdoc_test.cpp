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
#include "platform/heap.h"
#include "tests/content/book_text.h"
#include "tests/content/sample_text.h"
#include "tools/bookc/palmdoc_compressor.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t RecordSize = 4096;

// Reads with at(), so a file that is too short throws instead of being read past its end. The
// bytes 0x10 0x00 give 4096.
std::uint32_t BigEndian(const Bytes& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | b.at(at + i);
  return v;
}

// The compressed text records of the file txt2pdbdoc writes for `input`.
std::vector<Bytes> Txt2PdbDocRecords(const Bytes& input, const std::string& name) {
  // The case name is part of each file name, which keeps the files of different cases apart.
  const char* tmp = std::getenv("QM_TEST_TMP");
  const std::string base = std::string(tmp ? tmp : "/tmp") + "/txt2pdbdoc_" + name;
  {
    // The stream lives in its own scope so that the file is flushed and closed before the command
    // reads it.
    std::ofstream out(base + ".txt", std::ios::binary);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  }
  const std::string command = "txt2pdbdoc -b " + name + " " + base + ".txt " + base + ".pdb";
  // A failed or missing tool gives no records, and the record count check in the test then fails.
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(base + ".pdb", std::ios::binary);
  const Bytes pdb{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  // Database header: record count at 76, then 8-byte entries from 78 whose
  // first four bytes are the record's offset. Record 0 is the Doc header.
  const std::size_t count = BigEndian(pdb, 76, 2);
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < count; ++i) offsets.push_back(BigEndian(pdb, 78 + 8 * i, 4));
  // The file size serves as the end of the last record, so offsets[i + 1] exists for every record.
  offsets.push_back(pdb.size());
  EXPECT_EQ(BigEndian(pdb, offsets.at(0), 2), 2u) << "records are not compressed";
  EXPECT_EQ(BigEndian(pdb, offsets.at(0) + 10, 2), RecordSize);
  std::vector<Bytes> records;
  // Starts at 1 because record 0 is the header and holds no text.
  for (std::size_t i = 1; i < count; ++i) records.emplace_back(pdb.begin() + offsets[i], pdb.begin() + offsets[i + 1]);
  return records;
}

struct SecondOpinionCase {
  const char* name;
  // A function rather than the bytes, so an input is built only when its test runs.
  std::function<Bytes()> make;
};

class SecondOpinionTest : public ::testing::TestWithParam<SecondOpinionCase> {};

TEST_P(SecondOpinionTest, RecordsExpandAndOursAreNeverLarger) {
  const Bytes input = GetParam().make();
  const std::vector<Bytes> records = Txt2PdbDocRecords(input, GetParam().name);
  // Rounds up, since the last record may be partly filled: 10000 bytes need (10000 + 4095) / 4096
  // = 3 records.
  ASSERT_EQ(records.size(), (input.size() + RecordSize - 1) / RecordSize);
  std::size_t theirs = 0;
  std::size_t ours = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const auto first = input.begin() + static_cast<std::ptrdiff_t>(k * RecordSize);
    // The last chunk takes what is left; for 10000 bytes that is 10000 - 8192 = 1808.
    const Bytes chunk(first, first + static_cast<std::ptrdiff_t>(std::min(RecordSize, input.size() - k * RecordSize)));
    std::uint8_t* out = UnCompress(records[k].data(), records[k].size(), chunk.size(), nullptr);
    ASSERT_NE(out, nullptr) << "record " << k;
    EXPECT_TRUE(Bytes(out, out + chunk.size()) == chunk) << "record " << k;
    platform::FreeBytes(out);
    // Each chunk is compressed on its own, so our stream cannot refer back to an earlier chunk and
    // is compared on the same terms as the record.
    const std::size_t mine = CompressPalmDoc(chunk).size();
    EXPECT_LE(mine, records[k].size()) << "record " << k;
    theirs += records[k].size();
    ours += mine;
  }
  // The totals go into the test report for comparison and are not checked.
  RecordProperty("theirs", static_cast<int>(theirs));
  RecordProperty("ours", static_cast<int>(ours));
}

Bytes RandomBytes() {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(11);
  Bytes b(10000);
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
