#pragma once
// The system area's replaceable services: the clipboard and the URL opener.
// The reader installs Qt's (platform/system/services_qt.h, through
// InstallQtPlatform); the stand-in keeps a clipboard inside the process and
// opens nothing, and tests install doubles that say what the clipboard holds
// or record the addresses opened.
#include "platform/base/services.h"
#include "platform/system/clipboard.h"
#include "platform/system/url_opener.h"

namespace platform {
namespace system {

struct Services {
  static constexpr char Area[] = "system";

  ClipboardAccess clipboard;
  UrlOpener openUrl;
};

}  // namespace system

template <>
system::Services StandInServices<system::Services>();

}  // namespace platform
