// A fixed grid of an item source's texts, filled column by column, each
// text centred in its framed cell. The selection follows the pointer (no
// click is needed) or the arrow, Home and End keys; presses and releases are
// reported to the listeners. The grid never scrolls: it shows at most rows x
// columns items. The history drop-down shows a grid-form history in it.
//
// Events (CCWM_FLATBOX_NOTIFY, wParam = event, lParam = the box): 8 the
// selection changed, 16 left button down, 32 left button up.
#pragma once

#include <windows.h>

#include <memory>

#include "lib/controls/ccinform.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

class CCImage;
class CCScrollBar;
class CCSuperCollect;
class CCSuperScrollBar;

class CCFlatBox : public CWnd {
 public:
  enum Event { fbeChanged = 8, fbeLButtonDown = 16, fbeLButtonUp = 32 };

  // Source, scroll bar and picture stay the caller's; without a scroll bar
  // the box makes a hidden one of its own.
  CCFlatBox(CCSuperCollect* source, short fontNumber, short rows, short columns, BOOL rightToLeft,
            CCSuperScrollBar* scrollBar, CCImage* backPicture, int language);
  ~CCFlatBox() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  void SetColors(CCColor background, CCColor text, CCColor selectedText, CCColor lightFrame, CCColor darkFrame);
  BOOL AddInform(CWnd* window, WORD mask);
  int GetCurSel() const { return m_nSelection; }
  // The selected item's key text; valid until the source's next output.
  const char* GetCurText();
  // The previous index; the index itself when it was selected already; -1
  // when it is out of range.
  int SetCurSel(int index);
  // Clamped to the grid and to the items shown.
  void SelectCell(int column, int row);
  int HitTest(CPoint point) const;
  // Right and bottom edges included; empty for an index outside the grid.
  CCRect GetCellRect(int index) const;
  int GetItemCount() const { return m_nItemCount; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg LRESULT OnScrollNotify(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();
  void DrawCell(CDC& dc, int index, bool selected);
  // False when a listener deleted the box: the caller touches nothing
  // of it again.
  bool Inform(WORD event);

  std::unique_ptr<CCScrollBar> m_ownScrollBar;
  BOOL m_bRightToLeft;
  CCInformList m_listeners;
  CCColor m_clrSelectedText;
  CCColor m_clrBack;
  CCColor m_clrDarkFrame;
  CCColor m_clrText;
  CCColor m_clrLightFrame;
  CCFontInfo m_font;
  CCImage* m_pBackPicture;
  int m_nLanguage;
  CCSuperCollect* m_pSource;
  CCSuperScrollBar* m_pScrollBar;
  int m_nItemCount = 0;
  int m_nSelection = 0;
  short m_nColumns;
  short m_nCurColumn = 0;
  short m_nCurRow = 0;
  short m_nRowHeight = 0;
  short m_nColumnWidth = 0;
  short m_nRows;
  short m_nFontNumber;
};
