#include "platform/system/clipboard.h"

#include <utility>

namespace platform {
namespace {

std::optional<std::u16string>& InProcessText() {
  static std::optional<std::u16string> text;
  return text;
}

ClipboardAccess InProcessClipboard() {
  return {[] { return InProcessText(); },
          [](std::u16string_view text) {
            InProcessText() = std::u16string(text);
            return true;
          }};
}

ClipboardAccess& Access() {
  static ClipboardAccess access = InProcessClipboard();
  return access;
}

}  // namespace

std::optional<std::u16string> ReadClipboard() { return Access().read(); }

bool WriteClipboard(std::u16string_view text) { return Access().write(text); }

ClipboardAccess SetClipboardAccess(ClipboardAccess access) {
  if (!access.read || !access.write) access = InProcessClipboard();
  return std::exchange(Access(), std::move(access));
}

}  // namespace platform
