// The base of every item of the tab framework. An item describes one control
// on a page (where it sits, its id, name and tooltip, its enabled, visible
// and focus state) and owns no window: while its page is shown it borrows a
// window of its kind from the pool, hands it its settings with
// CCWM_ATTACH_ITEM, and on leaving takes the value back with
// CCWM_DETACH_ITEM and returns the window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "lib/foundation/ccrect.h"
#include "lib/controls/ccinform.h"
#include "platform/gui.h"

class CCSuperItemBank;

class CCTabItem : public CCInformTarget {
 public:
  // The rectangle is inclusive; it is kept with right and bottom one larger.
  CCTabItem(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, int id,
            const char* tooltip);
  CCTabItem(const CCTabItem&) = delete;
  CCTabItem& operator=(const CCTabItem&) = delete;

  virtual BOOL CreateWnd(CWnd* parent) = 0;
  virtual BOOL ReleaseWnd() = 0;
  virtual ~CCTabItem();
  virtual BOOL Activate(CWnd* parent);
  virtual BOOL Deactivate();
  virtual void Enable(BOOL enable);
  virtual DWORD HitTest(int x, int y);
  virtual CCTabItem* GetFocusItem() { return this; }
  virtual void GetToolRect(RECT* rect);
  virtual int GetKind() = 0;
  virtual BOOL HasFocus();
  virtual BOOL SetFocus(BOOL forward);
  virtual BOOL MoveFocus(BOOL /*forward*/, BOOL /*wrap*/) { return 0; }

  CWnd* GetWnd() const { return m_pWnd; }
  // A listener entry naming this item reaches it through its current window.
  CWnd* GetInformWnd() const override { return m_pWnd; }
  const char* GetName() const { return m_bHasName ? m_name.c_str() : nullptr; }
  void SetName(const char* name);
  int GetId() const { return m_nId; }
  const char* GetToolTip() const { return m_pToolTip; }
  void SetToolTip(const char* tooltip) { m_pToolTip = tooltip; }
  BOOL IsActive() const { return m_bActive; }
  BOOL IsEnabled() const { return !m_bDisabled; }
  BOOL IsVisible() const { return !m_bHidden; }
  BOOL Show(BOOL show);
  void SetCanFocus(BYTE canFocus) { m_bCanFocus = canFocus; }
  void SetShapeRgn(CRgn* region) { m_pShape = region; }
  void SetRect(int left, int top, int right, int bottom) { m_rect.SetRect(left, top, right, bottom); }
  const CCRect& GetRect() const { return m_rect; }
  CCSuperItemBank* GetBank() const { return m_pBank; }
  // True, with the item detached, when the window it borrowed is gone: the
  // pool destroyed it (the pool itself went) while the item held it. What
  // the item would have sent it is lost with it. Every path that gives a
  // window back (the page's and the item's Deactivate, the destructors)
  // asks first, so that no dangling window and no pool that went with it
  // is used.
  bool ForgetLostWnd();

 protected:
  BOOL BorrowWnd(CWnd* parent);
  BOOL ReturnWnd();
  // Profile values of the item's section; nothing without a name.
  int ReadProfileInt(const char* key, int defaultValue) const;
  void WriteProfileInt(const char* key, int value) const;
  std::string ReadProfileString(const char* key, const char* defaultValue) const;
  void WriteProfileString(const char* key, const char* value) const;
  // A byte block of the item's section; false (and nothing in data) when
  // the item has no name or the value is missing or malformed.
  bool ReadProfileBinary(const char* key, std::vector<BYTE>* data) const;
  void WriteProfileBinary(const char* key, const BYTE* data, UINT bytes) const;

  BOOL m_bActive = FALSE;
  BOOL m_bDisabled = FALSE;
  BOOL m_bHidden = FALSE;
  BOOL m_bFocusPending = FALSE;
  CCSuperItemBank* m_pBank;
  CRgn* m_pShape = nullptr;
  CWnd* m_pWnd = nullptr;
  // The handle of the borrowed window: the window map tells by it, without
  // touching m_pWnd, whether that window still lives.
  HWND m_hBorrowed = nullptr;
  int m_nId;
  bool m_bHasName = false;
  std::string m_name;
  const char* m_pToolTip;
  BOOL m_bCanFocus = TRUE;
  CCRect m_rect;
};
