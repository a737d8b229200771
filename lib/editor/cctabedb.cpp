/*
 * Keeps an editor item's settings and forwards its operations, with or without a window. Values go
 * from the profile into m_attr, from there to the borrowed frame window with the attach message
 * the derived items send, and back into the profile when those items are destroyed. A derived
 * constructor calls ReadSettings before SetupScrollBars, because the bars depend on the word-wrap
 * setting. Calls that act on the text go straight to the window that Frame() returns and answer 0
 * without one.
 */
#include "lib/editor/cctabedb.h"

#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedtext.h"
#include "lib/editor/ccedwin.h"
#include "lib/tabs/ccitmbnk.h"
#include "lib/tabs/cctabscr.h"
#include "platform/portable/diag.h"

// The values put into m_attr here are the defaults ReadSettings falls back on, so colours, size
// and direction must be in place before a derived constructor calls it.
CCTabEditorBase::CCTabEditorBase(CCSuperItemBank* bank, const CRect& rect, const char* name,
                                 CCTabScrollBar* vertBarItem, CCTabScrollBar* horzBarItem, int id, int frameStyle,
                                 int singleLine, int leftToRight, COLORREF background, COLORREF text)
    : CCTabItem(bank, rect.left, rect.top, rect.right, rect.bottom, name, id, nullptr),
      m_nFormat(CCEditBuffer::FORMAT_LIBRARY),
      m_pHorzItem(horzBarItem),
      m_pVertItem(vertBarItem) {
  if (!CCItemBank::GetKindMaker(ikEditWin) || !CCItemBank::GetKindMaker(ikEditor)) CCEditWin::RegisterWindowKinds();
  if (!vertBarItem || !horzBarItem)
    REPORT_ERROR("cctabedb: the editor item is made without a scroll-bar item\nItem : %s", name ? name : "");
  m_attr.bSingleLine = singleLine;
  m_attr.bLeftToRight = leftToRight;
  m_attr.nFrameStyle = frameStyle;
  m_attr.clrBack = background;
  m_attr.clrText = text;
  m_attr.nWidth = GetRect().Width();
  m_attr.nHeight = GetRect().Height();
  m_attr.pSink = this;
}

// Null both when no window is borrowed and when m_pWnd is of another class, so a non-null answer
// is the test for being attached that the other methods rely on.
CCEditWin* CCTabEditorBase::Frame() const { return dynamic_cast<CCEditWin*>(m_pWnd); }

// The key spellings, odd ones included, must match those in WriteSettings: a key changed on one
// side would make a stored value fall back to its default. A size stored earlier wins over the
// rectangle given to the constructor.
void CCTabEditorBase::ReadSettings() {
  m_attr.bFocus = ReadProfileInt("Focuse", 0);
  m_attr.bScope = ReadProfileInt("Has scope buffer", 0);
  m_attr.bEndLineChar = ReadProfileInt("SetEndLineChar", 0);
  m_attr.bWordWrap = ReadProfileInt("WordWrap", 1);
  m_attr.clrBack = (COLORREF)ReadProfileInt("BGColor", (int)(COLORREF)m_attr.clrBack);
  m_attr.clrText = (COLORREF)ReadProfileInt("FGColor", (int)(COLORREF)m_attr.clrText);
  m_attr.clrSelBack = (COLORREF)ReadProfileInt("SelBGColor", 0);
  m_attr.clrSelText = (COLORREF)ReadProfileInt("SelFGColor", (int)RGB(255, 255, 255));
  m_attr.nKeyboardType = ReadProfileInt("KeyBord Type", 0);
  // Without a stored value the language follows the direction: 2 for left to right, 0 for right to
  // left, the same numbers SetLatinInput and SetPersianInput record.
  m_attr.nLanguage = ReadProfileInt("Language", m_attr.bLeftToRight ? 2 : 0);
  m_attr.nWidth = ReadProfileInt("XSize", m_attr.nWidth);
  m_attr.nHeight = ReadProfileInt("YSize", m_attr.nHeight);
  m_attr.nScopeSize = ReadProfileInt("Buffer Scope", 0);
  m_attr.nFontNumber = ReadProfileInt("Font", CCEditWinAttr::DEFAULT_FONT);
  m_attr.nLeftMargin = ReadProfileInt("LeftMargin", 0);
  m_attr.nRightMargin = ReadProfileInt("RightMargin", 0);
  m_attr.nTopMargin = ReadProfileInt("TopMargin", 0);
  m_attr.nBottomMargin = ReadProfileInt("BottomMargin", 0);
  m_attr.nDragCursor = ReadProfileInt("DragCursor", 0);
}

