#pragma once
// Wraps an expanded lesson or table of contents into a content blob: the
// big-endian header, our compressed stream and the four-byte zero trailer.
#include <cstdint>
#include <span>
#include <vector>

// Lessons carry their number twice; the table of contents carries 1 and 255.
struct BlobNumbers {
  std::uint16_t first;
  std::uint16_t second;
};

inline constexpr BlobNumbers ContentsBlobNumbers{1, 255};
constexpr BlobNumbers LessonBlobNumbers(std::uint16_t lesson) { return {lesson, lesson}; }

// The blob for 1..65535 expanded bytes (BlockLength = 4 + CompressedLength + 4).
std::vector<std::uint8_t> MakeContentBlob(std::span<const std::uint8_t> expanded, BlobNumbers numbers);

// The numbers of a blob's header, to tell a table of contents from a lesson.
BlobNumbers ReadBlobNumbers(std::span<const std::uint8_t> blob);
