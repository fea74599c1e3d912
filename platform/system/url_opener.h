#pragma once
// Opening a web address with the desktop's URL handler. Failures are
// silent: nothing is reported and nothing is returned. The reader installs
// the Qt opener at start; tests install one that records the addresses.
#include <functional>
#include <string_view>

#include "platform/base/window_handle.h"

namespace platform {

// Does nothing while no opener is installed.
void OpenUrlInBrowser(WindowHandle owner, std::u16string_view url);

// Replaces the opener; returns the previous one.
using UrlOpener = std::function<void(WindowHandle owner, std::u16string_view url)>;
UrlOpener SetUrlOpener(UrlOpener opener);

// Installs the opener over QDesktopServices (Qt half).
void InstallQtUrlOpener();

}  // namespace platform
