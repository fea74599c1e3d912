#pragma once
// A print job's beginning and end: the page setup with the stored margins
// and printer settings, the printer's device context, the document and its
// first page.
#include <string_view>

#include "platform/draw/device_context.h"
#include "platform/base/global_memory.h"
#include "platform/print/printer.h"

using PrintMargins = platform::PrintMargins;

// The printer settings the page setup returned at the last print since the
// program started, or none: the fallback when none are stored.
extern platform::GlobalHandle lastDevMode;

// Shows the page setup with the stored margins and printer settings,
// stores what was chosen, makes the printer's context and starts the
// document and its first page. The context, or none (cancelled, failed or
// no printer), with the margins chosen in margins.
platform::DeviceContext* BeginPrintJob(std::u16string_view documentName, PrintMargins* margins);

// The text for the page setup's last error, or none for a code not known.
const char16_t* PrintErrorText();

// Ends the document and releases the context.
void EndPrintJob(platform::DeviceContext* dc);
