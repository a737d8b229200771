/*
 * Runs a one-line editor in a plain window. Keys, mouse and clipboard set a selection, and
 * DoReplaceSel puts new text in its place, applying the limit and recording the undo step;
 * ReplaceWhole swaps the entire text and forgets the undo. Scrolling has no offset of its own:
 * m_caretX is the pixel at which index m_caretPos stands, and PosToX measures other positions from
 * that pair. The pair must therefore fit m_text whenever something is measured, which fixes the
 * order of steps in the edits below. Listeners are told through Inform and may delete the control
 * during the call.
 */
#include "lib/controls/ccsupedt.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccfarsi.h"
#include "lib/foundation/ccutils.h"
#include "lib/foundation/ccwinutl.h"
#include "platform/portable/diag.h"

namespace {

const int kScreenToLibrary = 76;   // the keyboard map's screen code to the library's code
const int kLibraryToArabic = 38;   // the library's code to Windows-1256
const DWORD kOwnStyle = 0x284;
const DWORD kNoStyleFlagBit = 0x100;
const COLORREF kSelectionBack = RGB(0, 0, 113);

// GetKeyState gives the key's state as of the message being handled, not of this instant; the high
// bit means down.
bool Held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }
bool HeldLow(int key) { return (::GetKeyState(key) & 0x80) != 0; }
// The range is wider than kDigitCodes: 17, 19, 20 and 21 pass here too, though OnChar does not
// produce them from that table.
bool IsDigitCode(BYTE code) { return code >= 15 && code <= 28; }
// InsertJoined looks past such a code to find the letter that the typed one joins.
bool IsMarkCode(BYTE code) { return code == 191 || (code >= 194 && code <= 222); }

// Indexed by the typed key's place in OnChar's digitKeys: the key at place 2 puts in code 25.
const BYTE kDigitCodes[10] = {15, 16, 25, 18, 26, 27, 28, 22, 23, 24};

// A client-area device context with the edit's font selected.
class EditDc {
 public:
  EditDc(CWnd* wnd, CFont& font) : m_dc(wnd) {
    if (m_dc.GetSafeHdc() && font.GetSafeHandle()) m_old = ::SelectObject(m_dc.GetSafeHdc(), font.GetSafeHandle());
  }
  // The former font goes back before m_dc, destroyed after this body, releases the context. GDI
  // also wants a font out of every context before it is deleted, as SetFont does with m_font.
  ~EditDc() {
    if (m_old) ::SelectObject(m_dc.GetSafeHdc(), m_old);
  }
  HDC Handle() { return m_dc.GetSafeHdc(); }

 private:
  CClientDC m_dc;
  HGDIOBJ m_old = nullptr;
};

}  // namespace

BEGIN_MESSAGE_MAP(CCSuperEdit, CWnd)
  ON_WM_CREATE()
  ON_WM_GETDLGCODE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CHAR()
  ON_WM_SYSKEYDOWN()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_CTLCOLOR_REFLECT()
  ON_MESSAGE(EM_LIMITTEXT, OnLimitText)
  ON_MESSAGE(EM_LINELENGTH, OnLineLength)
  ON_MESSAGE(EM_REPLACESEL, OnReplaceSelMessage)
  ON_MESSAGE(WM_CLEAR, OnClear)
END_MESSAGE_MAP()

CCSuperEdit::CCSuperEdit(CFont* font, int maxLength, int inputMode, int textMode, BOOL readOnly, BOOL styleFlag)
    : m_styleFlag(styleFlag),
      m_readOnly(readOnly),
      m_inputMode(inputMode),
      m_backColor(255, 255, 255),
      m_textColor(0, 0, 0),
      m_textMode(textMode),
      m_pFontSource(font),
      m_maxLength(maxLength < 1 ? kDefaultMaxLength : maxLength) {
  // SetInputMode and SetTextMode do not repeat this check, so whoever changes the modes later has
  // to keep this pair from arising.
  ASSERT(!(inputMode == 1 && textMode == 0));
  m_brush.CreateSolidBrush(m_backColor);
}

// The window goes while the members its last messages may use still exist.
CCSuperEdit::~CCSuperEdit() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CCSuperEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The caller's style is kept without the bits added below; Recreate passes it through here
  // again.
  m_style = style;
  m_controlId = id;
  DWORD full = style | WS_CHILD | WS_VISIBLE | WS_TABSTOP | kOwnStyle;
  if (!m_styleFlag) full |= kNoStyleFlagBit;
  // Double clicks select a word, and the pointer says that text goes here.
  LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_IBEAM));
  if (!CreateEx(0, windowClass, "CCSuperEdit", full, rect, parent, id)) return FALSE;
  SetDirection();
  BringWindowToTop();
  return TRUE;
}

int CCSuperEdit::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  // One less than the maximum: the default of 200 gives a limit of 199 codes. OnLimitText also
  // lays out a text that was set before the window existed or kept across Recreate.
  SendMessage(EM_LIMITTEXT, m_maxLength - 1, 0);
  SetFont(m_pFontSource, TRUE);
  SetColors(m_backColor, m_textColor);
  return 0;
}

bool CCSuperEdit::Inform(WORD event) {
  return m_listeners.Send(CCWM_SUPEREDIT_NOTIFY, event, reinterpret_cast<LPARAM>(this), true);
}

