/*
 * Keeps a whole document inside the item and moves its text between the profile, a heap block, the
 * window's surface and the file. CreateWnd has RestoreText bring the text into m_attr.pText and
 * lends that block to the surface; ReleaseWnd takes it back and stores a short text in the
 * profile, while a large one is left to its file or, when still modified, stays in the item.
 * Between the two calls m_attr.pText is null, and m_attr.nTextLength counts the closing NUL. Text
 * inserted without a window waits in m_pPending until the next attach.
 */
#include "lib/editor/cctabedw.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedtext.h"
#include "lib/editor/ccedwin.h"
#include "lib/editor/cctmpfil.h"
#include "platform/portable/cfile.h"
#include "platform/portable/diag.h"

namespace {

const char kUntitled[] = "Untitled";
const char kStoredText[] = "EditorBuffer";
// Set when "EditorBuffer" holds the text as bytes (a text with line
// breaks, which a plain profile string cannot keep).
const char kStoredTextBinary[] = "EditorBufferBinary";
// The longest text, with its NUL, that a block's int length can hold.
const size_t kLargestText = 0x7FFFFFF0;

// Rounds up to whole blocks: 1 and BLOCK_SIZE both give one block, BLOCK_SIZE + 1 gives two. The
// sum is done in long long so that a size near the int limit does not overflow.
long long RoundUpToBlock(long long size) {
  return (size + CCTabEditWin::BLOCK_SIZE - 1) / CCTabEditWin::BLOCK_SIZE * CCTabEditWin::BLOCK_SIZE;
}

bool FileOpens(const char* path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return false;
  file.Close();
  return true;
}

}  // namespace

CCTabEditWin::CCTabEditWin(CCSuperItemBank* bank, const CRect& rect, const char* name, CCTabScrollBar* vertBarItem,
                           CCTabScrollBar* horzBarItem, int frameStyle, int singleLine, int leftToRight, int id,
                           COLORREF background, COLORREF text)
    : CCTabEditorBase(bank, rect, name, vertBarItem, horzBarItem, id, frameStyle, singleLine, leftToRight, background,
                      text) {
  std::memcpy(m_szFileName, kUntitled, sizeof kUntitled);
  ReadProfile();
  SetupScrollBars();
}

CCTabEditWin::~CCTabEditWin() {
  // The surface works in the item's block: it is taken back first, so that
  // the block freed is the one that holds the text.
  ForgetLostWnd();
  if (m_pWnd) ReleaseWnd();
  WriteProfile();
  delete[] m_attr.pText;
  delete[] m_pPending;
}

int CCTabEditWin::FormatToConvType(int format, int forLoading) {
  return CCEditBuffer::FormatToConvType(format, forLoading);
}

void CCTabEditWin::ReadProfile() {
  ReadSettings();
  // The document's own state, kept with the text between uses.
  m_attr.bModified = ReadProfileInt("ChangeBuffer", 0);
  m_bReverseLines = ReadProfileInt("Revers", 0);
  m_attr.chLastTyped = (BYTE)ReadProfileInt("LastPrevLeter", 0);
  m_attr.caret.nLetterNo = ReadProfileInt("CaretLetterNo", 0);
  m_attr.caret.nLineNo = ReadProfileInt("CaretLineNo", 0);
  m_attr.caret.nBufPtr = ReadProfileInt("CaretBufPtr", 0);
  m_attr.caret.nLinePtr = ReadProfileInt("CaretLinePtr", 0);
  m_attr.caret.nPosX = ReadProfileInt("CaretPosX", 0);
  m_attr.caret.nPosY = ReadProfileInt("CaretPosY", 0);
  // The length includes the NUL, so even an empty text counts 1 and a smaller stored value is
  // raised to that.
  m_attr.nTextLength = std::max(1, ReadProfileInt("BufLen", 1));
  m_attr.nSelEnd = ReadProfileInt("EndSelPtr", -1);
  m_nFormat = (short)ReadProfileInt("Format", CCEditBuffer::FORMAT_LIBRARY);
  m_attr.nStartLine = ReadProfileInt("StartLine", 0);
  m_attr.nSelStart = ReadProfileInt("nStartSelPtr", -1);
  // A stored name that does not fit the block is no document of ours.
  const std::string name = ReadProfileString("EditorFileName", kUntitled);
  if (!SetFileName(name.c_str())) SetFileName(kUntitled);
  // What the document's open could not keep: the text that comes back
  // lacks it too, so a save over that file stays refused.
  m_attr.unkept = CCEditUnkept::FromStored(ReadProfileString("Unkept", ""));
  if (!m_attr.unkept.KeepsAll())
    m_attr.unkept.SetFile(CCFileIdentity::FromStored(ReadProfileString("UnkeptFile", "").c_str(),
                                                     ReadProfileString("UnkeptFileId", "")));
}

