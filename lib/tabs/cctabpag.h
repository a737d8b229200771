// One screen of items: shown together (each item borrows its window), hidden
// together, with the keyboard focus kept among them, their tooltips
// registered with the shared tooltip while shown, and what a page-switching
// container needs to draw and hit its caption.
#pragma once

#include <windows.h>

#include "lib/foundation/ccrect.h"
#include "lib/tabs/cctabitm.h"
#include "platform/gui.h"

// Declares a page that owns its items but borrows everything else: the destructor deletes the
// items left in the list, while pictures, caption region and texts are kept as plain pointers and
// must outlive their use here. AddItem hands an item over and RemoveItem hands it back. The
// container calls Activate and Deactivate in pairs, and m_nFocus carries the focus from one
// showing to the next.
class CCImage;
class CCImageArray;

class CCTabPage {
 public:
  CCTabPage(int left, int top, int right, int bottom, CCImage* background, const char* caption, int id,
            const char* tooltip);
  CCTabPage(int left, int top, int right, int bottom, CCImageArray* backgrounds, const char* caption, int id,
            const char* tooltip);
  CCTabPage(CRgn* captionRegion, CCImage* background, const char* caption, int id, const char* tooltip);
  CCTabPage(CRgn* captionRegion, CCImageArray* backgrounds, const char* caption, int id, const char* tooltip);
  // A copy would hold the same item pointers, and both destructors would delete them.
  CCTabPage(const CCTabPage&) = delete;
  CCTabPage& operator=(const CCTabPage&) = delete;

  virtual ~CCTabPage();
  virtual BOOL Activate(CWnd* host);
  virtual BOOL Deactivate(CWnd* host = nullptr);

  int AddItem(CCTabItem* item);
  int RemoveItem(CCTabItem* item);
  CCTabItem* GetItem(int index) const;
  short GetItemCount() const { return m_nItemCount; }
  void EnableAll(BOOL enable);
  // Stored only; the values take effect at the next Activate.
  void SetFade(BOOL fade, int duration, BYTE startAlpha) {
    m_bFade = fade;
    m_nFadeDuration = duration;
    m_nFadeAlpha = startAlpha;
  }
  void SetBkImage(CCImage* image) {
    m_pBackground = image;
    // A null image leaves the picture array in place, so PaintBackground then draws from the
    // array; a real image replaces it.
    if (image) m_pBackgrounds = nullptr;
  }
  void SetBkImages(CCImageArray* images) {
    m_pBackgrounds = images;
    if (images) m_pBackground = nullptr;
  }
  const char* GetCaption() const { return m_pCaption; }
  const char* GetToolTip() const { return m_pToolTip; }
  int GetId() const { return m_nId; }
  CCRect GetCaptionRect() const;
  BOOL PtInCaption(int x, int y) const;
  DWORD HitTest(int x, int y);
  CCTabItem* GetFocusItem();
  BOOL HasFocus();
  BOOL SetFocus(BOOL forward);
  BOOL MoveFocus(BOOL forward, BOOL wrap);
  void PaintBackground(HDC dc);
  void UpdateToolTips();
  short GetRememberedFocus() const { return m_nFocus; }

 private:
  BOOL m_bFade = FALSE;
  BYTE m_nFadeAlpha = 255;
  // Can hold more slots than there are items; valid indexes run from 0 to m_nItemCount - 1.
  CArray<CCTabItem*, CCTabItem*> m_items;
  CCImage* m_pBackground = nullptr;
  CCImageArray* m_pBackgrounds = nullptr;
  CCRect m_captionRect;
  CRgn* m_pCaptionRegion = nullptr;
  int m_nId;
  // Index of the item to focus next, or -1 for none.
  short m_nFocus = -1;
  short m_nItemCount = 0;
  const char* m_pToolTip;
  const char* m_pCaption;
  int m_nFadeDuration = 0;
};
