#include "lib/controls/ccimgpart.h"

CCImagePart::CCImagePart(CCImage* parent, int left, int top, int right, int bottom, short offsetX, short offsetY)
    : m_parent(parent), m_part(left, top, right, bottom) {
  SetOffset(offsetX, offsetY);
}

void CCImagePart::SetPart(int left, int top, int right, int bottom, short offsetX, short offsetY) {
  m_part.SetRect(left, top, right, bottom);
  SetOffset(offsetX, offsetY);
}

namespace {
// Defaults a size of 0 to the whole part and cuts a request that runs past
// the part's far edge, so no pixel of the sheet outside the part is drawn.
short ClampToPart(short size, short start, int partExtent) {
  if (size == 0) return short(partExtent + 1);
  if (start + size > partExtent) return short(partExtent - start + 1);
  return size;
}
}  // namespace

int CCImagePart::Draw(HDC dc, short x, short y, short cx, short cy, short sx, short sy, DWORD rop) {
  if (!m_parent) return 0;
  const int w = m_part.right - m_part.left;
  const int h = m_part.bottom - m_part.top;
  cx = ClampToPart(cx, sx, w);
  cy = ClampToPart(cy, sy, h);
  if (cx <= 0 || cy <= 0) return 0;
  sx = short(sx + m_part.left);
  sy = short(sy + m_part.top);
  // The parent adds its own offset back, so the part's offset is the one
  // that counts.
  return m_parent->Draw(dc, short(x + m_offsetX - m_parent->GetOffsetX()), short(y + m_offsetY - m_parent->GetOffsetY()),
                        cx, cy, sx, sy, rop);
}

int CCImagePart::DrawStretch(HDC dc, short x, short y, short cx, short cy, short sx, short sy, short sw, short sh) {
  if (!m_parent) return 0;
  const int w = m_part.right - m_part.left;
  const int h = m_part.bottom - m_part.top;
  sw = ClampToPart(sw, sx, w);
  sh = ClampToPart(sh, sy, h);
  if (sw <= 0 || sh <= 0) return 0;
  sx = short(sx + m_part.left);
  sy = short(sy + m_part.top);
  return m_parent->DrawStretch(dc, short(x + m_offsetX), short(y + m_offsetY), cx, cy, sx, sy, sw, sh);
}
