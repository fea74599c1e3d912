#pragma once
// Which family of the platform the program runs on. Only the NT family is
// supported; our platform layer always reports it. Tests replace the report.
#include <functional>

namespace platform {

inline constexpr int VER_PLATFORM_WIN32s = 0;
inline constexpr int VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr int VER_PLATFORM_WIN32_NT = 2;

// The platform id of the running system.
int PlatformId();

// Test seam: replaces the report; returns the previous one.
using PlatformIdHook = std::function<int()>;
PlatformIdHook SetPlatformIdHook(PlatformIdHook hook);

}  // namespace platform
