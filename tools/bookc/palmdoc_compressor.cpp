#include "tools/bookc/palmdoc_compressor.h"

#include <algorithm>
#include <limits>

namespace {
constexpr std::size_t MaxDistance = 2047;
constexpr std::size_t MinMatch = 3;
constexpr std::size_t MaxMatch = 10;
constexpr std::size_t MaxVerbatim = 8;
constexpr unsigned HashBits = 16;

bool IsLiteral(std::uint8_t b) { return b == 0x00 || (b >= 0x09 && b <= 0x7F); }
bool IsPairSecond(std::uint8_t b) { return b >= 0x40 && b <= 0x7F; }

unsigned Hash3(const std::uint8_t* p) {
  const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
  return (v * 2654435761u) >> (32 - HashBits);
}

struct Match {
  std::size_t length = 0;   // longest, at most MaxMatch and the bytes left
  std::size_t distance = 0;
};

// The longest earlier match for every position, found through chains of
// positions with the same three-byte hash; every position in the window is
// on its chain, so the longest match is never missed.
std::vector<Match> FindMatches(std::span<const std::uint8_t> data) {
  const std::size_t n = data.size();
  std::vector<Match> matches(n);
  constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> head(std::size_t{1} << HashBits, None);
  std::vector<std::uint32_t> previous(n, None);

  auto extend = [&](std::size_t i, std::size_t j, std::size_t cap) {
    std::size_t k = 0;
    while (k < cap && data[j + k] == data[i + k]) ++k;
    return k;
  };

  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t cap = std::min(MaxMatch, n - i);
    Match& best = matches[i];
    if (cap >= MinMatch) {
      const unsigned h = Hash3(&data[i]);
      for (std::uint32_t j = head[h]; j != None && i - j <= MaxDistance; j = previous[j]) {
        const std::size_t k = extend(i, j, cap);
        if (k > best.length) best = {k, i - j};
        if (k == cap) break;
      }
      previous[i] = head[h];
      head[h] = static_cast<std::uint32_t>(i);
    } else {
      // The last one or two bytes: a back-reference cut at the end of the
      // data may still be shorter than spelling them out.
      for (std::size_t d = 1; d <= std::min(i, MaxDistance); ++d) {
        if (extend(i, i - d, cap) == cap) {
          best = {cap, d};
          break;
        }
      }
    }
  }
  return matches;
}

enum class Command : std::uint8_t { Literal, SpacePair, Verbatim, BackReference };

struct Step {
  std::uint32_t cost;       // stream bytes from here to the end
  Command command;
  std::uint8_t advance;     // input bytes this command covers
};
}  // namespace

std::vector<std::uint8_t> CompressPalmDoc(std::span<const std::uint8_t> data) {
  const std::size_t n = data.size();
  const std::vector<Match> matches = FindMatches(data);

  // Shortest path from each position to the end, built backwards.
  std::vector<Step> steps(n + 1);
  steps[n] = {0, Command::Literal, 0};
  for (std::size_t i = n; i-- > 0;) {
    Step best{std::numeric_limits<std::uint32_t>::max(), Command::Literal, 0};
    auto consider = [&](Command command, std::size_t advance, std::uint32_t bytes) {
      const std::uint32_t cost = bytes + steps[i + advance].cost;
      if (cost < best.cost) best = {cost, command, static_cast<std::uint8_t>(advance)};
    };
    const Match& m = matches[i];
    if (m.length >= MinMatch) {
      for (std::size_t len = m.length; len >= MinMatch; --len) consider(Command::BackReference, len, 2);
    } else if (m.length > 0 && i + m.length == n) {
      consider(Command::BackReference, m.length, 2);
    }
    if (data[i] == 0x20 && i + 1 < n && IsPairSecond(data[i + 1])) consider(Command::SpacePair, 2, 1);
    if (IsLiteral(data[i])) consider(Command::Literal, 1, 1);
    for (std::size_t k = 1; k <= std::min(MaxVerbatim, n - i); ++k) {
      consider(Command::Verbatim, k, static_cast<std::uint32_t>(1 + k));
    }
    steps[i] = best;
  }

  std::vector<std::uint8_t> out;
  out.reserve(steps[0].cost);
  for (std::size_t i = 0; i < n; i += steps[i].advance) {
    const Step& s = steps[i];
    switch (s.command) {
      case Command::Literal:
        out.push_back(data[i]);
        break;
      case Command::SpacePair:
        out.push_back(data[i + 1] ^ 0x80);
        break;
      case Command::Verbatim:
        out.push_back(s.advance);
        out.insert(out.end(), data.begin() + i, data.begin() + i + s.advance);
        break;
      case Command::BackReference: {
        // A reference cut at the end of the data is written with length 3.
        const std::size_t length = std::max<std::size_t>(s.advance, MinMatch);
        const unsigned v = 0x8000 | (matches[i].distance << 3) | (length - MinMatch);
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        break;
      }
    }
  }
  return out;
}