// ---------------------------------------------------------------------------
// Settings

void CCSuperEdit::SetText(const char* text, BOOL notify) {
  // Null counts as an empty text.
  std::string taken(text ? text : "");
  if (int(taken.size()) > m_maxLength - 1) taken.resize(m_maxLength - 1);
  // OnKeyUp compares with this, so after a SetText the next key release reports seChanged for a
  // non-empty text even if the key altered nothing.
  m_lastText.clear();
  ReplaceWhole(taken);
  if (notify) Inform(seChanged);
}

void CCSuperEdit::ReplaceWhole(const std::string& text) {
  m_text = text;
  // The undo range holds indexes into the old text and would mean nothing in the new one.
  m_undoText.clear();
  m_undoStart = m_undoEnd = 0;
  // The caret goes where reading ends: index 0, the left end, in right-to-left modes, and the
  // text's length otherwise.
  int end = IsRightToLeft() ? 0 : GetLength();
  m_selStart = m_selEnd = end;
  if (GetSafeHwnd()) {
    // m_text has already changed, so m_caretX no longer fits it. SetDirection pins the text to an
    // edge first, which gives MoveCaret a valid point to measure from.
    SetDirection();
    MoveCaret(end);
    if (m_noFocus) ShowFromStart();
    Repaint(true);
  } else {
    m_caretPos = end;
  }
}

const char* CCSuperEdit::GetText(BOOL readingOrder) {
  m_result = readingOrder ? ReadingOrder(m_text) : m_text;
  return m_result.c_str();
}

// Text modes 0 and 3 read as they are displayed. Copy and Cut reverse through here, and Paste
// reverses in the other direction.
std::string CCSuperEdit::ReadingOrder(const std::string& displayText) const {
  std::string result(displayText);
  if (IsRightToLeft()) std::reverse(result.begin(), result.end());
  return result;
}

void CCSuperEdit::SetLimitText(int maxLength) {
  m_maxLength = maxLength < 1 ? kDefaultMaxLength : maxLength;
  m_lastText.clear();
  if (GetSafeHwnd()) {
    // OnLimitText cuts an overlong text and goes through ReplaceWhole, so selection, caret and
    // undo are reset even when nothing is cut.
    SendMessage(EM_LIMITTEXT, m_maxLength - 1, 0);
  } else {
    m_limit = DWORD(m_maxLength - 1);
    if (GetLength() > m_maxLength - 1) m_text.resize(m_maxLength - 1);
  }
}

// Drawing uses a copy made from the description, and a null or empty font leaves the former copy
// in place. The pointer is kept as well and read again by OnCreate, also after Recreate, so the
// owner's font must live as long as the window may be created.
void CCSuperEdit::SetFont(CFont* font, BOOL redraw) {
  m_pFontSource = font;
  LOGFONT description;
  if (font && font->GetSafeHandle() && font->GetLogFont(&description)) {
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&description);
  }
  if (redraw && GetSafeHwnd()) Repaint(true);
}

// Nothing is repainted here; new colours show at the next paint.
void CCSuperEdit::SetColors(CCColor background, CCColor text) {
  m_backColor = background;
  m_textColor = text;
  m_brush.DeleteObject();
  m_brush.CreateSolidBrush(m_backColor);
}

void CCSuperEdit::SetTextMode(int mode) {
  if (mode == m_textMode) return;
  bool wasRtl = IsRightToLeft();
  m_textMode = mode;
  // The window is rebuilt only when the direction turns, as from 0 to 1; a change between 1 and 2
  // or between 0 and 3 keeps it. m_textMode must be set by now because Create lays the text out by
  // it.
  if (wasRtl != IsRightToLeft() && GetSafeHwnd()) Recreate();
}

void CCSuperEdit::SetStyleFlag(BOOL flag) {
  if ((flag != 0) == (m_styleFlag != 0)) return;
  m_styleFlag = flag;
  if (!GetSafeHwnd()) return;
  // Create only adds this bit, so it has to be taken out of the remembered style here.
  if (flag) m_style &= ~kNoStyleFlagBit;
  else m_style |= kNoStyleFlagBit;
  Recreate();
}

// Parent and rectangle come from the window handle and must be read before DestroyWindow. Text,
// colours and listeners are members and survive, while the new window's OnCreate drops undo and
// selection.
void CCSuperEdit::Recreate() {
  CWnd* parent = GetParent();
  CRect rect;
  GetWindowRect(&rect);
  CRect origin = rect;
  if (parent && parent->GetSafeHwnd()) parent->GetWindowRect(&origin);
  rect.OffsetRect(-origin.left, -origin.top);
  DestroyWindow();
  Create(m_style, rect, parent, m_controlId);
}

// ---------------------------------------------------------------------------
// Positions

int CCSuperEdit::Width(int first, int count) {
  // Without a window there is nothing to measure with; each width is 0 and PosToX answers m_caretX
  // for every index in the text.
  if (count <= 0 || !GetSafeHwnd()) return 0;
  EditDc dc(this, m_font);
  SIZE size = {0, 0};
  if (m_passwordChar) {
    std::string shown(count, char(m_passwordChar));
    ::GetTextExtentPoint32A(dc.Handle(), shown.c_str(), count, &size);
  } else {
    ::GetTextExtentPoint32A(dc.Handle(), m_text.c_str() + first, count, &size);
  }
  return size.cx;
}

