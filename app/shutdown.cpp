#include "app/shutdown.h"

#include "platform/settings_record.h"
#include "shell/settings_load_save.h"
#include "shell/window_placement.h"
#include "platform/window_ops.h"
#include "view/reading_view.h"

namespace {
bool ShutdownDone = false;
}  // namespace

void Shutdown() {
  if (ShutdownDone) return;
  ShutdownDone = true;
  // The outline bitmaps are released here once the index view loads them.
  SaveSettings();
  DestroyReadingView(Settings.mainView, ViewRecord::Release);
  Settings.mainView = nullptr;
  // The bookmarks are saved and released here once they exist.
  platform::PostQuitMessage(0);
}

bool ShutdownHasRun() { return ShutdownDone; }

void ArmShutdown() { ShutdownDone = false; }

void HandleMainWindowDestroy(platform::WindowHandle window) {
  // The view's device context belongs to the window and goes with it.
  SaveWindowPlacement(window);
  Shutdown();
}
