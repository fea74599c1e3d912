/*
 * Stores the window's place, size and show state, and brings them back within the screens present
 * at the next start. Saving works out the normal rectangle's screen position even while the window
 * is maximized or full screen. Restoring bounds the stored numbers in UsableWindowRect first, so
 * that FitOntoScreens tests and moves a sane rectangle; DefaultWindowRect serves when no size is
 * stored. The value names written and read must stay the same in both.
 */
#include "shell/window_placement.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "shell/settings_store.h"

namespace {

// Screen coordinates of the windowing systems here are 16-bit.
constexpr int MaxCoordinate = 32767;

// Right and bottom edges lie outside the rectangle, so neighbours that only touch do not overlap:
// 0..100 and 100..200 fail on 100 < 100.
bool Overlaps(const platform::Rect& a, const platform::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The screen marked primary, else the first; screens is not empty.
const platform::ScreenInfo& PrimaryScreen(std::span<const platform::ScreenInfo> screens) {
  const auto primary = std::find_if(screens.begin(), screens.end(), [](const auto& s) { return s.primary; });
  return primary != screens.end() ? *primary : screens.front();
}

// The work area of the screen a full-screen frame covers: the one holding
// its centre, else the primary one. None without screens.
std::optional<platform::Rect> CoveredWorkArea(const platform::Rect& frame,
                                              std::span<const platform::ScreenInfo> screens) {
  if (screens.empty()) return std::nullopt;
  // The centre picks one screen even when the frame reaches over several: a frame from 1920 to
  // 3840 has its centre at 2880, on the screen that starts at 1920. The test uses the full
  // geometry, since the centre could fall outside a work area.
  const int x = (frame.left + frame.right) / 2;
  const int y = (frame.top + frame.bottom) / 2;
  for (const platform::ScreenInfo& screen : screens) {
    const platform::Rect& g = screen.geometry;
    if (x >= g.left && x < g.right && y >= g.top && y < g.bottom) return screen.workArea;
  }
  return PrimaryScreen(screens).workArea;
}

}  // namespace

void SaveWindowPlacement(platform::WindowHandle window) {
  const platform::WindowPlacement placement = platform::GetWindowPlacement(window);
  const platform::Rect frame = platform::GetRect(window);
  const platform::Rect& normal = placement.normalPosition;
  int top = frame.top;
  int left = frame.left;
  if (placement.fullScreen) {
    // The full-screen frame is not stored: the normal rectangle, which is
    // kept relative to the work area of the screen it is shown on.
    const std::optional<platform::Rect> area = CoveredWorkArea(frame, platform::GetScreens());
    // A normal top of 50 on a work area that begins at 30 is stored as 80. Without screens the
    // offset is 0.
    top = normal.top + (area ? area->top : 0);
    left = normal.left + (area ? area->left : 0);
  } else if (placement.showCmd == platform::SW_SHOWMAXIMIZED) {
    // The normal position is added to the maximized frame's corner, corrected by the border that
    // hangs outside. With the frame's top at -4, a border of 4 and a normal top of 50, the stored
    // top is 50.
    top += platform::GetSystemMetrics(platform::SM_CYFRAME) + normal.top;
    left += platform::GetSystemMetrics(platform::SM_CXFRAME) + normal.left;
  }
  // A place the window system does not tell is not stored: the last known
  // one stays for a later run where it is told.
  if (placement.positionKnown) {
    WriteNumber("Top", static_cast<std::uint32_t>(top));
    WriteNumber("Left", static_cast<std::uint32_t>(left));
  }
  // The size comes from the normal rectangle in each state, so a maximized window does not store
  // its enlarged extent. It is written even when the position is unknown.
  WriteNumber("Width", static_cast<std::uint32_t>(normal.right - normal.left));
  WriteNumber("Height", static_cast<std::uint32_t>(normal.bottom - normal.top));
  WriteNumber("showCmd", static_cast<std::uint32_t>(placement.showCmd));
}

void RestoreWindowPlacement(platform::WindowHandle window, int showCmd) {
  const int top = ReadNumber(SettingsKey, "Top", 0);
  const int left = ReadNumber(SettingsKey, "Left", 0);
  const int width = ReadNumber(SettingsKey, "Width", 0);
  const int height = ReadNumber(SettingsKey, "Height", 0);
  // The caller's showCmd counts only when none is stored.
  const int command = ReadNumber(SettingsKey, "showCmd", showCmd);
  const std::vector<platform::ScreenInfo> screens = platform::GetScreens();
  std::optional<platform::Rect> place;
  // One positive dimension is enough; UsableWindowRect raises the other to its minimum. When
  // neither is positive, the stored position is ignored too.
  if (width > 0 || height > 0) {
    place = FitOntoScreens(UsableWindowRect(left, top, width, height, screens), screens);
  } else {
    place = DefaultWindowRect(screens);
  }
  if (place) {
    const platform::Rect& r = *place;
    // Moved before it is shown, so that the window does not appear in one place and jump to
    // another. Without a stored size and without screens there is no place, and the window stays
    // where it was created.
    platform::MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, true);
  }
  platform::ShowWindow(window, command);
}

