// A 24-bit bottom-up DIB section selected into a memory context of its own:
// a scratch surface whose pixels the program writes or reads directly.
// Frees both on scope exit, whatever happens in between.
#pragma once

#include <windows.h>

class CCDibSurface {
 public:
  // A surface compatible with reference (the screen when null); invalid
  // when either size is not positive or GDI makes none.
  CCDibSurface(HDC reference, int width, int height);
  ~CCDibSurface();
  CCDibSurface(const CCDibSurface&) = delete;
  CCDibSurface& operator=(const CCDibSurface&) = delete;

  bool IsValid() const { return m_bits != nullptr; }
  HDC Dc() const { return m_memory; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int RowBytes() const { return ((24 * m_width + 31) / 32) * 4; }
  // Row py counted from the top, blue, green and red a pixel. GDI may still
  // be drawing on it: GdiFlush first before reading.
  BYTE* Row(int py) { return m_bits + size_t(m_height - 1 - py) * RowBytes(); }
  // Copies the whole surface onto dc with its top left at (x, y).
  void PutOn(HDC dc, int x, int y);

 private:
  int m_width;
  int m_height;
  HDC m_memory = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  BYTE* m_bits = nullptr;
  BITMAPINFO m_info = {};
};
