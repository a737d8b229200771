/*
 * Builds a scratch bitmap step by step; a failed step returns early with m_bits still null, which
 * is what IsValid tests.
 */
#include "lib/controls/ccdibsrf.h"

CCDibSurface::CCDibSurface(HDC reference, int width, int height) : m_width(width), m_height(height) {
  if (width <= 0 || height <= 0) return;
  m_memory = ::CreateCompatibleDC(reference);
  if (!m_memory) return;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A positive height stores the rows bottom-up, the order Row counts on.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  m_info = info;
  void* bits = nullptr;
  m_bitmap = ::CreateDIBSection(m_memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!m_bitmap || !bits) return;
  m_bits = static_cast<BYTE*>(bits);
  m_old = ::SelectObject(m_memory, m_bitmap);
}

CCDibSurface::~CCDibSurface() {
  // The old object goes back first, because GDI does not delete a bitmap while it is selected.
  if (m_old) ::SelectObject(m_memory, m_old);
  if (m_bitmap) ::DeleteObject(m_bitmap);
  if (m_memory) ::DeleteDC(m_memory);
}

void CCDibSurface::PutOn(HDC dc, int x, int y) {
  ::GdiFlush();
  ::SetDIBitsToDevice(dc, x, y, DWORD(m_width), DWORD(m_height), 0, 0, 0, UINT(m_height), m_bits, &m_info,
                      DIB_RGB_COLORS);
}
