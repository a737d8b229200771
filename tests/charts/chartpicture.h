// A chart's picture read back from the screen, and text drawn alone in a
// chart's font to find it in one: what the chart tests compare what they
// see with.
#pragma once

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lib/charts/ccbarbox.h"
#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccfsm.h"
#include "tests/charts/chartfixture.h"
#include "tests/support/messagepump.h"
#include "tests/support/screencap.h"
#include "tests/support/surface.h"

// The chart's client area as the screen shows it, read once.
class CChartPicture {
 public:
  explicit CChartPicture(const CRect& rect) : m_width(rect.Width()), m_height(rect.Height()) {
    CScreenCapture screen;
    m_pixels.reserve(size_t(m_width) * m_height);
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) m_pixels.push_back(screen.Pixel(rect.left + x, rect.top + y));
  }
  CChartPicture(std::vector<COLORREF> pixels, int width, int height)
      : m_width(width), m_height(height), m_pixels(std::move(pixels)) {}
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  COLORREF At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
    return m_pixels[size_t(y) * m_width + x];
  }
  bool Shows(COLORREF colour) const { return std::find(m_pixels.begin(), m_pixels.end(), colour) != m_pixels.end(); }

 private:
  int m_width, m_height;
  std::vector<COLORREF> m_pixels;
};

// Reads the chart's client area at rect into *picture until it shows every
// one of colours (what the chart paints reaches the screen some time after
// it is made, later on a busy machine); false when the pump's limit passed
// first, *picture then the last read.
inline bool ReadPictureShowing(const CRect& rect, const std::vector<COLORREF>& colours,
                               std::unique_ptr<CChartPicture>* picture) {
  return PumpUntil([&] {
    picture->reset(new CChartPicture(rect));
    for (COLORREF colour : colours)
      if (!(*picture)->Shows(colour)) return false;
    return true;
  });
}

// Text drawn alone in black on white in the chart's font number for
// language, margin pixels in from the picture's top left corner; a picture
// of no size when the font cannot be had.
inline CChartPicture TextAlone(const std::string& text, int language, int margin) {
  CCFontInfo font;
  if (!g_pFontManager || !g_pFontManager->AllocateFont(kChartFont, &font, false, language) || !font.pFont)
    return CChartPicture({}, 0, 0);
  // The font manager measures markup: the text goes to it as the markup
  // that shows it.
  const CRect extent = g_pFontManager->GetTextExtent(CCFSM::Literal(text.c_str()).c_str(), kChartFont, language);
  const int width = extent.Width() + 2 * margin + 4, height = extent.Height() + 2 * margin + 4;
  CSurface alone(width, height, RGB(255, 255, 255));
  HGDIOBJ old = ::SelectObject(alone.Dc(), font.pFont->GetSafeHandle());
  ::SetBkMode(alone.Dc(), TRANSPARENT);
  ::SetTextColor(alone.Dc(), RGB(0, 0, 0));
  ::TextOutA(alone.Dc(), margin, margin, text.c_str(), int(text.size()));
  ::SelectObject(alone.Dc(), old);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(alone.Pixel(x, y));
  return CChartPicture(std::move(pixels), width, height);
}

inline bool IsDark(COLORREF c) { return c != CLR_INVALID && GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }

// Where text drawn alone in the chart's font has its origin in the picture
// inside box (right and bottom exclusive): every pixel of its ink dark
// there. (-1, -1) when nowhere.
inline POINT FindText(const CChartPicture& picture, const std::string& text, int language, const CRect& box) {
  const int margin = 4;
  const CChartPicture alone = TextAlone(text, language, margin);
  std::vector<POINT> ink;
  for (int y = 0; y < alone.Height(); ++y)
    for (int x = 0; x < alone.Width(); ++x)
      if (IsDark(alone.At(x, y))) ink.push_back({x - margin, y - margin});
  if (ink.empty()) return {-1, -1};
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      bool whole = true;
      for (const POINT& p : ink)
        if (!IsDark(picture.At(x + p.x, y + p.y))) {
          whole = false;
          break;
        }
      if (whole) return {x, y};
    }
  return {-1, -1};
}

// The box's outline: round everything drawn in the line colour,
// counter-clockwise on the screen.
inline std::vector<POINT> LineOutline(const CChartPicture& picture, COLORREF line) {
  std::vector<POINT> points;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (picture.At(x, y) == line) points.push_back({x, y});
  return CCBarBox::ConvexHull(points);
}

// Whether p lies inside (or on) a counter-clockwise convex outline.
inline bool InsideOutline(const std::vector<POINT>& outline, POINT p) {
  for (size_t i = 0; i < outline.size(); ++i) {
    const POINT a = outline[i], b = outline[(i + 1) % outline.size()];
    if (static_cast<long long>(b.x - a.x) * (p.y - a.y) - static_cast<long long>(b.y - a.y) * (p.x - a.x) < 0)
      return false;
  }
  return true;
}
