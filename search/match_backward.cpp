#include "search/match_backward.h"

#include <cstddef>

#include "search/search_pattern.h"

namespace {

// The pattern without the '*' at its ends: they cover no bytes in the
// shortest match, which is the one reported.
std::span<const std::uint8_t> TrimOuterRuns(std::span<const std::uint8_t> pattern) {
  while (!pattern.empty() && pattern.front() == WildRun) pattern = pattern.subspan(1);
  while (!pattern.empty() && pattern.back() == WildRun) pattern = pattern.first(pattern.size() - 1);
  return pattern;
}

}  // namespace

const std::uint8_t* MatchBackward(const std::uint8_t* first, std::span<const std::uint8_t> pattern,
                                  const std::uint8_t* last, std::uint16_t* length) {
  pattern = TrimOuterRuns(pattern);
  if (pattern.empty() || last < first) return nullptr;
  // Positions are indices from first, so nothing points below the run.
  const std::ptrdiff_t top = last - first;
  const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(pattern.size());
  const std::uint8_t p = pattern[static_cast<std::size_t>(m - 1)];
  for (std::ptrdiff_t r = top; r >= 0; --r) {
    if (p != WildOne && first[r] != p) continue;
    std::ptrdiff_t k = m - 2;
    std::ptrdiff_t t = r - 1;
    for (;;) {
      if (k < 0) {
        if (length) *length = static_cast<std::uint16_t>(r - t);
        return first + r;
      }
      if (t < 0) break;
      const std::uint8_t want = pattern[static_cast<std::size_t>(k)];
      if (want == first[t] || want == WildOne) {
        --k;
        --t;
        continue;
      }
      if (want != WildRun) break;
      // The '*' covers what lies between the nearest fitting prefix and t.
      std::uint16_t prefixLength = 0;
      const std::uint8_t* prefixEnd =
          MatchBackward(first, pattern.first(static_cast<std::size_t>(k)), first + t, &prefixLength);
      if (!prefixEnd) return nullptr;  // no lower candidate can do better
      if (length) *length = static_cast<std::uint16_t>(r - (prefixEnd - first) + prefixLength);
      return first + r;
    }
  }
  return nullptr;
}
