/*
 * Reports a missing service once per area and member, remembering the names in a set that a mutex
 * guards.
 */
#include "platform/base/services.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace platform {

void ReportMissingService(const char* area, const char* member) {
  static std::mutex guard;
  // Keyed by both names, so equal member names in two areas are reported separately.
  static std::set<std::string> reported;
  {
    std::lock_guard lock(guard);
    if (!reported.insert(std::string(area) + "::" + member).second) return;  // said once is enough
  }
  std::fprintf(stderr, "platform service not installed: %s::Services::%s\n", area, member);
  std::fflush(stderr);
#ifndef NDEBUG
  std::abort();
#endif
}

}  // namespace platform
