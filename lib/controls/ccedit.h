// The library's edit box: a frame window around a single-line edit (child id
// 300) with an optional history of earlier entries, which drops down under
// the box (CCHistDlg) from the drop-down button, the Down key or a click on
// the frame. The history is an item source kept in memory, in the
// application profile, or supplied by the caller; with a supplied one (kind
// 3) the box is a read-only selector that shows one entry of it. What
// happens in the line reaches the listeners as CCWM_EDIT_NOTIFY, or the item
// the box is attached to. A box that listens to a list box shows the list's
// current entry, or its number in text mode 3.
//
// Texts of the Persian-script languages are held in display order; the
// history keeps them in reading order.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "lib/controls/ccinform.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

struct CCEditAttr;
class CCHistDlg;
class CCImage;
class CCSuperCollect;
class CCSuperEdit;

// wParam of CCWM_EDIT_NOTIFY.
enum CCEditEvent {
  eeChanged = 1,
  eeDropDown = 2,
  eeLButtonDown = 4,
  eeLButtonUp = 8,
  eeRButtonDown = 16,
  eeEnter = 0x40,
  eeEscape = 0x80,
  eeSetFocus = 0x100,
  eeKillFocus = 0x200
};

class CCEdit : public CWnd {
 public:
  enum { kLineId = 300, kHistoryCapacity = 100 };
  enum HistoryKind { hkMemory = 0, hkNone = 1, hkProfile = 2, hkSupplied = 3 };
  // The conversions of the text asked for in another code: typed digits and
  // Latin letters into the library's code, and the edit control's glyphs back
  // into the library's code for every other kind.
  enum TextConversion { kToLibraryCode = 52, kToOtherCode = 77 };

  // A history entry (reading order) as the line shows it: reversed into
  // display order for every language but English.
  static std::string HistoryKeyToDisplay(const char* key, int language);

