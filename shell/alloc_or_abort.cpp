#include "shell/alloc_or_abort.h"

#include <utility>

#include "platform/base/heap.h"
#include "platform/ui/message_box.h"
#include "shell/settings_record.h"

namespace {
ShutdownRoutine InstalledShutdown = nullptr;
bool ShuttingDown = false;  // a failure inside the shutdown must not start it again
}  // namespace

void* AllocOrAbort(std::size_t n) {
  if (void* block = platform::AllocBytes(n)) return block;
  // Over the main window when there is one, so that it opens beside it.
  platform::MessageBox(Settings.mainWindow, u"There is not enough memory, aborting", u"Error", platform::MB_ICONERROR);
  if (InstalledShutdown != nullptr && !ShuttingDown) {
    ShuttingDown = true;
    InstalledShutdown();
    ShuttingDown = false;
  }
  return nullptr;
}

ShutdownRoutine SetShutdownRoutine(ShutdownRoutine routine) {
  return std::exchange(InstalledShutdown, routine);
}
