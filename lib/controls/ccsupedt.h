// The library's own single-line edit field. It keeps its text, caret,
// selection and a one-step undo itself and draws with its own copy of the
// owner's font, because Persian-script text is stored in the library's 8-bit
// code with each letter's joined form already chosen: a typed letter and its
// neighbours are re-formed through g_Farsi as they are typed, which a
// Windows edit cannot do.
//
// The text is kept in display order (index 0 is the leftmost code on the
// screen). Text modes: 0 Latin, 1 Persian typed right to left, 2 Persian
// typed left to right, 3 digits only. Input mode 1 chooses the keyboard-map
// joiner and the library's digit codes; it makes no sense with text mode 0.
//
// Events (CCWM_SUPEREDIT_NOTIFY, wParam = event, lParam = the control):
// 1 text changed, 2/4 left button down/up, 8/16 right button down/up,
// 32/64 focus gained/lost.
#pragma once

#include <windows.h>

#include <string>

#include "lib/controls/ccinform.h"
#include "lib/foundation/cccolor.h"
#include "platform/gui.h"

class CCSuperEdit : public CWnd {
 public:
  enum Event { seChanged = 1, seLButtonDown = 2, seLButtonUp = 4, seRButtonDown = 8, seRButtonUp = 16,
               seFocusGained = 32, seFocusLost = 64 };
  static const int kDefaultMaxLength = 200;

  CCSuperEdit(CFont* font, int maxLength, int inputMode, int textMode, BOOL readOnly, BOOL styleFlag);
  ~CCSuperEdit() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  // Listeners are kept in a list that grows as they are added.
  int AddInform(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }
  // Takes at most maxLength - 1 codes in display order; notify raises event 1.
  void SetText(const char* text, BOOL notify);
  // The text, in reading order when readingOrder is set (text modes 1 and
  // 2 reverse it). Valid until the next call.
  const char* GetText(BOOL readingOrder = FALSE);
  int GetLength() const { return int(m_text.size()); }
  // Replaces the selection by text; with caretBefore the caret then stands at
  // the start of the inserted text, else after it.
  void ReplaceSel(const char* text, BOOL caretBefore);
  // start in the low word, end in the high word.
  void SetSel(DWORD range, BOOL caretAtStart);
  void GetSel(int& start, int& end) const { start = m_selStart; end = m_selEnd; }
  int GetCaretPos() const { return m_caretPos; }
  void SetLimitText(int maxLength);
  int GetMaxLength() const { return m_maxLength; }
  void SetTextMode(int mode);
  int GetTextMode() const { return m_textMode; }
  void SetStyleFlag(BOOL flag);
  void SetFont(CFont* font, BOOL redraw);
  void SetColors(CCColor background, CCColor text);
  void SetInputMode(int mode) { m_inputMode = mode; }
  void SetReadOnly(BOOL readOnly) { m_readOnly = readOnly; }
  void SetPasswordChar(BYTE code) { m_passwordChar = code; }

  void Copy();
  void Cut();
  void Paste();

  // Owners may feed one key through these three, in this order.
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT code, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);

  BOOL PreTranslateMessage(MSG* msg) override;

  // The x of a position relative to the caret; -1 outside the text.
  int PosToX(int pos);
  int XToPos(int x);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  afx_msg LRESULT OnLimitText(WPARAM wParam, LPARAM);
  afx_msg LRESULT OnLineLength(WPARAM, LPARAM);
  afx_msg LRESULT OnReplaceSelMessage(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnClear(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // False when a listener deleted the line: the caller touches nothing
  // of it again.
  bool Inform(WORD event);
  void SetDirection();
  void ShowFromStart();
  void KeepToWholeGlyphs(HDC hdc, const std::string& shown);
  void MoveCaret(int pos);
  void ExtendSelection(int target);
  void SelectRange(int start, int end, BOOL caretAtStart);
  void DoReplaceSel(const std::string& newText);
  void ReplaceWhole(const std::string& text);
  void InsertChar(BYTE code);
  void InsertJoined(BYTE typed);
  void DoKeyDown(UINT key);
  void Undo();
  void Recreate();
  void Repaint(bool erase);
  // Width of count codes from index first (password characters when set).
  int Width(int first, int count);
  std::string ReadingOrder(const std::string& displayText) const;
  bool IsRightToLeft() const { return m_textMode == 1 || m_textMode == 2; }

  BOOL m_styleFlag;
  bool m_keyDown = false;
  BOOL m_readOnly;
  bool m_noFocus = true;
  bool m_rtlLayout = false;
  bool m_rtlCaret = false;
  CCInformList m_listeners;
  CBrush m_brush;
  int m_inputMode;
  CCColor m_backColor;
  CCColor m_textColor;
  int m_textMode;
  CFont* m_pFontSource;
  CFont m_font;
  std::string m_undoText;
  std::string m_text;
  DWORD m_style = 0;
  int m_caretX = 0;
  int m_caretPos = 0;
  int m_undoStart = 0;
  int m_undoEnd = 0;
  int m_selEnd = 0;
  int m_selStart = 0;
  int m_maxLength;
  std::string m_lastText;
  std::string m_result;  // what GetText hands out
  BYTE m_passwordChar = 0;
  UINT m_controlId = 0;
  DWORD m_limit = DWORD(-1);
};
