#include "lib/editor/cctabedr.h"

#include <cstring>

#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedtext.h"
#include "lib/editor/ccedwin.h"
#include "lib/tabs/ccitmbnk.h"
#include "lib/tabs/cctabscr.h"
#include "platform/portable/diag.h"

namespace {
const char kUntitled[] = "Untitled";
}  // namespace

CCTabEditor::CCTabEditor(CCSuperItemBank* bank, const CRect& rect, const char* name, CCEditBuffer* buffer,
                         CCTabScrollBar* vertBarItem, CCTabScrollBar* horzBarItem, int id, int frameStyle,
                         int singleLine, COLORREF background, COLORREF text)
    : CCTabItem(bank, rect.left, rect.top, rect.right, rect.bottom, name, id, nullptr),
      m_nFormat(CCEditBuffer::FORMAT_LIBRARY),
      m_pBuffer(buffer),
      m_pHorzItem(horzBarItem),
      m_pVertItem(vertBarItem) {
  if (CCItemBank::GetKindMaker(ikEditor) == nullptr) CCEditWin::RegisterWindowKinds();
  if (!buffer) REPORT_ERROR("cctabedr: the editor item is made without a text buffer\nItem : %s", name ? name : "");
  if (!vertBarItem || !horzBarItem)
    REPORT_ERROR("cctabedr: the editor item is made without a scroll-bar item\nItem : %s", name ? name : "");
  m_attr.bSingleLine = singleLine;
  m_attr.bLeftToRight = buffer ? buffer->IsLeftToRight() : 0;
  m_attr.nFrameStyle = frameStyle;
  m_attr.clrBack = background;
  m_attr.clrText = text;
  m_attr.nWidth = GetRect().Width();
  m_attr.nHeight = GetRect().Height();
  m_attr.pSink = this;
  ReadProfile();
  SetupScrollBars();
}

CCTabEditor::~CCTabEditor() {
  // The block goes back to the buffer before the item goes, so that
  // neither the buffer nor the surface keeps a pointer the other frees.
  if (m_pWnd) ReleaseWnd();
  WriteProfile();
}

CCEditWin* CCTabEditor::Frame() const { return dynamic_cast<CCEditWin*>(m_pWnd); }

