/*
 * Loads picture pixels on demand and brings them to a device. Draw and DrawStretch first load the
 * file if need be, replace sizes of 0 and add the draw offset, then hand over to Compose or
 * Stretch. Plain copies of opaque pictures go straight to the device; blended and stretched ones
 * are built pixel by pixel in a surface cut to the clip box, then put on the device in one go.
 */
#include "lib/controls/ccimage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "lib/controls/ccdibsrf.h"

namespace {

// The destination rectangle cut by the device's clip box.
RECT PaintBox(HDC dc, int x, int y, int w, int h) {
  RECT clip = {};
  ::GetClipBox(dc, &clip);
  // Each edge is held inside the clip box, so a target wholly outside gives an empty box, not a
  // negative one: with a clip of 0 to 100, x 120 and w 50, both left and right become 100.
  RECT box;
  box.left = std::min<LONG>(clip.right, std::max<LONG>(clip.left, x));
  box.right = std::max<LONG>(clip.left, std::min<LONG>(clip.right, x + w));
  box.top = std::min<LONG>(clip.bottom, std::max<LONG>(clip.top, y));
  box.bottom = std::max<LONG>(clip.top, std::min<LONG>(clip.bottom, y + h));
  return box;
}

// The palette index of pixel x in a stored row of the given depth.
BYTE IndexInRow(const BYTE* row, int x, WORD bpp) {
  // The leftmost pixel sits in the highest bits. At 4 bits, x = 5 is the low half of byte 2; at 1
  // bit, x = 10 is byte 1 shifted right by 5.
  switch (bpp) {
    case 8:
      return row[x];
    case 4:
      return BYTE((x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4));
    case 1:
      return BYTE((row[x >> 3] >> (7 - (x & 7))) & 1);
    default:
      return 0;
  }
}

}  // namespace

CCImage::CCImage() = default;

CCImage::CCImage(const char* fileName, DWORD imageType, bool loadNow, bool readInPlace)
    : m_loaded(loadNow), m_readInPlace(readInPlace) {
  if (fileName) {
    m_hasFileName = true;
    m_fileName = fileName;
  }
  if (loadNow && fileName) CImageData::Load(fileName, imageType, readInPlace);
}

CCImage::CCImage(const CImageData& source) : CImageData(source) {}

CCImage::~CCImage() = default;

void CCImage::Load() {
  // A failed read leaves m_loaded false, so the next draw tries the file again.
  if (m_loaded) return;
  // The lazy load lets the format be told from the file itself.
  m_loaded = m_hasFileName && CImageData::Load(m_fileName.c_str(), IMAGE_TYPE_DETECT, m_readInPlace);
}

// If Destroy fails, the picture still counts as loaded.
void CCImage::Unload() { m_loaded = !CImageData::Destroy(); }

int CCImage::Draw(HDC dc, short x, short y, short cx, short cy, short sx, short sy, DWORD rop) {
  if (!m_loaded) Load();
  int w = cx ? cx : GetWidth();
  int h = cy ? cy : GetHeight();
  int destX = x + m_offsetX;
  int destY = y + m_offsetY;
  // Only SRCCOPY honours transparency and alpha; the path below hands the whole rectangle to
  // BitBlt with the given operation.
  if (rop == SRCCOPY) return Compose(dc, destX, destY, w, h, sx, sy);

  if (!IsValid() || !dc || !IsEnabled()) return 0;
  HDC memory = ::CreateCompatibleDC(dc);
  if (!memory) return 0;
  HBITMAP bitmap = MakeBitmap(dc);
  if (!bitmap) {
    ::DeleteDC(memory);
    return 0;
  }
  // The old bitmap must be selected back before the deletes, because GDI does not delete a bitmap
  // that is still selected into a device context.
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(dc, destX, destY, w, h, memory, sx, sy, rop);
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  return 1;
}

