/*
 * Compresses made-up inputs with CompressPalmDoc and judges the streams in two ways. The
 * table-driven test expands each stream again through UnCompress, compares the result with the
 * input and holds the stream's length to the bound of its row. The last test looks at lengths
 * alone and compares them with the optimum that BruteForceShortest finds by its own search. That
 * search tries the whole window at each position, so its inputs stay at 3000 bytes or fewer.
 */
#include "tools/bookc/palmdoc_compressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "tests/tools/bookc/sample_text.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Random(std::size_t n, unsigned seed, int low = 0, int high = 255) {
  std::mt19937 random(seed);
  // Both ends are included. The distribution draws int because the standard does not allow it for
  // 8-bit types, hence the cast below.
  std::uniform_int_distribution<int> byte(low, high);
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(byte(random));
  return b;
}

Bytes Repeat(const std::string& unit, std::size_t n) {
  // The last unit may be cut: 9999 bytes of "ab" end in 'a'. An empty unit would divide by zero
  // here.
  Bytes b;
  while (b.size() < n) b.push_back(static_cast<std::uint8_t>(unit[b.size() % unit.size()]));
  return b;
}

// The expansion of our stream, or an empty vector when it does not expand.
Bytes Expand(const Bytes& stream, std::size_t size) {
  std::uint8_t* out = UnCompress(stream.data(), stream.size(), size, nullptr);
  // No row of the table has empty input, so this empty result cannot pass for a correct expansion.
  if (!out) return {};
  Bytes b(out, out + size);
  // The buffer belongs to the caller, and the bytes are copied out before it is freed.
  platform::FreeBytes(out);
  return b;
}

struct RoundTripCase {
  const char* name;
  std::function<Bytes()> make;
  std::function<std::size_t(std::size_t)> maxSize;  // largest stream allowed for n input bytes
};

// Test output names the row, not its bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, ExpandsToTheInputWithinItsBound) {
  const Bytes data = GetParam().make();
  const Bytes stream = CompressPalmDoc(data);
  EXPECT_TRUE(Expand(stream, data.size()) == data);
  EXPECT_LE(stream.size(), GetParam().maxSize(data.size()));
}

// Raw bytes go in blocks of up to eight behind a count byte, so n bytes need at most n plus n/8
// rounded up. For 17 bytes that is 9 + 9 + 2 = 20, and 17 * 9 / 8 + 1 is 20 too.
std::size_t NineEighthsPlusOne(std::size_t n) { return n * 9 / 8 + 1; }
std::size_t AnyBound(std::size_t n) { return NineEighthsPlusOne(n); }
// One literal, then back-references of ten (the last may be cut at the end).
std::size_t SameByteBound(std::size_t n) { return 1 + 2 * ((n - 1 + 9) / 10); }

