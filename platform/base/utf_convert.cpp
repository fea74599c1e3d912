/*
 * Converts between UTF-16 and UTF-8 one code point at a time. Both UTF-16 entry points share one
 * walk and differ only in how they treat an unpaired surrogate; the UTF-8 direction refuses the
 * whole input at the first bad sequence.
 */
#include "platform/base/utf_convert.h"

namespace platform {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Shared walk: with exact set, an unpaired surrogate fails the conversion.
std::optional<std::string> Convert16To8(std::u16string_view s, bool exact) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (IsHigh(s[i]) && i + 1 < s.size() && IsLow(s[i + 1])) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
      // increment consumes the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    } else if (IsHigh(s[i]) || IsLow(s[i])) {
      if (exact) return std::nullopt;
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace

// Without exact the walk always has a result, so the dereference holds.
std::string Utf16ToUtf8(std::u16string_view s) { return *Convert16To8(s, false); }

std::optional<std::string> Utf16ToUtf8Exact(std::u16string_view s) { return Convert16To8(s, true); }

std::optional<std::u16string> Utf8ToUtf16Exact(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t c;
    if (lead < 0x80) {
      extra = 0, c = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      extra = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      extra = 2, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      extra = 3, c = lead & 0x07;
    } else {
      return std::nullopt;
    }
    // The lead byte counts among those left: E2 82 at the end has two left but needs three, and 2
    // >= 2 refuses it.
    if (static_cast<std::size_t>(extra) >= s.size() - i) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // D7 90 starts as 0x17, and 0x17 << 6 | 0x10 gives 0x5D0.
      c = (c << 6) | (next & 0x3F);
    }
    // Two-byte forms need no test here because leads start at C2. ED A0 80 decodes to 0xD800 and
    // is refused as a surrogate.
    const bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return std::nullopt;
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += 1 + extra;
  }
  return out;
}

}  // namespace platform
