#pragma once

#include "web/Raster.h"

#include <cstddef>
#include <cstdint>

// Reads an uncompressed Windows bitmap file (1, 4, 8 or 24 bits per pixel)
// into a picture, the way LoadBitmap gives it to a screen of true colour.
// False, picture untouched, when the bytes are no such file.
bool readBitmapFile(const std::uint8_t* bytes, std::size_t size, Raster& picture);
