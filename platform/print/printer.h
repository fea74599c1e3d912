#pragma once
// The printer as the reader uses it: the page-setup step (paper, printer,
// the four margins), the printer's device context, and its document and
// page calls. The printer settings travel as one opaque block (the "device
// mode") that only the platform reads; the program stores it and gives it
// back next time. The page setup and the printers come from the print
// services in force (platform/print/services.h).
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/draw/device_context.h"
#include "platform/base/global_memory.h"
#include "platform/base/window_handle.h"

namespace platform {

// Margins in thousandths of an inch.
struct PrintMargins {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const PrintMargins&, const PrintMargins&) = default;
};

// In: the owner, the document's name (which names the PDF file offered when
// printing to a file), the margins and the device mode to start from (the
// caller's block; none: the default printer). Out, when the step succeeds:
// the margins chosen, the device mode block for the printer chosen (the
// caller's: a new block, or the one given), and a printer-names block the
// caller frees (or none).
struct PageSetupData {
  WindowHandle owner = nullptr;
  std::u16string_view documentName;
  PrintMargins margins;
  GlobalHandle devMode = nullptr;
  GlobalHandle devNames = nullptr;
};

// Runs the page setup; false when it was cancelled or failed, with the
// reason in CommDlgExtendedError (0 for a cancel).
bool PageSetupDlg(PageSetupData& data);
unsigned CommDlgExtendedError();

// The page setup itself (print::Services::pageSetup): answers as
// PageSetupDlg, with the error code.
struct PageSetupAnswer {
  bool accepted;
  unsigned error;
};
using PageSetupHook = std::function<PageSetupAnswer(PageSetupData& data)>;

// The document and page calls a printer's device context answers. A
// printer context is a DeviceContext that is also a PageDevice.
class PageDevice {
 public:
  virtual ~PageDevice() = default;
  virtual int StartDoc(std::u16string_view documentName) = 0;  // above 0 when started
  virtual int StartPage() = 0;
  virtual int EndPage() = 0;
  virtual int EndDoc() = 0;
};

// A printer's device context for the device mode (bytes of a block the
// page setup made), or none when it cannot be made. DeleteDC releases it.
DeviceContext* CreatePrinterDC(const void* devMode, std::size_t bytes);
void DeleteDC(DeviceContext* dc);
// What makes them (print::Services::createPrinterDC).
using PrinterFactory = std::function<DeviceContext*(const void* devMode, std::size_t bytes)>;

// The page calls of a printer context; 0 for a context that is no printer.
int StartDoc(DeviceContext* dc, std::u16string_view documentName);
int StartPage(DeviceContext* dc);
int EndPage(DeviceContext* dc);
int EndDoc(DeviceContext* dc);

}  // namespace platform
