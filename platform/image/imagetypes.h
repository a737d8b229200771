// Types and limits shared by the image layer: the file types that Load and
// Decode accept, the palette entry, and the largest image we agree to hold.
#pragma once

#include <cstddef>

#include "platform/portable/wintypes.h"

#ifndef _WIN32
// A palette entry with the layout of the Windows one (blue, green, red, then a
// fourth byte), so that a palette can go to the device unconverted.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
#endif

// The format a file is read as; the values are the ones the image elements
// pass (0 lets the reader tell the format by the file's signature).
enum ImageFileType : DWORD {
  IMAGE_TYPE_DETECT = 0,
  IMAGE_TYPE_BMP = 1,
  IMAGE_TYPE_GIF = 2
};

// A malformed or hostile file may claim any size; an image beyond these is
// refused before anything is allocated for it.
const int kImageMaxDimension = 16384;
const size_t kImageMaxPixelBytes = size_t(256) * 1024 * 1024;
// Files are read whole; nothing we accept needs more than this.
const size_t kImageMaxFileBytes = size_t(512) * 1024 * 1024;