void CCTabEditor::ReadProfile() {
  m_attr.bFocus = ReadProfileInt("Focuse", 0);
  m_attr.bScope = ReadProfileInt("Has scope buffer", 0);
  m_attr.bEndLineChar = ReadProfileInt("SetEndLineChar", 0);
  m_attr.bWordWrap = ReadProfileInt("WordWrap", 1);
  m_attr.clrBack = (COLORREF)ReadProfileInt("BGColor", (int)(COLORREF)m_attr.clrBack);
  m_attr.clrText = (COLORREF)ReadProfileInt("FGColor", (int)(COLORREF)m_attr.clrText);
  m_attr.clrSelBack = (COLORREF)ReadProfileInt("SelBGColor", 0);
  m_attr.clrSelText = (COLORREF)ReadProfileInt("SelFGColor", (int)RGB(255, 255, 255));
  m_attr.nKeyboardType = ReadProfileInt("KeyBord Type", 0);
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

void CCTabEditor::WriteProfile() const {
  WriteProfileInt("Focuse", m_attr.bFocus);
  WriteProfileInt("Has scope buffer", m_attr.bScope);
  WriteProfileInt("SetEndLineChar", m_attr.bEndLineChar);
  WriteProfileInt("WordWrap", m_attr.bWordWrap);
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

void CCTabEditor::SetupScrollBars() {
  if (m_pVertItem) {
    m_pVertItem->SetRange(0, 0, TRUE);
    m_pVertItem->SetPos(0, FALSE);
    m_pVertItem->SetLineSize(0);
    m_pVertItem->SetPageSize(0);
    m_pVertItem->AddListenerItem(this);
  }
  if (m_pHorzItem) {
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

BOOL CCTabEditor::CreateWnd(CWnd* parent) {
  if (m_pWnd) return TRUE;
  if (!m_pBuffer || m_pBuffer->IsLent()) return FALSE;
  // The window comes first: without one the buffer keeps its block.
  if (!BorrowWnd(parent)) {
    REPORT_ERROR("cctabedr: no editor window from the pool\nItem : %s", GetName() ? GetName() : "");
    return FALSE;
  }
  CCEditBuffer& buffer = *m_pBuffer;
  m_attr.bLeftToRight = buffer.IsLeftToRight();
  m_bSaved = buffer.IsSaved();
  m_attr.bModified = !m_bSaved;
  m_bReverseLines = buffer.GetReverseLines();
  m_attr.chLastTyped = buffer.GetLastPrevLetter();
  m_attr.caret = CCEditCaret();
  m_attr.caret.nBufPtr = buffer.GetCaretOffset();
  m_attr.nSelEnd = buffer.GetSelEnd();
  m_attr.nSelStart = buffer.GetSelStart();
  m_nFormat = buffer.GetFormat();
  m_attr.nStartLine = buffer.GetStartLine();
  m_attr.pText = buffer.LendBlock(&m_attr.nCapacity, &m_attr.nTextLength);
  m_attr.rect = GetRect();
  m_attr.pVertBar = m_pVertItem ? m_pVertItem->Bar() : nullptr;
  m_attr.pHorzBar = m_pHorzItem ? m_pHorzItem->Bar() : nullptr;
  m_attr.pVertSender = m_pVertItem;
  m_attr.pHorzSender = m_pHorzItem;
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  m_attr.pText = nullptr;
  return TRUE;
}

BOOL CCTabEditor::ReleaseWnd() {
  if (!m_pWnd) return TRUE;
  m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  ReturnWnd();
  m_attr.pVertBar = m_attr.pHorzBar = nullptr;
  m_bSaved = !m_attr.bModified;
  if (m_pBuffer && m_pBuffer->IsLent()) {
    CCEditBuffer& buffer = *m_pBuffer;
    buffer.TakeBackBlock(m_attr.pText, m_attr.nCapacity, m_attr.nTextLength);
    buffer.SetSaved(m_bSaved);
    buffer.SetReverseLines(m_bReverseLines);
    buffer.SetLastPrevLetter(m_attr.chLastTyped);
    buffer.SetCaretOffset(m_attr.caret.nBufPtr);
    buffer.SetSelection(m_attr.nSelStart, m_attr.nSelEnd);
    buffer.SetFormat(m_nFormat);
    buffer.SetStartLine(m_attr.nStartLine);
    buffer.SetLeftToRight(m_attr.bLeftToRight);
  }
  m_attr.pText = nullptr;
  return TRUE;
}

BOOL CCTabEditor::HasFocus() {
  CCEditWin* frame = Frame();
  return frame && frame->HasFocus();
}

BOOL CCTabEditor::SetFocus(BOOL) {
  CCEditWin* frame = Frame();
  if (!frame) {
    m_bFocusPending = TRUE;
    return FALSE;
  }
  const BOOL had = frame->HasFocus();
  frame->SetFocus();
  return had;
}

void CCTabEditor::Inform(UINT event) {
  m_listeners.Send(CCWM_EDITOR_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), true, true);
}

int CCTabEditor::Copy() { return Frame() ? Frame()->Copy() : 0; }
int CCTabEditor::Cut() { return Frame() ? Frame()->Cut() : 0; }
int CCTabEditor::Delete() { return Frame() ? Frame()->Delete() : 0; }
int CCTabEditor::Paste() { return Frame() ? Frame()->Paste() : 0; }
int CCTabEditor::FindText(const char* text, int wrap) { return Frame() ? Frame()->FindText(text, wrap) : 0; }
int CCTabEditor::GetText(char* buffer, int size) { return Frame() ? Frame()->GetText(buffer, size) : 0; }
int CCTabEditor::GetSelText(char* buffer, int size) { return Frame() ? Frame()->GetSelText(buffer, size) : 0; }
int CCTabEditor::GetTaggedText(char* buffer, int size, int selectionOnly) {
  return Frame() ? Frame()->GetTaggedText(buffer, size, selectionOnly) : 0;
}
int CCTabEditor::SendKey(int code) { return Frame() ? Frame()->SendKey(code) : 0; }
int CCTabEditor::Replace(const char* find, const char* replacement) {
  return Frame() ? Frame()->Replace(find, replacement) : 0;
}
int CCTabEditor::ReplaceAll(const char* find, const char* replacement) {
  return Frame() ? Frame()->ReplaceAll(find, replacement) : 0;
}
int CCTabEditor::SetHiddenRect(int left, int top, int right, int bottom) {
  return Frame() ? Frame()->SetHiddenRect(left, top, right, bottom) : 0;
}
int CCTabEditor::SelectAll() {
  if (!Frame()) return 0;
  Frame()->SelectAll();
  return 1;
}
int CCTabEditor::InsertText(const char* text, int reverseLines) {
  if (!text || !*text || !Frame()) return 0;
  return Frame()->InsertText(text, reverseLines);
}

bool CCTabEditor::RefuseName(const char* path) const {
  if (CCEditBuffer::FitsFileName(path)) return false;
  REPORT_ERROR("cctabedr: the file name does not fit\nLength : %d", path ? (int)std::strlen(path) : -1);
  return true;
}

int CCTabEditor::OpenFile(const char* path, int format, int reverseLines) {
  CCEditWin* frame = Frame();
  if (!frame || !m_pBuffer || RefuseName(path)) return 0;
  if (!frame->OpenFile(path, CCEditBuffer::FormatToConvType(format, 1), reverseLines)) return 0;
  // The item's copies go back into the buffer when the window is returned,
  // so they follow the document too.
  m_pBuffer->SetDocument(path, format, reverseLines);
  m_nFormat = (short)format;
  m_bReverseLines = reverseLines;
  m_bSaved = 1;
  return 1;
}

int CCTabEditor::SaveFile(const char* path, int format, int reverseLines) {
  CCEditWin* frame = Frame();
  if (!frame || !m_pBuffer || RefuseName(path)) return 0;
  if (!frame->SaveFile(path, CCEditBuffer::FormatToConvType(format, 0), reverseLines)) return 0;
  m_pBuffer->SetDocument(path, format, reverseLines);
  m_nFormat = (short)format;
  m_bReverseLines = reverseLines;
  m_bSaved = 1;
  return 1;
}

int CCTabEditor::Save() {
  CCEditWin* frame = Frame();
  if (!frame || !m_pBuffer) return 0;
  char name[CCEditBuffer::FILE_NAME_SIZE];
  m_pBuffer->GetFullName(name);
  if (std::strcmp(name, kUntitled) == 0) {
    REPORT_ERROR("cctabedr: an untitled document has no file to save to");
    return 0;
  }
  if (!frame->SaveFile(name, CCEditBuffer::FormatToConvType(m_nFormat, 0), m_bReverseLines)) return 0;
  m_pBuffer->SetSaved(1);
  m_bSaved = 1;
  return 1;
}

int CCTabEditor::New() {
  CCEditWin* frame = Frame();
  if (!frame || !m_pBuffer) return 0;
  frame->Clear();
  m_pBuffer->SetDocument(kUntitled, CCEditBuffer::FORMAT_LIBRARY, 0);
  m_nFormat = CCEditBuffer::FORMAT_LIBRARY;
  m_bReverseLines = 0;
  m_bSaved = 1;
  return 1;
}

void CCTabEditor::NewText(int language) {
  m_attr.bLeftToRight = language == 2;
  m_attr.nLanguage = language;
  if (CCEditWin* frame = Frame()) {
    frame->NewText(language);
    New();
  }
}

void CCTabEditor::GetFileName(char* buffer, int size, int withPath) const {
  if (!buffer || size <= 0) return;
  if (!m_pBuffer) {
    buffer[0] = '\0';
    return;
  }
  m_pBuffer->GetFileName(buffer, size, withPath);
}

int CCTabEditor::SetLatinInput() {
  m_attr.nLanguage = 2;
  if (!Frame()) return 0;
  Frame()->SetLatinInput();
  return 1;
}

int CCTabEditor::SetPersianInput() {
  m_attr.nLanguage = 0;
  if (!Frame()) return 0;
  Frame()->SetPersianInput();
  return 1;
}

int CCTabEditor::SetBackImage(CCImage* picture, int x, int y) {
  m_attr.pBackImage = picture;
  m_attr.nBackOffsetX = x;
  m_attr.nBackOffsetY = y;
  if (!Frame()) return 0;
  Frame()->SetBackImage(picture, x, y);
  return 1;
}

int CCTabEditor::SetBufferScope(int size) {
  if (size <= 0) return 0;
  if (CCEditWin* frame = Frame()) return frame->SetBufferScope(size);
  m_attr.bScope = 1;
  m_attr.nScopeSize = size;
  return 1;
}

int CCTabEditor::SetColors(COLORREF text, COLORREF background) {
  m_attr.clrText = text;
  m_attr.clrBack = background;
  if (!Frame()) return 0;
  Frame()->SetColors(text, background);
  return 1;
}

int CCTabEditor::SetSelColors(COLORREF text, COLORREF background) {
  m_attr.clrSelText = text;
  m_attr.clrSelBack = background;
  if (!Frame()) return 0;
  Frame()->SetSelColors(text, background);
  return 1;
}

int CCTabEditor::SetDragCursor(int cursorId) {
  m_attr.nDragCursor = cursorId;
  if (!Frame()) return 0;
  Frame()->SetDragCursor(cursorId);
  return 1;
}

int CCTabEditor::SetEndLineChar(int on) {
  m_attr.bEndLineChar = on;
  if (!Frame()) return 0;
  Frame()->SetEndLineChar(on);
  return 1;
}

int CCTabEditor::SetFont(int fontNumber) {
  m_attr.nFontNumber = fontNumber;
  if (!Frame()) return 0;
  return Frame()->SetFont(fontNumber);
}

void CCTabEditor::SetKeyboardType(int type) {
  m_attr.nKeyboardType = type;
  if (Frame()) Frame()->SetKeyboardType(type);
}

int CCTabEditor::SetMargins(int left, int right, int top, int bottom) {
  if (CCEditWin* frame = Frame()) return frame->SetMargins(left, right, top, bottom);
  if (left + right >= m_attr.nWidth || top + bottom >= m_attr.nHeight) return 0;
  m_attr.nLeftMargin = left;
  m_attr.nRightMargin = right;
  m_attr.nTopMargin = top;
  m_attr.nBottomMargin = bottom;
  return 1;
}

void CCTabEditor::SetWordWrap(int on) {
  m_attr.bWordWrap = on;
  if (CCEditWin* frame = Frame()) {
    frame->SetWordWrap(on);
  } else if (m_pHorzItem) {
    m_pHorzItem->SetRange(0, on ? 0 : CCEditText::UNWRAPPED_EXTRA, TRUE);
  }
}

int CCTabEditor::IsModified() { return Frame() ? Frame()->IsModified() : !m_bSaved; }

void CCTabEditor::GetCaretPos(int* letter, int* line) {
  if (CCEditWin* frame = Frame()) {
    frame->GetCaretPos(letter, line);
    return;
  }
  if (letter) *letter = 0;
  if (line) *line = 0;
}

void CCTabEditor::GetColors(int* text, int* background) const {
  if (text) *text = (int)(COLORREF)m_attr.clrText;
  if (background) *background = (int)(COLORREF)m_attr.clrBack;
}