void CCTabEditWin::WriteProfile() const {
  WriteSettings();
  WriteProfileInt("ChangeBuffer", m_attr.bModified);
  WriteProfileInt("Revers", m_bReverseLines);
  WriteProfileInt("CaretLetterNo", m_attr.caret.nLetterNo);
  WriteProfileInt("CaretLineNo", m_attr.caret.nLineNo);
  WriteProfileInt("CaretBufPtr", m_attr.caret.nBufPtr);
  WriteProfileInt("CaretLinePtr", m_attr.caret.nLinePtr);
  WriteProfileInt("CaretPosX", m_attr.caret.nPosX);
  WriteProfileInt("CaretPosY", m_attr.caret.nPosY);
  WriteProfileInt("BufLen", m_attr.nTextLength);
  WriteProfileInt("EndSelPtr", m_attr.nSelEnd);
  WriteProfileInt("Format", m_nFormat);
  WriteProfileInt("StartLine", m_attr.nStartLine);
  WriteProfileInt("nStartSelPtr", m_attr.nSelStart);
  WriteProfileString("EditorFileName", m_szFileName);
  WriteProfileString("Unkept", m_attr.unkept.ToStored().c_str());
  // Empty strings overwrite what an earlier document may have left under these keys.
  const bool keepsAll = m_attr.unkept.KeepsAll();
  WriteProfileString("UnkeptFile", keepsAll ? "" : m_attr.unkept.GetFile().GetPath());
  WriteProfileString("UnkeptFileId", keepsAll ? "" : m_attr.unkept.GetFile().IdentityToStored().c_str());
}

bool CCTabEditWin::SetFileName(const char* path) {
  // The test is >= because the NUL needs a byte too: the longest name accepted has FILE_NAME_SIZE
  // - 1 characters. On refusal the old name stays.
  if (!path || std::strlen(path) >= (size_t)FILE_NAME_SIZE) {
    REPORT_ERROR("cctabedw: the file name does not fit\nLength : %d", path ? (int)std::strlen(path) : -1);
    return false;
  }
  std::memcpy(m_szFileName, path, std::strlen(path) + 1);
  return true;
}

void CCTabEditWin::GetFileName(char* buffer, int size, int withPath) const {
  CCEditBuffer::CopyFileName(m_szFileName, buffer, size, withPath);
}

// The stored text ---------------------------------------------------------------

std::string CCTabEditWin::ReadStoredText(const CCTabEditWin& source) const {
  // Reads through source's profile, so that CopyFrom can fetch another item's text. Without the
  // flag the value is taken as a plain string, and a failed binary read looks like an empty text.
  if (source.ReadProfileInt(kStoredTextBinary, 0)) {
    std::vector<BYTE> bytes;
    if (source.ReadProfileBinary(kStoredText, &bytes)) return std::string(bytes.begin(), bytes.end());
    return std::string();
  }
  return source.ReadProfileString(kStoredText, "");
}

void CCTabEditWin::WriteStoredText(const char* text, size_t length) const {
  // A profile string holds no line break: such a text goes in as bytes,
  // and a flag says which form the value has.
  const bool binary = std::memchr(text, '\r', length) || std::memchr(text, '\n', length);
  // Both forms share one value name, so the flag is rewritten with each text: "ab\r\ncd" goes in
  // as 6 bytes with flag 1, "abcd" as a string with flag 0.
  WriteProfileInt(kStoredTextBinary, binary ? 1 : 0);
  if (binary)
    WriteProfileBinary(kStoredText, (const BYTE*)text, (UINT)length);
  else
    WriteProfileString(kStoredText, std::string(text, length).c_str());
}

