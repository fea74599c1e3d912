#pragma once
// What a start does before it opens the reader's window, for a benchmark
// that opens it: message boxes answered, the book's resources, a fresh
// record, the shutdown armed, the window operations and a gutter of 10.
#include "app/shutdown.h"
#include "book/book_resources.h"
#include "platform/ui/message_box.h"
#include "platform/base/resource_table.h"
#include "shell/settings_record.h"
#include "platform/ui/window_ops_qt.h"

inline void PrepareReaderStart() {
  platform::SetMessageBoxHook([](const platform::MessageBoxRequest&) { return platform::IDOK; });
  platform::SetResourceTable(BookResources());
  ResetSettingsRecord();
  ArmShutdown();
  platform::InstallQtWindowOps();
  Settings.surroundingGutter = 10;
}
