/*
 * Keeps one constant colour record per visible scheme and leads a stored number to one of them:
 * UsablePageScheme bounds it, ShownScheme resolves Desktop, and SchemeColours returns a reference
 * that stays valid for the whole run.
 */
#include "view/page_colours.h"

namespace {

using platform::RGB;

constexpr PageColours Day{};

// Warm paper, brown ink.
constexpr PageColours Sepia{
    RGB(244, 236, 216), RGB(59, 42, 26),    RGB(122, 52, 16),   RGB(88, 60, 30),    RGB(120, 96, 70),
    RGB(40, 24, 8),     RGB(236, 192, 96),  RGB(122, 30, 10),   RGB(236, 214, 160),
    {RGB(122, 52, 16), RGB(244, 236, 216), RGB(88, 60, 30)},
    RGB(244, 236, 216), RGB(110, 70, 30),   RGB(59, 42, 26),    RGB(244, 236, 216), RGB(59, 42, 26),
    RGB(250, 244, 230), RGB(232, 222, 198),
};

// Light grey on near black, the headings a soft blue.
constexpr PageColours Night{
    RGB(24, 24, 28),    RGB(224, 224, 224), RGB(140, 180, 255), RGB(176, 196, 222), RGB(128, 128, 136),
    RGB(16, 16, 16),    RGB(232, 200, 80),  RGB(255, 210, 120), RGB(48, 40, 24),
    {RGB(232, 200, 80), RGB(24, 24, 28), RGB(140, 180, 255)},
    RGB(255, 255, 255), RGB(60, 84, 140),   RGB(224, 224, 224), RGB(24, 24, 28),    RGB(224, 224, 224),
    RGB(40, 40, 46),    RGB(40, 40, 46),
};

}  // namespace

PageScheme UsablePageScheme(std::int32_t stored) {
  // The range is tested before the cast, so -1 or 4 becomes Desktop. Night must stay the largest
  // value, or the bound has to change with the enum.
  if (stored < 0 || stored > static_cast<std::int32_t>(PageScheme::Night)) return PageScheme::Desktop;
  return static_cast<PageScheme>(stored);
}

PageScheme ShownScheme(PageScheme chosen, bool desktopDark) {
  if (chosen != PageScheme::Desktop) return chosen;
  return desktopDark ? PageScheme::Night : PageScheme::Day;
}

const PageColours& SchemeColours(PageScheme scheme) {
  switch (scheme) {
    case PageScheme::Sepia: return Sepia;
    case PageScheme::Night: return Night;
    // Desktop lands here too, so a dark desktop gets Night only when ShownScheme is called first.
    default: return Day;
  }
}
