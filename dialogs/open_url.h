#pragma once
// Web addresses that point outside the program: the maker's home page and
// the update request. Each is handed to the desktop's URL handler; nothing
// is read back and a failure shows nothing.
#include <cstddef>
#include <string_view>

#include "resources/product_names.h"
#include "platform/base/window_handle.h"

void OpenUrl(platform::WindowHandle owner, std::u16string_view url);
void OpenHomePage(platform::WindowHandle owner);

// Room for the update request, made of the parts in resources/product_names.h.
inline constexpr std::size_t UpdateUrlUnits = 200;  // buffer size, terminating 0 included

// Encodes text unit by unit into out (room units, no terminator): a space
// becomes '+', 0-9 A-Z a-z '.' '/' stay, any other unit becomes '%' and its
// value in upper-case hexadecimal, at least two digits. An escape that does
// not fit whole is left out, and so is everything after it. Answers the
// units written.
std::size_t EncodeProductId(std::u16string_view text, char16_t* out, std::size_t room);

// Builds the update request into buffer (size units, so at most size - 1
// units and a terminating 0), cut short where it does not fit. Answers its
// length.
std::size_t BuildUpdateUrl(char16_t* buffer, std::size_t size);

// Command 129: opens the update request.
void CheckForUpdates(platform::WindowHandle owner);
