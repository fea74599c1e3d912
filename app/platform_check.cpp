/*
 * Decides by platform id alone: ids from the NT one upward pass silently, lower ones bring up the
 * message box first.
 */
#include "app/platform_check.h"

#include "platform/ui/message_box.h"
#include "platform/system/platform_version.h"
#include "resources/product_names.h"

bool CheckPlatform() {
  if (platform::PlatformId() >= platform::VER_PLATFORM_WIN32_NT) return true;
  platform::MessageBox(nullptr, u"This Application does NOT run on:\n\n\tWINDOWS 95\n\tWINDOWS 98\n\tWINDOWS ME\n",
                       MakerWebName, platform::MB_ICONERROR);
  return false;
}
