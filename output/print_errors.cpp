/*
 * Turns the common dialog's last error code into a text by a linear search of a fixed table. The
 * code is read at the time of the call, so PrintErrorText has to run before another common dialog
 * replaces it.
 */
#include "output/print_job.h"

namespace {

struct ErrorText {
  unsigned code;
  const char16_t* text;
};

// The page setup's error codes and what the user is told of each.
constexpr ErrorText ErrorTexts[] = {
    {1, u"Struct Size"},
    {2, u"Initialization"},
    {3, u"No Template"},
    {4, u"No hInstance"},
    {5, u"Load String Failure"},
    {6, u"Find Resource Failure"},
    {7, u"Load Resource Failure"},
    {8, u"Lock Resource Failure"},
    {9, u"Memory Allocation Failure"},
    {10, u"Memory Lock Failure"},
    {11, u"No Hook"},
    {12, u"RegisterWindowMessage Fail"},
    {0x1001, u"Setup Failure"},
    {0x1002, u"Parse Failure"},
    {0x1003, u"Return Default Failure"},
    {0x1004, u"Load Driver Failure"},
    {0x1005, u"GetDevMode Fail"},
    {0x1006, u"Init Failure"},
    {0x1007, u"No Printer Drivers Were Found"},
    {0x1008, u"No Default Printer"},
    {0x1009, u"DevMode and DevNames Are For Different Printers"},
    {0x100A, u"Create Information Context  Failure"},
    {0x100B, u"Printer Not Found"},
    {0x100C, u"Default Different"},
    {0xFFFF, u"Dialog Failure"},
};

}  // namespace

const char16_t* PrintErrorText() {
  const unsigned code = platform::CommDlgExtendedError();
  for (const ErrorText& entry : ErrorTexts) {
    // For example 0x1008 gives "No Default Printer".
    if (entry.code == code) return entry.text;
  }
  // Code 0, a plain cancel, is not in the table and also ends here, so BeginPrintJob tests for it
  // first and shows its own text for a null result.
  return nullptr;
}