int CCImage::Compose(HDC dc, int x, int y, int w, int h, int sx, int sy) {
  if (!IsValid() || !dc || w == 0 || h == 0 || !IsEnabled()) return 0;
  const int imageWidth = CImageData::GetWidth();
  const int imageHeight = CImageData::GetHeight();
  if (w < 0) w = imageWidth;
  if (h < 0) h = imageHeight;
  const bool transparent = GetTransIndex() != -1;
  if (!transparent && !AlphaIsValid() && !AlphaPaletteIsEnabled()) {
    // SetDIBitsToDevice counts the source row from the bottom. For a picture 100 high, h = 20 and
    // sy = 10 give 100 - 20 - 10 = 70, the lowest row of the wanted strip.
    std::vector<BYTE> header = MakeDibHeader();
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::SetDIBitsToDevice(dc, x, y, DWORD(w), DWORD(h), sx, imageHeight - h - sy, 0, UINT(imageHeight), Pixels().GetBits(),
                        reinterpret_cast<const BITMAPINFO*>(header.data()), DIB_RGB_COLORS);
    return 1;
  }

  RECT box = PaintBox(dc, x, y, w, h);
  const int boxWidth = box.right - box.left;
  const int boxHeight = box.bottom - box.top;
  // The surface starts as a copy of what the device shows, so pixels skipped below keep the
  // background and partly opaque ones blend with it.
  CCDibSurface surface(dc, boxWidth, boxHeight);
  if (!surface.IsValid()) return 1;
  ::BitBlt(surface.Dc(), 0, 0, boxWidth, boxHeight, dc, box.left, box.top, SRCCOPY);

  const RGBQUAD transColor = GetTransColor();
  const long transIndex = GetTransIndex();
  const WORD bpp = GetBpp();
  // Adding 1 lets the shift by 8 keep full strength: a maximum of 255 leaves 255 as it is, and a
  // maximum of 127 turns 255 into 127.
  const int alphaScale = AlphaGetMax() + 1;
  const bool alphaPalette = AlphaPaletteIsEnabled();
  for (int py = 0; py < boxHeight; ++py) {
    // Adding the box's own start makes up for what the clip cut off: with y = -10, sy = 0 and a
    // box starting at 0, the first row drawn is source row 10.
    const int srcY = sy + (box.top + py) - y;
    BYTE* out = surface.Row(py);
    if (srcY < 0 || srcY >= imageHeight) continue;
    const BYTE* row = Pixels().GetRow(srcY);
    const BYTE* alphaRow = AlphaIsValid() ? Pixels().AlphaGetRow(srcY) : nullptr;
    for (int px = 0; px < boxWidth; ++px) {
      const int srcX = sx + (box.left + px) - x;
      if (srcX < 0 || srcX >= imageWidth) continue;
      int a = alphaRow ? alphaRow[srcX] : 255;
      a = (a * alphaScale) >> 8;
      RGBQUAD color;
      if (bpp <= 8) {
        BYTE index = IndexInRow(row, srcX, bpp);
        if (transparent && long(index) == transIndex) continue;
        color = GetPaletteColor(index);
        if (alphaPalette) a = (a * (color.rgbReserved + 1)) >> 8;
      } else {
        const BYTE* p = row + size_t(srcX) * 3;
        color.rgbBlue = p[0];
        color.rgbGreen = p[1];
        color.rgbRed = p[2];
        // The memcmp below covers all four bytes, so the reserved byte must have a defined value.
        color.rgbReserved = 0;
        if (transparent && std::memcmp(&color, &transColor, sizeof color) == 0) continue;
      }
      if (a == 0) continue;
      BYTE* d = out + size_t(px) * 3;
      // Full strength is copied rather than blended, since the shift divides by 256 and would
      // darken it: 255 * 255 >> 8 is 254. The skip at 0 spares the background the same loss.
      if (a == 255) {
        d[0] = color.rgbBlue;
        d[1] = color.rgbGreen;
        d[2] = color.rgbRed;
      } else {
        d[0] = BYTE((d[0] * (255 - a) + color.rgbBlue * a) >> 8);
        d[1] = BYTE((d[1] * (255 - a) + color.rgbGreen * a) >> 8);
        d[2] = BYTE((d[2] * (255 - a) + color.rgbRed * a) >> 8);
      }
    }
  }
  surface.PutOn(dc, box.left, box.top);
  return 1;
}

