#pragma once
// The system services over Qt: the application's clipboard and
// QDesktopServices.
#include "platform/system/services.h"

namespace platform::system {

Services QtServices();

}  // namespace platform::system
