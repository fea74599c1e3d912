#pragma once
// The result banner: the lesson's heading (and subheading) in red on
// yellow inside a red, white and blue frame, centred at the bottom of the
// view. Drawn over the paint; the next repaint covers it.
#include <cstdint>

#include "platform/draw/device_context.h"
#include "platform/base/gdi_types.h"

struct ReadingView;

// One banner line: its bytes, their count (after measuring, the bytes that
// fit the view's width) and their width in pixels. No text: absent.
struct HeadingRun {
  const std::uint8_t* text;
  std::int32_t length;
  std::int32_t width;
};

struct HeadingRuns {
  HeadingRun heading;
  HeadingRun subheading;
};

// The first run when its style is exactly 0xDC; the subheading is the run
// after it (the first run when there is no heading) when its style is
// exactly 0xD1.
HeadingRuns FindHeadingRuns(const std::uint8_t* text);

// Draws count nested one-pixel outlines in the colour, moving inwards; the
// rectangle is left shrunk by count on every side. Without a pen only the
// rectangle shrinks.
void DrawFrame(platform::DeviceContext* dc, platform::Rect* rectangle, platform::ColorRef colour,
               std::int32_t count);

// The box of the banner for n lines of height h whose widest is widest.
platform::Rect SearchBannerBox(const ReadingView& view, std::int32_t widest, std::int32_t h, std::int32_t n);

// Draws the banner into the view's device context; nothing when the lesson
// has neither heading.
void ShowSearchBanner(ReadingView* view);
