#pragma once
// The colours a page is painted in: one record per scheme, carried by each
// view (as its display conversion is), so painting reads no global.
#include <cstdint>

#include "platform/base/gdi_types.h"

// The defaults are Day, today's page (0x00BBGGRR): black, blue and navy on
// white, the hit blue on yellow, the banner red on yellow in a red, white
// and blue frame.
struct PageColours {
  platform::ColorRef page = 0xFFFFFF;           // the page behind the text
  platform::ColorRef body = 0x000000;           // plain text
  platform::ColorRef heading = 0xFF0000;        // large bold text
  platform::ColorRef small = 0x800000;          // small text
  platform::ColorRef rule = 0x000000;           // the rules between parts
  platform::ColorRef highlightText = 0xFF0000;  // the search hit
  platform::ColorRef highlightBack = 0x00FFFF;
  platform::ColorRef bannerText = 0x0000FF;     // the lesson's heading shown after a search
  platform::ColorRef bannerBack = 0x00FFFF;
  platform::ColorRef bannerFrame[3] = {0x0000FF, 0xFFFFFF, 0xFF0000};  // outer, middle, inner
  platform::ColorRef selectionText = 0xFFFFFF;  // a selected passage
  platform::ColorRef selectionBack = 0x800000;
  platform::ColorRef chooserText = 0x000000;    // the lesson chooser
  platform::ColorRef chooserBack = 0xFFFFFF;
  platform::ColorRef fieldText = 0x000000;      // the search field and its keyboard picture
  platform::ColorRef fieldBack = 0xFFFFFF;
  platform::ColorRef toolbar = 0xF0F0F0;        // behind the toolbar strip
};

// The schemes as stored: Desktop follows the desktop (Night when it prefers
// dark, else Day).
enum class PageScheme : std::uint8_t { Desktop = 0, Day = 1, Sepia = 2, Night = 3 };

// A stored number read as a scheme; anything unknown is Desktop.
PageScheme UsablePageScheme(std::int32_t stored);

// Desktop resolved by whether the desktop prefers dark; the others as they are.
PageScheme ShownScheme(PageScheme chosen, bool desktopDark);

// The colours of a scheme (Desktop: Day's).
const PageColours& SchemeColours(PageScheme scheme);