// The rows aim at single codes and their limits. PeriodBeyondTheWindow repeats after 2100 bytes,
// farther than the 2047 a back-reference reaches, and ShortPeriod allows two literals and then
// references of ten: 2002 bytes for 9999.
INSTANTIATE_TEST_SUITE_P(
    Data, RoundTripTest,
    ::testing::Values(
        RoundTripCase{"OneByte", [] { return Bytes{0xFF}; }, NineEighthsPlusOne},
        RoundTripCase{"TwoHighBytes", [] { return Bytes{0x80, 0x80}; }, NineEighthsPlusOne},
        RoundTripCase{"Random17", [] { return Random(17, 1); }, AnyBound},
        RoundTripCase{"Random4096", [] { return Random(4096, 2); }, AnyBound},
        RoundTripCase{"Random65535", [] { return Random(65535, 3); }, AnyBound},
        RoundTripCase{"AllHighBytes", [] { return Random(65535, 4, 0x80, 0xFF); }, NineEighthsPlusOne},
        RoundTripCase{"EveryHighByteOnce", [] { Bytes b; for (int i = 0x80; i <= 0xFF; ++i) b.push_back(i); return b; }, NineEighthsPlusOne},
        RoundTripCase{"ControlBytes", [] { return Random(5000, 5, 1, 8); }, AnyBound},
        RoundTripCase{"Zeros", [] { return Bytes(3000, 0); }, SameByteBound},
        RoundTripCase{"LongSpaceRun", [] { return Bytes(65535, ' '); }, SameByteBound},
        RoundTripCase{"SpacesBetweenWords", [] { Bytes b = Repeat("a", 1); b.resize(20001, ' '); b.push_back('b'); return b; }, AnyBound},
        RoundTripCase{"ShortPeriod", [] { return Repeat("ab", 9999); }, [](std::size_t n) { return 2 + 2 * ((n - 2 + 9) / 10); }},
        RoundTripCase{"LongerPeriod", [] { return Repeat("klmnop q", 30000); }, AnyBound},
        RoundTripCase{"PeriodBeyondTheWindow", [] { Bytes u = Random(2100, 6); Bytes b = u; b.insert(b.end(), u.begin(), u.end()); return b; }, AnyBound},
        RoundTripCase{"SpacePairs", [] { return Repeat(" a @ z ~ \x7F", 4000); }, AnyBound},
        RoundTripCase{"HebrewLike", [] { return HebrewLikeText(65535); }, AnyBound}),
    [](const auto& info) { return std::string(info.param.name); });

// The smallest stream size by a plain shortest path with every match
// searched by brute force: a check on the compressor's match finding.
std::size_t BruteForceShortest(const Bytes& d) {
  const std::size_t n = d.size();
  std::vector<std::size_t> cost(n + 1, 0);
  // cost[i] is the fewest stream bytes for the input from i to its end. Going backwards means that
  // each cost[i + something] is already final.
  for (std::size_t i = n; i-- > 0;) {
    std::size_t best = SIZE_MAX;
    const std::uint8_t b = d[i];
    if (b == 0 || (b >= 9 && b <= 0x7F)) best = std::min(best, 1 + cost[i + 1]);
    if (b == ' ' && i + 1 < n && d[i + 1] >= 0x40 && d[i + 1] <= 0x7F) best = std::min(best, 1 + cost[i + 2]);
    // A block of one raw byte fits at each position, so best does not stay at SIZE_MAX.
    for (std::size_t k = 1; k <= 8 && i + k <= n; ++k) best = std::min(best, 1 + k + cost[i + k]);
    for (std::size_t dist = 1; dist <= std::min<std::size_t>(i, 2047); ++dist) {
      // The source may overlap the bytes being made: with dist 1, a run of one value matches
      // itself up to ten bytes.
      for (std::size_t len = 1; len <= 10 && i + len <= n && d[i + len - 1] == d[i + len - 1 - dist]; ++len) {
        // A reference codes at least three bytes. One or two are allowed only at the end of the
        // input, where the surplus of the expansion is cut off.
        if (len >= 3 || i + len == n) best = std::min(best, 2 + cost[i + len]);
      }
    }
    cost[i] = best;
  }
  return cost[0];
}

TEST(CompressPalmDoc, IsAsShortAsTheBruteForceShortestPath) {
  // The ranges matter: 'a' to 'd' gives many competing short matches, ' ' to 'B' includes spaces
  // before 0x40 to 0x42, which pair into one byte, and 0x7E to 0x82 straddles the limit between
  // plain literals and bytes that need a block.
  const Bytes inputs[] = {Random(600, 7, 'a', 'd'), Random(600, 8, ' ', 'B'), Random(700, 9, 0x7E, 0x82),
                          HebrewLikeText(3000, 3), Repeat("abcab cabca ", 500)};
  for (const Bytes& data : inputs) {
    EXPECT_EQ(CompressPalmDoc(data).size(), BruteForceShortest(data));
  }
}

}  // namespace