int CCImage::DrawStretch(HDC dc, short x, short y, short cx, short cy, short sx, short sy, short sw, short sh) {
  if (!m_loaded) Load();
  const int imageHeight = CImageData::GetHeight();
  int width = sw ? sw : CImageData::GetWidth();
  int height = sh ? sh : imageHeight - sy;
  // Stretch takes its vertical origin as a row counted from the bottom: height 100, sy = 10 and sh
  // = 20 give 70.
  int bottomRow = std::max(0, imageHeight - sy - height);
  return Stretch(dc, x + m_offsetX, y + m_offsetY, cx, cy, sx, sy, width, height, bottomRow);
}

int CCImage::Stretch(HDC dc, int x, int y, int cx, int cy, int sx, int /*sy*/, int sw, int sh, int bottomRow) {
  if (!IsValid() || !dc || cx == 0 || cy == 0 || !IsEnabled()) return 0;
  const int imageWidth = CImageData::GetWidth();
  const int imageHeight = CImageData::GetHeight();
  if (cx < 0) cx = imageWidth;
  if (cy < 0) cy = imageHeight;
  if (GetTransIndex() != -1 || AlphaIsValid() || AlphaPaletteIsEnabled()) return 1;

  RECT box = PaintBox(dc, x, y, cx, cy);
  const int boxWidth = box.right - box.left;
  const int boxHeight = box.bottom - box.top;
  CCDibSurface surface(dc, boxWidth, boxHeight);
  if (!surface.IsValid()) return 1;
  const float fx = float(sw) / float(cx);
  const float fy = float(sh) / float(cy);
  const int topRowBottomUp = bottomRow + sh - 1;  // the source rectangle's top row, bottom-up
  const WORD bpp = GetBpp();
  for (int py = 0; py < boxHeight; ++py) {
    const int k = (y + cy - 1) - (box.top + py);  // rows above the destination's bottom edge
    // Rows are scaled from the bottom edge upwards. Stretching 20 rows to 40 with bottomRow 70, k
    // = 39 gives 70 + 20 = 90, which the next line cuts to 89, the rectangle's top row; GetRow
    // counts from the top, so it is asked for row 10.
    int storedRow = bottomRow + int(std::ceil(k * fy));
    storedRow = std::min(storedRow, topRowBottomUp);
    storedRow = std::max(0, std::min(storedRow, imageHeight - 1));
    const BYTE* row = Pixels().GetRow(imageHeight - 1 - storedRow);
    BYTE* out = surface.Row(py);
    for (int px = 0; px < boxWidth; ++px) {
      const int j = box.left + px - x;
      int srcX = sx + int(std::floor(j * fx));
      if (srcX < 0 || srcX >= imageWidth) continue;
      BYTE* d = out + size_t(px) * 3;
      if (bpp <= 8) {
        RGBQUAD color = GetPaletteColor(IndexInRow(row, srcX, bpp));
        d[0] = color.rgbBlue;
        d[1] = color.rgbGreen;
        d[2] = color.rgbRed;
      } else {
        std::memcpy(d, row + size_t(srcX) * 3, 3);
      }
    }
  }
  surface.PutOn(dc, box.left, box.top);
  return 1;
}

int CCImage::DrawInRect(HDC dc, CRect dest, short sx, short sy, DWORD rop) {
  // The added 1 turns inclusive edges into sizes, so 0 to 9 is 10 pixels. A rectangle whose right
  // is left - 1 yields 0, which Draw takes as the picture's full width.
  return Draw(dc, short(dest.left), short(dest.top), short(dest.Width() + 1), short(dest.Height() + 1), sx, sy, rop);
}

bool CCImage::Colorize(short hue, short saturation) {
  if (hue == -1 || saturation == -1) return false;
  return CImageData::Colorize(BYTE(hue), BYTE(saturation));
}
