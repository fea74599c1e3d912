/*
 * Keeps one table for the whole program of which keys are down and which are toggled, written by
 * the Note and Set functions and read by GetKeyState. Codes outside 0 to 255 change nothing and
 * read as 0.
 */
#include "platform/ui/key_state.h"

#include <bitset>

#include "platform/ui/virtual_keys.h"

namespace platform {
namespace {

struct KeyState {
  std::bitset<256> down;
  std::bitset<256> toggled;
};

KeyState& State() {
  static KeyState state;
  return state;
}

bool Known(int key) { return key >= 0 && key < 256; }

}  // namespace

std::int16_t GetKeyState(int virtualKey) {
  if (!Known(virtualKey)) return 0;
  const auto k = static_cast<std::size_t>(virtualKey);
  // The down bit is the sign bit: a key down and toggled gives 0x8001, which is negative.
  return static_cast<std::int16_t>((State().down[k] ? 0x8000 : 0) | (State().toggled[k] ? 1 : 0));
}

void NoteKeyDown(int virtualKey) {
  if (!Known(virtualKey)) return;
  const auto k = static_cast<std::size_t>(virtualKey);
  // Must run before the key is marked down, or it would never flip.
  if (virtualKey == VK_SCROLL && !State().down[k]) State().toggled.flip(k);  // not on auto-repeat
  State().down.set(k);
}

void NoteKeyUp(int virtualKey) {
  if (Known(virtualKey)) State().down.reset(static_cast<std::size_t>(virtualKey));
}

void SetKeyToggled(int virtualKey, bool on) {
  if (Known(virtualKey)) State().toggled.set(static_cast<std::size_t>(virtualKey), on);
}

void ResetKeyState() { State() = KeyState{}; }

}  // namespace platform
