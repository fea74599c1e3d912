/*
 * Draws the two text bands of a printed page around the body. ReservePrintBands runs once, before
 * painting, and shrinks the view's rectangle; DrawPrintBands then works back from that smaller
 * rectangle with the same heights, so nothing may change the rectangle between the two. Both put
 * back the font they found selected.
 */
#include "output/print_bands.h"

#include <cstdio>

#include "content/article_run.h"
#include "view/font_variant.h"

namespace {

constexpr std::int32_t BandGap = 5;
constexpr std::uint32_t MarkFont = FontSmallPrint | RunReversed;
constexpr unsigned BandFormat = platform::DT_NOPREFIX | platform::DT_SINGLELINE | platform::DT_VCENTER;

std::int32_t SelectedHeight(ReadingView* view, std::uint32_t request) {
  SelectStyleFont(view, request);
  return view->dc->GetTextMetrics().tmHeight;
}

}  // namespace

// The shift of 0x4F0 takes 0xE0 to 0x5D0, which is 1488, so 0xE3 becomes 0x5D3. The quote 0x22
// lies outside the letter range and stays.
std::array<char16_t, 4> HeaderMark(std::int32_t letterBase) {
  std::array<char16_t, 4> mark{0xE3, 0x22, 0xF1, 0xE1};
  if (letterBase == 1488) {
    for (char16_t& unit : mark) {
      if (unit >= 0xE0 && unit <= 0xFA) unit = static_cast<char16_t>(unit + 0x4F0);
    }
  }
  return mark;
}

// With y 100, height 800 and bands of 12 and 14, the body gets y 117 and height 764. The footer
// then runs from 886 to 900, the old bottom edge.
PrintBands ReservePrintBands(ReadingView* view) {
  platform::FontHandle saved = SelectStyleFont(view, FontSmallPrint);
  const std::int32_t above = view->dc->GetTextMetrics().tmHeight;
  const std::int32_t below = SelectedHeight(view, MarkFont);
  view->y += above + BandGap;
  view->height -= above + below + 2 * BandGap;
  view->dc->SelectObject(saved);
  return {above, below};
}

void DrawPrintBands(ReadingView* view, PrintBands bands, std::int32_t page) {
  platform::DeviceContext* dc = view->dc;
  platform::FontHandle saved = SelectStyleFont(view, FontSmallPrint);
  const std::array<char16_t, 4> mark = HeaderMark(view->font.letterBase);
  const int savedMode = dc->SetBkMode(platform::TRANSPARENT);

  const std::int32_t footerTop = view->y + view->height + BandGap;
  const platform::Rect footer{view->x, footerTop, view->x + view->width, footerTop + bands.below};
  dc->DrawText(FooterText.data(), static_cast<int>(FooterText.size()), footer, BandFormat);
  char pageText[32];
  const int n = std::snprintf(pageText, sizeof pageText, PageTextFormat, page);
  char16_t units[32];
  // The formatted text is ASCII, so widening each byte gives valid UTF-16.
  for (int i = 0; i < n; ++i) units[i] = static_cast<unsigned char>(pageText[i]);
  dc->DrawText(units, n, footer, BandFormat | platform::DT_RIGHT);

  const platform::Rect header{view->x, view->y - bands.above - BandGap, view->x + view->width,
                              view->y - BandGap};
  SelectStyleFont(view, MarkFont);
  dc->DrawText(mark.data(), static_cast<int>(mark.size()), header, BandFormat | platform::DT_RIGHT);

  dc->SetBkMode(savedMode);
  dc->SelectObject(saved);
}
