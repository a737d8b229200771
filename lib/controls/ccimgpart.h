// A rectangle of a skin sheet addressed as a picture of its own: it copies no
// pixels, draws through its parent and never outlives it.
#pragma once

#include "lib/controls/ccimage.h"

class CCImagePart : public CCImage {
 public:
  // The rectangle is inclusive on all four sides, in the parent's top-down
  // pixel coordinates.
  CCImagePart(CCImage* parent, int left, int top, int right, int bottom, short offsetX = 0, short offsetY = 0);

  void Load() override {}
  void Unload() override {}
  int GetHeight() override { return m_part.bottom - m_part.top + 1; }
  int GetWidth() override { return m_part.right - m_part.left + 1; }
  int Draw(HDC dc, short x, short y, short cx, short cy, short sx, short sy, DWORD rop) override;
  int DrawStretch(HDC dc, short x, short y, short cx, short cy, short sx, short sy, short sw, short sh) override;
  // A part covers any point of itself and never holds pixels of its own.
  virtual bool CoversPoint(long /*x*/, long /*y*/) { return true; }
  virtual bool HoldsPixels(long /*reserved*/) { return false; }

  void SetPart(int left, int top, int right, int bottom, short offsetX, short offsetY);
  CCImage* GetParentImage() const { return m_parent; }
  const CRect& GetPart() const { return m_part; }

 private:
  CCImage* m_parent;
  CRect m_part;
};
