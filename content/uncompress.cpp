#include <bit>
#include <cstring>

#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "platform/ui/message_box.h"

namespace {
// Fixed-size copies compile to single moves; the fast loop below keeps
// enough room on both sides for them to never leave the buffers.
inline void Copy8(std::uint8_t* to, const std::uint8_t* from) { std::memcpy(to, from, 8); }

inline bool IsLiteralCommand(std::uint8_t c) { return c == 0 || (c >= 9 && c < 0x80); }

// How many of the eight stream bytes in `word` (loaded from memory) are, from
// the first on, literal commands: 0x00 or 0x09..0x7F. Each byte's top bit
// is worked out in parallel; no borrow crosses a byte since every lane
// starts at 0x80 or above.
inline unsigned LeadingLiterals(std::uint64_t word) {
  constexpr std::uint64_t High = 0x8080808080808080ull;
  const std::uint64_t low7AtLeast9 = ((word | High) - 0x0909090909090909ull) & High;
  const std::uint64_t low7NotZero = ((word | High) - 0x0101010101010101ull) & High;
  const std::uint64_t literal = ~word & High & (low7AtLeast9 | ~low7NotZero);
  const std::uint64_t stop = ~literal & High;
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<unsigned>(std::countr_zero(stop)) / 8;  // 64 / 8 when all are literals
  } else {
    return static_cast<unsigned>(std::countl_zero(stop)) / 8;
  }
}

// One step of the fast loop is up to 8 literals and one more command: the
// longest command reads 9 stream bytes, chunked copies write 16 bytes.
constexpr std::size_t FastSourceRoom = 8 + 9;
constexpr std::size_t FastOutputRoom = 8 + 16;

// Result of the expansion loop: bytes written, or broken when a command
// broke the stream's own bounds.
struct Expansion {
  std::size_t written;
  bool broken;
};

Expansion Expand(const std::uint8_t* src, std::size_t srcLen, std::uint8_t* out, std::size_t outSize) {
  std::size_t in = 0;
  std::size_t o = 0;

  // Fast part: every command lies wholly inside both buffers, so each one
  // is a few fixed-size moves with no bounds tests but the distance test.
  while (in + FastSourceRoom <= srcLen && o + FastOutputRoom <= outSize) {
    // Literal bytes come in runs (the letters of a word): copy eight stream
    // bytes at once and keep as many as are literals. Then comes the one
    // command that ended the run (room for both is kept).
    if (IsLiteralCommand(src[in])) {
      std::uint64_t word;
      std::memcpy(&word, src + in, 8);
      const unsigned literals = LeadingLiterals(word);
      std::memcpy(out + o, &word, 8);
      o += literals;
      in += literals;
      if (literals == 8) continue;
    }
    const std::uint8_t c = src[in];
    if (c >= 0xC0) {
      out[o] = 0x20;
      out[o + 1] = c ^ 0x80;
      o += 2;
      in += 1;
    } else if (c >= 0x80) {
      const unsigned v = (static_cast<unsigned>(c) << 8) | src[in + 1];
      const std::size_t distance = (v >> 3) & 0x7FF;
      const std::size_t length = (v & 7) + 3;
      in += 2;
      if (distance == 0 || distance > o) return {o, true};
      std::uint8_t* to = out + o;
      const std::uint8_t* from = to - distance;
      if (distance >= 8) {
        // Chunks of 8 keep the byte-by-byte meaning when the distance is at
        // least 8: the second chunk reads only bytes the first has written.
        Copy8(to, from);
        Copy8(to + 8, from + 8);
      } else {
        for (std::size_t k = 0; k < length; ++k) to[k] = from[k];
      }
      o += length;
    } else {
      // 0x01..0x08: a verbatim run.
      Copy8(out + o, src + in + 1);
      o += c;
      in += 1 + c;
    }
  }

  // Careful part near either end: each command is cut at outSize, and one
  // whose bytes would lie past srcLen breaks the stream.
  while (o < outSize && in < srcLen) {
    const std::uint8_t c = src[in++];
    if (c >= 1 && c <= 8) {
      const std::size_t n = c < outSize - o ? c : outSize - o;
      if (n > srcLen - in) return {o, true};
      std::memcpy(out + o, src + in, n);
      o += n;
      in += n;
    } else if (c < 0x80) {
      out[o++] = c;
    } else if (c >= 0xC0) {
      out[o++] = 0x20;
      if (o == outSize) break;
      out[o++] = c ^ 0x80;
    } else {
      if (in >= srcLen) return {o, true};
      const unsigned v = (static_cast<unsigned>(c) << 8) | src[in++];
      const std::size_t distance = (v >> 3) & 0x7FF;
      const std::size_t length = (v & 7) + 3;
      if (distance == 0 || distance > o) return {o, true};
      const std::size_t n = length < outSize - o ? length : outSize - o;
      for (std::size_t k = 0; k < n; ++k, ++o) out[o] = out[o - distance];
    }
  }
  return {o, false};
}
}  // namespace

std::uint8_t* UnCompress(const std::uint8_t* src, std::size_t srcLen, std::size_t outSize,
                         std::int32_t* status) {
  if (outSize == 0 || !src) {
    if (status) *status = ContentNoSize;
    return nullptr;
  }
  auto* out = static_cast<std::uint8_t*>(platform::AllocBytes(outSize + 2));
  if (!out) {
    if (status) *status = ContentNoMemory;
    return nullptr;
  }
  const Expansion result = Expand(src, srcLen, out, outSize);
  if (result.broken || result.written != outSize) {
    platform::FreeBytes(out);
    platform::MessageBox(nullptr, u"UnCompress() buffer error!", std::nullopt, platform::MB_OK);
    if (status) *status = ContentBadStream;
    return nullptr;
  }
  out[outSize] = 0;
  return out;
}
