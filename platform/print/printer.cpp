/*
 * Forwards page setup and context creation to the print services in force, and the document and
 * page calls to the context itself.
 */
#include "platform/print/printer.h"

#include "platform/print/services.h"

namespace platform {
namespace {

// Holds the result of the latest PageSetupDlg until the next one overwrites it.
unsigned& LastError() {
  static unsigned error = 0;
  return error;
}

// The cast crosses from DeviceContext to its PageDevice side; a null dc or a context without that
// side gives null, which the page calls turn into 0.
PageDevice* Pages(DeviceContext* dc) { return dynamic_cast<PageDevice*>(dc); }

}  // namespace

bool PageSetupDlg(PageSetupData& data) {
  const PageSetupAnswer answer = Service(&print::Services::pageSetup, "pageSetup")(data);
  // Success clears any code left by an earlier failure.
  LastError() = answer.accepted ? 0 : answer.error;
  return answer.accepted;
}

unsigned CommDlgExtendedError() { return LastError(); }

DeviceContext* CreatePrinterDC(const void* devMode, std::size_t bytes) {
  return Service(&print::Services::createPrinterDC, "createPrinterDC")(devMode, bytes);
}

void DeleteDC(DeviceContext* dc) { delete dc; }

int StartDoc(DeviceContext* dc, std::u16string_view documentName) {
  PageDevice* pages = Pages(dc);
  return pages ? pages->StartDoc(documentName) : 0;
}

int StartPage(DeviceContext* dc) {
  PageDevice* pages = Pages(dc);
  return pages ? pages->StartPage() : 0;
}

int EndPage(DeviceContext* dc) {
  PageDevice* pages = Pages(dc);
  return pages ? pages->EndPage() : 0;
}

int EndDoc(DeviceContext* dc) {
  PageDevice* pages = Pages(dc);
  return pages ? pages->EndDoc() : 0;
}

}  // namespace platform
