#pragma once
// The print area's replaceable services: the page-setup step and the
// printer's device context. The reader installs Qt's
// (platform/print/services_qt.h, through InstallQtPlatform); the stand-in has
// no printer (the page setup fails as with no default printer), and tests
// install page setups and printers of their own.
#include "platform/base/services.h"
#include "platform/print/printer.h"

namespace platform {
namespace print {

struct Services {
  static constexpr char Area[] = "print";

  PageSetupHook pageSetup;
  PrinterFactory createPrinterDC;
};

}  // namespace print

template <>
print::Services StandInServices<print::Services>();

}  // namespace platform
