#include "app/shutdown.h"

#include "index/bookmarks.h"
#include "index/outline_bitmaps.h"
#include "shell/settings_record.h"
#include "platform/store/user_store.h"
#include "shell/settings_load_save.h"
#include "shell/window_placement.h"
#include "platform/ui/window_ops.h"
#include "view/reading_view.h"

namespace {
bool ShutdownDone = false;
bool EndedFromOutside = false;
platform::WindowHandle PlacedWindow = nullptr;  // the window going away, whose placement is saved

// What a run leaves for the next, in one replacement of the store's file.
bool SaveRun() {
  platform::BeginUserStoreBatch();
  if (PlacedWindow != nullptr) SaveWindowPlacement(PlacedWindow);
  SaveSettings();
  SaveBookmarks();
  return platform::EndUserStoreBatch();
}
}  // namespace

void Shutdown() {
  if (ShutdownDone) return;
  ShutdownDone = true;
  ReleaseOutlineBitmaps();
  SaveReportingFailure(SaveRun, [] { return EndedFromOutside; });
  DestroyReadingView(Settings.mainView, ViewRecord::Release);
  Settings.mainView = nullptr;
  FreeBookmarks();
  platform::PostQuitMessage(0);
}

bool ShutdownHasRun() { return ShutdownDone; }

void ArmShutdown() {
  ShutdownDone = false;
  EndedFromOutside = false;
}

void NoteEndFromOutside() { EndedFromOutside = true; }

void HandleMainWindowDestroy(platform::WindowHandle window) {
  // The view's device context belongs to the window and goes with it.
  if (ShutdownDone) {
    SaveWindowPlacement(window);
    return;
  }
  PlacedWindow = window;
  Shutdown();
  PlacedWindow = nullptr;
}
