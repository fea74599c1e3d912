#pragma once
// The letter code of lesson and title text and its conversion to UTF-16
// display strings. Bytes 97..123 are the 27 Hebrew letters; the letter base
// says at which code point letter 0 is shown (97, 224 or 1488).
#include <cstdint>

// One growable UTF-16 buffer shared by every conversion that draws, measures
// or copies text. A string returned through it is valid until the next
// conversion through the same buffer. Never shrunk.
struct ConversionBuffer {
  char16_t* data;         // room for capacity + 1 units; none before first use
  std::int32_t capacity;  // units held besides the terminator
};

// The buffer the views, the banner and the clipboard export share.
extern ConversionBuffer SharedConversionBuffer;

// How a conversion shows the letters: the letter base, and whether the
// result is reversed for display (never in base 97). Each view carries its
// own; measuring always converts in stored order (reverse off).
struct DisplayConversion {
  std::int32_t letterBase;
  bool reverse;
};

// Whether text converted so is turned around: Reverse on, in a base other
// than 97.
constexpr bool ShownReversed(DisplayConversion conversion) {
  return conversion.reverse && conversion.letterBase != 97;
}

// Converts at most n bytes (stopping at a 0 byte) with the conversion's
// letter base, and reverses the result for display when it asks for that
// and the base is not 97. With a buffer the string belongs to the buffer;
// without one it is a new block the caller releases with
// platform::FreeBytes. None when storage cannot be had.
char16_t* ConvertLetterCode(const std::uint8_t* bytes, std::int32_t n, ConversionBuffer* buffer,
                            DisplayConversion conversion);

// The conversion of text going to or coming from other programs through the
// clipboard, for text shown with the given conversion. They keep Hebrew in
// reading order and lay it out themselves, while lessons are stored in
// display order: in the Unicode letter base the text is turned to reading
// order (brackets mirrored back), whatever the Reverse setting. The bases
// that carry Hebrew at Latin places give the text as the reader shows it.
DisplayConversion ClipboardConversion(DisplayConversion shown);

// Reverses n units in place, mirroring ( ) [ ] { }. 0 when done, 1 when no
// temporary storage could be had (the string is left as it was).
int ReverseForDisplay(char16_t* string, std::int32_t n);

// Releases the shared buffer's storage (for leak-clean test runs).
void ReleaseConversionBuffer(ConversionBuffer* buffer);
