// The library's plain edit box: the Windows edit control with the library's
// font by number, its own background and text colours and a length limit.
// Typing, caret, selection and clipboard stay the control's own. It reports
// "the text may have changed" (event 1 of CCWM_EDIT_NOTIFY) on every key
// release, to its item while one is attached, else to its own listeners.
// It can also follow a list box: when the list gains the focus, the box
// shows the list's current row.
#pragma once

#include <windows.h>

#include <string>

#include "lib/controls/ccfedatr.h"
#include "lib/controls/ccinform.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntinf.h"
#include "platform/gui.h"

class CCFrEdit : public CEdit {
 public:
  // Settings arrive later with CCWM_ATTACH_ITEM (window pool): black on
  // white, font 0, no limit, no font or brush yet.
  CCFrEdit();
  CCFrEdit(short fontNumber, short maxLength, COLORREF background, COLORREF text);
  ~CCFrEdit() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Copies the window text into buffer (size bytes), at most maxLength
  // bytes with the terminator when a limit is set; the characters copied.
  int GetText(char* buffer, int size) const;
  void SetText(const char* text);
  // Appends when both texts together stay below the limit; FALSE (nothing
  // changed) otherwise.
  BOOL AppendText(const char* text);
  int SetColors(COLORREF background, COLORREF text);
  // FALSE, and the font stays, when the font manager has no such font.
  int SetFontNumber(short fontNumber);
  void Enable(BOOL enable) { EnableWindow(enable); }
  int AddInform(CWnd* window, WORD mask) { return m_listeners.Add(window, WORD(mask & ~CC_INFORM_ITEM)); }
  int AddListenerItem(CCInformTarget* item) { return m_listeners.Add(item, CC_INFORM_ITEM); }
  // Presses the key as the control's own default handling would take it:
  // down, character (unless bit 31 is set) and up.
  void SendKey(UINT key);

  short GetFontNumber() const { return m_nFontNumber; }
  short GetMaxLength() const { return m_nMaxLength; }
  COLORREF GetBackColor() const { return m_clrBack; }
  COLORREF GetTextColor() const { return m_clrText; }
  const CCFontInfo& GetFontInfo() const { return m_font; }
  // The settings of the item that attached the box; null while detached.
  const CCFrEditAttr* GetAttr() const { return m_pAttr; }

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnListBoxNotify(WPARAM event, LPARAM sender);
  DECLARE_MESSAGE_MAP()

 private:
  // False when a listener deleted the box: the caller touches nothing
  // of it again.
  bool Inform(UINT event);

  BOOL m_bCreated = FALSE;
  CCColor m_clrBack;
  CCColor m_clrText;
  CCFontInfo m_font;
  CBrush m_brush;
  short m_nFontNumber = 0;
  short m_nMaxLength = 0;
  const CCFrEditAttr* m_pAttr = nullptr;
  CCInformList m_listeners;
  // The followed list's row, as long as that text is.
  std::string m_followText;
};