// Replaces the item's block with a copy. length counts the NUL and must be at least 1: "hello"
// comes with 6, gets a block of 16, has 5 bytes copied and the NUL set at index 5. The old block
// is freed only after the copy, so a failed allocation leaves the old text in place. At
// kLargestText the sum is 0x7FFFFFFA, still within an int.
bool CCTabEditWin::TakeText(const char* text, int length) {
  const int capacity = length + 10;
  char* block = new (std::nothrow) char[(size_t)capacity];
  if (!block) {
    REPORT_ERROR("cctabedw: no memory for the text\nBytes : %d", capacity);
    return false;
  }
  std::memcpy(block, text, (size_t)length - 1);
  block[length - 1] = '\0';
  delete[] m_attr.pText;
  m_attr.pText = block;
  m_attr.nCapacity = capacity;
  m_attr.nTextLength = length;
  return true;
}

// The fallback when there is no text to bring back; listeners hear EVENT_RESET after the empty
// document has been set up.
void CCTabEditWin::ResetDocument() {
  NewText(1);
  Inform(EVENT_RESET);
}

bool CCTabEditWin::ReadDocument(const char* path, int loadType, int reverseLines, int paragraphMarks,
                                int leftToRight, std::string* text) const {
  if (!path || !g_pTempFiles) {
    REPORT_ERROR("cctabedw: no file or no temporary-file manager to load with");
    return false;
  }
  return CCEditBuffer::ReadEditorText(path, loadType, reverseLines, paragraphMarks, leftToRight, text);
}

// Answers the bytes needed with the NUL, or -1 when the file cannot be read. "abc" needs 4: a
// buffer of 4 is filled, one of 3 is left untouched and the answer is still 4, so a null buffer
// can be used to ask for the size.
int CCTabEditWin::ReadInto(const char* path, int loadType, int reverseLines, int paragraphMarks, int leftToRight,
                           char* buffer, int size) {
  std::string text;
  if (!ReadDocument(path, loadType, reverseLines, paragraphMarks, leftToRight, &text)) return -1;
  const int needed = (int)std::min(text.size() + 1, kLargestText);
  if (buffer && size >= needed) {
    std::memcpy(buffer, text.data(), (size_t)needed - 1);
    buffer[needed - 1] = '\0';
  }
  return needed;
}

int CCTabEditWin::LoadText(char* buffer, int size) {
  return ReadInto(m_szFileName, FormatToConvType(m_nFormat, 1), m_bReverseLines, m_attr.bEndLineChar,
                  m_attr.bLeftToRight, buffer, size);
}

int CCTabEditWin::ReadConverted(const char* path, int format, char* buffer, int size) {
  // The converted bytes in reading order, as the file holds them.
  return ReadInto(path, FormatToConvType(format, 1), 0, 0, 1, buffer, size);
}

// Fills m_attr.pText from the first source that applies: a block already held, a new text asked
// for earlier, the stored text, then the file. source is another item when CopyFrom passes one.
// Answers false when no block could be had.
bool CCTabEditWin::RestoreText(const CCTabEditWin& source) {
  if (m_attr.pText) return true;
  if (m_bNewTextPending) {
    m_bNewTextPending = 0;
    NewText(1);
    return m_attr.pText != nullptr;
  }
  const std::string stored = ReadStoredText(source);
  const bool untitled = std::strcmp(source.m_szFileName, kUntitled) == 0;
  if (untitled) {
    if (stored.empty()) {
      ResetDocument();
      return m_attr.pText != nullptr;
    }
    return TakeText(stored.c_str(), (int)stored.size() + 1);
  }
  // An empty stored value has two meanings, and the length tells them apart: 1 is a truly empty
  // text, more means that the text was left to its file, which is read further down.
  if (!stored.empty() || source.m_attr.nTextLength == 1) {
    if (!FileOpens(source.m_szFileName)) {
      ResetDocument();
      return m_attr.pText != nullptr;
    }
    return TakeText(stored.c_str(), (int)stored.size() + 1);
  }
  // The text was too large for the profile: it comes from its file, read
  // and converted once.
  std::string text;
  // The name and format are this item's, not source's; CopyFrom has copied them over before it
  // calls.
  if (!ReadDocument(m_szFileName, FormatToConvType(m_nFormat, 1), m_bReverseLines, m_attr.bEndLineChar,
                    m_attr.bLeftToRight, &text)) {
    ResetDocument();
    return m_attr.pText != nullptr;
  }
  return TakeText(text.c_str(), (int)std::min(text.size() + 1, kLargestText));
}

