// The picture of a bar chart: a band of its scrollable content a few views
// long, drawn when a view first needs it. Thousands of bars would otherwise
// make one picture of hundreds of megabytes, every bar drawn before the
// first paint. It owns the band's bitmap.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "platform/gui.h"

class CCChartBand {
 public:
  // Draws the content into a context shifted onto the band, from .. to
  // being the band's first and last position along the item axis.
  using Painter = std::function<void(CDC* dc, int from, int to)>;

  // A new, undrawn band of content that is contentLength long along the
  // item axis (x when alongX, else y) and across wide, at least a few
  // views of viewLength long. False when no bitmap can be made; the old
  // band then stays.
  BOOL Create(CDC* dc, int contentLength, int viewLength, int across, bool alongX);
  // Draws the band round first .. last unless it holds them already; false
  // without a bitmap.
  bool Ensure(CDC* dc, int first, int last, const Painter& paint);
  // Where the band starts in the content; valid after Ensure.
  int Start() const { return m_nStart; }
  CBitmap* Bitmap() const { return m_pBitmap.get(); }

 private:
  static constexpr int kViews = 3;
  static constexpr int kLeast = 2048;

  std::unique_ptr<CBitmap> m_pBitmap;
  bool m_bAlongX = false;
  int m_nContentLength = 0;
  int m_nLength = 0;
  int m_nStart = -1;  // -1 until drawn
};
