#pragma once
// The line a later start sends the running copy: "forward", optionally
// followed by one space and the desktop's activation token for this start
// (the token a launcher hands a program it starts), then a newline. A plain
// "forward" line, as earlier copies send it, stays a request without a token.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Longest token carried; a longer one is left off and the request goes plain.
inline constexpr std::size_t MostActivationTokenBytes = 400;
// Longest line the running copy reads.
inline constexpr std::size_t MostForwardRequestBytes = MostActivationTokenBytes + 16;

// The line to send, newline included. A token that is empty, too long or
// holds anything but printable ASCII without blanks is left off.
std::string ForwardRequestLine(std::string_view activationToken);

// A received line (its newline included): the token it carries (empty for
// none, or one that is not well formed), or none when the line is not a
// forward request at all.
std::optional<std::string> ParseForwardRequest(std::string_view line);

}  // namespace platform
