#pragma once
// UTF-16 to UTF-8, for text that leaves the program as bytes (stderr, tools).
#include <string>
#include <string_view>

namespace platform {

// Pairs of surrogates become one character; a lone surrogate is kept as is.
std::string ToUtf8(std::u16string_view s);

}  // namespace platform
