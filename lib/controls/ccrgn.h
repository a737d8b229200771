// A region that can be built from the opaque pixels of a bitmap or from the
// ink of a drawn text, for shaped windows and shaped click tests, and that
// answers how far a row of it reaches and which runs a row consists of.
#pragma once

#include <windows.h>

#include "platform/gui.h"

// The region of the pixels of bitmap whose colour lies outside
// transparent .. transparent + tolerance (channel by channel); the caller
// owns the result. Null on any failure.
HRGN BitmapToRegion(HBITMAP bitmap, COLORREF transparent, COLORREF tolerance);

class CCRgn : public CRgn {
 public:
  CCRgn() = default;

  // Each builder keeps the region already held when it fails.
  BOOL CreateFromBitmap(HBITMAP bitmap, COLORREF transparent, COLORREF tolerance);
  BOOL CreateFromBitmapFile(const char* fileName, COLORREF transparent, COLORREF tolerance);
  BOOL CreateFromBitmapResource(UINT id, COLORREF transparent, COLORREF tolerance);
  BOOL CreateFromBitmapResource(const char* name, COLORREF transparent, COLORREF tolerance);
  BOOL CreateFromText(const char* text, RECT* rect, UINT format, CFont* font, DRAWTEXTPARAMS* params);
  BOOL CreateFromTextResource(UINT stringId, RECT* rect, UINT format, CFont* font, DRAWTEXTPARAMS* params);

  // First and last x of row y + row offset inside the region, and their
  // distance.
  int GetLineExtent(int y, int* left, int* right);
  // The runs of consecutive inside points on row y from xFrom to xTo; their
  // lengths go to lengths, which must hold (xTo − xFrom) / 2 + 1 entries.
  int GetRowRuns(int y, int xFrom, int xTo, int* lengths);
  void SetRowOffset(int offset) { m_rowOffset = offset; }
  int GetRunCount() const { return m_runCount; }

 private:
  BOOL TakeRegion(HRGN region);

  int m_runCount = 0;
  int m_rowOffset = 0;
};
