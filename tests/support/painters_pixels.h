#pragma once
// Whether an image drawn straight into its pixels is the one Qt's painter
// draws from the same calls: pixel for pixel, or nearly where glyphs are
// large enough that the painter fills each run's outlines as one path
// (then a glyph copied from its drawing alone may be a shade off where a
// neighbour's edge shares the pixel).
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <vector>

// Nearly: at most one ink pixel in NearInkShare off (ink: any pixel other
// than its row's commonest colour, the paper), none by more than NearShade
// in any channel. Pages at 28 points at ratio 2 are at most one shade off
// on about one ink pixel in 3000; single edge pixels of some faces' glyphs
// reach 4 shades, and up to 24 where two glyphs' edges meet in a pixel.
// A glyph one device pixel off moves whole shades at every edge.
constexpr int NearShade = 32;
constexpr long NearInkShare = 1000;

inline ::testing::AssertionResult ThePaintersPixels(const QImage& direct, const QImage& painted, bool nearly) {
  if (direct.size() != painted.size()) return ::testing::AssertionFailure() << "sizes differ";
  long ink = 0, off = 0;
  std::vector<QRgb> row(std::size_t(painted.width()));
  for (int y = 0; y < painted.height(); ++y) {
    for (int x = 0; x < painted.width(); ++x) row[std::size_t(x)] = painted.pixel(x, y);
    std::vector<QRgb> sorted = row;
    std::sort(sorted.begin(), sorted.end());
    QRgb paper = sorted.front();
    for (std::size_t i = 0, best = 0; i < sorted.size();) {
      const std::size_t run = std::size_t(std::upper_bound(sorted.begin() + long(i), sorted.end(), sorted[i]) -
                                          sorted.begin()) - i;
      if (run > best) best = run, paper = sorted[i];
      i += run;
    }
    for (int x = 0; x < painted.width(); ++x) {
      const QRgb a = direct.pixel(x, y), b = row[std::size_t(x)];
      ink += b != paper;
      if (a == b) continue;
      const int shade = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            if (!nearly || shade > NearShade)
        return ::testing::AssertionFailure() << "at " << x << "," << y << " " << std::hex << a << " not " << b;
      ++off;
    }
  }
  if (off * NearInkShare > ink)
    return ::testing::AssertionFailure() << off << " of " << ink << " ink pixels a shade off";
  return ::testing::AssertionSuccess();
}

