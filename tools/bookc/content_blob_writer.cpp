/*
 * Packs expanded content into a blob and reads back the two numbers that tell its kind.
 * MakeContentBlob checks both lengths before it writes, since PutBigEndian16 keeps just the low 16
 * bits of a value.
 */
#include "tools/bookc/content_blob_writer.h"

#include <stdexcept>

#include "content/content_blob.h"
#include "tools/bookc/palmdoc_compressor.h"

namespace {
void PutBigEndian16(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}
}  // namespace

std::vector<std::uint8_t> MakeContentBlob(std::span<const std::uint8_t> expanded, BlobNumbers numbers) {
  if (expanded.empty() || expanded.size() > 0xFFFF) throw std::length_error("content must be 1..65535 bytes");
  const std::vector<std::uint8_t> stream = CompressPalmDoc(expanded);
  // The block length adds 8 to the stream and must fit 16 bits as well: 65527 + 8 is 65535.
  if (stream.size() > 0xFFFF - 8) throw std::length_error("compressed stream too long for a blob");
  std::vector<std::uint8_t> blob;
  blob.reserve(ContentHeaderSize + stream.size() + ContentTrailerSize);
  // Counts what follows the two numbers: both size fields, the stream and the trailer. A 100-byte
  // stream gives 108.
  PutBigEndian16(blob, 4 + stream.size() + ContentTrailerSize);
  PutBigEndian16(blob, numbers.first);
  PutBigEndian16(blob, numbers.second);
  PutBigEndian16(blob, stream.size());
  PutBigEndian16(blob, expanded.size());
  blob.insert(blob.end(), stream.begin(), stream.end());
  blob.insert(blob.end(), ContentTrailerSize, 0);
  return blob;
}

BlobNumbers ReadBlobNumbers(std::span<const std::uint8_t> blob) {
  // Too short for the numbers; 0 and 0 match neither a lesson nor the contents.
  if (blob.size() < 6) return {0, 0};
  return {static_cast<std::uint16_t>((blob[2] << 8) | blob[3]),
          static_cast<std::uint16_t>((blob[4] << 8) | blob[5])};
}
