/*
 * Reports the NT family unless a hook is set; installing an empty hook brings that answer back.
 */
#include "platform/system/platform_version.h"

#include <utility>

namespace platform {
namespace {
PlatformIdHook& Hook() {
  static PlatformIdHook hook;
  return hook;
}
}  // namespace

int PlatformId() { return Hook() ? Hook()() : VER_PLATFORM_WIN32_NT; }

PlatformIdHook SetPlatformIdHook(PlatformIdHook hook) { return std::exchange(Hook(), std::move(hook)); }

}  // namespace platform
