#pragma once
// What a start does before it opens the reader's window, for a benchmark
// that opens it: Qt's windows with message boxes answered OK over the
// stand-in platform, the book's resources, a fresh record, the shutdown
// armed and a gutter of 10.
#include "app/shutdown.h"
#include "book/book_resources.h"
#include "platform/base/resource_table.h"
#include "shell/settings_record.h"
#include "platform/testing/stand_in_platform.h"
#include "platform/ui/services_qt.h"

#include <utility>

inline void PrepareReaderStart() {
  platform::InstallStandInPlatform();
  platform::ui::Services windows = platform::ui::QtServices();
  windows.messageBox = [](const platform::MessageBoxRequest&) { return platform::IDOK; };
  platform::InstallServices(std::move(windows));
  platform::SetResourceTable(BookResources());
  ResetSettingsRecord();
  ArmShutdown();
  Settings.surroundingGutter = 10;
}
