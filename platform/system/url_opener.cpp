/*
 * Looks up the openUrl service on each call and passes both arguments on.
 */
#include "platform/system/url_opener.h"

#include "platform/system/services.h"

namespace platform {

void OpenUrlInBrowser(WindowHandle owner, std::u16string_view url) {
  Service(&system::Services::openUrl, "openUrl")(owner, url);
}

}  // namespace platform
