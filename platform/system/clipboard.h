#pragma once
// The system clipboard as the reader uses it: read the text it holds, if
// any, and replace everything on it with one text, through the system
// services in force (platform/system/services.h).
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

// Offers the text as the desktop's latest selection (the primary selection
// under X11, which a middle click pastes); false where the desktop has none.
bool WriteSelectionClipboard(std::u16string_view text);

// A clipboard (system::Services::clipboard): installed when it has both
// (the latest selection is optional).
struct ClipboardAccess {
  std::function<std::optional<std::u16string>()> read;
  std::function<bool(std::u16string_view text)> write;
  std::function<bool(std::u16string_view text)> writeSelection;

  explicit operator bool() const { return read && write; }
};

}  // namespace platform
