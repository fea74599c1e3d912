/*
 * Passes both clipboard calls on to the service in force, looked up afresh on each call and never
 * kept here.
 */
#include "platform/system/clipboard.h"

#include "platform/system/services.h"

namespace platform {

std::optional<std::u16string> ReadClipboard() { return Service(&system::Services::clipboard, "clipboard").read(); }

bool WriteClipboard(std::u16string_view text) {
  return Service(&system::Services::clipboard, "clipboard").write(text);
}

}  // namespace platform
