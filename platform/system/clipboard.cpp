/*
 * Forwards each call to the clipboard service in force, looked up anew every time.
 */
#include "platform/system/clipboard.h"

#include "platform/system/services.h"

namespace platform {

std::optional<std::u16string> ReadClipboard() { return Service(&system::Services::clipboard, "clipboard").read(); }

bool WriteClipboard(std::u16string_view text) {
  return Service(&system::Services::clipboard, "clipboard").write(text);
}

bool WriteSelectionClipboard(std::u16string_view text) {
  const ClipboardAccess& clipboard = Service(&system::Services::clipboard, "clipboard");
  // The selection writer is optional even in an installed clipboard, and calling an empty
  // std::function throws.
  return clipboard.writeSelection ? clipboard.writeSelection(text) : false;
}

}  // namespace platform
