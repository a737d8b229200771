// A short list of pictures drawn on top of each other at one point (layered
// backgrounds). The list never owns its pictures.
#pragma once

#include "lib/controls/ccimage.h"
#include "platform/core.h"

class CCImageArray : public CArray<CCImage*, CCImage*> {
 public:
  CCImageArray();
  int Add(CCImage* image);
  void Draw(HDC dc, short x, short y);
  short GetImageCount() const { return m_count; }

 private:
  short m_count = 0;
};
