/*
 * Collects pictures and draws them in the order added, so later ones cover earlier ones.
 */
#include "lib/controls/ccimgarr.h"

#include <climits>

#include "platform/portable/diag.h"

CCImageArray::CCImageArray() { SetSize(3); }

int CCImageArray::Add(CCImage* image) {
  if (m_count == SHRT_MAX) {
    REPORT_ERROR("image array: full");
    return 0;
  }
  // m_count, not the array's size, is the fill level, because the constructor already made three
  // slots.
  SetAtGrow(m_count, image);
  ++m_count;
  return 1;
}

void CCImageArray::Draw(HDC dc, short x, short y) {
  for (short i = 0; i < m_count; ++i) {
    CCImage* image = GetAt(i);
    if (image) image->Draw(dc, x, y, 0, 0, 0, 0, SRCCOPY);
  }
}
