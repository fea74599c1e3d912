#pragma once
// The book's content blobs: finding one by content number and expanding its
// compressed stream into a buffer the caller owns.
//
// A blob is a big-endian header, the stream and a four-byte zero trailer:
//   0 BlockLength (bytes after the first 6)   2, 4 two numbers nobody reads
//   6 CompressedLength   8 DecompressedSize   10 stream   10+CL trailer
#include <cstddef>
#include <cstdint>

#include "resources/resource_ids.h"

// Failure codes written to the optional status slot (success writes nothing).
inline constexpr std::int32_t ContentNoResource = 1;   // no block with the id
inline constexpr std::int32_t ContentNoMemory = 2;     // empty block, or no result buffer
inline constexpr std::int32_t ContentBadHeader = 3;    // BlockLength < 5 or CompressedLength 0
inline constexpr std::int32_t ContentNoSize = 4;       // DecompressedSize 0
inline constexpr std::int32_t ContentBadStream = 5;    // stream did not make DecompressedSize bytes

inline constexpr std::size_t ContentHeaderSize = 10;
inline constexpr std::size_t ContentTrailerSize = 4;

// Content numbers (lessons 1..LessonCount, ContentIndexNumber) and the
// resource id of each, ContentResourceId, are in resources/resource_ids.h.

// Finds content number n and expands it. Returns a block of DecompressedSize
// + 2 bytes from platform::AllocBytes (release with platform::FreeBytes):
// the data, then one 0 byte, then one unset byte. None on failure, with the
// code in *status when a slot is given; n below 1 gives none and no code.
std::uint8_t* LoadContent(int n, std::int32_t* status);

// Expands a PalmDoc LZ77 stream of srcLen bytes into exactly outSize bytes
// (result block as for LoadContent). A stream that runs out first, or that
// breaks its own bounds (a command whose bytes lie past srcLen, a
// back-reference of distance 0 or reaching before the first byte), gives
// none, the message "UnCompress() buffer error!" and code 5.
std::uint8_t* UnCompress(const std::uint8_t* src, std::size_t srcLen, std::size_t outSize,
                         std::int32_t* status);
