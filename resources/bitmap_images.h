#pragma once
// The compiled-in pictures as plain bitmaps for the device contexts, without
// the toolkit (LoadBitmap's place).
#include <cstdint>

#include "platform/draw/bitmap.h"

namespace resources {

// Image id decoded into a new bitmap, monochrome when it holds only black
// and white; none when there is no such image or it cannot be read.
platform::BitmapImage* LoadBitmapImage(std::uint16_t id);
void DeleteBitmapImage(platform::BitmapImage* bitmap);

}  // namespace resources
