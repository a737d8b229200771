// A picture of a printed document: a GIF image element. Beside the image
// element's own drawing, which composes on screen surfaces in device pixels,
// it draws rows of itself into a rectangle of logical units, which is what
// a printer or a metafile in the 0.1 mm mapping mode takes.
#pragma once

#include "lib/controls/ccimage.h"

class CCGif : public CCImage {
 public:
  CCGif(const char* fileName, short x, short y, bool loadNow);
  explicit CCGif(const CImageData& source);
  ~CCGif() override;

  // Stretches nRows source rows from nFirstRow (counted from the top) into
  // the logical rectangle (x, y, cx, cy) of dc, whatever its mapping mode;
  // cy may be negative where y grows upwards. False when there is nothing
  // to draw or the device refuses it.
  bool DrawRows(HDC dc, int x, int y, int cx, int cy, int nFirstRow, int nRows);
};
