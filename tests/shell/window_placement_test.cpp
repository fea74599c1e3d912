// What the exit save stores of the window's placement: the extents always,
// the place only where the window system tells it.
#include "shell/window_placement.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/ui/services.h"
#include "shell/settings_store.h"
#include "tests/platform/store/scratch_config_home.h"
#include "tests/support/scoped_hook.h"

namespace {

struct PositionCase {
  const char* name;
  bool positionKnown;
  int top, left;  // stored after the save, over 100 and 60 from before
};

TEST(SaveWindowPlacement, StoresOnlyAPlaceTheWindowSystemTells) {
  const PositionCase cases[] = {
      {"place told", true, 40, 20},
      // A Wayland client sees its window at the frame's negative margins.
      {"place not told", false, 100, 60},
  };
  for (const PositionCase& c : cases) {
    ScratchConfigHome home;
    WriteNumber("Top", 100);
    WriteNumber("Left", 60);
    ScopedHook placement(&platform::ui::Services::getWindowPlacement, [&](platform::WindowHandle) {
      return platform::WindowPlacement{platform::SW_SHOWNORMAL, {-3, -30, 637, 450}, c.positionKnown};
    });
    ScopedHook rect(&platform::ui::Services::getRect, [&](platform::WindowHandle) {
      return c.positionKnown ? platform::Rect{20, 40, 660, 520} : platform::Rect{-3, -30, 637, 450};
    });
    SaveWindowPlacement(nullptr);
    EXPECT_EQ(ReadNumber(SettingsKey, "Top", 0), c.top) << c.name;
    EXPECT_EQ(ReadNumber(SettingsKey, "Left", 0), c.left) << c.name;
    EXPECT_EQ(ReadNumber(SettingsKey, "Width", 0), 640) << c.name;
    EXPECT_EQ(ReadNumber(SettingsKey, "Height", 0), 480) << c.name;
  }
}

struct FullScreenCase {
  const char* name;
  int showCmd;                  // the state under full screen
  platform::Rect normal;        // relative to the work area
  int top, left;                // stored
};

// In full screen the frame covers the second screen, whose work area starts
// below a panel: the normal rectangle is stored, never the frame.
TEST(SaveWindowPlacement, StoresTheStateUnderFullScreen) {
  const platform::ScreenInfo screens[] = {
      {{0, 0, 1024, 768}, {0, 0, 1024, 768}, true},
      {{1024, 0, 2048, 768}, {1024, 30, 2048, 768}, false},
  };
  const FullScreenCase cases[] = {
      {"from normal", platform::SW_SHOWNORMAL, {100, 50, 740, 530}, 80, 1124},
      {"from maximised", platform::SW_SHOWMAXIMIZED, {10, 20, 650, 500}, 50, 1034},
  };
  for (const FullScreenCase& c : cases) {
    ScratchConfigHome home;
    ScopedHook placement(&platform::ui::Services::getWindowPlacement, [&](platform::WindowHandle) {
      return platform::WindowPlacement{c.showCmd, c.normal, true, true};
    });
    ScopedHook rect(&platform::ui::Services::getRect,
                    [&](platform::WindowHandle) { return platform::Rect{1024, 0, 2048, 768}; });
    ScopedHook screenList(&platform::ui::Services::getScreens,
                          [&] { return std::vector<platform::ScreenInfo>(std::begin(screens), std::end(screens)); });
    SaveWindowPlacement(nullptr);
    EXPECT_EQ(ReadNumber(SettingsKey, "Top", 0), c.top) << c.name;
    EXPECT_EQ(ReadNumber(SettingsKey, "Left", 0), c.left) << c.name;
    EXPECT_EQ(ReadNumber(SettingsKey, "Width", 0), 640) << c.name;
    EXPECT_EQ(ReadNumber(SettingsKey, "Height", 0), 480) << c.name;
    EXPECT_EQ(ReadNumber(SettingsKey, "showCmd", 0), c.showCmd) << c.name;
  }
}

}  // namespace
