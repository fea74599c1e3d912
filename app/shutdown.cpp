#include "app/shutdown.h"

#include "index/bookmarks.h"
#include "platform/base/settings_record.h"
#include "shell/settings_load_save.h"
#include "shell/window_placement.h"
#include "platform/ui/window_ops.h"
#include "view/reading_view.h"

namespace {
bool ShutdownDone = false;
}  // namespace

void Shutdown() {
  if (ShutdownDone) return;
  ShutdownDone = true;
  ReleaseOutlineBitmaps();
  SaveSettings();
  DestroyReadingView(Settings.mainView, ViewRecord::Release);
  Settings.mainView = nullptr;
  SaveBookmarks();
  FreeBookmarks();
  platform::PostQuitMessage(0);
}

bool ShutdownHasRun() { return ShutdownDone; }

void ArmShutdown() { ShutdownDone = false; }

void HandleMainWindowDestroy(platform::WindowHandle window) {
  // The view's device context belongs to the window and goes with it.
  SaveWindowPlacement(window);
  Shutdown();
}