// Window life -----------------------------------------------------------------

BOOL CCTabEditWin::CreateWnd(CWnd* parent) {
  if (m_pWnd) return TRUE;
  // A text restored by an earlier try that got no window is kept.
  if (!RestoreText(*this)) return FALSE;
  if (!BorrowWnd(parent)) {
    REPORT_ERROR("cctabedw: no editor window from the pool\nItem : %s", GetName() ? GetName() : "");
    return FALSE;
  }
  LendBars();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  // The surface holds the block now and may move it: the item holds none
  // until the detach hands back the one that holds the text.
  m_attr.pText = nullptr;
  // Queued text can go in only now that there is a surface. InsertText reversed it, if asked to,
  // when it was queued, so 0 is passed: a second reversal would undo the first.
  if (m_nPendingLength) {
    if (CCEditWin* frame = Frame()) frame->InsertText(m_pPending, 0);
    delete[] m_pPending;
    m_pPending = nullptr;
    m_nPendingLength = m_nPendingCapacity = 0;
  }
  return TRUE;
}

BOOL CCTabEditWin::ReleaseWnd() {
  CCEditWin* frame = Frame();
  if (!m_pWnd) return TRUE;
  // Measured before the detach, so that listeners hear EVENT_TOO_LARGE while the window is still
  // attached and can call SaveFile, which needs it.
  const bool large = frame && frame->GetText(nullptr, 0) > PROFILE_TEXT_LIMIT;
  if (large) Inform(EVENT_TOO_LARGE);
  m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  ReturnWnd();
  m_attr.pVertBar = m_attr.pHorzBar = nullptr;
  if (!m_attr.pText) {
    WriteStoredText("", 0);
    return TRUE;
  }
  m_attr.pText[m_attr.nTextLength - 1] = '\0';
  if (large) {
    // The stored value is emptied so that a later restore does not pick up an older, shorter text.
    WriteStoredText("", 0);
    // A large text no listener saved would be lost: the item keeps it for
    // the next borrow.
    if (m_attr.bModified) return TRUE;
  } else {
    WriteStoredText(m_attr.pText, (size_t)m_attr.nTextLength - 1);
  }
  delete[] m_attr.pText;
  m_attr.pText = nullptr;
  // nTextLength keeps its value: after a large saved text, it is what sends RestoreText to the
  // file.
  m_attr.nCapacity = 0;
  return TRUE;
}

// Operations that need a window -----------------------------------------------

int CCTabEditWin::OpenFile(const char* path, int format, int reverseLines) {
  CCEditWin* frame = Frame();
  if (!frame || !path) return 0;
  // Tested before the window opens the file, so that SetFileName below cannot fail once the new
  // text is showing.
  if (std::strlen(path) >= (size_t)FILE_NAME_SIZE) {
    REPORT_ERROR("cctabedw: the file name does not fit\nLength : %d", (int)std::strlen(path));
    return 0;
  }
  if (!frame->OpenFile(path, FormatToConvType(format, 1), reverseLines)) return 0;
  SetFileName(path);
  m_nFormat = (short)format;
  m_bReverseLines = reverseLines;
  return 1;
}