// With the caret at index 5 and x 40, index 3 lies to its left by the width of codes 3 and 4: if
// they take 14 pixels, the answer is 26.
int CCSuperEdit::PosToX(int pos) {
  if (pos < 0 || pos > GetLength()) return -1;
  int first = std::min(pos, m_caretPos);
  int width = Width(first, std::abs(m_caretPos - pos));
  return pos < m_caretPos ? m_caretX - width : m_caretX + width;
}

// Walks from the caret towards x until it reaches or passes it, then takes the nearer of the last
// two boundaries. With boundaries at 0, 8 and 16, the caret at 0 and x 11, it stops at index 2,
// finds 5 pixels against 3 and returns 1. An x outside the client area gives -1, except that an
// empty text always gives 0.
int CCSuperEdit::XToPos(int x) {
  if (m_text.empty()) return 0;
  CRect client;
  GetClientRect(&client);
  if (x < 0 || x > client.right) return -1;
  if (x == m_caretX) return m_caretPos;
  int i = m_caretPos;
  int step;
  if (PosToX(i) < x) {
    step = 1;
    while (PosToX(i) < x && i < GetLength()) i += step;
  } else {
    step = -1;
    while (x < PosToX(i) && i > 0) i += step;
  }
  int before = i - step;
  if (before < 0 || before > GetLength()) return i;
  int distI = std::abs(PosToX(i) - x);
  int distBefore = std::abs(PosToX(before) - x);
  return distI < distBefore ? i : before;
}

// The selection keeps its end away from the caret and reaches to the target.
void CCSuperEdit::ExtendSelection(int target) {
  // Reads the old caret, so it must run before MoveCaret. With 2 to 5 selected, the caret at 5 and
  // target 1, the anchor is 2 and the selection becomes 1 to 2.
  const int anchor = m_caretPos == m_selStart ? m_selEnd : m_selStart;
  m_selStart = std::min(anchor, target);
  m_selEnd = std::max(anchor, target);
}

// pos must lie within 0 and the text's length. The new x is measured from the old index, so
// m_caretX has to be set before m_caretPos.
void CCSuperEdit::MoveCaret(int pos) {
  m_caretX = PosToX(pos);
  m_caretPos = pos;
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  int right = client.right;
  int average = 1;
  {
    EditDc dc(this, m_font);
    TEXTMETRIC metrics;
    if (::GetTextMetrics(dc.Handle(), &metrics) && metrics.tmAveCharWidth > 0) average = metrics.tmAveCharWidth;
  }
  // About a third of the field in whole average characters: 200 pixels at 7 each give 28, a third
  // of that is 9, so 63.
  int margin = (right / average / 3) * average;
  if (m_caretX > right) {
    // Changing m_caretX scrolls the text, since everything is measured from it. The caret lands a
    // margin inside the edge, or closer when less text remains beyond it, so no gap opens: in the
    // 200-pixel field at 137, or at 180 if only 20 pixels follow.
    m_caretX = std::max(right - margin, right - Width(m_caretPos, GetLength() - m_caretPos));
  } else if (m_caretX < 0) {
    m_caretX = std::min(margin, Width(0, m_caretPos));
  }
}

// A field without the focus has no caret to keep in view: like a Windows
// edit that was given a text, it shows the text from where it starts to
// read, the left end of a left-to-right text and the right end of a
// right-to-left one.
void CCSuperEdit::ShowFromStart() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // Chosen so that index 0 falls on x 0, or the text's last code ends at the right edge. The
  // caret's own x may then lie outside the field until the next MoveCaret.
  m_caretX = m_rtlLayout ? client.right - Width(m_caretPos, GetLength() - m_caretPos) : Width(0, m_caretPos);
}

// Starts from a pair known without measuring, the text's end at the right edge or its beginning at
// 0, then walks back to the former index. That index is clamped because the text may have become
// shorter. Any earlier scrolling is lost.
void CCSuperEdit::SetDirection() {
  int previous = m_caretPos;
  if (IsRightToLeft()) {
    CRect client;
    GetClientRect(&client);
    m_rtlLayout = m_rtlCaret = true;
    m_caretPos = GetLength();
    m_caretX = client.right;
  } else {
    m_rtlLayout = m_rtlCaret = false;
    m_caretPos = 0;
    m_caretX = 0;
  }
  MoveCaret(std::min(previous, GetLength()));
  Repaint(true);
}

// ---------------------------------------------------------------------------
// Selection and replacement

void CCSuperEdit::SetSel(DWORD range, BOOL caretAtStart) {
  // The words arrive as 0 to 65535, so 0xFFFF is not -1 here; SelectRange clamps it to the length,
  // which as an end still selects to the end of a shorter text.
  SelectRange(int(LOWORD(range)), int(HIWORD(range)), caretAtStart);
}

