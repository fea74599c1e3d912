/*
 * Turns letter-code bytes into a zero-terminated UTF-16 string, one unit per byte, then turns it
 * round if the conversion asks for it. Storage is either the caller's growing buffer, reused from
 * call to call, or a fresh block. Brackets are mirrored during the reversal so that they still
 * enclose their text.
 */
#include "content/letter_code.h"

#include "platform/base/heap.h"

ConversionBuffer SharedConversionBuffer;

namespace {
char16_t Mirror(char16_t c) {
  switch (c) {
    case u'(': return u')';
    case u')': return u'(';
    case u'[': return u']';
    case u']': return u'[';
    case u'{': return u'}';
    case u'}': return u'{';
    default: return c;
  }
}
}  // namespace

DisplayConversion ClipboardConversion(DisplayConversion shown) {
  if (shown.letterBase == 1488) shown.reverse = true;
  return shown;
}

char16_t* ConvertLetterCode(const std::uint8_t* bytes, std::int32_t n, ConversionBuffer* buffer,
                            DisplayConversion conversion) {
  if (n < 0) n = 0;
  char16_t* out;
  if (buffer) {
    // The capacity leaves out the terminator, so a capacity of exactly n is enough.
    if (buffer->data && buffer->capacity >= n) {
      out = buffer->data;
    } else {
      out = static_cast<char16_t*>(platform::AllocBytes((static_cast<std::size_t>(n) + 1) * sizeof(char16_t)));
      if (!out) return nullptr;
      // The old block goes only after the new one is had, so a failed allocation leaves the buffer
      // as it was.
      platform::FreeBytes(buffer->data);
      buffer->data = out;
      buffer->capacity = n;
    }
  } else {
    out = static_cast<char16_t*>(platform::AllocBytes((static_cast<std::size_t>(n) + 1) * sizeof(char16_t)));
    if (!out) return nullptr;
  }

  const std::int32_t base = conversion.letterBase;
  std::int32_t written = 0;
  for (; written < n; ++written) {
    const std::uint8_t b = bytes[written];
    if (b == 0) break;
    if (b >= 97 && b <= 123) {
      // With base 1488, byte 99 becomes 1488 + 2 = 1490.
      out[written] = static_cast<char16_t>(base + (b - 97));
    } else if (b == 126) {
      // Byte 123, the brace's own code, is taken by the last letter, so 126 stands for the brace.
      out[written] = u'{';
    } else {
      out[written] = static_cast<char16_t>(b);
    }
  }
  out[written] = 0;

  if (written > 0 && ShownReversed(conversion)) {
    ReverseForDisplay(out, written);
  }
  return out;
}

int ReverseForDisplay(char16_t* string, std::int32_t n) {
  if (n <= 0) return 0;
  auto* temp = static_cast<char16_t*>(platform::AllocBytes(static_cast<std::size_t>(n) * sizeof(char16_t)));
  if (!temp) return 1;
  // "(ab" becomes "ba)": the bracket moves to the other end and changes direction.
  for (std::int32_t i = 0; i < n; ++i) temp[n - 1 - i] = Mirror(string[i]);
  for (std::int32_t i = 0; i < n; ++i) string[i] = temp[i];
  platform::FreeBytes(temp);
  return 0;
}

void ReleaseConversionBuffer(ConversionBuffer* buffer) {
  platform::FreeBytes(buffer->data);
  buffer->data = nullptr;
  buffer->capacity = 0;
}
