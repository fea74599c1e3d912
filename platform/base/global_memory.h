#pragma once
// Movable memory blocks handed between owners by handle, as the clipboard
// and the printer settings use them: allocated, locked for access,
// unlocked, sized and freed. Storage comes from the program's heap, so a
// test that makes allocations fail makes these fail too.
#include <cstddef>

namespace platform {

struct GlobalBlock;
using GlobalHandle = GlobalBlock*;

GlobalHandle GlobalAlloc(unsigned flags, std::size_t bytes);  // none when memory ran out
void* GlobalLock(GlobalHandle block);                        // none for no block
bool GlobalUnlock(GlobalHandle block);                       // true while still locked
std::size_t GlobalSize(GlobalHandle block);                  // 0 for no block
GlobalHandle GlobalFree(GlobalHandle block);                 // none when freed

}  // namespace platform