// Negative values have meanings: a start of -1 puts an empty selection at the text's end, and an
// end of -1 after a valid start reaches to the end, so 0 and -1 select everything. Ends given in
// reverse are sorted.
void CCSuperEdit::SelectRange(int start, int end, BOOL caretAtStart) {
  int length = GetLength();
  if (start > length) start = length;
  if (end > length) end = length;
  if (start == -1) {
    m_selStart = m_selEnd = length;
  } else if (start < -1) {
    m_selStart = end >= 0 ? end : length;
    m_selEnd = length;
  } else if (end >= 0) {
    m_selStart = std::min(start, end);
    m_selEnd = std::max(start, end);
  } else {
    m_selStart = start;
    m_selEnd = length;
  }
  // caretAtStart speaks of reading order. In right-to-left layout FALSE puts the caret at
  // m_selStart, the left side: 2 to 5 leaves it at 2.
  bool atSelStart = caretAtStart ? !m_rtlCaret : m_rtlCaret;
  MoveCaret(atSelStart ? m_selStart : m_selEnd);
  Repaint(false);
}

void CCSuperEdit::ReplaceSel(const char* text, BOOL caretBefore) {
  int start = m_selStart;
  std::string before = m_text;
  DoReplaceSel(text ? text : "");
  // At the limit nothing may have gone in; the selection then stays.
  if (caretBefore && m_text != before) SelectRange(start, start, FALSE);
}

void CCSuperEdit::DoReplaceSel(const std::string& given) {
  std::string newText(given);
  DWORD selected = DWORD(m_selEnd - m_selStart);
  DWORD remaining = DWORD(GetLength()) - selected;
  // The selected codes make room for the new ones: limit 9, length 8 and 2 selected leave 6, so 3
  // codes fit. The comparison before subtracting keeps the unsigned difference from wrapping. If
  // nothing fits, the selection stays undeleted.
  if (m_limit < remaining + DWORD(newText.size())) {
    newText.resize(m_limit > remaining ? m_limit - remaining : 0);
    if (newText.empty()) return;
  }
  int newCaret = m_selStart + int(newText.size());
  if (m_selStart < m_selEnd) {
    // Adjoining deletions grow into one undo step; inserted text in the record, or a gap, starts a
    // new one.
    if (m_undoStart < m_undoEnd || (m_undoStart != m_selStart && m_undoStart != m_selEnd)) {
      m_undoStart = m_undoEnd = m_selStart;
      m_undoText.clear();
    }
    std::string removed = m_text.substr(m_selStart, m_selEnd - m_selStart);
    // Delete removes codes after the recorded place and Backspace before it. Backspacing d and
    // then c from abcd makes cd, not dc.
    if (m_undoStart == m_selStart) m_undoText += removed;
    else m_undoText = removed + m_undoText;
    m_undoStart = m_undoEnd = m_selStart;
  }
  if (!newText.empty()) {
    // Typing that continues at the end of the recorded insertion widens it, so one Undo removes
    // the whole run. A replaced selection has just set m_undoEnd to m_selStart and keeps its
    // removed text.
    if (m_undoEnd != m_selStart) {
      m_undoStart = m_undoEnd = m_selStart;
      m_undoText.clear();
    }
    m_undoEnd = newCaret;
  }
  // This must precede the change of m_text. The codes left of m_selStart stay the same, so a caret
  // standing there keeps a valid x afterwards.
  MoveCaret(m_selStart);
  bool hadSelection = m_selStart < m_selEnd;
  m_text.replace(m_selStart, m_selEnd - m_selStart, newText);
  bool erase = false;
  if (GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    // The text no longer fills the field at one side, so a shorter text would leave old pixels
    // behind. Right-to-left text is also pinned to the right edge again, which shifts it and needs
    // a full erase.
    if (PosToX(GetLength()) < client.right || PosToX(0) > 0) {
      erase = hadSelection;
      if (m_rtlLayout) {
        m_caretPos = GetLength();
        m_caretX = client.right;
        erase = true;
      }
    }
  }
  m_selStart = m_selEnd = newCaret;
  MoveCaret(newCaret);
  Repaint(erase);
}

void CCSuperEdit::Undo() {
  if (m_undoText.empty() && m_undoStart == m_undoEnd) return;
  std::string taken;
  // Taken out first because DoReplaceSel writes a new record: the text that Undo removes. A second
  // Undo therefore brings it back: with xy typed over ab, undoing gives ab, then xy again.
  taken.swap(m_undoText);
  int start = m_undoStart;
  SelectRange(m_undoStart, m_undoEnd, FALSE);
  DoReplaceSel(taken);
  SelectRange(start, m_caretPos, FALSE);
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CCSuperEdit::OnLimitText(WPARAM wParam, LPARAM) {
  int n = int(wParam);
  // Below 1 means no limit. m_maxLength, by which SetText cuts, is left as it is.
  m_limit = n < 1 ? DWORD(-1) : DWORD(n);
  std::string text = m_text;
  if (m_limit != DWORD(-1) && text.size() > m_limit) text.resize(m_limit);
  ReplaceWhole(text);
  return 1;
}

LRESULT CCSuperEdit::OnLineLength(WPARAM, LPARAM) { return GetLength(); }

LRESULT CCSuperEdit::OnReplaceSelMessage(WPARAM, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  DoReplaceSel(text ? text : "");
  return 0;
}

LRESULT CCSuperEdit::OnClear(WPARAM, LPARAM) {
  DoReplaceSel(std::string());
  return 0;
}

// The keyboard layout is switched whenever this question comes. DLGC_WANTTAB is not among the
// flags, so Tab is left to the dialog for moving the focus.
UINT CCSuperEdit::OnGetDlgCode() {
  ::ActivateKeyboardLayout(reinterpret_cast<HKL>(0x409), 0);
  return DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTCHARS;
}

HBRUSH CCSuperEdit::CtlColor(CDC* dc, UINT) {
  dc->SetBkColor(m_backColor);
  dc->SetTextColor(m_textColor);
  return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

void CCSuperEdit::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The text stays the same; the call lays it out for the new width. A resize thus also drops undo
  // and selection.
  ReplaceWhole(m_text);
}

BOOL CCSuperEdit::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  ::FillRect(dc->GetSafeHdc(), &client, static_cast<HBRUSH>(m_brush.GetSafeHandle()));
  return TRUE;
}

