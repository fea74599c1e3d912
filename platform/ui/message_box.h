#pragma once
// Message boxes: one call with text, caption and the classic button and icon
// flags, answering with the button chosen, through the ui services in force
// (platform/ui/services.h): Qt's in the reader, a recorder in tests.
#include <functional>
#include <optional>
#include <string>

#include "platform/base/window_handle.h"

namespace platform {

// Button sets and icons, with their classic values.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDRETRY = 4;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
// Yes, No and Cancel closed without a button (Esc, the close box): "never
// mind", which is not what the Cancel button says there.
inline constexpr int IDCLOSE = 8;

struct MessageBoxRequest {
  WindowHandle owner = nullptr;            // none: no owner window
  std::u16string text;
  std::optional<std::u16string> caption;   // none: the platform's default caption ("Error")
  unsigned flags = MB_OK;
};

int MessageBox(WindowHandle owner, std::u16string_view text,
               std::optional<std::u16string_view> caption, unsigned flags);

// What shows a box and answers it (ui::Services::messageBox).
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// The box of the stand-in platform: the request is written to stderr and
// answered with the default button (Cancel for Retry and Cancel: nobody is
// there to try again).
int AnswerOnStderr(const MessageBoxRequest& request);

}  // namespace platform