int CCTabEditWin::SaveFile(const char* path, int format, int reverseLines) {
  CCEditWin* frame = Frame();
  if (!frame || !path) return 0;
  if (std::strlen(path) >= (size_t)FILE_NAME_SIZE) {
    REPORT_ERROR("cctabedw: the file name does not fit\nLength : %d", (int)std::strlen(path));
    return 0;
  }
  if (!frame->SaveFile(path, FormatToConvType(format, 0), reverseLines)) return 0;
  // The document takes the new name and format only after the write has succeeded, so a failed
  // save leaves Save aimed at the former file.
  SetFileName(path);
  m_nFormat = (short)format;
  m_bReverseLines = reverseLines;
  return 1;
}

int CCTabEditWin::Save() {
  CCEditWin* frame = Frame();
  if (!frame) return 0;
  if (std::strcmp(m_szFileName, kUntitled) == 0) {
    REPORT_ERROR("cctabedw: an untitled document has no file to save to");
    return 0;
  }
  return frame->SaveFile(m_szFileName, FormatToConvType(m_nFormat, 0), m_bReverseLines);
}

int CCTabEditWin::IsLarge() {
  CCEditWin* frame = Frame();
  return frame && frame->GetText(nullptr, 0) > PROFILE_TEXT_LIMIT;
}

// Attached or not -----------------------------------------------------------------

int CCTabEditWin::InsertText(const char* text, int reverseLines) {
  // The limit is held against what already waits, not against the new text, so the insertion that
  // crosses PENDING_LIMIT is still taken and the next one is refused.
  if (!text || !*text || m_nPendingLength > PENDING_LIMIT) return 0;
  if (CCEditWin* frame = Frame()) return frame->InsertText(text, reverseLines);
  std::string reversed;
  if (reverseLines) {
    reversed = text;
    ReverseLines(&reversed[0]);
    text = reversed.c_str();
  }
  const int length = (int)std::strlen(text);
  // Room for CR, LF and NUL on top of the text: "ab" asks for 5 bytes and adds 4 to the queue, the
  // two letters and a line break. Text already ending in CR LF gets no second one, so queued
  // insertions stay on separate lines.
  if (!GrowPending(length + 3)) return 0;
  std::memcpy(m_pPending + m_nPendingLength, text, (size_t)length);
  m_nPendingLength += length;
  if (m_nPendingLength < 2 || m_pPending[m_nPendingLength - 2] != '\r' || m_pPending[m_nPendingLength - 1] != '\n') {
    m_pPending[m_nPendingLength++] = '\r';
    m_pPending[m_nPendingLength++] = '\n';
  }
  m_pPending[m_nPendingLength] = '\0';
  m_attr.bModified = 1;
  return 1;
}

int CCTabEditWin::GrowPending(int extra) {
  const long long needed = (long long)m_nPendingLength + extra;
  if (needed <= m_nPendingCapacity) return 1;
  const int capacity = (int)RoundUpToBlock(needed);
  if (!m_pPending) {
    m_pPending = new (std::nothrow) char[(size_t)capacity];
    if (!m_pPending) {
      REPORT_ERROR("cctabedw: no memory for the text to insert\nBytes : %d", capacity);
      return 0;
    }
    m_pPending[0] = '\0';
    m_nPendingCapacity = capacity;
    return 1;
  }
  // The old block goes only once the text is whole in the new one.
  char* block = MoveBlockThroughScratch(m_pPending, m_nPendingLength + 1, capacity);
  // On failure the old block is still in use, so text queued earlier is not lost.
  if (!block) return 0;
  delete[] m_pPending;
  m_pPending = block;
  m_nPendingCapacity = capacity;
  return 1;
}

int CCTabEditWin::SetLatinInput() {
  m_attr.nLanguage = 2;
  // The direction changes with the language because NewText works the language out from
  // bLeftToRight.
  m_attr.bLeftToRight = 1;
  if (!Frame()) return 0;
  Frame()->SetLatinInput();
  return 1;
}

int CCTabEditWin::SetPersianInput() {
  m_attr.nLanguage = 0;
  m_attr.bLeftToRight = 0;
  if (!Frame()) return 0;
  Frame()->SetPersianInput();
  return 1;
}

int CCTabEditWin::IsModified() { return Frame() ? Frame()->IsModified() : m_attr.bModified; }

