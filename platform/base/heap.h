#pragma once
// The program's ordinary heap. Every block that the core hands from owner to
// owner (lesson buffers, line tables, converted strings) comes from here and
// goes back with FreeBytes, so tests can make any allocation fail on purpose.
#include <cstddef>
#include <functional>

namespace platform {

void* AllocBytes(std::size_t n);         // none (nullptr) when memory ran out
void* AllocZeroed(std::size_t n);        // as AllocBytes, every byte 0
void FreeBytes(void* block);             // nullptr is fine

// Test seam: while set, the hook is asked before every allocation and a
// true answer makes that allocation fail. Returns the previous hook.
using AllocFailureHook = std::function<bool(std::size_t n)>;
AllocFailureHook SetAllocFailureHook(AllocFailureHook hook);

}  // namespace platform
