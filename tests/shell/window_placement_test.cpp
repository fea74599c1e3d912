// What the exit save stores of the window's placement: the extents always,
// the place only where the window system tells it.
#include "shell/window_placement.h"

#include <gtest/gtest.h>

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

}  // namespace