void CCTabEditWin::GetCaretPos(int* letter, int* line) {
  if (CCEditWin* frame = Frame()) {
    frame->GetCaretPos(letter, line);
    return;
  }
  // The kept caret counts from 0 and this answer counts from 1, so a caret at the start gives 1
  // and 1.
  if (line) *line = m_attr.caret.nLineNo + 1;
  if (letter) *letter = m_attr.caret.nLetterNo + 1;
}

// Documents ----------------------------------------------------------------------

void CCTabEditWin::NewText(int now) {
  m_attr.nLanguage = m_attr.bLeftToRight ? 2 : 0;
  SetFileName(kUntitled);
  if (CCEditWin* frame = Frame()) {
    // The surface works in the item's block: it is cleared there rather
    // than freed under it.
    frame->Clear();
    return;
  }
  // Without a window and with now at 0, the change waits for RestoreText. The queue is emptied at
  // once, so text inserted after this call lands in the new document and older queued text does
  // not.
  if (!now) {
    m_nPendingLength = 0;
    m_bNewTextPending = 1;
    return;
  }
  char* block = new (std::nothrow) char[BLOCK_SIZE];
  if (!block) {
    REPORT_ERROR("cctabedw: no memory for a new text");
    return;
  }
  block[0] = '\0';
  delete[] m_attr.pText;
  m_attr.pText = block;
  m_attr.nCapacity = BLOCK_SIZE;
  m_attr.nTextLength = 1;
  m_attr.bModified = 0;
  // The recorded losses belong to the former document and must not hold back saves of the new one.
  m_attr.unkept = CCEditUnkept();
  m_attr.chLastTyped = 0;
  m_attr.nSelEnd = m_attr.nSelStart = -1;
  m_attr.nStartLine = 0;
  m_attr.caret = CCEditCaret();
  // Left-to-right text starts at 0; otherwise the caret starts at the far right, so a width of 300
  // gives 300 + UNWRAPPED_EXTRA.
  m_attr.caret.nPosX = m_attr.bLeftToRight ? 0 : m_attr.nWidth + CCEditText::UNWRAPPED_EXTRA;
}

// Turns round the characters inside each line and leaves the line order and the CR LF pairs as
// they are: "abc\r\nde" becomes "cba\r\ned". A lone CR or LF counts as an ordinary character.
// Bytes are only moved, so the result has the same length and fits back into text.
int CCTabEditWin::ReverseLines(char* text) {
  if (!text || !*text) return 0;
  std::string out;
  const size_t length = std::strlen(text);
  out.reserve(length);
  size_t start = 0;
  while (start <= length) {
    size_t end = start;
    while (end < length && !(text[end] == '\r' && end + 1 < length && text[end + 1] == '\n')) ++end;
    size_t lineEnd = end;
    const bool hasBreak = end < length;
    // With the paragraph-mark setting the mark before CR LF belongs to the
    // line end, not to the line.
    if (hasBreak && m_attr.bEndLineChar && lineEnd > start &&
        (BYTE)text[lineEnd - 1] == CCEditBuffer::PARAGRAPH_MARK)
      --lineEnd;
    for (size_t i = lineEnd; i > start; --i) out.push_back(text[i - 1]);
    out.append(text + lineEnd, text + end);
    if (!hasBreak) break;
    out.append("\r\n");
    start = end + 2;
  }
  if (out.empty()) return 0;
  std::memcpy(text, out.data(), length);
  return 1;
}

