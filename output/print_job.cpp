/*
 * Runs a print job's start and end around the page setup dialog. Stored margins and printer
 * settings go into the dialog, the accepted settings are kept in lastDevMode and the settings
 * store, and a printer context is made from them. A context returned by BeginPrintJob already has
 * its first page open and must go back through EndPrintJob.
 */
#include "output/print_job.h"

#include "platform/ui/message_box.h"
#include "shell/settings_record.h"
#include "shell/settings_store.h"

platform::GlobalHandle lastDevMode = nullptr;

namespace {

// Margins are thousandths of an inch: the default 1000 is one inch, or 600 pixels at 600 dpi.
PrintMargins ReadStoredMargins() {
  PrintMargins m;
  m.top = ReadNumber(SettingsKey, "PrintTop", 1000);
  m.bottom = ReadNumber(SettingsKey, "PrintBottom", 1000);
  m.left = ReadNumber(SettingsKey, "PrintLeft", 1000);
  m.right = ReadNumber(SettingsKey, "PrintRight", 1000);
  return m;
}

// Keeps the settings the page setup returned for the next print, and
// stores them. The block they replace goes back to the heap.
void KeepDevMode(platform::GlobalHandle block) {
  // The dialog may hand back the very block already kept; freeing it then would leave lastDevMode
  // dangling.
  if (lastDevMode && lastDevMode != block) platform::GlobalFree(lastDevMode);
  lastDevMode = block;
  WriteBytes("DevMode", platform::GlobalLock(block), static_cast<std::uint32_t>(platform::GlobalSize(block)));
  platform::GlobalUnlock(block);
}

}  // namespace

platform::DeviceContext* BeginPrintJob(std::u16string_view documentName, PrintMargins* margins) {
  platform::PageSetupData setup;
  setup.owner = Settings.mainWindow;
  setup.documentName = documentName;
  setup.margins = ReadStoredMargins();
  platform::GlobalHandle stored = ReadBytesGlobal("DevMode", lastDevMode);
  setup.devMode = stored;

  const bool accepted = platform::PageSetupDlg(setup);
  const platform::GlobalHandle chosen = accepted ? setup.devMode : nullptr;
  // The block read for the dialog is ours unless it is kept as chosen.
  if (stored != lastDevMode && stored != chosen) platform::GlobalFree(stored);
  if (!accepted) {
    // No error code means the user cancelled, which needs no message.
    if (platform::CommDlgExtendedError() == 0) return nullptr;
    const char16_t* text = PrintErrorText();
    platform::MessageBox(Settings.mainWindow, text && *text ? text : u"Unknown Error", u"Error Printing",
                         platform::MB_OK);
    return nullptr;
  }
  if (setup.devNames) platform::GlobalFree(setup.devNames);

  platform::DeviceContext* dc = nullptr;
  if (chosen) {
    // Kept before the context is made, so the choice is remembered even if the printer then fails.
    KeepDevMode(chosen);
    dc = platform::CreatePrinterDC(platform::GlobalLock(chosen), platform::GlobalSize(chosen));
    platform::GlobalUnlock(chosen);
  }
  if (!dc) {
    platform::MessageBox(Settings.mainWindow, u"Printer Initialitazion failed!", u"Error", platform::MB_OK);
    return nullptr;
  }
  if (platform::StartDoc(dc, documentName) <= 0 || platform::StartPage(dc) <= 0) {
    platform::DeleteDC(dc);
    return nullptr;
  }
  // Our printer contexts draw in device pixels already: nothing to map.
  *margins = setup.margins;
  // Margins are stored only once the document and its first page have started.
  WriteNumber("PrintTop", static_cast<std::uint32_t>(margins->top));
  WriteNumber("PrintBottom", static_cast<std::uint32_t>(margins->bottom));
  WriteNumber("PrintLeft", static_cast<std::uint32_t>(margins->left));
  WriteNumber("PrintRight", static_cast<std::uint32_t>(margins->right));
  return dc;
}

void EndPrintJob(platform::DeviceContext* dc) {
  // The document must be ended while its context still exists.
  platform::EndDoc(dc);
  platform::DeleteDC(dc);
}