void CCSuperEdit::Repaint(bool erase) {
  if (!GetSafeHwnd()) return;
  if (erase) {
    Invalidate(TRUE);
    UpdateWindow();
    return;
  }
  // Drawing under a visible caret would leave traces of it. Hiding counts up, so each HideCaret
  // needs its ShowCaret.
  if (!m_noFocus) HideCaret();
  Invalidate(FALSE);
  UpdateWindow();
  if (!m_noFocus) ShowCaret();
}

void CCSuperEdit::OnPaint() {
  // Default processing validates the update region, without which WM_PAINT would keep coming. The
  // drawing then uses a client context, so it covers the whole field and not just the invalid
  // part.
  Default();
  EditDc dc(this, m_font);
  HDC hdc = dc.Handle();
  if (!hdc) return;
  ::SetTextColor(hdc, m_textColor);
  ::SetBkColor(hdc, m_backColor);
  ::SetBkMode(hdc, OPAQUE);
  // The mask has as many characters as the text, so the same indexes serve both.
  std::string shown = m_passwordChar ? std::string(m_text.size(), char(m_passwordChar)) : m_text;
  KeepToWholeGlyphs(hdc, shown);
  // The line is drawn in three pieces that meet at the selection's ends. The selected piece hangs
  // on m_caretX, aligned left or right, so the caret must stand at one end of a non-empty
  // selection, as SelectRange and ExtendSelection arrange.
  if (m_selStart < m_selEnd) {
    if (!m_noFocus) {
      ::SetBkColor(hdc, kSelectionBack);
      ::SetTextColor(hdc, RGB(255, 255, 255));
    }
    ::SetTextAlign(hdc, m_caretPos == m_selStart ? TA_LEFT : TA_RIGHT);
    ::TextOutA(hdc, m_caretX, 0, shown.c_str() + m_selStart, m_selEnd - m_selStart);
    ::SetTextColor(hdc, m_textColor);
    ::SetBkColor(hdc, m_backColor);
  }
  ::SetTextAlign(hdc, TA_RIGHT);
  ::TextOutA(hdc, PosToX(m_selStart), 0, shown.c_str(), m_selStart);
  ::SetTextAlign(hdc, TA_LEFT);
  ::TextOutA(hdc, PosToX(m_selEnd), 0, shown.c_str() + m_selEnd, GetLength() - m_selEnd);
  if (!m_noFocus) {
    CRect client;
    // At the right edge itself the caret would fall just outside the client area, so it moves in
    // by one pixel.
    GetClientRect(&client);
    ::SetCaretPos(m_caretX == client.right ? m_caretX - 1 : m_caretX, 0);
  }
}

// A glyph that an edge of the field would cut in half is left out, its
// place painted as the field's ground: the text shows up to its last whole
// glyph at either edge, never a sliver that reads as another letter.
void CCSuperEdit::KeepToWholeGlyphs(HDC hdc, const std::string& shown) {
  const int length = int(shown.size());
  if (length == 0) return;
  CRect client;
  GetClientRect(&client);
  // The text's glyphs in display order from its left end: ends[i] is where
  // the glyph i ends.
  std::vector<int> ends(size_t(length), 0);
  SIZE whole = {0, 0};
  // With no pointer for the fit count the extent of 0 is ignored and the running widths of the
  // whole text come back. The edit's font must already be selected in hdc.
  if (!::GetTextExtentExPointA(hdc, shown.c_str(), length, 0, nullptr, ends.data(), &whole)) return;
  const int textLeft = PosToX(0);
  int left = client.left, right = client.right;
  if (textLeft < client.left) {
    // The first glyph that starts at or right of the edge.
    int start = textLeft;
    for (int i = 0; i < length && start < client.left; ++i) start = textLeft + ends[size_t(i)];
    // With 8-pixel glyphs from x -5 in a 100-pixel field, the first whole glyph starts at 3 and
    // the last ends at 99. The two clamps keep left and right in order when a glyph is wider than
    // the field.
    left = std::min<int>(start, client.right);
  }
  if (textLeft + whole.cx > client.right) {
    // The last glyph that ends at or left of the edge.
    int end = textLeft;
    for (int i = 0; i < length && textLeft + ends[size_t(i)] <= client.right; ++i) end = textLeft + ends[size_t(i)];
    right = std::max(end, left);
  }
  if (left == client.left && right == client.right) return;
  HBRUSH ground = static_cast<HBRUSH>(m_brush.GetSafeHandle());
  // The strips are filled before the clip is narrowed, which would shut them out; the clip then
  // holds for the text OnPaint draws.
  const RECT before = {client.left, client.top, left, client.bottom};
  const RECT after = {right, client.top, client.right, client.bottom};
  ::FillRect(hdc, &before, ground);
  ::FillRect(hdc, &after, ground);
  ::IntersectClipRect(hdc, left, client.top, right, client.bottom);
}