  // No history and no drop-down.
  CCEdit(short fontNumber, short maxLength, int textMode, int inputMode, int frameStyle, int unused, int language);
  // With a drop-down. Kinds 0 and 2 make their own history when none is
  // given (2 in the profile section profileKey); kind 3 needs one.
  CCEdit(int historyKind, short fontNumber, short maxLength, int textMode, int inputMode, int frameStyle,
         CCSuperCollect* history, BOOL ownsHistory, int buttonPos, int listKind, const char* profileKey, short rows,
         short columns, int unused, int language);
  // The pool's box: everything arrives with CCWM_ATTACH_ITEM.
  CCEdit();
  ~CCEdit() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }
  BOOL PreTranslateMessage(MSG* msg) override;

  // The list's and the scroll bar's rectangles inside the drop-down.
  virtual CCRect GetListRect();
  virtual CCRect GetScrollRect();
  // The drop-down's window rectangle on the screen.
  CCRect GetDropRect();
  CCRect GetLineRect();
  // A frameless field without a drop-down keeps its text this far from its
  // left and right edges.
  static const int kTextPadding = 3;
  bool HasTextPadding() const;
  CCRect GetButtonRect();

  int AddInform(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }
  // The text in reading order; converted when codeKind is not the input
  // mode. Valid until the next call.
  const char* GetText(int codeKind);
  const char* GetText() { return GetText(m_nInputMode); }
  int GetInt();
  BOOL SetText(const char* text);
  void ReplaceSel(const char* text, BOOL caretBefore);
  void ShowNumber(int number);
  void SelectHistoryItem(int index);
  void AddToHistory();
  void SetHistory(int kind, CCSuperCollect* history, const char* profileKey, BOOL owns);
  CCSuperCollect* GetHistory() const { return m_pHistory; }
  int GetHistoryIndex() const { return m_nHistoryIndex; }
  int GetTextMode() const { return m_nTextMode; }
  BOOL GetNumberOption() const { return m_bNumberOption; }
  int GetSelectedIndex();
  BOOL HasFocus();
  void Enable(BOOL enable);
  void DropDown();
  // One key as if typed; with bit 31 set no character goes with it.
  void SendKey(UINT key);

  void SetColors(CCColor background, CCColor text, CCColor selectedText, CCColor lightFrame, CCColor darkFrame);
  void SetTextMode(int mode);
  void SetFont(short fontNumber, int language);
  void SetStyleFlag(BOOL flag);
  void SetPasswordChar(BYTE code);
  void SetSelectAllOnFocus(BOOL flag) { m_bSelectAllOnFocus = flag; }
  void SetNumberOption(BOOL flag) { m_bNumberOption = flag; }
  void SetCloseOnOutside(BOOL flag) { m_bCloseOnOutside = flag; }
  void SetDropRegion(CRgn* region) { m_pDropRegion = region; }
  void SetDropRect(int left, int top, int right, int bottom, BOOL absolute);
  void SetListRect(int left, int top, int right, int bottom) { m_listRect.SetRect(left, top, right, bottom); }
  // These take effect only before the window is made.
  void SetScrollRect(int left, int top, int right, int bottom);
  void SetDropFrame(int style);
  void SetButtonPos(int pos);
  void SetButtonWidth(short width);
  void SetPictures(CCImage* back, CCImage* buttonUp, CCImage* buttonDown, CCImage* scroll, CCImage* scroll2,
                   CCImage* dropBack, CCImage* spare);
  void SetDropLayout(int listKind, short rows, short columns);
  void SetListFont(short fontNumber) { m_nFontNumber = fontNumber; }
  void SetDropHeight(short height);
  void SetScrollWidth(short width) { m_nScrollWidth = width; }
  // An object the caller keeps with the box. The box owns it and deletes it
  // when it is replaced or the box goes, unless an item is attached: then
  // it is the item's, and the box only holds it until the item detaches.
  void SetValue(CCmdTarget* value);
  CCmdTarget* GetValue() const { return m_pValue; }

  // What the tests read.
  CCSuperEdit* GetLine() const { return m_line.get(); }
  CCHistDlg* GetDropDown() const { return m_pDropDown; }
  BOOL IsButtonDown() const { return m_bButtonDown; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnDeferred(WPARAM, LPARAM);
  afx_msg LRESULT OnSuperEditNotify(WPARAM event, LPARAM);
  afx_msg LRESULT OnListBoxNotify(WPARAM events, LPARAM source);
  afx_msg LRESULT OnHistoryNotify(WPARAM event, LPARAM);
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM attr);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // False when a listener deleted the box: the caller touches nothing of it
  // again.
  bool Inform(WORD event);
  void MakeLine(CFont* font, BOOL readOnly);
  void TakeFont();
  void SelectAllFromStart();
  // Kinds 0 and 2 without a given history make one of their own.
  void MakeOwnHistory(int kind, const char* profileKey);
  void DeleteOwnedHistory();
  int BorderWidth(int frameStyle) const;
  void TakeFollowedText(std::string text);

  BOOL m_bDropRectAbsolute = FALSE;
  BOOL m_bCreated = FALSE;
  BOOL m_bSelectAllOnFocus = FALSE;
  BOOL m_bHasDropDown = FALSE;
  BOOL m_bStyleFlag = TRUE;
  BOOL m_bCloseOnOutside = FALSE;
  BOOL m_bButtonDown = FALSE;
  BOOL m_bNumberOption = TRUE;
  BOOL m_bInforming = FALSE;
  BOOL m_bOwnsHistory = FALSE;
  BOOL m_bPooled = FALSE;
  CCInformList m_listeners;
  int m_nFrameStyle = 0;
  int m_nDropFrameStyle = 0;
  int m_nInputMode = 0;
  int m_nHistoryKind = hkNone;
  CCColor m_clrSelectedText{255, 0, 0};
  CCColor m_clrBack{255, 255, 255};
  CCColor m_clrDarkFrame{255, 255, 255};
  CCColor m_clrText{0, 0, 0};
  CCColor m_clrLightFrame{128, 128, 128};
  int m_nTextMode = 0;
  CCFontInfo m_font;
  CCHistDlg* m_pDropDown = nullptr;
  int m_nButtonPos = 1;
  int m_nListKind = 2;
  CCImage* m_pSpareDropPicture = nullptr;
  CCImage* m_pButtonUpPicture = nullptr;
  CCImage* m_pButtonDownPicture = nullptr;
  CCImage* m_pDropBackPicture = nullptr;
  CCImage* m_pBackPicture = nullptr;
  CCImage* m_pScrollPicture = nullptr;
  CCImage* m_pScrollPicture2 = nullptr;
  int m_nLanguage = 0;
  CCRect m_dropRect{-1, -1, -1, -1};
  CCRect m_listRect{-1, -1, -1, -1};
  CCRect m_scrollRect{-1, -1, -1, -1};
  CRgn* m_pDropRegion = nullptr;
  CCSuperCollect* m_pHistory = nullptr;
  std::unique_ptr<CCSuperEdit> m_line;
  CCEditAttr* m_pAttr = nullptr;
  int m_nHistoryIndex = 0;
  short m_nColumns = -1;
  short m_nRows = -1;
  short m_nFontNumber = 0;
  short m_nDropHeight = 140;
  short m_nButtonWidth = 18;
  short m_nScrollWidth = 18;
  short m_nMaxLength = 0;
  std::unique_ptr<CCmdTarget> m_ownValue;
  CCmdTarget* m_pValue = nullptr;
  std::string m_textBuffer;
  std::string m_followBuffer;
};
