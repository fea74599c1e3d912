#include "platform/ui/message_box.h"

#include "platform/base/utf_convert.h"

#include <cstdio>
#include <utility>


namespace platform {
namespace {
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

int DefaultAnswer(unsigned flags) {
  switch (flags & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_RETRYCANCEL: return IDCANCEL;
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
  std::fprintf(stderr, "[%s] %s\n", Utf16ToUtf8(caption.value_or(u"Error")).c_str(),
               Utf16ToUtf8(text).c_str());
  return DefaultAnswer(flags);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  return std::exchange(Hook(), std::move(hook));
}

}  // namespace platform
