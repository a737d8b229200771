/*
 * Drives a window of the system's EDIT class by sending it messages and casting the replies. The
 * text, selection, limits and undo state live in the control and the object caches none of them,
 * so a window must be attached before these calls mean anything. The care lies in the packing:
 * several messages carry two 16-bit values in one number, and their sign and order matter.
 */
#include "platform/win32/cedit.h"

#include <cstring>

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CEdit::CanUndo() const { return (BOOL)SendMessage(EM_CANUNDO); }
BOOL CEdit::Undo() { return (BOOL)SendMessage(EM_UNDO); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
BOOL CEdit::GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, bModified); }

// Passing pointers gives full 32-bit positions, which the packed form below cannot hold.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  nStartChar = (int)start;
  nEndChar = (int)end;
}

// Start is in the low word and end in the high word; the control returns -1 if either is above
// 65535.
DWORD CEdit::GetSel() const { return (DWORD)SendMessage(EM_GETSEL); }

// 0 and -1 select all the text; a start of -1 removes the selection. EM_SETSEL does not scroll,
// hence the second message.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  SendMessage(EM_SETSEL, (WPARAM)nStartChar, (LPARAM)nEndChar);
  if (!bNoScroll) SendMessage(EM_SCROLLCARET);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  // The casts through short keep -1 intact: 0xFFFF0000 becomes 0 and -1, which selects everything.
  // Positions above 32767 need the overload with two ints.
  SetSel((int)(short)LOWORD(dwSelection), (int)(short)HIWORD(dwSelection), bNoScroll);
}

// Null counts as empty text, which deletes the selection.
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
  SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText != nullptr ? lpszNewText : ""));
}

void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, (WPARAM)nChars); }
void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
UINT CEdit::GetLimitText() const { return (UINT)SendMessage(EM_GETLIMITTEXT); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return (BOOL)SendMessage(EM_SETREADONLY, bReadOnly); }
// The BYTE cast stops a character such as 0x95 from being sign-extended. Zero shows the text as
// typed.
void CEdit::SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, (WPARAM)(BYTE)ch); }
TCHAR CEdit::GetPasswordChar() const { return (TCHAR)SendMessage(EM_GETPASSWORDCHAR); }

int CEdit::GetLineCount() const { return (int)SendMessage(EM_GETLINECOUNT); }
int CEdit::GetFirstVisibleLine() const { return (int)SendMessage(EM_GETFIRSTVISIBLELINE); }
int CEdit::LineFromChar(int nIndex) const { return (int)SendMessage(EM_LINEFROMCHAR, (WPARAM)nIndex); }
int CEdit::LineIndex(int nLine) const { return (int)SendMessage(EM_LINEINDEX, (WPARAM)nLine); }
// The control takes a character index here, not a line number: pass the result of LineIndex.
int CEdit::LineLength(int nLine) const { return (int)SendMessage(EM_LINELENGTH, (WPARAM)nLine); }
// The message wants the horizontal amount first, so the arguments swap places.
void CEdit::LineScroll(int nLines, int nChars) { SendMessage(EM_LINESCROLL, (WPARAM)nChars, (LPARAM)nLines); }

// Returns the number of characters copied. The control adds no terminating null, so the caller
// must use the count.
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
  if (lpszBuffer == nullptr || nMaxLength <= 0) return 0;
  // The control reads the buffer size from its first word, which holds at
  // most 65535: a larger buffer is simply used in part.
  const WORD size = (WORD)(nMaxLength > 0xFFFF ? 0xFFFF : nMaxLength);
  // True only for a length of 1: the size word needs two bytes, and writing it would overrun the
  // caller's buffer.
  if (size < sizeof(WORD)) {
    // Too small to hold the size word itself: copy through a local buffer.
    char local[sizeof(WORD)];
    std::memcpy(local, &size, sizeof(size));
    const int copied = (int)SendMessage(EM_GETLINE, (WPARAM)nIndex, reinterpret_cast<LPARAM>(local));
    const int kept = copied < size ? copied : size;
    std::memcpy(lpszBuffer, local, (size_t)kept);
    return kept;
  }
  std::memcpy(lpszBuffer, &size, sizeof(size));
  return (int)SendMessage(EM_GETLINE, (WPARAM)nIndex, reinterpret_cast<LPARAM>(lpszBuffer));
}

CPoint CEdit::PosFromChar(UINT nChar) const {
  const DWORD position = (DWORD)SendMessage(EM_POSFROMCHAR, nChar);
  // Coordinates are signed, as a character scrolled out of view can lie at negative ones: 0xFFF0
  // is -16.
  return CPoint((short)LOWORD(position), (short)HIWORD(position));
}

int CEdit::CharFromPos(CPoint pt) const { return (int)SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)); }

void CEdit::GetRect(LPRECT lpRect) const {
  if (lpRect != nullptr) SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}

// Null restores the default rectangle; single-line controls ignore the message.
void CEdit::SetRect(LPCRECT lpRect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }

void CEdit::SetMargins(UINT nLeft, UINT nRight) {
  SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(nLeft, nRight));
}

DWORD CEdit::GetMargins() const { return (DWORD)SendMessage(EM_GETMARGINS); }

BOOL CEdit::SetTabStops(int nTabStops, LPINT rgTabStops) {
  return (BOOL)SendMessage(EM_SETTABSTOPS, (WPARAM)nTabStops, reinterpret_cast<LPARAM>(rgTabStops));
}

void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