// ---------------------------------------------------------------------------
// Mouse and focus

void CCSuperEdit::OnLButtonDown(UINT, CPoint point) {
  // Taking the focus is reported, and a listener may delete the line then.
  if (!TakeFocus()) return;
  int pos = XToPos(point.x);
  if (pos >= 0) SelectRange(pos, pos, FALSE);
  // With the capture, OnMouseMove keeps getting points outside the field, which it needs for
  // scrolling a drag.
  SetCapture();
  Default();
  // Comes last because a listener may delete the control.
  Inform(seLButtonDown);
}

void CCSuperEdit::OnLButtonUp(UINT, CPoint) {
  ::ReleaseCapture();
  Default();
  Inform(seLButtonUp);
}

// Widens the selection to the start of its word and on to the start of the next, so trailing
// blanks are included: in "ab cd ef" with the caret at 4 it becomes 3 to 6. The helper reads index
// 0 for -1, which keeps the look-back inside the text.
void CCSuperEdit::OnLButtonDblClk(UINT, CPoint) {
  auto blank = [this](int i) { return m_text[std::max(i, 0)] == ' '; };
  int start = m_selStart;
  while (start > 0) {
    --start;
    if (blank(start)) continue;
    if (blank(start - 1)) break;
  }
  int end = m_selEnd;
  while (end < GetLength()) {
    if (!blank(end) && blank(end - 1)) break;
    ++end;
  }
  SelectRange(start, end, FALSE);
  Default();
}

void CCSuperEdit::OnRButtonDown(UINT, CPoint) { Inform(seRButtonDown); }
void CCSuperEdit::OnRButtonUp(UINT, CPoint) { Inform(seRButtonUp); }

void CCSuperEdit::OnMouseMove(UINT flags, CPoint point) {
  // An exact comparison: a drag with Shift or Ctrl held is ignored.
  if (flags != MK_LBUTTON || m_text.empty()) return;
  CRect client;
  GetClientRect(&client);
  int target;
  if (point.x < 0) {
    if (m_caretPos == 0) return;
    // Beyond an edge the caret advances ten codes per mouse message and MoveCaret scrolls after
    // it. No timer is involved, so scrolling stops when the mouse rests.
    target = std::max(m_caretPos - 10, 0);
  } else if (point.x > client.right) {
    if (m_caretPos == GetLength()) return;
    target = std::min(m_caretPos + 10, GetLength());
  } else {
    target = XToPos(point.x);
    if (target < 0) return;
  }
  ExtendSelection(target);
  MoveCaret(target);
  Repaint(false);
  Default();
}

void CCSuperEdit::OnSetFocus(CWnd*) {
  Default();
  // A listener may delete the line (an edit box that closes when it gets
  // the focus); then nothing of it is touched again.
  if (!Inform(seFocusGained)) return;
  m_noFocus = false;
  TEXTMETRIC metrics = {};
  {
    EditDc dc(this, m_font);
    ::GetTextMetrics(dc.Handle(), &metrics);
  }
  // Width 0 asks Windows for its default caret width. The caret is shared by the thread's windows,
  // so it is made on gaining the focus and destroyed on losing it.
  CreateSolidCaret(0, metrics.tmHeight);
  ShowCaret();
  // A held Tab or arrow key suggests that keyboard navigation brought the focus, and the whole
  // text is selected.
  if (Held(VK_TAB) || Held(VK_RIGHT) || Held(VK_LEFT)) {
    SelectRange(0, -1, FALSE);
  } else if (Held(VK_LBUTTON)) {
    // A click places the caret where it fell in the text as shown: the
    // text must not move under the pointer first.
    Repaint(true);
  } else {
    // ShowFromStart may have left the caret outside the field; this scrolls it back into view.
    MoveCaret(m_caretPos);
    Repaint(true);
  }
  Invalidate();
}

void CCSuperEdit::OnKillFocus(CWnd*) {
  Default();
  if (!Inform(seFocusLost)) return;
  HideCaret();
  ::DestroyCaret();
  // From now on painting leaves the caret alone and shows the selection in normal colours, though
  // its range is kept.
  m_noFocus = true;
  ShowFromStart();
  Repaint(true);
}

// ---------------------------------------------------------------------------
// Keys and characters

void CCSuperEdit::OnSysKeyDown(UINT key, UINT, UINT) {
  // Alt+Backspace arrives as a system key; Undo has no other caller.
  if (key == VK_BACK) Undo();
  Default();
}

BOOL CCSuperEdit::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == 'V' && Held(VK_CONTROL)) {
    Paste();
    // TRUE stops the key from being dispatched, so OnKeyDown does not paste a second time.
    // OnKeyDown tests the same keys for owners who feed it directly.
    return TRUE;
  }
  return CWnd::PreTranslateMessage(msg);
}