void CCTabEditorBase::WriteSettings() const {
  WriteProfileInt("Focuse", m_attr.bFocus);
  WriteProfileInt("Has scope buffer", m_attr.bScope);
  WriteProfileInt("SetEndLineChar", m_attr.bEndLineChar);
  WriteProfileInt("WordWrap", m_attr.bWordWrap);
  // ReadSettings does not read this one back: CCTabEditWin reads it with its document state, while
  // CCTabEditor takes the letter from its text buffer.
  WriteProfileInt("LastPrevLeter", m_attr.chLastTyped);
  WriteProfileInt("Buffer Scope", m_attr.nScopeSize);
  WriteProfileInt("Font", m_attr.nFontNumber);
  WriteProfileInt("LeftMargin", m_attr.nLeftMargin);
  WriteProfileInt("RightMargin", m_attr.nRightMargin);
  WriteProfileInt("TopMargin", m_attr.nTopMargin);
  WriteProfileInt("BottomMargin", m_attr.nBottomMargin);
  WriteProfileInt("KeyBord Type", m_attr.nKeyboardType);
  WriteProfileInt("BGColor", (int)(COLORREF)m_attr.clrBack);
  WriteProfileInt("FGColor", (int)(COLORREF)m_attr.clrText);
  WriteProfileInt("XSize", m_attr.nWidth);
  WriteProfileInt("YSize", m_attr.nHeight);
  WriteProfileInt("DragCursor", m_attr.nDragCursor);
  WriteProfileInt("SelBGColor", (int)(COLORREF)m_attr.clrSelBack);
  WriteProfileInt("SelFGColor", (int)(COLORREF)m_attr.clrSelText);
  WriteProfileInt("Language", m_attr.nLanguage);
}

void CCTabEditorBase::SetupScrollBars() {
  if (m_pVertItem) {
    m_pVertItem->SetRange(0, 0, TRUE);
    m_pVertItem->SetPos(0, FALSE);
    m_pVertItem->SetLineSize(0);
    m_pVertItem->SetPageSize(0);
    m_pVertItem->AddListenerItem(this);
  }
  if (m_pHorzItem) {
    // Wrapped lines leave nothing to scroll sideways, so the range is empty. Unwrapped text gets 0
    // to UNWRAPPED_EXTRA, with the thumb starting at the far end.
    if (m_attr.bWordWrap) {
      m_pHorzItem->SetRange(0, 0, TRUE);
    } else {
      m_pHorzItem->SetRange(0, CCEditText::UNWRAPPED_EXTRA, TRUE);
      m_pHorzItem->SetPos(CCEditText::UNWRAPPED_EXTRA, FALSE);
    }
    m_pHorzItem->SetLineSize(10);
    m_pHorzItem->SetPageSize(50);
    m_pHorzItem->AddListenerItem(this);
  }
}

// Has to run before the attach message, which carries m_attr to the window. The derived items
// clear both bar pointers on release, so they are fetched anew for the next attach.
void CCTabEditorBase::LendBars() {
  m_attr.rect = GetRect();
  m_attr.pVertBar = m_pVertItem ? m_pVertItem->Bar() : nullptr;
  m_attr.pHorzBar = m_pHorzItem ? m_pHorzItem->Bar() : nullptr;
  m_attr.pVertSender = m_pVertItem;
  m_attr.pHorzSender = m_pHorzItem;
}

BOOL CCTabEditorBase::HasFocus() {
  CCEditWin* frame = Frame();
  return frame && frame->HasFocus();
}

BOOL CCTabEditorBase::SetFocus(BOOL) {
  CCEditWin* frame = Frame();
  if (!frame) {
    m_bFocusPending = TRUE;
    return FALSE;
  }
  // The answer is whether the window had the focus before this call, so a call that moves the
  // focus here answers FALSE.
  const BOOL had = frame->HasFocus();
  frame->SetFocus();
  return had;
}

// The item's own address goes along as a parameter, so a listener serving several editors can tell
// which one the event came from.
void CCTabEditorBase::Inform(UINT event) {
  m_listeners.Send(CCWM_EDITOR_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), true, true);
}

// Operations that need a window -----------------------------------------------

