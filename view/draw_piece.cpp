/*
 * Draws letter-code text and solid rectangles on a device context. Text is converted into the
 * shared buffer and drawn from there before the call returns, so the buffer is free for the next
 * piece. The coloured form wraps the plain one, and the fills differ only in where their brush
 * comes from.
 */
#include "view/draw_piece.h"

#include "content/letter_code.h"

int DrawPiece(platform::DeviceContext* dc, DisplayConversion conversion, const std::uint8_t* bytes,
              std::int32_t count, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  const char16_t* s = ConvertLetterCode(bytes, count, &SharedConversionBuffer, conversion);
  if (!s) return 0;
  // The length of -1 makes DrawText stop at the string's terminating 0. DT_VCENTER needs
  // DT_SINGLELINE to work, and DT_NOPREFIX keeps an ampersand as a letter.
  return dc->DrawText(s, -1, {x, y, x + width, y + height},
                      platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
}

int DrawPieceInColours(platform::DeviceContext* dc, DisplayConversion conversion, const std::uint8_t* bytes,
                       std::int32_t count, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       platform::ColorRef textColour, platform::ColorRef backgroundColour) {
  const platform::ColorRef oldText = dc->SetTextColor(textColour);
  const platform::ColorRef oldBackground = dc->SetBkColor(backgroundColour);
  // The result is held so that both colours are put back even when nothing was drawn.
  const int result = DrawPiece(dc, conversion, bytes, count, x, y, width, height);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBackground);
  return result;
}

int FillViewBackground(platform::DeviceContext* dc, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height, int stockObject) {
  return dc->FillRect({x, y, x + width, y + height}, platform::GetStockObject(stockObject));
}

int FillInColour(platform::DeviceContext* dc, const platform::Rect& rect, platform::ColorRef colour) {
  // White and black as the stock brushes, as the page was always filled.
  if (colour == 0xFFFFFF) return dc->FillRect(rect, platform::GetStockObject(platform::WHITE_BRUSH));
  if (colour == 0x000000) return dc->FillRect(rect, platform::GetStockObject(platform::BLACK_BRUSH));
  // This brush belongs to the function and is deleted after the fill; the stock brushes above are
  // not.
  platform::PaintHandle brush = platform::CreateSolidBrush(colour);
  if (!brush) return 0;
  const int result = dc->FillRect(rect, brush);
  platform::DeleteObject(brush);
  return result;
}
