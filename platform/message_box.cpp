/*
 * Sends each message box to the one installed hook, or, with none set, prints it to stderr and
 * returns a fixed answer without waiting for anyone. The hook sits in a function-local static that
 * SetMessageBoxHook swaps and MessageBox looks up on every call.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++i
      // consumes the second half so the loop does not encode it again.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

int DefaultAnswer(unsigned flags) {
  // The mask keeps only the button set, so an icon flag added to MB_YESNO still yields IDYES.
  switch (flags & 0xF) {
    case MB_YESNO: return IDYES;
    default: return IDOK;
  }
}
}  // namespace

int MessageBox(WindowHandle owner, std::u16string_view text,
               std::optional<std::u16string_view> caption, unsigned flags) {
  MessageBoxRequest request;
  request.owner = owner;
  request.text = std::u16string(text);
  if (caption) request.caption = std::u16string(*caption);
  request.flags = flags;
  if (auto& hook = Hook()) return hook(request);
  // Only this path substitutes "Error" for an absent caption.
  std::fprintf(stderr, "[%s] %s\n", ToUtf8(caption.value_or(u"Error")).c_str(),
               ToUtf8(text).c_str());
  return DefaultAnswer(flags);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  return std::exchange(Hook(), std::move(hook));
}

}  // namespace platform
