// The drop-down list of matches under a search box: a borderless tool
// window on the desktop that holds a list box over the box's item source
// and a scroll bar (a picture bar when the box gives a bar picture, else a
// Windows one). The box makes it once, opens it (shows it and gives it the
// mouse capture) as matches come, and closes it through its owner
// interface; the drop-down asks its owner to close whenever the user picks
// an entry or leaves the list, and reports the pick to its listeners as
// CCWM_AUTOCOMPLETE_NOTIFY (wParam 8, lParam the drop-down).
//
// While it holds the capture every mouse message arrives here; a message
// over the list or the scroll bar is handed on with the point in that
// child's own client coordinates.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "lib/controls/ccinform.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

class CCAutoCompleteOwner;
class CCImage;
class CCListBox;
class CCSuperCollect;
class CCSuperScrollBar;

class CCAutoComplete : public CWnd {
 public:
  enum { kScrollBarId = 5000, kListId = 360, aeChosen = 8 };

  // The window rectangle is in screen coordinates, the list and scroll-bar
  // rectangles in the drop-down's client coordinates. listScheme 3 gives
  // the list a column in system colours. The three further colours are
  // taken for the owner's sake and not used. Source and pictures stay the
  // owner's.
  CCAutoComplete(CCAutoCompleteOwner* owner, int windowLeft, int windowTop, int windowRight, int windowBottom,
                 int listLeft, int listTop, int listRight, int listBottom, int scrollLeft, int scrollTop,
                 int scrollRight, int scrollBottom, CCSuperCollect* source, short fontNumber, int language,
                 int frameStyle, BOOL closeOnOutside, CCColor background, CCColor text, CCColor unused1,
                 CCColor unused2, CCColor unused3, CCImage* scrollPicture, CCImage* thumbPicture,
                 CCImage* backPicture, int listScheme);
  ~CCAutoComplete() override;

  // Makes the children's windows once the owner has made this one, takes
  // the capture unless the left button is down (a press that opened it
  // hands over on release), tells the owner its list and moves to the
  // window rectangle.
  int CreateChildren(CCListBox** list);
  BOOL AddInform(CWnd* window, WORD mask);
  // The list's current row as the chosen index (negative for none).
  int UpdateCurSel();
  // The chosen entry's key in display order, recorded when the window went
  // away; empty when no entry of the source was current.
  const char* GetText() const { return m_chosenText.c_str(); }
  void Close();

  BOOL PreTranslateMessage(MSG* msg) override;

  CCListBox* GetListBox() const { return m_listBox.get(); }
  CCSuperScrollBar* GetScrollBar() const { return m_scrollBar.get(); }
  const CCRect& GetListRect() const { return m_listRect; }
  const CCRect& GetScrollRect() const { return m_scrollRect; }

 protected:
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnActivateApp(BOOL active, DWORD threadId);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg LRESULT OnListBoxNotify(WPARAM events, LPARAM);
  afx_msg LRESULT OnDropDownQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // Hands a mouse message to the child under the point; false when no
  // child lies there.
  bool PassMouse(UINT message, UINT flags, CPoint point);
  // False when a listener deleted the drop-down: the caller touches nothing
  // of it again.
  bool Inform(WORD event);
  // A child that ran its own capture loop (the Windows bar tracks a press
  // until the release) leaves the open drop-down without the mouse.
  void RetakeCapture();

  BOOL m_bCloseOnOutside;
  int m_nFrameStyle;
  int m_nListScheme;
  CCImage* m_pBackPicture;
  CCImage* m_pScrollPicture;
  CCImage* m_pThumbPicture;
  std::unique_ptr<CCSuperScrollBar> m_scrollBar;
  std::unique_ptr<CCListBox> m_listBox;
  CCRect m_windowRect;
  CCRect m_listRect;
  CCRect m_scrollRect;
  CCSuperCollect* m_pSource;
  CCAutoCompleteOwner* m_pOwner;
  int m_nChosenIndex = -1;
  short m_nFontNumber;
  std::string m_chosenText;
  CCInformList m_listeners;
};
