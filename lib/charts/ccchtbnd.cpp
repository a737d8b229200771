/*
 * Keeps one stretch of a long chart in a bitmap: Create sizes it and marks it undrawn, and Ensure
 * repaints it only when a view reaches outside it.
 */
#include "lib/charts/ccchtbnd.h"

#include <algorithm>

BOOL CCChartBand::Create(CDC* dc, int contentLength, int viewLength, int across, bool alongX) {
  const int length = std::min(contentLength, std::max(kLeast, kViews * viewLength));
  std::unique_ptr<CBitmap> fresh(new CBitmap());
  if (length <= 0 || across <= 0 ||
      !fresh->CreateCompatibleBitmap(dc, alongX ? length : across, alongX ? across : length))
    return FALSE;
  m_pBitmap = std::move(fresh);
  m_bAlongX = alongX;
  m_nContentLength = contentLength;
  m_nLength = length;
  m_nStart = -1;
  return TRUE;
}

bool CCChartBand::Ensure(CDC* dc, int first, int last, const Painter& paint) {
  if (!m_pBitmap || !m_pBitmap->GetSafeHandle()) return false;
  if (m_nStart >= 0 && first >= m_nStart && last <= m_nStart + m_nLength) return true;
  // The view in the middle of the band, which stays inside the content.
  int start = first - (m_nLength - (last - first)) / 2;
  // With content 10000, band 3000 and view 9000 to 10000, the centred start 8000 is pulled back to
  // 7000.
  start = std::max(0, std::min(start, m_nContentLength - m_nLength));
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return false;
  CBitmap* old = memory.SelectObject(m_pBitmap.get());
  if (m_bAlongX)
    memory.SetViewportOrg(-start, 0);
  else
    memory.SetViewportOrg(0, -start);
  paint(&memory, start, start + m_nLength);
  memory.SetViewportOrg(0, 0);
  // The bitmap has to leave this context before another can select it.
  memory.SelectObject(old);
  m_nStart = start;
  return true;
}
