// An image list (common control) that owns its HIMAGELIST and destroys it
// when it goes, unless it was detached. FromHandle gives a temporary wrapper
// that never owns its list (see CHandleMap).
#pragma once

#include "platform/portable/cpoint.h"
#include "platform/portable/wintypes.h"

// After windows.h, which wintypes.h brings in.
#include <commctrl.h>

class CBitmap;
class CDC;

class CImageList {
 public:
  HIMAGELIST m_hImageList;

  CImageList() : m_hImageList(nullptr) {}
  virtual ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST GetSafeHandle() const;
  static CImageList* FromHandle(HIMAGELIST hImageList);
  BOOL Attach(HIMAGELIST hImageList);
  HIMAGELIST Detach();
  BOOL DeleteImageList();

  // nFlags are ILC_* (ILC_COLOR24 | ILC_MASK, ...).
  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  // From a bitmap resource of the program, cut into images cx wide; crMask
  // is the transparent colour (CLR_NONE for none).
  BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);

  int GetImageCount() const;
  // Each returns the index of the first image added, -1 on failure. A bitmap
  // must not be selected into a device context while it is added.
  int Add(CBitmap* pbmImage, CBitmap* pbmMask);
  int Add(CBitmap* pbmImage, COLORREF crMask);
  int Add(HICON hIcon);
  BOOL Remove(int nImage);
  // A new icon the caller destroys with DestroyIcon.
  HICON ExtractIcon(int nImage);
  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
  COLORREF SetBkColor(COLORREF cr);
  COLORREF GetBkColor() const;
  BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
};
