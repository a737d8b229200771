/*
 * Copies the primary screen once into a memory surface; later reads and saves use that copy and do
 * not follow changes on the screen.
 */
#include "tests/support/screencap.h"

#include <vector>

#include "tests/support/bmpfile.h"
#include "tests/support/surface.h"

CScreenCapture::CScreenCapture() {
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  m_surface.reset(new CSurface(width, height, RGB(0, 0, 0)));
  HDC screen = ::GetDC(nullptr);
  ::BitBlt(m_surface->Dc(), 0, 0, width, height, screen, 0, 0, SRCCOPY);
  ::ReleaseDC(nullptr, screen);
}

// Defined here because unique_ptr needs the complete CSurface to delete it, and the header only
// declares the class.
CScreenCapture::~CScreenCapture() = default;

int CScreenCapture::Width() const { return m_surface->Width(); }
int CScreenCapture::Height() const { return m_surface->Height(); }
COLORREF CScreenCapture::Pixel(int x, int y) const { return m_surface->Pixel(x, y); }

bool CScreenCapture::SaveBmp(const std::string& path, const RECT& area) const {
  std::vector<COLORREF> pixels;
  // Right and bottom are exclusive: left 10 and right 13 take columns 10, 11 and 12.
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) pixels.push_back(Pixel(x, y));
  return WriteFileBytes(path, MakeBmp24(area.right - area.left, area.bottom - area.top, pixels));
}
