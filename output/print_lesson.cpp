#include "output/print_lesson.h"

#include "output/print_bands.h"
#include "output/print_job.h"
#include "resources/product_names.h"
#include "shell/settings_record.h"
#include "view/line_layout.h"
#include "view/paint_view.h"

namespace {

// Paints one page's body from the view's start line (the first line when
// none) and answers the line units painted; nextLine is where the next
// page starts.
std::int32_t PaintPrintPage(ReadingView* view) {
  PaintView(view, PaintBackground::Keep);
  return view->linesPainted;
}

void PlaceBody(ReadingView* view, const PrintMargins& m) {
  platform::DeviceContext* dc = view->dc;
  const std::int32_t dpiX = dc->GetDeviceCaps(platform::LOGPIXELSX);
  const std::int32_t dpiY = dc->GetDeviceCaps(platform::LOGPIXELSY);
  view->x = dpiX * m.left / 1000;
  view->y = dpiY * m.top / 1000;
  view->width = dc->GetDeviceCaps(platform::HORZRES) - dpiX * m.right / 1000 - view->x;
  view->height = dc->GetDeviceCaps(platform::VERTRES) - dpiY * m.bottom / 1000 - view->y;
}

}  // namespace

void PrintLesson(ReadingView* view) {
  if (!view) return;
  ReadingView print{};
  print.font = view->font;
  print.reverse = view->reverse;
  PrintMargins margins;
  platform::DeviceContext* dc = BeginPrintJob(ProductName16, &margins);
  if (!dc) return;
  print.dc = dc;
  PlaceBody(&print, margins);
  // Laid out once for the whole job, for the page width at the printer's
  // resolution; the text stays the main view's.
  LayOutText(&print, view->text, PreviousText::Keep);
  const PrintBands bands = ReservePrintBands(&print);

  for (std::int32_t page = 1;; ++page) {
    if (PaintPrintPage(&print) == 0) {
      platform::EndPage(dc);
      break;
    }
    DrawPrintBands(&print, bands, page);
    print.startLine = print.nextLine;
    platform::EndPage(dc);
    if (print.startLine->style == 0 || platform::StartPage(dc) <= 0) break;
  }
  // The fonts are the printer context's, so they go before it does.
  print.text = nullptr;
  DestroyReadingView(&print, ViewRecord::Keep);
  EndPrintJob(dc);
}

void PrintMainLesson(platform::WindowHandle) { PrintLesson(Settings.mainView); }
