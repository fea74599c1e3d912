#pragma once
// The two small text bands of a printed page: the footer below the body
// (the maker's address, the title, the page number) and the mark above it.
#include <array>
#include <cstdint>
#include <string_view>

#include "resources/product_names.h"
#include "view/reading_view.h"

// The maker's address and the title, at the left of every footer.
inline constexpr std::u16string_view FooterText = u"" QM_MAKER_HOST " -- " QM_PRODUCT_NAME;
inline constexpr char PageTextFormat[] = " Page %d";

// The band heights: A above the body, B below it.
struct PrintBands {
  std::int32_t above;
  std::int32_t below;
};

// The four units of the mark at the top of every page: Windows-1255
// letters, shown as the Unicode Hebrew letters in base 1488.
std::array<char16_t, 4> HeaderMark(std::int32_t letterBase);

// Takes the bands, each 5 pixels away from it, out of the view's rectangle.
PrintBands ReservePrintBands(ReadingView* view);

// Draws the footer and the mark of page number page around the body.
void DrawPrintBands(ReadingView* view, PrintBands bands, std::int32_t page);
