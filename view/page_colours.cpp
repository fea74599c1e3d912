#include "view/page_colours.h"

namespace {

// ColorRef is 0x00BBGGRR.
constexpr platform::ColorRef Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

constexpr PageColours Day{};

// Warm paper, brown ink.
constexpr PageColours Sepia{
    Rgb(244, 236, 216), Rgb(59, 42, 26),    Rgb(122, 52, 16),   Rgb(88, 60, 30),    Rgb(120, 96, 70),
    Rgb(40, 24, 8),     Rgb(236, 192, 96),  Rgb(122, 30, 10),   Rgb(236, 214, 160),
    {Rgb(122, 52, 16), Rgb(244, 236, 216), Rgb(88, 60, 30)},
    Rgb(244, 236, 216), Rgb(110, 70, 30),   Rgb(59, 42, 26),    Rgb(244, 236, 216), Rgb(59, 42, 26),
    Rgb(250, 244, 230), Rgb(232, 222, 198),
};

// Light grey on near black, the headings a soft blue.
constexpr PageColours Night{
    Rgb(24, 24, 28),    Rgb(224, 224, 224), Rgb(140, 180, 255), Rgb(176, 196, 222), Rgb(128, 128, 136),
    Rgb(16, 16, 16),    Rgb(232, 200, 80),  Rgb(255, 210, 120), Rgb(48, 40, 24),
    {Rgb(232, 200, 80), Rgb(24, 24, 28), Rgb(140, 180, 255)},
    Rgb(255, 255, 255), Rgb(60, 84, 140),   Rgb(224, 224, 224), Rgb(24, 24, 28),    Rgb(224, 224, 224),
    Rgb(40, 40, 46),    Rgb(40, 40, 46),
};

}  // namespace

PageScheme UsablePageScheme(std::int32_t stored) {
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
    default: return Day;
  }
}
