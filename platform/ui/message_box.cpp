/*
 * Packs a message box call into a request that owns its texts and passes it to the messageBox
 * service in force. AnswerOnStderr can serve as that service, answering at once from the button
 * set.
 */
#include "platform/ui/message_box.h"

#include "platform/base/utf_convert.h"
#include "platform/ui/services.h"

#include <cstdio>

namespace platform {
namespace {
int DefaultAnswer(unsigned flags) {
  // The low four bits hold the button set: MB_YESNO with MB_ICONQUESTION is 0x24, which leaves 0x4
  // and answers IDYES.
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
  return Service(&ui::Services::messageBox, "messageBox")(request);
}

int AnswerOnStderr(const MessageBoxRequest& request) {
  std::fprintf(stderr, "[%s] %s\n", Utf16ToUtf8(request.caption.value_or(u"Error")).c_str(),
               Utf16ToUtf8(request.text).c_str());
  return DefaultAnswer(request.flags);
}

}  // namespace platform
