#include "platform/system/url_opener.h"

#include <utility>

namespace platform {
namespace {
UrlOpener& Opener() {
  static UrlOpener opener;
  return opener;
}
}  // namespace

void OpenUrlInBrowser(WindowHandle owner, std::u16string_view url) {
  if (Opener()) Opener()(owner, url);
}

UrlOpener SetUrlOpener(UrlOpener opener) { return std::exchange(Opener(), std::move(opener)); }

}  // namespace platform
