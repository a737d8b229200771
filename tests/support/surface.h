// The scratch surface of the drawing tests: a memory DC with a 32-bit
// top-down DIB section selected, whose pixels a test reads back directly. It
// owns the DC and the bitmap and releases both.
//
// Header-only on purpose: a test program that only draws links no window
// fixtures, and so runs without the application object and font manager
// those bring (code under test behaves differently with them).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/cdc.h"
#include "tests/support/bmpfile.h"

class CSurface {
 public:
  CSurface(int width, int height, COLORREF fill) : m_width(width), m_height(height) {
    if (!m_dc.CreateCompatibleDC(nullptr)) return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = ::CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_bitmap == nullptr) return;
    m_bits = static_cast<const BYTE*>(bits);
    Fill(fill);
  }
  ~CSurface() {
    DeselectBitmap();
    if (m_bitmap != nullptr) ::DeleteObject(m_bitmap);
  }
  CSurface(const CSurface&) = delete;
  CSurface& operator=(const CSurface&) = delete;

  // The DC, with the surface's bitmap selected.
  HDC Dc() {
    SelectBitmap();
    return m_dc.GetSafeHdc();
  }
  // The same DC as a class-library object, for code that draws on a CDC.
  CDC* Cdc() {
    SelectBitmap();
    return &m_dc;
  }
  // The surface's bitmap, taken out of the DC so that code under test can
  // select it into a DC of its own (a bitmap is selected into one DC at a
  // time); Dc() and Cdc() put it back. The surface still owns it.
  HBITMAP Bitmap() {
    DeselectBitmap();
    return m_bitmap;
  }

  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // The colour at (x, y); CLR_INVALID outside the surface.
  COLORREF Pixel(int x, int y) const {
    ::GdiFlush();
    if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
    const BYTE* p = m_bits + (size_t(y) * m_width + x) * 4;
    return RGB(p[2], p[1], p[0]);
  }

  void Fill(COLORREF colour) { Fill(RECT{0, 0, m_width, m_height}, colour); }
  void Fill(const RECT& area, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(Dc(), &area, brush);
    ::DeleteObject(brush);
    ::GdiFlush();
  }

  // Writes the surface as a 24-bit BMP file, for a person to look at.
  bool SaveBmp(const std::string& path) const {
    std::vector<COLORREF> pixels;
    pixels.reserve(size_t(m_width) * m_height);
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) pixels.push_back(Pixel(x, y));
    return m_bits != nullptr && WriteFileBytes(path, MakeBmp24(m_width, m_height, pixels));
  }

 private:
  void SelectBitmap() {
    if (m_bitmap == nullptr || m_original != nullptr) return;
    m_original = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap);
  }
  void DeselectBitmap() {
    if (m_original == nullptr) return;
    ::SelectObject(m_dc.GetSafeHdc(), m_original);
    m_original = nullptr;
  }

  int m_width, m_height;
  CDC m_dc;  // deletes the DC
  HBITMAP m_bitmap = nullptr;
  // What the DC held before the bitmap; null while the bitmap is not selected.
  HGDIOBJ m_original = nullptr;
  const BYTE* m_bits = nullptr;
};
