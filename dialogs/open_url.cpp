/*
 * Builds the update request in a caller's buffer and hands it, like the home page address, to the
 * desktop's browser. BuildUpdateUrl joins the prefix, the encoded product id and the version part,
 * and each step gets only the room the earlier ones left.
 */
#include "dialogs/open_url.h"

#include <algorithm>
#include <cstdio>

#include "platform/system/url_opener.h"

void OpenUrl(platform::WindowHandle owner, std::u16string_view url) {
  platform::OpenUrlInBrowser(owner, url);
}

void OpenHomePage(platform::WindowHandle owner) { OpenUrl(owner, HomePageAddress); }

namespace {
bool KeptAsIs(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         c == u'.' || c == u'/';
}

// Copies as much of text as fits; answers the units copied.
std::size_t Append(std::u16string_view text, char16_t* out, std::size_t room) {
  const std::size_t n = std::min(text.size(), room);
  std::copy_n(text.begin(), n, out);
  return n;
}
}  // namespace

std::size_t EncodeProductId(std::u16string_view text, char16_t* out, std::size_t room) {
  std::size_t used = 0;
  for (char16_t c : text) {
    char16_t piece[8];
    std::size_t length = 1;
    if (c == u' ') {
      piece[0] = u'+';
    } else if (KeptAsIs(c)) {
      piece[0] = c;
    } else {
      char hex[8];
      // At least two digits, more when the unit needs them: 0x26 gives %26 and 0x5D0 gives %5D0.
      // The longest escape, for 0xFFFF, has five characters, so both hex and piece can hold it.
      length = static_cast<std::size_t>(std::snprintf(hex, sizeof hex, "%%%.2X", unsigned{c}));
      std::copy_n(hex, length, piece);
    }
    if (used + length > room) break;
    used += Append({piece, length}, out + used, room - used);
  }
  return used;
}

std::size_t BuildUpdateUrl(char16_t* buffer, std::size_t size) {
  if (size == 0) return 0;
  // One unit is held back so that the ending 0 at buffer[used] stays inside the buffer.
  const std::size_t room = size - 1;
  std::size_t used = Append(UpdateUrlPrefix, buffer, room);
  used += EncodeProductId(ProductId, buffer + used, room - used);
  used += Append(UpdateVersionPart, buffer + used, room - used);
  buffer[used] = 0;
  return used;
}

void CheckForUpdates(platform::WindowHandle owner) {
  char16_t url[UpdateUrlUnits];
  const std::size_t length = BuildUpdateUrl(url, UpdateUrlUnits);
  OpenUrl(owner, {url, length});
}
