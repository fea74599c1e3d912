/*
 * Builds and parses the request line with one shared token check, so a malformed token is dropped
 * while the request still stands.
 */
#include "platform/system/forward_request.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view Request = "forward";

bool IsWellFormedToken(std::string_view token) {
  // Bytes above 0x7f fail whether char is signed (negative, so below the blank) or unsigned.
  return !token.empty() && token.size() <= MostActivationTokenBytes &&
         std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace

std::string ForwardRequestLine(std::string_view activationToken) {
  std::string line(Request);
  if (IsWellFormedToken(activationToken)) line.append(" ").append(activationToken);
  return line + "\n";
}

std::optional<std::string> ParseForwardRequest(std::string_view line) {
  if (line.empty() || line.back() != '\n') return std::nullopt;
  line.remove_suffix(1);
  if (!line.starts_with(Request)) return std::nullopt;
  line.remove_prefix(Request.size());
  if (line.empty()) return std::string();
  // Rejects a longer word such as "forwards", which passes the prefix test above.
  if (line.front() != ' ') return std::nullopt;
  line.remove_prefix(1);
  return IsWellFormedToken(line) ? std::string(line) : std::string();
}

}  // namespace platform
