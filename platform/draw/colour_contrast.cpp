/*
 * Measures the contrast of two colours from their linearised channel values, and shifts a text
 * colour towards black or white until that measure reaches a minimum.
 */
#include "platform/draw/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(ColorRef c) {
  return 0.2126 * Linear(GetRValue(c)) + 0.7152 * Linear(GetGValue(c)) + 0.0722 * Linear(GetBValue(c));
}

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, int step, int steps) {
  return std::uint8_t(std::lround(from + (double(to) - from) * step / steps));
}

}  // namespace

double ContrastRatio(ColorRef a, ColorRef b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ColorRef ReadableOn(ColorRef text, ColorRef background, double minimum) {
  if (ContrastRatio(text, background) >= minimum) return text;
  const ColorRef black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  const ColorRef target = ContrastRatio(black, background) > ContrastRatio(white, background) ? black : white;
  constexpr int Steps = 64;
  // Starts nearest the text colour, so the first hit is the smallest of these shifts; step 64
  // would be target itself, returned below.
  for (int step = 1; step < Steps; ++step) {
    const ColorRef mixed = RGB(Mix(GetRValue(text), GetRValue(target), step, Steps),
                               Mix(GetGValue(text), GetGValue(target), step, Steps),
                               Mix(GetBValue(text), GetBValue(target), step, Steps));
    if (ContrastRatio(mixed, background) >= minimum) return mixed;
  }
  // May still fall short when minimum is out of reach.
  return target;
}

}  // namespace platform
