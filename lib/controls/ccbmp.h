// A picture read from a BMP file, with its draw offset.
#pragma once

#include "lib/controls/ccimage.h"

class CCBmp : public CCImage {
 public:
  // readInPlace: see CCImage.
  CCBmp(const char* fileName, short offsetX, short offsetY, bool loadNow, bool readInPlace = false);
};
