#include "platform/print/printer.h"

#include <utility>

namespace platform {
namespace {

PageSetupHook& Setup() {
  static PageSetupHook hook;
  return hook;
}

PrinterFactory& Factory() {
  static PrinterFactory factory;
  return factory;
}

unsigned& LastError() {
  static unsigned error = 0;
  return error;
}

PageDevice* Pages(DeviceContext* dc) { return dynamic_cast<PageDevice*>(dc); }

// Without a page setup installed there is no printer to set up.
constexpr unsigned NoDefaultPrinter = 0x1008;

}  // namespace

bool PageSetupDlg(PageSetupData& data) {
  const PageSetupAnswer answer = Setup() ? Setup()(data) : PageSetupAnswer{false, NoDefaultPrinter};
  LastError() = answer.accepted ? 0 : answer.error;
  return answer.accepted;
}

unsigned CommDlgExtendedError() { return LastError(); }

PageSetupHook SetPageSetupHook(PageSetupHook hook) { return std::exchange(Setup(), std::move(hook)); }

DeviceContext* CreatePrinterDC(const void* devMode, std::size_t bytes) {
  return Factory() ? Factory()(devMode, bytes) : nullptr;
}

void DeleteDC(DeviceContext* dc) { delete dc; }

PrinterFactory SetPrinterFactory(PrinterFactory factory) { return std::exchange(Factory(), std::move(factory)); }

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
