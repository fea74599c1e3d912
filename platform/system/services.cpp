#include "platform/system/services.h"

namespace platform {
namespace {

// None until the first write; an empty text written still reads back as text.
std::optional<std::u16string>& InProcessText() {
  static std::optional<std::u16string> text;
  return text;
}

}  // namespace

template <>
system::Services StandInServices<system::Services>() {
  system::Services s;
  s.clipboard = {[] { return InProcessText(); },
                 [](std::u16string_view text) {
                   InProcessText() = std::u16string(text);
                   return true;
                 }};
  s.openUrl = [](WindowHandle, std::u16string_view) {};
  return s;
}

}  // namespace platform
