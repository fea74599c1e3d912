/*
 * Keeps each block's size and lock count in a header directly before its bytes, in one heap
 * allocation. Blocks don't move, so locking merely counts and hands out the address.
 */
#include "platform/base/global_memory.h"

#include <new>

#include "platform/base/heap.h"

namespace platform {

struct GlobalBlock {
  std::size_t size;
  int locks;
  // Aligned for any ordinary type, since callers may store any structure here.
  alignas(std::max_align_t) unsigned char bytes[1];
};

GlobalHandle GlobalAlloc(unsigned /*flags*/, std::size_t bytes) {
  void* storage = AllocBytes(offsetof(GlobalBlock, bytes) + bytes);
  if (storage == nullptr) return nullptr;
  auto* block = static_cast<GlobalBlock*>(storage);
  block->size = bytes;
  block->locks = 0;
  return block;
}

void* GlobalLock(GlobalHandle block) {
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->bytes;
}

bool GlobalUnlock(GlobalHandle block) {
  if (block == nullptr || block->locks == 0) return false;
  return --block->locks > 0;
}

std::size_t GlobalSize(GlobalHandle block) { return block == nullptr ? 0 : block->size; }

// The lock count is not consulted: pointers from GlobalLock die here.
GlobalHandle GlobalFree(GlobalHandle block) {
  FreeBytes(block);
  return nullptr;
}

}  // namespace platform
