#pragma once
// Small drawing operations shared by the views, the search banner and
// printing. Text is converted through the shared conversion buffer with the
// caller's display conversion and drawn as one line.
#include <cstdint>

#include "content/letter_code.h"
#include "platform/draw/device_context.h"

// Draws count bytes centred in the rectangle x, y, width, height (the
// measured width of the bytes, so they land at x). The DrawText result, 0
// when the conversion had no storage.
int DrawPiece(platform::DeviceContext* dc, DisplayConversion conversion, const std::uint8_t* bytes,
              std::int32_t count, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

// DrawPiece in the given text and background colours, both put back after.
int DrawPieceInColours(platform::DeviceContext* dc, DisplayConversion conversion, const std::uint8_t* bytes,
                       std::int32_t count, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       platform::ColorRef textColour, platform::ColorRef backgroundColour);

// Fills the rectangle with a stock brush (painting passes WHITE_BRUSH).
int FillViewBackground(platform::DeviceContext* dc, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height, int stockObject);

// Fills the rectangle in a colour: white and black with the stock brushes,
// any other with a brush made for the fill.
int FillInColour(platform::DeviceContext* dc, const platform::Rect& rect, platform::ColorRef colour);
