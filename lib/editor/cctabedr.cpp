/*
 * Puts an editor window over a document that a CCEditBuffer owns. CreateWnd copies the buffer's
 * state into m_attr, borrows the text block and attaches the window; ReleaseWnd detaches it and
 * carries text and state back. In between the window holds the text, and an open or save goes
 * through the window first, reaching the buffer and the item's own copies after it has succeeded.
 * Those copies must stay in step, because ReleaseWnd writes them over the buffer's values.
 */
#include "lib/editor/cctabedr.h"

#include <cstring>

#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedwin.h"
#include "platform/portable/diag.h"

namespace {
const char kUntitled[] = "Untitled";
}  // namespace

CCTabEditor::CCTabEditor(CCSuperItemBank* bank, const CRect& rect, const char* name, CCEditBuffer* buffer,
                         CCTabScrollBar* vertBarItem, CCTabScrollBar* horzBarItem, int id, int frameStyle,
                         int singleLine, COLORREF background, COLORREF text)
    : CCTabEditorBase(bank, rect, name, vertBarItem, horzBarItem, id, frameStyle, singleLine,
                      buffer ? buffer->IsLeftToRight() : 0, background, text),
      m_pBuffer(buffer) {
  if (!buffer) REPORT_ERROR("cctabedr: the editor item is made without a text buffer\nItem : %s", name ? name : "");
  ReadSettings();
  SetupScrollBars();
}

CCTabEditor::~CCTabEditor() {
  // The block goes back to the buffer before the item goes, so that
  // neither the buffer nor the surface keeps a pointer the other frees.
  ForgetLostWnd();
  if (m_pWnd) ReleaseWnd();
  // Written after the release, because the detach brings the window's last state back into m_attr.
  WriteSettings();
}

BOOL CCTabEditor::CreateWnd(CWnd* parent) {
  if (m_pWnd) return TRUE;
  // A block already lent, for instance to a second item over the same buffer, cannot be lent
  // twice, so this item stays without a window.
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
  m_attr.unkept = buffer.GetUnkept();
  m_bReverseLines = buffer.GetReverseLines();
  m_attr.chLastTyped = buffer.GetLastPrevLetter();
  // Of the caret only the offset into the text is taken from the buffer; the other fields start
  // from a fresh CCEditCaret rather than from the previous attach.
  m_attr.caret = CCEditCaret();
  m_attr.caret.nBufPtr = buffer.GetCaretOffset();
  m_attr.nSelEnd = buffer.GetSelEnd();
  m_attr.nSelStart = buffer.GetSelStart();
  m_nFormat = buffer.GetFormat();
  m_attr.nStartLine = buffer.GetStartLine();
  m_attr.pText = buffer.LendBlock(&m_attr.nCapacity, &m_attr.nTextLength);
  LendBars();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  // From here on the window holds the block; a pointer kept in the item could go stale.
  m_attr.pText = nullptr;
  return TRUE;
}

BOOL CCTabEditor::ReleaseWnd() {
  if (!m_pWnd) return TRUE;
  // The detach fills m_attr with the block and the state, so it has to come before the window goes
  // back to the pool and before the code below reads m_attr.
  m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  ReturnWnd();
  m_attr.pVertBar = m_attr.pHorzBar = nullptr;
  m_bSaved = !m_attr.bModified;
  // A block is handed back only to a buffer that still counts it as lent.
  if (m_pBuffer && m_pBuffer->IsLent()) {
    CCEditBuffer& buffer = *m_pBuffer;
    buffer.TakeBackBlock(m_attr.pText, m_attr.nCapacity, m_attr.nTextLength);
    buffer.SetSaved(m_bSaved);
    // What the editor's open could not keep goes with the text, which
    // lacks it; it names the file it belongs to.
    buffer.SetUnkept(m_attr.unkept);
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

int CCTabEditor::InsertText(const char* text, int reverseLines) {
  if (!text || !*text || !Frame()) return 0;
  return Frame()->InsertText(text, reverseLines);
}

// Answers true when the name must be refused; a null path shows up in the report as length -1.
// Asking this before the window acts keeps a file from being opened or written under a name the
// buffer could not hold.
bool CCTabEditor::RefuseName(const char* path) const {
  if (CCEditBuffer::FitsFileName(path)) return false;
  REPORT_ERROR("cctabedr: the file name does not fit\nLength : %d", path ? (int)std::strlen(path) : -1);
  return true;
}

int CCTabEditor::OpenFile(const char* path, int format, int reverseLines) {
  CCEditWin* frame = Frame();
  if (!frame || !m_pBuffer || RefuseName(path)) return 0;
  // The second argument of FormatToConvType picks the direction: 1 for loading here, 0 for saving
  // below.
  if (!frame->OpenFile(path, CCEditBuffer::FormatToConvType(format, 1), reverseLines)) return 0;
  // The item's copies go back into the buffer when the window is returned,
  // so they follow the document too.
  m_pBuffer->SetDocument(path, format, reverseLines);
  m_nFormat = (short)format;
  m_bReverseLines = reverseLines;
  // An open that could not keep every character leaves the text changed.
  m_bSaved = frame->IsModified() ? 0 : 1;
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
  // The name itself marks a document without a file, so it is compared before the window writes
  // anything.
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
  // Without a window only the direction and language settings change; the buffer's document stays
  // as it is.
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

// While detached the answer comes from m_bSaved, which ReleaseWnd sets from the window's flag.
int CCTabEditor::IsModified() { return Frame() ? Frame()->IsModified() : !m_bSaved; }

void CCTabEditor::GetCaretPos(int* letter, int* line) {
  if (CCEditWin* frame = Frame()) {
    frame->GetCaretPos(letter, line);
    return;
  }
  if (letter) *letter = 0;
  if (line) *line = 0;
}
