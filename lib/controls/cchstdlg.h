// The drop-down list of an edit box's history: a modal popup built on the
// library-wide dialog template, opened right under the edit box. It shows the
// history either as a list box with a scroll bar or, when the edit box asks
// for rows and columns, as a flat grid. It holds the mouse capture and hands
// mouse messages on to the list or the scroll bar under the pointer; a click
// on an entry, Enter, Esc, Tab, Shift+Tab or a click outside ends it.
//
// Result codes of DoModal: 1 an entry was chosen (release over the list or
// Enter), 0 a click outside, 2 Esc, 1000 Tab, 1001 Shift+Tab.
// CCWM_HISTORY_NOTIFY (wParam 8) goes to the listeners when the list box's
// current entry moves.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "lib/controls/ccinform.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

class CCFlatBox;
class CCImage;
class CCListBox;
class CCSuperCollect;
class CCSuperScrollBar;

class CCHistDlg : public CDialog {
 public:
  enum Result { hrOutside = 0, hrChosen = 1, hrEscape = 2, hrTab = 1000, hrShiftTab = 1001 };
  enum { kListId = 350, kScrollBarId = 5000, heMoved = 8 };

  // The window rectangle is in screen coordinates, the list and scroll-bar
  // rectangles in the drop-down's client coordinates. rows or columns -1
  // chooses the list-box form. listScheme 3 gives the list box a column.
  // Source and pictures stay the caller's.
  CCHistDlg(CWnd* parent, int windowLeft, int windowTop, int windowRight, int windowBottom, int listLeft, int listTop,
            int listRight, int listBottom, int scrollLeft, int scrollTop, int scrollRight, int scrollBottom,
            CCSuperCollect* source, short fontNumber, int language, short rows, short columns, int frameStyle,
            BOOL closeOnOutside, CCColor background, CCColor text, CCColor selectedText, CCColor lightFrame,
            CCColor darkFrame, CCImage* scrollPicture, CCImage* scrollThumbPicture, CCImage* backPicture,
            CCImage* sparePicture, int listScheme);
  ~CCHistDlg() override;

  BOOL AddInform(CWnd* window, WORD mask);
  // The shape is copied when the window opens; it stays the caller's.
  void SetRegion(CRgn* region) { m_pShape = region; }
  // After the drop-down has ended: the current entry of its list.
  int GetCurSel();
  // The chosen entry's key text, reversed (display order), recorded when the
  // window went away; empty for an empty history.
  const char* GetText() const { return m_chosenText.c_str(); }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  CCListBox* GetListBox() const { return m_listBox.get(); }
  CCFlatBox* GetFlatBox() const { return m_flatBox.get(); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnFlatBoxNotify(WPARAM event, LPARAM);
  afx_msg LRESULT OnListBoxNotify(WPARAM events, LPARAM);
  afx_msg LRESULT OnDropDownQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // Hands a mouse message to the child under the point; false when no
  // child lies there.
  bool PassMouse(UINT message, UINT flags, CPoint point);
  CWnd* ListWnd() const;
  int CurrentIndex() const;
  // False when a listener deleted the drop-down: the caller touches nothing
  // of it again.
  bool Inform(WORD event);

  BOOL m_bCloseOnOutside;
  int m_nFrameStyle;
  int m_nListScheme;
  std::unique_ptr<CCFlatBox> m_flatBox;
  CCImage* m_pBackPicture;
  CCImage* m_pScrollPicture;
  CCImage* m_pScrollThumbPicture;
  std::unique_ptr<CCListBox> m_listBox;
  CCRect m_windowRect;
  CCRect m_listRect;
  CCRect m_scrollRect;
  CRgn* m_pShape = nullptr;
  CCSuperCollect* m_pSource;
  std::unique_ptr<CCSuperScrollBar> m_scrollBar;
  int m_nChosenIndex = 0;
  short m_nFontNumber;
  short m_nRows;
  short m_nColumns;
  std::string m_chosenText;
  CCInformList m_listeners;
};