int CCTabEditorBase::Copy() { return Frame() ? Frame()->Copy() : 0; }
int CCTabEditorBase::Cut() { return Frame() ? Frame()->Cut() : 0; }
int CCTabEditorBase::Delete() { return Frame() ? Frame()->Delete() : 0; }
int CCTabEditorBase::Paste() { return Frame() ? Frame()->Paste() : 0; }
int CCTabEditorBase::FindText(const char* text, int wrap) { return Frame() ? Frame()->FindText(text, wrap) : 0; }
int CCTabEditorBase::GetText(char* buffer, int size) { return Frame() ? Frame()->GetText(buffer, size) : 0; }
int CCTabEditorBase::GetSelText(char* buffer, int size) { return Frame() ? Frame()->GetSelText(buffer, size) : 0; }
int CCTabEditorBase::GetTaggedText(char* buffer, int size, int selectionOnly) {
  return Frame() ? Frame()->GetTaggedText(buffer, size, selectionOnly) : 0;
}
int CCTabEditorBase::SendKey(int code) { return Frame() ? Frame()->SendKey(code) : 0; }
int CCTabEditorBase::Replace(const char* find, const char* replacement) {
  return Frame() ? Frame()->Replace(find, replacement) : 0;
}
int CCTabEditorBase::ReplaceAll(const char* find, const char* replacement) {
  return Frame() ? Frame()->ReplaceAll(find, replacement) : 0;
}
int CCTabEditorBase::SetHiddenRect(int left, int top, int right, int bottom) {
  return Frame() ? Frame()->SetHiddenRect(left, top, right, bottom) : 0;
}
int CCTabEditorBase::SelectAll() {
  if (!Frame()) return 0;
  Frame()->SelectAll();
  return 1;
}

// Settings, attached or not ----------------------------------------------------

int CCTabEditorBase::SetBackImage(CCImage* picture, int x, int y) {
  // Only the pointer is kept, and it is handed over again on a later attach, so the picture must
  // outlive its use by this item. WriteSettings does not store it.
  m_attr.pBackImage = picture;
  m_attr.nBackOffsetX = x;
  m_attr.nBackOffsetY = y;
  if (!Frame()) return 0;
  Frame()->SetBackImage(picture, x, y);
  return 1;
}

int CCTabEditorBase::SetBufferScope(int size) {
  if (size <= 0) return 0;
  // With a window, its own answer decides and the record is left alone here; without one, a
  // positive size also switches the scope on.
  if (CCEditWin* frame = Frame()) return frame->SetBufferScope(size);
  m_attr.bScope = 1;
  m_attr.nScopeSize = size;
  return 1;
}

int CCTabEditorBase::SetColors(COLORREF text, COLORREF background) {
  m_attr.clrText = text;
  m_attr.clrBack = background;
  if (!Frame()) return 0;
  Frame()->SetColors(text, background);
  return 1;
}

int CCTabEditorBase::SetSelColors(COLORREF text, COLORREF background) {
  m_attr.clrSelText = text;
  m_attr.clrSelBack = background;
  if (!Frame()) return 0;
  Frame()->SetSelColors(text, background);
  return 1;
}

int CCTabEditorBase::SetDragCursor(int cursorId) {
  m_attr.nDragCursor = cursorId;
  if (!Frame()) return 0;
  Frame()->SetDragCursor(cursorId);
  return 1;
}

int CCTabEditorBase::SetEndLineChar(int on) {
  m_attr.bEndLineChar = on;
  if (!Frame()) return 0;
  Frame()->SetEndLineChar(on);
  return 1;
}

int CCTabEditorBase::SetFont(int fontNumber) {
  m_attr.nFontNumber = fontNumber;
  if (!Frame()) return 0;
  // The number is recorded before the window is asked, so it stays in m_attr whatever the window
  // answers.
  return Frame()->SetFont(fontNumber);
}

void CCTabEditorBase::SetKeyboardType(int type) {
  m_attr.nKeyboardType = type;
  if (Frame()) Frame()->SetKeyboardType(type);
}

int CCTabEditorBase::SetMargins(int left, int right, int top, int bottom) {
  if (CCEditWin* frame = Frame()) return frame->SetMargins(left, right, top, bottom);
  // The margins must leave some room: with a width of 300, 100 and 199 pass, while 100 and 200 add
  // up to 300 and are refused, with the old margins kept.
  if (left + right >= m_attr.nWidth || top + bottom >= m_attr.nHeight) return 0;
  m_attr.nLeftMargin = left;
  m_attr.nRightMargin = right;
  m_attr.nTopMargin = top;
  m_attr.nBottomMargin = bottom;
  return 1;
}

void CCTabEditorBase::SetWordWrap(int on) {
  m_attr.bWordWrap = on;
  if (CCEditWin* frame = Frame()) {
    frame->SetWordWrap(on);
  } else if (m_pHorzItem) {
    m_pHorzItem->SetRange(0, on ? 0 : CCEditText::UNWRAPPED_EXTRA, TRUE);
  }
}

void CCTabEditorBase::GetColors(int* text, int* background) const {
  if (text) *text = (int)(COLORREF)m_attr.clrText;
  if (background) *background = (int)(COLORREF)m_attr.clrBack;
}
