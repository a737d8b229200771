// A standard edit control (class EDIT), subclassed so its messages reach the
// object.
#pragma once

#include "platform/win32/cwnd.h"

class CEdit : public CWnd {
 public:
  CEdit() = default;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  BOOL CanUndo() const;
  BOOL Undo();
  void EmptyUndoBuffer();
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  void GetSel(int& nStartChar, int& nEndChar) const;
  DWORD GetSel() const;
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  // 0 lifts the limit to the largest the control allows.
  void LimitText(int nChars = 0);
  void SetLimitText(UINT nMax);
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  void SetPasswordChar(TCHAR ch);
  TCHAR GetPasswordChar() const;

  int GetLineCount() const;
  int GetFirstVisibleLine() const;
  int LineFromChar(int nIndex = -1) const;
  int LineIndex(int nLine = -1) const;
  int LineLength(int nLine = -1) const;
  void LineScroll(int nLines, int nChars = 0);
  // Copies at most nMaxLength characters of line nIndex (no terminating NUL
  // is added, as the control does); returns the characters copied.
  int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
  CPoint PosFromChar(UINT nChar) const;
  int CharFromPos(CPoint pt) const;

  void GetRect(LPRECT lpRect) const;
  void SetRect(LPCRECT lpRect);
  void SetMargins(UINT nLeft, UINT nRight);
  DWORD GetMargins() const;
  BOOL SetTabStops(int nTabStops, LPINT rgTabStops);

  void Clear();
  void Copy();
  void Cut();
  void Paste();
};
