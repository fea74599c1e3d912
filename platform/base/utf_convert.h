#pragma once
// Conversion between the program's UTF-16 text and the UTF-8 of files and
// the terminal.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Any UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view s);

// Well-formed UTF-16 (every surrogate paired) to UTF-8; none otherwise.
std::optional<std::string> Utf16ToUtf8Exact(std::u16string_view s);

// Well-formed UTF-8 to UTF-16; none for any malformed, overlong or
// surrogate-encoding sequence.
std::optional<std::u16string> Utf8ToUtf16Exact(std::string_view s);

}  // namespace platform