platform::Rect UsableWindowRect(int left, int top, int width, int height,
                                std::span<const platform::ScreenInfo> screens) {
  // Without screens only the coordinate range limits the size. Otherwise width and height take
  // their largest values separately: work areas of 1920 by 1080 and 1080 by 1920 allow 1920 by
  // 1920.
  int widest = MaxCoordinate, tallest = MaxCoordinate;
  if (!screens.empty()) {
    widest = tallest = 0;
    for (const platform::ScreenInfo& screen : screens) {
      widest = std::max(widest, screen.workArea.right - screen.workArea.left);
      tallest = std::max(tallest, screen.workArea.bottom - screen.workArea.top);
    }
  }
  // The inner max keeps the upper bound from falling below the minimum, a case in which std::clamp
  // is undefined.
  width = std::clamp(width, MinWindowWidth, std::max(MinWindowWidth, widest));
  height = std::clamp(height, MinWindowHeight, std::max(MinWindowHeight, tallest));
  // Bounding the corner also keeps the sums below from overflowing, whatever numbers were stored.
  left = std::clamp(left, -MaxCoordinate, MaxCoordinate);
  top = std::clamp(top, -MaxCoordinate, MaxCoordinate);
  return {left, top, left + width, top + height};
}

std::optional<platform::Rect> DefaultWindowRect(std::span<const platform::ScreenInfo> screens) {
  if (screens.empty()) return std::nullopt;
  const platform::Rect& area = PrimaryScreen(screens).workArea;
  // Three quarters of the work area, centred: in an area of 1600 by 1000 at 0, 0 this gives 1200
  // by 750 at 200, 125, provided the minimums are no larger.
  const int width = std::max(MinWindowWidth, (area.right - area.left) * 3 / 4);
  const int height = std::max(MinWindowHeight, (area.bottom - area.top) * 3 / 4);
  const int left = area.left + (area.right - area.left - width) / 2;
  const int top = area.top + (area.bottom - area.top - height) / 2;
  return platform::Rect{left, top, left + width, top + height};
}

platform::Rect FitOntoScreens(platform::Rect rect, std::span<const platform::ScreenInfo> screens) {
  if (screens.empty()) return rect;
  for (const platform::ScreenInfo& screen : screens) {
    // Any overlap will do, even a single pixel, and the rectangle then stays exactly as it was,
    // partly off the screen or not.
    if (Overlaps(rect, screen.geometry)) return rect;
  }
  const platform::Rect& area = PrimaryScreen(screens).workArea;
  // Reached only when the rectangle misses every screen, for instance after a monitor was removed.
  // It is cut to the primary work area and centred there: 2400 wide in an area of 1600 becomes
  // 1600, flush with the area's left edge.
  const int width = std::min(rect.right - rect.left, area.right - area.left);
  const int height = std::min(rect.bottom - rect.top, area.bottom - area.top);
  const int left = area.left + (area.right - area.left - width) / 2;
  const int top = area.top + (area.bottom - area.top - height) / 2;
  return {left, top, left + width, top + height};
}