void CCSuperEdit::OnKeyDown(UINT key, UINT, UINT) {
  // OnKeyUp acts only after a press seen here, so releasing a key pressed in another window
  // reports nothing.
  m_keyDown = true;
  if (m_readOnly) return;
  bool shift = HeldLow(VK_SHIFT);
  bool control = HeldLow(VK_CONTROL);
  if ((shift && key == VK_INSERT) || (control && key == 'V')) return Paste();
  if ((control && key == VK_INSERT) || (control && key == 'C')) return Copy();
  if ((shift && key == VK_DELETE) || (control && key == 'X')) return Cut();
  if (!IsRightToLeft()) {
    // Left to right, just these keys go on. Backspace deletes nothing in DoKeyDown; that happens
    // when OnChar gets character 8.
    bool editing = (key >= '0' && key <= '9') || key == VK_LEFT || key == VK_UP || key == VK_RIGHT ||
                   key == VK_DOWN || key == VK_HOME || key == VK_END || key == VK_NEXT || key == VK_BACK ||
                   key == VK_DELETE || key == VK_ESCAPE || key == VK_RETURN || key == VK_TAB;
    if (editing) DoKeyDown(key);
    return;
  }
  if (key == VK_BACK) {
    // Right to left, the code before the caret in reading order stands to its right, so Backspace
    // takes that one and Delete the one to the left.
    if (m_selStart == m_selEnd) SelectRange(m_caretPos, m_caretPos + 1, TRUE);
    SendMessage(WM_CLEAR);
  } else if (key == VK_DELETE) {
    if (m_selStart != m_selEnd) {
      SendMessage(WM_CLEAR);
    } else if (m_caretPos > 0) {
      SelectRange(m_caretPos - 1, m_caretPos, TRUE);
      SendMessage(WM_CLEAR);
      // Delete yields no character message as Backspace does, so character 8 is passed on by hand;
      // with input mode 1 and text mode 1 it reaches the joiner.
      OnChar(8, 1, 0);
    }
  } else {
    DoKeyDown(key);
  }
}

void CCSuperEdit::DoKeyDown(UINT key) {
  bool shift = Held(VK_SHIFT);
  int length = GetLength();
  int target = m_caretPos;
  if (key == VK_HOME) target = 0;
  else if (key == VK_END) target = length;
  else if (key == VK_LEFT) target = std::max(m_caretPos - 1, 0);
  else if (key == VK_RIGHT) target = std::min(m_caretPos + 1, length);
  if (key == VK_DELETE) {
    // Ctrl+Delete removes everything from the caret to the end.
    if (m_selStart == m_selEnd) m_selEnd = Held(VK_CONTROL) ? length : std::min(m_caretPos + 1, length);
    if (m_selStart != m_selEnd) DoReplaceSel(std::string());
  }
  bool towardsStart = key == VK_HOME || key == VK_LEFT;
  bool towardsEnd = key == VK_END || key == VK_RIGHT;
  if ((towardsStart && m_caretPos > 0) || (towardsEnd && m_caretPos < length)) {
    if (!shift) {
      m_selStart = m_selEnd = target;
    } else {
      ExtendSelection(target);
    }
    MoveCaret(target);
    // Placed after MoveCaret so that the paint shows the new position.
    Repaint(false);
  } else if ((towardsStart || towardsEnd) && !shift && m_selStart != m_selEnd) {
    // At the text's edge the caret cannot move, but the key without Shift still drops the
    // selection.
    m_selStart = m_selEnd = m_caretPos;
    Repaint(false);
  }
  Default();
}

void CCSuperEdit::OnKeyUp(UINT, UINT, UINT) {
  if (!m_keyDown) return;
  m_keyDown = false;
  // Compared with the text last reported, so a key held down and repeating gives one event at its
  // release.
  if (m_readOnly || m_text == m_lastText) return;
  m_lastText = m_text;
  Inform(seChanged);
}

void CCSuperEdit::OnChar(UINT code, UINT, UINT) {
  if (m_readOnly || Held(VK_CONTROL)) return;
  const char* digitKeys = g_Farsi.GetMode() == 3 ? "!@#$%^&*()" : "0123456789";
  // Code 0 is excluded because strchr would find the string's closing null.
  const char* digit = code && code < 256 ? std::strchr(digitKeys, int(code)) : nullptr;
  BYTE typed = BYTE(code);
  if (m_inputMode == 0) {
    if (digit || m_textMode == 0) return InsertChar(typed);
    if (m_textMode == 3) {
      if (std::strchr("%'$#.", int(code)) || code == 8 || code == 27 || code == 9) InsertChar(typed);
      return;
    }
  } else if (m_textMode == 3) {
    if (code == 8) {
      SendMessage(WM_CLEAR);
      InsertChar(8);
    } else if (digit) {
      char put[2] = {char(kDigitCodes[digit - digitKeys]), 0};
      ReplaceSel(put, FALSE);
    }
    return;
  }
  if (code == 8) {
    // In these modes OnKeyDown has already done the whole deletion.
    if (m_inputMode == 0 || m_textMode == 2) return;
    if (!Inform(seChanged)) return;
  } else if (code == 9) {
    return InsertChar(typed);
  }
  InsertJoined(typed);
}

void CCSuperEdit::InsertChar(BYTE code) {
  if (m_readOnly) return;
  if (code == 8) {
    // At index 0 the range is empty and nothing is removed.
    if (m_selStart == m_selEnd) SelectRange(std::max(m_caretPos - 1, 0), m_caretPos, FALSE);
    if (m_selStart != m_selEnd) DoReplaceSel(std::string());
  } else if (!Held(VK_CONTROL)) {
    DoReplaceSel(std::string(1, char(code)));
  }
  Default();
}

