/*
 * Draws a band of a picture's rows, stretched into a rectangle of a device context. DrawRows loads
 * the picture if needed, clips the band to it, builds a DIB header with the palette and passes the
 * stored bits to StretchDIBits.
 */
#include "lib/charts/ccgif.h"

#include <algorithm>
#include <cstring>
#include <vector>

CCGif::CCGif(const char* fileName, short x, short y, bool loadNow)
    : CCImage(fileName, IMAGE_TYPE_GIF, loadNow) {
  SetOffset(x, y);
}

CCGif::CCGif(const CImageData& source) : CCImage(source) {}

CCGif::~CCGif() = default;

bool CCGif::DrawRows(HDC dc, int x, int y, int cx, int cy, int nFirstRow, int nRows) {
  // The sizes below must be read after this, since a picture made without loadNow may not be
  // loaded yet.
  if (!IsLoaded()) Load();
  const int width = CImageData::GetWidth();
  const int height = CImageData::GetHeight();
  if (!IsValid() || dc == nullptr || cx == 0 || cy == 0 || width <= 0 || height <= 0) return false;
  // The start is clipped first because the row limit depends on it: of 100 rows, asking for 20
  // from row 90 draws 10, and a start of 120 leaves none.
  nFirstRow = std::max(0, std::min(nFirstRow, height));
  nRows = std::max(0, std::min(nRows, height - nFirstRow));
  if (nRows == 0) return false;

  // The stored rows go to the device as they are: a DIB header with the
  // picture's own palette in front of them.
  const DWORD colors = GetNumColors();
  // The palette follows the header directly: 256 colours take 40 + 1024 bytes.
  std::vector<BYTE> header(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));
  BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(header.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = width;
  // A positive height means bottom-up rows, hence the conversion below: rows 20 to 49 of 100 start
  // at source row 50.
  info->bmiHeader.biHeight = height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = GetBpp();
  info->bmiHeader.biCompression = BI_RGB;
  info->bmiHeader.biClrUsed = colors;
  if (colors > 0) std::memcpy(info->bmiColors, GetPalette(), colors * sizeof(RGBQUAD));

  // DIB source rows count from the bottom.
  const int sourceBottom = height - nFirstRow - nRows;
  const int previousMode = ::SetStretchBltMode(dc, COLORONCOLOR);
  const int lines = ::StretchDIBits(dc, x, y, cx, cy, 0, sourceBottom, width, nRows, static_cast<const CImageData&>(*this).GetBits(), info,
                                    DIB_RGB_COLORS, SRCCOPY);
  // The device context is the caller's, so its stretch mode is put back; 0 means that setting it
  // failed.
  if (previousMode != 0) ::SetStretchBltMode(dc, previousMode);
  return lines != 0 && lines != (int)GDI_ERROR;
}
