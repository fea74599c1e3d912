/*
 * Wraps the C heap and asks a replaceable hook before each allocation whether it should fail.
 */
#include "platform/base/heap.h"

#include <cstdlib>
#include <utility>

namespace platform {
namespace {
AllocFailureHook& FailureHook() {
  static AllocFailureHook hook;
  return hook;
}
}  // namespace

void* AllocBytes(std::size_t n) {
  if (auto& hook = FailureHook(); hook && hook(n)) return nullptr;
  // A request for 0 bytes takes 1, so a null result always means failure.
  return std::malloc(n == 0 ? 1 : n);
}

void* AllocZeroed(std::size_t n) {
  if (auto& hook = FailureHook(); hook && hook(n)) return nullptr;
  return std::calloc(n == 0 ? 1 : n, 1);
}

void FreeBytes(void* block) { std::free(block); }

AllocFailureHook SetAllocFailureHook(AllocFailureHook hook) {
  return std::exchange(FailureHook(), std::move(hook));
}

}  // namespace platform
