// The Windows side of the image layer: what the device needs to see the
// stored pixels, and the way back from a device bitmap.
#include <windows.h>

#include <cstring>

#include "platform/image/cimagedata.h"
#include "platform/portable/diag.h"

std::vector<BYTE> CImageData::MakeDibHeader() const {
  std::vector<BYTE> header;
  if (!IsValid()) return header;
  size_t colors = m_palette.size();
  // Header and palette share one block because the device expects the colours directly after the
  // header: at 8 bits that is 40 + 256 * 4 = 1064 bytes.
  header.resize(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof(BITMAPINFOHEADER);
  info.biWidth = m_width;
  info.biHeight = m_height;  // positive: the rows are stored bottom-up
  info.biPlanes = 1;
  info.biBitCount = m_bitsPerPixel;
  info.biCompression = BI_RGB;
  info.biSizeImage = DWORD(GetBitsSize());
  info.biClrUsed = DWORD(colors);
  std::memcpy(header.data(), &info, sizeof info);
  // Entries are copied as they are, which relies on m_palette holding RGBQUADs in device order. A
  // 24-bit image has none, and biClrUsed is then 0.
  if (colors) std::memcpy(header.data() + sizeof info, m_palette.data(), colors * sizeof(RGBQUAD));
  return header;
}

HBITMAP CImageData::MakeBitmap(HDC dc) const {
  if (!IsValid() || !dc) {
    REPORT_ERROR("image: no pixels or no device for a device bitmap");
    return nullptr;
  }
  std::vector<BYTE> header = MakeDibHeader();
  // CBM_INIT fills the new bitmap from the stored pixels, converted to the device's format. Only
  // colours are passed, so transparency and alpha do not reach the bitmap.
  HBITMAP bitmap = ::CreateDIBitmap(dc, reinterpret_cast<const BITMAPINFOHEADER*>(header.data()), CBM_INIT,
                                    Pixels(), reinterpret_cast<const BITMAPINFO*>(header.data()),
                                    DIB_RGB_COLORS);
  if (!bitmap) REPORT_ERROR("image: the device refused a %d x %d bitmap", m_width, m_height);
  return bitmap;
}

bool CImageData::CreateFromHBITMAP(HBITMAP bitmap) {
  Destroy();
  BITMAP description = {};
  // GetObject returns the number of bytes it wrote, so another kind of handle fails the size
  // comparison.
  if (!bitmap || ::GetObjectA(bitmap, sizeof description, &description) != sizeof description) {
    REPORT_ERROR("image: not a bitmap handle");
    return false;
  }
  // Always 24 bits, whatever the bitmap's depth, since GetDIBits converts and no palette has to be
  // fetched.
  if (!Create(description.bmWidth, description.bmHeight, 24)) return false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = m_width;
  // The positive height asks for bottom-up rows, matching StoredRow.
  info.bmiHeader.biHeight = m_height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = ::GetDC(nullptr);
  int rows = ::GetDIBits(screen, bitmap, 0, UINT(m_height), OwnPixels(), &info, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  // Tested after the screen DC is released, so both outcomes return it. Destroy is needed because
  // Create has already made the image valid.
  if (rows != m_height) {
    REPORT_ERROR("image: could not read the bitmap's pixels");
    Destroy();
    return false;
  }
  return true;
}
