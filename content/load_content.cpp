#include "content/content_blob.h"
#include "platform/base/resource_table.h"

namespace {
std::uint16_t ReadBigEndian16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

void Report(std::int32_t* status, std::int32_t code) {
  if (status) *status = code;
}
}  // namespace

std::uint8_t* LoadContent(int n, std::int32_t* status) {
  if (n < 1) return nullptr;
  const platform::ResourceBlock* block = platform::FindResource(ContentResourceId(n));
  if (!block) {
    Report(status, ContentNoResource);
    return nullptr;
  }
  if (block->size == 0 || !block->data) {
    Report(status, ContentNoMemory);
    return nullptr;
  }
  // A block too short to hold the header is as bad as a wrong header; the
  // header's fields are never read past the block's end.
  if (block->size < ContentHeaderSize || ReadBigEndian16(block->data) < 5) {
    Report(status, ContentBadHeader);
    return nullptr;
  }
  const std::size_t compressedLength = ReadBigEndian16(block->data + 6);
  if (compressedLength == 0) {
    Report(status, ContentBadHeader);
    return nullptr;
  }
  const std::size_t decompressedSize = ReadBigEndian16(block->data + 8);
  // A stream said to be longer than the block is read only as far as the
  // block goes; the commands past its end then count as past the stream.
  const std::size_t available = block->size - ContentHeaderSize;
  return UnCompress(block->data + ContentHeaderSize,
                    compressedLength < available ? compressedLength : available,
                    decompressedSize, status);
}
