// The window of a page-switching container: borrowed from the pool, it
// paints the container's background and captions, switches pages on a
// caption click, and runs the help-pick mode (a click on an item names its
// help topic).
#pragma once

#include "platform/gui.h"

class CCTab;

class CCTabWin : public CWnd {
 public:
  CCTabWin();
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  static void SetHelpCursors(HCURSOR helpPick, HCURSOR overItem) {
    s_hHelpCursor = helpPick;
    s_hOverItemCursor = overItem;
  }
  static void SetToolTipDelays(int initial, int autoPop, int reshow) {
    s_nInitialDelay = initial;
    s_nAutoPopDelay = autoPop;
    s_nReshowDelay = reshow;
  }
  void BeginHelpPick();
  void EndHelpPick();
  void RefreshToolTipFonts();
  int GetMode() const { return m_nMode; }
  CCTab* GetItem() const { return m_pItem; }

 protected:
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  DWORD HitItem(CPoint point) const;

  BOOL m_bOverItemCursor = FALSE;
  int m_nMode = 0;
  CCTab* m_pItem = nullptr;
  HCURSOR m_hSavedCursor = nullptr;

  static HCURSOR s_hHelpCursor;
  static HCURSOR s_hOverItemCursor;
  static int s_nInitialDelay;
  static int s_nAutoPopDelay;
  static int s_nReshowDelay;
};
