/*
 * Turns the chosen page scheme and what the desktop reports into the main view's colours. Each
 * choice or report is stored in Settings first; ShowScheme then works the colours out afresh from
 * everything stored there, so the reports may come in any order.
 */
#include "shell/page_scheme.h"

#include "platform/ui/window_ops.h"
#include "resources/resource_ids.h"
#include "shell/main_view.h"
#include "shell/settings_record.h"
#include "view/reading_view.h"

namespace {

constexpr PageScheme Schemes[] = {PageScheme::Day, PageScheme::Sepia, PageScheme::Night, PageScheme::Desktop};

// Compares field by field: a colour added to PageColours but not here could change without
// ShowScheme applying it.
bool SameColours(const PageColours& a, const PageColours& b) {
  return a.page == b.page && a.body == b.body && a.heading == b.heading && a.small == b.small && a.rule == b.rule &&
         a.highlightText == b.highlightText && a.highlightBack == b.highlightBack && a.bannerText == b.bannerText &&
         a.bannerBack == b.bannerBack && a.selectionText == b.selectionText && a.selectionBack == b.selectionBack;
}

// The main view in the colours the scheme shows, painted when they changed.
void ShowScheme(platform::WindowHandle window) {
  ReadingView* view = Settings.mainView;
  // Without a view the stored values stay in Settings for a later call.
  if (!view) return;
  const PageScheme shown = ShownScheme(Settings.pageScheme, Settings.desktopDark);
  PageColours colours = SchemeColours(shown);
  // Day selects in the desktop's own colours.
  if (shown == PageScheme::Day && Settings.desktopSelectionKnown) {
    colours.selectionText = Settings.desktopSelection[0];
    colours.selectionBack = Settings.desktopSelection[1];
  }
  if (SameColours(view->colours, colours)) return;
  view->colours = colours;
  if (window) platform::InvalidateRect(window, true);
}

}  // namespace

std::uint16_t PageSchemeCommand(PageScheme scheme) {
  switch (scheme) {
    case PageScheme::Day: return CmdPageDay;
    case PageScheme::Sepia: return CmdPageSepia;
    case PageScheme::Night: return CmdPageNight;
    // Desktop, and any value outside the enumeration.
    default: return CmdPageDesktop;
  }
}

void ChoosePageScheme(platform::WindowHandle window, PageScheme scheme) {
  Settings.pageScheme = scheme;
  if (window) {
    const platform::MenuHandle menu = platform::GetMenu(window);
    // Visits all four items, so the previous scheme's mark goes: choosing Night after Sepia checks
    // Night and unchecks the other three.
    for (PageScheme s : Schemes) platform::CheckMenuItem(menu, PageSchemeCommand(s), s == scheme);
  }
  ShowScheme(window);
}

void TakeDesktopSelectionColours(platform::WindowHandle window, platform::ColorRef text, platform::ColorRef back) {
  Settings.desktopSelection[0] = text;
  Settings.desktopSelection[1] = back;
  // The record starts zeroed, so without this flag ShowScheme could not tell unreported colours
  // from reported zeros.
  Settings.desktopSelectionKnown = true;
  ShowScheme(window);
}

void TakeDesktopDarkness(platform::WindowHandle window, bool dark) {
  Settings.desktopDark = dark;
  ShowScheme(window);
}
