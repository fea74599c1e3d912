#pragma once
// Opening a web address with the desktop's URL handler, through the system
// services in force (platform/system/services.h). Failures are silent:
// nothing is reported and nothing is returned.
#include <functional>
#include <string_view>

#include "platform/base/window_handle.h"

namespace platform {

void OpenUrlInBrowser(WindowHandle owner, std::u16string_view url);

// What opens an address (system::Services::openUrl).
using UrlOpener = std::function<void(WindowHandle owner, std::u16string_view url)>;

}  // namespace platform
