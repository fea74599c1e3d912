#pragma once
// The system clipboard as the reader uses it: read the text it holds, if
// any, and replace everything on it with one text. The reader installs the
// Qt clipboard at start; until then (and in tests that install nothing) a
// clipboard inside the process stands in. Tests install one of their own to
// say what the clipboard holds or that it cannot be opened.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text on the clipboard, or none when it holds no text (a picture, or
// nothing) or cannot be opened.
std::optional<std::u16string> ReadClipboard();

// Replaces every format on the clipboard with the text; false when the
// clipboard cannot be opened (it is then left as it was).
bool WriteClipboard(std::u16string_view text);

struct ClipboardAccess {
  std::function<std::optional<std::u16string>()> read;
  std::function<bool(std::u16string_view text)> write;
};

// Replaces the clipboard; an access without functions restores the one
// inside the process. Returns the previous access.
ClipboardAccess SetClipboardAccess(ClipboardAccess access);

// Installs the system clipboard through Qt (Qt half).
void InstallQtClipboard();

}  // namespace platform