void CCSuperEdit::InsertJoined(BYTE typed) {
  // The selection goes first, so that the caret and the neighbours below are those of the
  // remaining text.
  if (m_selStart != m_selEnd) SendMessage(WM_CLEAR);
  int c = m_caretPos;
  int length = GetLength();
  // 0 stands for no neighbour; the captured length holds only until the text changes.
  auto at = [this, length](int i) -> BYTE { return i >= 0 && i < length ? BYTE(m_text[i]) : 0; };
  BYTE r1 = at(c) == 255 ? 0 : at(c);
  BYTE r2 = c >= length - 1 ? 0 : at(c + 1);
  BYTE l1 = c == 0 ? 0 : at(c - 1);
  BYTE t = typed;
  int r1Pos = c;
  // With no letter or only a mark to the right, the next code is taken as the neighbour, and r1Pos
  // remembers where to write it back.
  if (r1 == 0 || IsMarkCode(r1)) {
    r1 = r2;
    r1Pos = c + 1;
  }
  BYTE extra = 0;
  if (m_inputMode == 0) {
    extra = m_textMode == 2 ? g_Farsi.JoinTypedFinal(r2, &r1, &t, &l1) : g_Farsi.JoinTyped(r2, &r1, &t, &l1);
  } else if (m_textMode != 0) {
    extra = m_textMode == 2 ? g_Farsi.JoinTypedKeyMapFinal(r2, &r1, &t, &l1)
                            : g_Farsi.JoinTypedKeyMap(r2, &r1, &t, &l1);
  }
  // Swaps one code for another, so the length stays, and returns the caret to c.
  auto replaceOne = [this, c](int pos, BYTE code) {
    SelectRange(pos, pos + 1, TRUE);
    char put[2] = {char(code), 0};
    DoReplaceSel(put);
    SelectRange(c, c, FALSE);
  };
  // Must come before the insertion at c, which shifts codes on the right by one. The left
  // neighbour at c - 1 is not shifted and can wait.
  if (r1 != 0 && r1Pos < GetLength()) replaceOne(r1Pos, r1);
  if (t != 0) {
    DoReplaceSel(std::string(1, char(t)));
    SelectRange(c, c, FALSE);
  }
  if (l1 != 0 && c > 0) replaceOne(c - 1, l1);
  if (m_textMode == 1) {
    if (extra) {
      SendMessage(WM_KEYDOWN, VK_LEFT, 0);
      DoReplaceSel(std::string(1, char(extra)));
    }
    if (IsDigitCode(t)) {
      // Digits run left to right even here, so the caret steps past the new one: after a digit at
      // 4 the next goes in at 5. After a letter the caret stays at c, to the left of it.
      SelectRange(c + 1, c + 1, FALSE);
    } else {
      SendMessage(WM_KEYDOWN, VK_LEFT, 0);
      SelectRange(c, c, FALSE);
    }
  } else if (m_textMode == 2) {
    if (extra) {
      SelectRange(c, c, FALSE);
      DoReplaceSel(std::string(1, char(extra)));
    }
    SelectRange(c + 1, c + 1, FALSE);
  }
}

// ---------------------------------------------------------------------------
// Clipboard

void CCSuperEdit::Copy() {
  if (m_selStart == m_selEnd) return;
  std::string text = ReadingOrder(m_text.substr(m_selStart, m_selEnd - m_selStart));
  // Input mode 1 needs two conversions in this order, as the second expects the library's code. A
  // failed conversion yields an empty text.
  if (m_inputMode == 1) text = ConvertText(text, kScreenToLibrary).value_or(std::string());
  CopyTextToClipboard(this, ConvertText(text, kLibraryToArabic).value_or(std::string()).c_str());
}

void CCSuperEdit::Cut() {
  bool selected = m_selStart != m_selEnd;
  // With nothing selected the whole text is copied and nothing is removed.
  std::string text = ReadingOrder(selected ? m_text.substr(m_selStart, m_selEnd - m_selStart) : m_text);
  if (m_inputMode == 1) text = ConvertText(text, kScreenToLibrary).value_or(std::string());
  CopyTextToClipboard(this, ConvertText(text, kLibraryToArabic).value_or(std::string()).c_str());
  if (selected) DoReplaceSel(std::string());
}

void CCSuperEdit::Paste() {
  char* pasted = nullptr;
  if (!PasteTextFromClipboard(this, &pasted, m_maxLength - 1, m_inputMode, FALSE)) return;
  std::string text(pasted);
  // The buffer belongs to this function once the call succeeds.
  delete[] pasted;
  if (IsRightToLeft()) std::reverse(text.begin(), text.end());
  size_t last = text.find_last_not_of(' ');
  text.resize(last == std::string::npos ? 0 : last + 1);
  size_t first = text.find_first_not_of(' ');
  text.erase(0, first == std::string::npos ? text.size() : first);
  // Right to left, a line end closing the copied text has been reversed to the front: "ab\r\n"
  // became "\n\rba" and is cut to "ba".
  if (text.compare(0, 2, "\n\r") == 0) text.erase(0, 2);
  ReplaceSel(text.c_str(), TRUE);
}
