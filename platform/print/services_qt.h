#pragma once
// The print services over Qt: Qt's page-setup dialog (then a file dialog for
// the PDF file when no printer is installed) and Qt's printer, as
// platform/print/printer_qt.h describes them.
#include "platform/print/services.h"

namespace platform::print {

Services QtServices();

}  // namespace platform::print