// Makes this item a copy of other, whether or not either has a window. The order matters: other's
// live state is fetched, this item's block is taken back, the settings are copied, then the text
// and the queue, and last the window gets the result. A 0 for lack of memory does not undo the
// settings copied by then.
int CCTabEditWin::CopyFrom(CCTabEditWin* other, int withColours) {
  if (!other || other == this) return 0;
  if (CCEditWin* otherFrame = other->Frame()) otherFrame->GetState(&other->m_attr, withColours);
  // This item's block is taken back from its surface first, so that
  // nothing frees or replaces a block the surface still works in.
  CCEditWin* frame = Frame();
  if (frame) frame->SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));

  const CCEditWinAttr& from = other->m_attr;
  if (withColours) {
    m_attr.clrBack = from.clrBack;
    m_attr.clrText = from.clrText;
    m_attr.clrSelBack = from.clrSelBack;
    m_attr.clrSelText = from.clrSelText;
    m_attr.nFontNumber = from.nFontNumber;
  }
  m_attr.bModified = from.bModified;
  // The copy lacks the same characters of the same file: a save over it
  // stays refused as well.
  m_attr.unkept = from.unkept;
  m_attr.bLeftToRight = from.bLeftToRight;
  m_attr.bFocus = from.bFocus;
  m_attr.bScope = from.bScope;
  m_bNewTextPending = other->m_bNewTextPending;
  m_attr.bEndLineChar = from.bEndLineChar;
  m_attr.bWordWrap = from.bWordWrap;
  m_attr.chLastTyped = from.chLastTyped;
  m_attr.caret = from.caret;
  m_attr.nKeyboardType = from.nKeyboardType;
  m_attr.nLanguage = from.nLanguage;
  m_attr.nWidth = from.nWidth;
  m_attr.nHeight = from.nHeight;
  m_attr.nScopeSize = from.nScopeSize;
  m_attr.nSelEnd = from.nSelEnd;
  m_nFormat = other->m_nFormat;
  m_bReverseLines = other->m_bReverseLines;
  m_attr.nLeftMargin = from.nLeftMargin;
  m_attr.nRightMargin = from.nRightMargin;
  m_attr.nTopMargin = from.nTopMargin;
  m_attr.nBottomMargin = from.nBottomMargin;
  m_attr.nStartLine = from.nStartLine;
  m_attr.nSelStart = from.nSelStart;
  m_attr.nDragCursor = from.nDragCursor;
  SetFileName(other->m_szFileName);
  WriteProfileString("EditorFileName", m_szFileName);

  int result = 1;
  // Four cases: a block on both sides is copied directly; with a block only in other, the text
  // goes into this item's profile; with one only here, it is replaced by what RestoreText finds
  // for other; with none, the stored value is copied across.
  if (from.pText) {
    if (m_attr.pText) {
      if (!TakeText(from.pText, from.nTextLength)) result = 0;
    } else {
      const bool keep = from.bModified && from.nTextLength <= PROFILE_TEXT_LIMIT;
      // An unmodified text is stored as empty: for a named document, the length copied below, when
      // above 1, makes RestoreText read the file.
      WriteStoredText(from.pText, keep ? (size_t)from.nTextLength - 1 : 0);
      m_attr.nTextLength = from.nTextLength;
    }
  } else if (m_attr.pText) {
    delete[] m_attr.pText;
    // RestoreText returns at once while a block is held, so the old one has to go first.
    m_attr.pText = nullptr;
    m_attr.nTextLength = from.nTextLength;
    if (!RestoreText(*other)) result = 0;
  } else {
    const std::string stored = ReadStoredText(*other);
    WriteStoredText(stored.data(), stored.size());
    m_attr.nTextLength = from.nTextLength;
  }

  if (result && other->m_nPendingCapacity > 0) {
    if (!m_pPending || m_nPendingCapacity < other->m_nPendingCapacity) {
      char* block = new (std::nothrow) char[(size_t)other->m_nPendingCapacity];
      if (!block) {
        result = 0;
      } else {
        delete[] m_pPending;
        m_pPending = block;
        m_nPendingCapacity = other->m_nPendingCapacity;
      }
    }
    if (result) {
      // The extra byte carries the queue's closing NUL.
      std::memcpy(m_pPending, other->m_pPending, (size_t)other->m_nPendingLength + 1);
      m_nPendingLength = other->m_nPendingLength;
    }
  }
  // The other item's surface still holds its own block: the pointer taken
  // from it is not this item's to keep.
  if (other->Frame()) other->m_attr.pText = nullptr;
  if (frame) {
    // The surface works in a block, so one is restored here if the copying above left none.
    if (!m_attr.pText) RestoreText(*this);
    frame->ApplyItem(&m_attr);
    m_attr.pText = nullptr;
  }
  return result;
}
