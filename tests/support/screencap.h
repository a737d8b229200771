// What the screen shows, read back as pixels: windows of any process, as a
// user sees them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

class CSurface;

class CScreenCapture {
 public:
  // Takes the whole primary screen now.
  CScreenCapture();
  ~CScreenCapture();
  CScreenCapture(const CScreenCapture&) = delete;
  CScreenCapture& operator=(const CScreenCapture&) = delete;

  int Width() const;
  int Height() const;
  // CLR_INVALID outside the screen.
  COLORREF Pixel(int x, int y) const;
  // Writes the rectangle of the screen as a 24-bit BMP file.
  bool SaveBmp(const std::string& path, const RECT& area) const;

 private:
  std::unique_ptr<CSurface> m_surface;
};
