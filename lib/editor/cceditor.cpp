#include "lib/editor/cceditor.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <memory>
#include <string>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccinform.h"
#include "lib/controls/ccsprscr.h"
#include "lib/converters/cccharts.h"
#include "lib/editor/ccedbyte.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/cctmpfil.h"
#include "lib/foundation/ccfacetb.h"
#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/cctwoshp.h"
#include "lib/foundation/ccutils.h"
#include "lib/foundation/ccwinutl.h"
#include "platform/portable/diag.h"

namespace {

const BYTE CR = 13, LF = 10;
const int kLibraryToArabic = 38;
// A paste takes at most this many bytes of another program's text. The
// editor's own bytes come whole, so that a cut and a paste give the text
// back however long it was.
const int kPasteLimit = 20000;
const size_t kOwnPasteLimit = INT_MAX / 2;
const int kCaretWidth = 2;
// The gap the lines keep from the window's right edge, the side of the
// vertical bar.
const int kBarSideMargin = 4;
// The plain English faces ("Tavo Sans") among the English font numbers.
const int kFirstLatinFont = 12, kLastLatinFont = 19;

// The letters of the two-shape code that join the letter after them: the
// letter drawn after one shows its joined glyph.
struct JoinsNextTable {
  JoinsNextTable() {
    for (BYTE c : g_abTwoShapeE)
      if (c) joins[c] = true;
  }
  bool joins[256] = {};
};
const JoinsNextTable kJoinsNext;

// The screen glyph of a byte of the text, from whether the letter before it
// in reading order joins it.
BYTE ScreenGlyph(BYTE c, bool joinedBefore) {
  if (joinedBefore && g_abLibToScreenJoined[c]) return g_abLibToScreenJoined[c];
  return g_abLibToScreen[c];
}

bool KeyDown(int key) { return ::GetKeyState(key) < 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CCEditor, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_CAPTURECHANGED()
  ON_WM_SIZE()
  ON_WM_SETCURSOR()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(CCWM_SCROLL_NOTIFY, OnScrollNotify)
  ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheelRaw)
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CCEditor::CCEditor(CCSuperScrollBar* vertical, CCSuperScrollBar* horizontal, int singleLine, int leftToRight,
                   CCFontManager* fontManager)
    : m_Text(singleLine, leftToRight),
      m_pFontManager(fontManager),
      m_pHBar(horizontal),
      m_pVBar(singleLine ? nullptr : vertical),
      m_bOwnFontManager(fontManager ? 1 : 0),
      m_bSingleLine(singleLine) {
  TakeDefaultFont();
  if (m_pVBar) m_pVBar->AddInform(this);
  if (m_pHBar) m_pHBar->AddInform(this);
}

CCEditor::CCEditor() : m_Text(0, 0) {
  TakeDefaultFont();
  // The frame window lends a block, or the first character makes one.
  int capacity = 0, length = 0;
  delete[] m_Text.TakeBlock(&capacity, &length);
}

CCEditor::~CCEditor() {
  if (GetSafeHwnd()) DestroyWindow();
  if (m_bOwnFontManager) delete m_pFontManager;
}

BOOL CCEditor::Create(const CRect& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, "Editor", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CCEditor::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  CRect client;
  GetClientRect(&client);
  OnSize(SIZE_RESTORED, client.Width(), client.Height());
  return 0;
}

// Fonts -----------------------------------------------------------------------

void CCEditor::TakeDefaultFont() {
  m_hCursor = ::LoadCursor(nullptr, IDC_IBEAM);
  if (SetFont(DEFAULT_FONT)) return;
  // Without a font every letter is 8 pixels wide and a line 16 high, so
  // that the editor still lays its text out.
  m_anWidths.assign(256, 8);
  m_Text.SetFontMetrics(m_anWidths.data(), 16);
}

bool CCEditor::AllocateFont(int fontNumber, CCFontInfo* info, int language) const {
  CCFontManager* manager = m_pFontManager ? m_pFontManager : g_pFontManager;
  return manager && manager->AllocateFont(fontNumber, info, false, language) && info->pWidths && info->pFont;
}

bool CCEditor::IsLatinGlyph(BYTE c) { return CCEditBytes::IsLatin(c) || CCEditBytes::IsDigit(c); }

std::vector<bool> CCEditor::LatinPunctuation(const BYTE* text, int start, int end) {
  // The screen code draws the ASCII signs with the Persian forms it shares
  // with them (the comma as the Arabic comma) or, lacking one, with a letter.
  // Among Latin words they are drawn with the Latin font: those that stand
  // in a stretch of letters, digits, signs and blanks with a Latin letter,
  // the stretch that the editor keeps as one Latin run.
  std::vector<bool> latin((size_t)std::max(0, end - start), false);
  auto runByte = [](BYTE c) {
    return CCEditBytes::IsLatin(c) || CCEditBytes::IsDigit(c) || c == ' ' || (c > 32 && c < 127);
  };
  for (int i = start; i < end;) {
    if (!runByte(text[i])) {
      ++i;
      continue;
    }
    int stretchEnd = i;
    bool hasLetter = false;
    while (stretchEnd < end && runByte(text[stretchEnd])) hasLetter |= CCEditBytes::IsLatin(text[stretchEnd++]);
    if (hasLetter) {
      for (int k = i; k < stretchEnd; ++k)
        if (!IsLatinGlyph(text[k]) && text[k] != ' ') latin[(size_t)(k - start)] = true;
    }
    i = stretchEnd;
  }
  return latin;
}

int CCEditor::ChooseLatinFont(int size) {
  // The screen code has no Latin letters: they are drawn with the largest
  // of the library's plain English faces that is no larger than the
  // editor's font.
  int chosen = -1;
  for (int number = kFirstLatinFont; number <= kLastLatinFont; ++number) {
    const CCEnglishFaceRow* row = CCFaceTable::English(number);
    if (row && row->nSize <= size) chosen = number;
  }
  return chosen < 0 ? kFirstLatinFont : chosen;
}

int CCEditor::SetFont(int fontNumber) {
  CCFontInfo info;
  if (!AllocateFont(fontNumber, &info, 0)) {
    REPORT_ERROR("Editor Error : The font cannot be had\nFont number : %d", fontNumber);
    return 0;
  }
  const int latinFont = ChooseLatinFont(info.nSize);
  CCFontInfo latin;
  const bool hasLatin = AllocateFont(latinFont, &latin, CCFontManager::LANGUAGE_ENGLISH);
  m_nFontNumber = fontNumber;
  m_nLatinFontNumber = hasLatin ? latinFont : -1;
  m_nLatinDrop = hasLatin ? std::max(0, info.nSize - latin.nSize) : 0;
  // The text's bytes are measured by the glyphs they show unjoined.
  m_anWidths.assign(256, 0);
  for (int c = 0; c < 256; ++c)
    m_anWidths[(size_t)c] = std::max(0, hasLatin && IsLatinGlyph((BYTE)c) ? latin.CharWidth((BYTE)c)
                                                                             : info.CharWidth(g_abLibToScreen[c]));
  const int lineHeight = std::max(1, info.nHeight);
  {
    CClientDC screen(nullptr);
    if (screen.GetSafeHdc()) {
      CFont* old = screen.SelectObject(info.pFont);
      m_Marks.Measure(screen.GetSafeHdc(), lineHeight);
      screen.SelectObject(old);
    }
  }
  m_Text.SetFontMetrics(m_anWidths.data(), lineHeight);
  if (GetSafeHwnd()) {
    // The room for the marks over the first row may have changed.
    m_Text.SetClientSize(std::max(1, m_nClientWidth - kBarSideMargin), m_nClientHeight - TopInset());
    UpdateVScroll();
    Invalidate(FALSE);
  }
  return 1;
}

int CCEditor::TopInset() const {
  return std::min(m_Marks.GetReachAbove(), std::max(0, m_nClientHeight - m_Text.GetLineHeight()));
}

// Text --------------------------------------------------------------------------

int CCEditor::GetText(char* buffer, int size) const {
  const int length = m_Text.GetTextLength();
  const char* text = m_Text.GetText();
  if (buffer && size >= length) {
    if (text)
      std::copy(text, text + length, buffer);
    else
      buffer[0] = '\0';
  }
  return length;
}

void CCEditor::GetCaretPos(int* letter, int* line) const {
  const CCEditCaret& caret = m_Text.GetCaret();
  if (letter) *letter = caret.nLetterNo + 1;
  if (line) *line = caret.nLineNo + 1;
}

void CCEditor::SetWordWrap(int on) {
  const CCEditCaret before = m_Text.GetCaret();
  m_Text.SetWordWrap(on);
  UpdateHScroll();
  UpdateVScroll();
  if (GetSafeHwnd()) {
    Invalidate(FALSE);
    ShowCaretAt();
  }
  SendEvents(before);
}

void CCEditor::ValidateCaret(const CCEditCaret& caret) {
  const CCEditCaret before = m_Text.GetCaret();
  m_Text.ValidateCaret(caret);
  UpdateVScroll();
  SendEvents(before);
}

void CCEditor::LendBlock(char* block, int capacity, int length) {
  m_Text.LendBlock(block, capacity, length);
  UpdateVScroll();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

char* CCEditor::TakeBlock(int* capacity, int* length) {
  char* block = m_Text.TakeBlock(capacity, length);
  UpdateVScroll();
  if (GetSafeHwnd()) Invalidate(FALSE);
  return block;
}

// Events ------------------------------------------------------------------------

void CCEditor::AddInform(CWnd* listener) { m_listeners.Add(listener, 0); }

int CCEditor::Notify(int code) {
  // A listener may delete the editor (one that closes it on Enter): then
  // nothing of it is read or written again.
  const CLifeWatch life = WatchLife();
  if (m_pSink) m_pSink->Inform(UINT(code & 0xFFFF));
  if (!life.IsAlive()) return 0;
  const int listeners = m_listeners.GetCount();
  if (!m_listeners.Send(CCWM_EDITOR_NOTIFY, WORD(code & 0xFFFF), reinterpret_cast<LPARAM>(this), false))
    return listeners;
  return m_listeners.GetCount();
}

void CCEditor::SendEvents(const CCEditCaret& before) {
  const int events = m_Text.TakeEvents();
  const CLifeWatch life = WatchLife();
  for (int code : {EVENT_MODIFIED, EVENT_ENTER, EVENT_ESCAPE, EVENT_CHAR}) {
    if (!(events & code)) continue;
    Notify(code);
    if (!life.IsAlive()) return;
  }
  const CCEditCaret& caret = m_Text.GetCaret();
  if ((events & EVENT_CARET) || caret.nBufPtr != before.nBufPtr || caret.nLineNo != before.nLineNo)
    Notify(EVENT_CARET);
}

bool CCEditor::SetModifiedByUser() {
  if (m_Text.IsModified()) return true;
  m_Text.SetModified(1);
  const CLifeWatch life = WatchLife();
  Notify(EVENT_MODIFIED);
  return life.IsAlive();
}

void CCEditor::AfterChange(int fromLine) {
  FollowCaret();
  UpdateVScroll();
  InvalidateLines(std::min(fromLine, m_Text.TakeFirstChangedLine()), -1);
  ShowCaretAt();
}

int CCEditor::SendKey(int code) {
  if (!GetSafeHwnd()) return 0;
  if (code < 0)
    SendMessage(WM_KEYDOWN, WPARAM(code & 0x7FFFFFFF), 1);
  else
    SendMessage(WM_CHAR, WPARAM(code), 1);
  return 1;
}

void CCEditor::GetLastKey(int* key, int* modifiers) const {
  if (key) *key = m_nLastKey;
  if (modifiers) *modifiers = (KeyDown(VK_SHIFT) ? 1 : 0) + (KeyDown(VK_CONTROL) ? 2 : 0) + (KeyDown(VK_MENU) ? 4 : 0);
}

void CCEditor::SetScrollBars(CCSuperScrollBar* vertical, CCSuperScrollBar* horizontal, const void* verticalSender,
                             const void* horizontalSender) {
  m_pVBar = m_bSingleLine ? nullptr : vertical;
  m_pHBar = horizontal;
  m_pVSender = verticalSender;
  m_pHSender = horizontalSender;
}

void CCEditor::SetSingleLine(int on) {
  m_bSingleLine = on;
  m_Text.SetSingleLine(on);
  if (on) m_pVBar = nullptr;
}

void CCEditor::SetFirstVisibleLine(int line) {
  m_Text.SetFirstVisibleLine(line);
  UpdateVScroll();
  if (GetSafeHwnd()) {
    Invalidate(FALSE);
    ShowCaretAt();
  }
}

void CCEditor::GetColors(COLORREF* text, COLORREF* background, COLORREF* selText, COLORREF* selBackground) const {
  if (text) *text = m_clrText;
  if (background) *background = m_clrBack;
  if (selText) *selText = m_clrSelText;
  if (selBackground) *selBackground = m_clrSelBack;
}

void CCEditor::ClearMouseState() {
  if (GetSafeHwnd()) KillTimer(DRAG_TIMER);
  m_bMouseSelecting = m_bDragging = 0;
  m_bAnchored = false;
  m_nAutoScroll = 3;
}

// Documents -----------------------------------------------------------------------

int CCEditor::OpenFile(const char* path, int convType, int reverseLines) {
  if (!path || !*path || ::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    REPORT_ERROR("Editor Error : The document is not there\nFile name : %s", path ? path : "(none)");
    return 0;
  }
  if (!g_pTempFiles) {
    REPORT_ERROR("Editor Error : No temporary-file manager is installed\nFile name : %s", path);
    return 0;
  }
  // The new text is whole in its own block before the old one goes.
  static_assert(CCEditBuffer::BLOCK_SIZE == CCEditText::BLOCK_SIZE, "the reader's blocks are the editor's");
  CCEditUnkept unkept;
  int length = 0, capacity = 0;
  char* block = CCEditBuffer::ReadEditorBlock(path, convType, reverseLines, m_Text.GetEndLineChar(),
                                              m_Text.IsLeftToRight(), &length, &capacity, &unkept);
  if (!block) return 0;
  StopScrollTimer();
  ClearMouseState();
  m_Text.ReplaceText(block, capacity, length);
  // Without the characters it could not keep the text differs from its
  // file.
  SetUnkept(unkept);
  m_Text.SetModified(unkept.KeepsAll() ? 0 : 1);
  UpdateHScroll();
  UpdateVScroll();
  if (GetSafeHwnd()) {
    Invalidate(FALSE);
    ShowCaretAt();
  }
  m_Text.TakeEvents();
  Notify(EVENT_CARET);
  return 1;
}

int CCEditor::SaveFile(const char* path, int convType, int reverseLines) {
  m_nUnheldOffset = -1;
  // The file, not its name: under another name of it, or after it was
  // renamed, a save would write it without the characters all the same.
  if (m_unkept.RefusesSaveTo(path)) {
    m_unkept.Report(path, "nothing was saved over the file; save the document under another name");
    return 0;
  }
  const char* text = m_Text.GetText();
  const int length = text ? m_Text.GetTextLength() - 1 : 0;
  if (!CCEditBuffer::WriteEditorText(text, (size_t)length, path, convType, reverseLines, m_Text.GetEndLineChar(),
                                     m_Text.IsLeftToRight(), &m_nUnheldOffset))
    return 0;
  m_Text.SetModified(0);
  // The document is the new file's now, which holds the whole text.
  SetUnkept(CCEditUnkept());
  return 1;
}

// Editing -----------------------------------------------------------------------

int CCEditor::InsertText(const char* text, int reverseLines) {
  const CCEditCaret before = m_Text.GetCaret();
  const int result = m_Text.InsertText(text, reverseLines);
  if (GetSafeHwnd()) AfterChange(std::min(before.nLineNo, m_Text.GetCaret().nLineNo) - 1);
  SendEvents(before);
  return result;
}

namespace {

// The editor's own copy of what it puts on the clipboard: the library's
// bytes in reading order, beside the Unicode text other programs take. The
// code page of that text has no character for some marks, and writes two
// marks on a letter as the one combined mark; a paste into an editor takes
// these bytes, so that it keeps every byte the same keys typed keep.
UINT EditorClipboardFormat() {
  static const UINT format = ::RegisterClipboardFormatA("CorvanelNotes Editor Text");
  return format;
}

// Adds the bytes to what the clipboard holds now; false when it cannot.
bool AddEditorBytesToClipboard(HWND owner, const std::string& bytes) {
  const UINT format = EditorClipboardFormat();
  if (!format || !::OpenClipboard(owner)) return false;
  bool added = false;
  if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1)) {
    if (char* data = static_cast<char*>(::GlobalLock(block))) {
      std::memcpy(data, bytes.c_str(), bytes.size() + 1);
      ::GlobalUnlock(block);
      // Once the clipboard takes the block it owns it.
      added = ::SetClipboardData(format, block) != nullptr;
    }
    if (!added) ::GlobalFree(block);
  }
  ::CloseClipboard();
  return added;
}

// The editor's bytes on the clipboard, up to limit bytes; nullopt when the
// clipboard holds none (another program's text, or an empty one).
std::optional<std::string> EditorBytesOnClipboard(HWND owner, size_t limit) {
  const UINT format = EditorClipboardFormat();
  if (!format || !::IsClipboardFormatAvailable(format) || !::OpenClipboard(owner)) return std::nullopt;
  std::optional<std::string> bytes;
  if (HGLOBAL block = ::GetClipboardData(format)) {
    const size_t size = ::GlobalSize(block);
    if (const char* data = static_cast<const char*>(::GlobalLock(block))) {
      // Up to its NUL, and never past the block.
      const size_t length = std::find(data, data + size, '\0') - data;
      bytes = std::string(data, std::min(length, limit));
      ::GlobalUnlock(block);
    }
  }
  ::CloseClipboard();
  return bytes;
}

}  // namespace

int CCEditor::Copy() {
  if (!m_Text.HasSelection()) return 0;
  // The selected stretch as it reads, which other programs take, in the
  // form the conversion takes it.
  const std::string selected = m_Text.CopiedText();
  const std::optional<std::string> arabic = ConvertText(selected, kLibraryToArabic);
  if (!arabic) return 0;
  // Only a selection that reached the clipboard whole counts as copied:
  // Cut deletes nothing otherwise. The editor's own bytes go beside the
  // text; without them a paste takes the text.
  if (!CopyTextToClipboard(this, arabic->c_str())) return 0;
  AddEditorBytesToClipboard(GetSafeHwnd(), selected);
  return 1;
}

int CCEditor::Cut() {
  if (!Copy()) return 0;
  return Delete();
}

int CCEditor::Delete() {
  const CCEditCaret before = m_Text.GetCaret();
  if (!m_Text.DeleteSelection()) return 0;
  if (GetSafeHwnd()) {
    AfterChange(0);
    Invalidate(FALSE);
  }
  SendEvents(before);
  return 1;
}

int CCEditor::Paste() {
  std::string pasted;
  if (const std::optional<std::string> bytes = EditorBytesOnClipboard(GetSafeHwnd(), kOwnPasteLimit)) {
    if (bytes->empty()) return 0;
    pasted = *bytes;
  } else {
    // One byte past the limit tells whether the cut would part a CR LF.
    char* text = nullptr;
    if (!PasteTextFromClipboard(this, &text, kPasteLimit + 1, 0, TRUE)) return 0;
    // The clipboard's copy is the editor's to free.
    std::unique_ptr<char[]> owned(text);
    pasted = owned.get();
    if (pasted.size() > (size_t)kPasteLimit) {
      // Another program's text is taken up to the limit; a line end the
      // limit falls in goes whole, with the rest, rather than leave a lone
      // CR the text did not have.
      const bool partsLineEnd = pasted[kPasteLimit - 1] == '\r' && pasted[kPasteLimit] == '\n';
      pasted.resize((size_t)kPasteLimit - (partsLineEnd ? 1 : 0));
    }
  }
  // The clipboard's text reads in order; it goes in at the caret's place
  // as read, in place of the selection.
  const CCEditCaret before = m_Text.GetCaret();
  const bool hadSelection = m_Text.HasSelection();
  const int result = m_Text.PasteCopied(pasted);
  if (GetSafeHwnd()) {
    AfterChange(std::min(before.nLineNo, m_Text.GetCaret().nLineNo) - 1);
    if (hadSelection) Invalidate(FALSE);
  }
  SendEvents(before);
  return result;
}

int CCEditor::FindText(const char* text, int wrap) {
  const CCEditCaret before = m_Text.GetCaret();
  if (!m_Text.FindText(text, wrap)) return 0;
  const CCEditCaret& caret = m_Text.GetCaret();
  const int lineHeight = m_Text.GetLineHeight();
  const int inset = TopInset();
  // Found text under the window that covers a part of the editor is moved
  // out from under it.
  if (!m_rectHidden.IsRectEmpty() &&
      m_rectHidden.PtInRect(CPoint(ScreenX(caret.nPosX), inset + caret.nPosY + lineHeight))) {
    if (inset + lineHeight < m_rectHidden.top)
      m_Text.SetFirstVisibleLine(caret.nLineNo);
    else
      m_Text.SetFirstVisibleLine(std::max(caret.nLineNo - m_Text.GetVisibleLines(),
                                          caret.nLineNo - m_rectHidden.Height() / lineHeight));
  }
  if (GetSafeHwnd()) {
    FollowCaret();
    UpdateVScroll();
    Invalidate(FALSE);
    ShowCaretAt();
  }
  SendEvents(before);
  return 1;
}

int CCEditor::Replace(const char* find, const char* replacement) {
  const CCEditCaret before = m_Text.GetCaret();
  const int result = m_Text.Replace(find, replacement);
  if (result && GetSafeHwnd()) {
    AfterChange(0);
    Invalidate(FALSE);
  }
  SendEvents(before);
  return result;
}

int CCEditor::ReplaceAll(const char* find, const char* replacement) {
  const CCEditCaret before = m_Text.GetCaret();
  const int result = m_Text.ReplaceAll(find, replacement);
  if (result && GetSafeHwnd()) {
    AfterChange(0);
    Invalidate(FALSE);
  }
  SendEvents(before);
  return result;
}

void CCEditor::SelectAll() {
  const CCEditCaret before = m_Text.GetCaret();
  m_Text.SelectAll();
  if (GetSafeHwnd()) {
    FollowCaret();
    UpdateVScroll();
    Invalidate(FALSE);
    ShowCaretAt();
  }
  SendEvents(before);
}

void CCEditor::RestoreSelection(int start, int end) {
  m_Text.SetSelection(start, end);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CCEditor::SetSel(int start, int end) {
  const CCEditCaret before = m_Text.GetCaret();
  m_Text.SetSel(start, end);
  if (GetSafeHwnd()) {
    UpdateVScroll();
    Invalidate(FALSE);
    ShowCaretAt();
  }
  SendEvents(before);
}

void CCEditor::NewText(int language) {
  m_Text.SetLeftToRight(language == 2);
  Clear();
}

void CCEditor::Clear() {
  StopScrollTimer();
  KillTimer(DRAG_TIMER);
  m_bMouseSelecting = m_bDragging = 0;
  m_nAutoScroll = 3;
  m_Text.Clear();
  m_Text.SetModified(0);
  SetUnkept(CCEditUnkept());
  UpdateHScroll();
  UpdateVScroll();
  if (GetSafeHwnd()) {
    Invalidate(FALSE);
    ShowCaretAt();
  }
  m_Text.TakeEvents();
  Notify(EVENT_CARET);
}

// Display -----------------------------------------------------------------------

void CCEditor::SetColors(COLORREF text, COLORREF background) {
  m_clrText = text;
  m_clrBack = background;
}

void CCEditor::SetSelColors(COLORREF text, COLORREF background) {
  m_clrSelText = text;
  m_clrSelBack = background;
}

void CCEditor::SetBackImage(CCImage* image, int offsetX, int offsetY) {
  m_pBackImage = image;
  m_nBackOffsetX = offsetX;
  m_nBackOffsetY = offsetY;
}

int CCEditor::SetHiddenRect(CRect rect) {
  // A rectangle that leaves no line or no column free cannot keep found
  // text out from under it.
  if (rect.Height() >= m_nClientHeight - m_Text.GetLineHeight() || rect.Width() >= m_nClientWidth) return 0;
  m_rectHidden = CCRect(rect.left, rect.top, rect.right, rect.bottom);
  return 1;
}

int CCEditor::HPos() const {
  if (!m_pHBar || m_Text.IsWordWrap()) return 0;
  return m_pHBar->GetPos();
}

int CCEditor::ScreenX(int textX) const { return m_Text.IsWordWrap() ? textX : textX - HPos(); }

void CCEditor::PaintBackground(CDC* dc, const CRect& rect) {
  if (rect.IsRectEmpty()) return;
  if (m_pBackImage) {
    m_pBackImage->Draw(dc->GetSafeHdc(), short(rect.left), short(rect.top), short(rect.Width()), short(rect.Height()),
                       short(rect.left + m_nBackOffsetX), short(rect.top + m_nBackOffsetY), SRCCOPY);
    return;
  }
  dc->FillSolidRect(&rect, m_clrBack);
}

void CCEditor::OnPaint() {
  CPaintDC paint(this);
  // Each row paints its own background before its letters, so only the
  // rows asked for are drawn, straight onto the window: a picture of the
  // whole window sent to the display at every key would cost more than
  // the letters.
  if (m_nClientWidth > 0 && m_nClientHeight > 0 && m_Text.GetText()) DrawClient(&paint, paint.m_ps.rcPaint);
  ShowCaretAt();
}

LRESULT CCEditor::OnPrintClient(WPARAM wParam, LPARAM) {
  CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
  if (dc && m_Text.GetText()) DrawClient(dc, CRect(0, 0, m_nClientWidth, m_nClientHeight));
  return 0;
}

BOOL CCEditor::OnEraseBkgnd(CDC* dc) {
  PaintBackground(dc, CRect(0, 0, m_nClientWidth, m_nClientHeight));
  return TRUE;
}

void CCEditor::DrawClient(CDC* dc, const CRect& area) {
  CCFontInfo font, latin;
  HDC hdc = dc->GetSafeHdc();
  HGDIOBJ oldFont = nullptr;
  m_hFont = AllocateFont(m_nFontNumber, &font, 0) ? HFONT(font.pFont->GetSafeHandle()) : nullptr;
  m_hLatinFont = m_nLatinFontNumber >= 0 && AllocateFont(m_nLatinFontNumber, &latin, CCFontManager::LANGUAGE_ENGLISH)
                     ? HFONT(latin.pFont->GetSafeHandle())
                     : m_hFont;
  if (m_hFont) oldFont = ::SelectObject(hdc, m_hFont);
  const int lineHeight = m_Text.GetLineHeight();
  const int first = m_Text.GetFirstVisibleLine();
  const int last = std::min(first + m_Text.GetVisibleLines() + 1, m_Text.GetLineCount());
  const int inset = TopInset();
  if (inset > 0) PaintBackground(dc, CRect(0, 0, m_nClientWidth, std::min(inset, m_nClientHeight)));
  // Selecting a font costs the display driver a look at its settings, so
  // each font is selected once a paint: the rows with the editor's font
  // first, then the Latin runs over them, then the marks, which may reach
  // into the rows above and below theirs: drawn last, no row's background
  // covers them.
  const int above = m_Marks.GetReachAbove(), below = m_Marks.GetReachBelow();
  struct Row {
    int y;
    bool inArea;
    std::vector<Cell> cells;
  };
  std::vector<Row> rows;
  int y = inset;
  for (int line = first; line < last; ++line, y += lineHeight)
    if (y + lineHeight + below > area.top && y - above < area.bottom)
      rows.push_back({y, y + lineHeight > area.top && y < area.bottom, LayOutLine(line)});
  for (const Row& row : rows)
    if (row.inArea) DrawLine(dc, row.cells, row.y, false);
  if (m_hLatinFont && m_hLatinFont != m_hFont) {
    ::SelectObject(hdc, m_hLatinFont);
    for (const Row& row : rows)
      if (row.inArea) DrawLine(dc, row.cells, row.y, true);
    if (m_hFont) ::SelectObject(hdc, m_hFont);
  }
  if (y < m_nClientHeight) PaintBackground(dc, CRect(0, y, m_nClientWidth, m_nClientHeight));
  for (const Row& row : rows) DrawMarks(dc, row.cells, row.y);
  if (oldFont) ::SelectObject(hdc, oldFont);
  m_hFont = m_hLatinFont = nullptr;
}

std::vector<CCEditor::Cell> CCEditor::LayOutLine(int line) const {
  std::vector<Cell> cells;
  const BYTE* text = reinterpret_cast<const BYTE*>(m_Text.GetText());
  const std::vector<int> shown = m_Text.ShownLine(line);
  if (!text || shown.empty()) return cells;
  const bool leftToRight = m_Text.IsLeftToRight() != 0;
  const int hpos = m_Text.IsWordWrap() ? 0 : HPos();
  // The selection is a stretch as read: beside a run against the line's
  // direction its letters may show in two places.
  const std::vector<char> selected = m_Text.SelectedAmong(shown);
  // The cell of each byte the line shows: a wrapped line's bytes need not
  // lie together in the text.
  const int lowest = *std::min_element(shown.begin(), shown.end());
  const int highest = *std::max_element(shown.begin(), shown.end());
  std::vector<int> cellOf((size_t)(highest - lowest + 1), -1);
  std::string drawn;
  drawn.reserve(shown.size());
  for (size_t k = 0; k < shown.size(); ++k) {
    cellOf[(size_t)(shown[k] - lowest)] = (int)k;
    drawn.push_back((char)text[shown[k]]);
  }
  auto cellAt = [&](int offset) { return offset >= lowest && offset <= highest ? cellOf[(size_t)(offset - lowest)] : -1; };
  // Only the cells inside the window, or a line height or less beyond its
  // edges for the ink a letter spreads past its cell, are laid out and
  // drawn: an unwrapped line may be a megabyte long. The cells lie in one
  // direction from the line's start, so those near the window are one
  // stretch, [from, to).
  const int margin = m_Text.GetLineHeight();
  auto advanceOf = [&](BYTE c) { return CCEditBytes::IsZeroWidth(c) || m_anWidths.empty() ? 0 : m_anWidths[c]; };
  size_t from = shown.size(), to = shown.size();
  // The text x where the cell at from begins: its left edge, right to left
  // its right edge.
  int x = leftToRight ? 0 : m_Text.LineOrigin();
  int edge = x;
  for (size_t k = 0; k < shown.size(); ++k) {
    const int advance = advanceOf(text[shown[k]]);
    const int left = (leftToRight ? edge : edge - advance) - hpos;
    const bool shows = left + advance > -margin && left < m_nClientWidth + margin;
    if (shows && from == shown.size()) {
      from = k;
      x = edge;
    }
    if (!shows && from != shown.size()) {
      to = k;
      break;
    }
    edge += leftToRight ? advance : -advance;
  }
  std::vector<bool> latinSigns = LatinPunctuation(reinterpret_cast<const BYTE*>(drawn.data()), 0, (int)drawn.size());
  if (!leftToRight) {
    // Right to left, a sign between a Persian word and a Latin one belongs
    // to the Persian text: only the signs of the Latin runs are Latin.
    std::vector<bool> inRun(to - from, false);
    CCEditBytes::ForEachLatinRun(drawn.data(), 0, drawn.size(), [&](size_t begin, size_t end) {
      begin = std::max(begin, from);
      end = std::min(end, to);
      if (begin < end) std::fill(inRun.begin() + (long)(begin - from), inRun.begin() + (long)(end - from), true);
    });
    for (size_t k = from; k < to; ++k) latinSigns[k] = latinSigns[k] && inRun[k - from];
  }
  cells.resize(to - from);
  for (size_t k = from; k < to; ++k) {
    Cell& cell = cells[k - from];
    const int i = shown[k];
    const BYTE c = text[i];
    // Reading order: the letter before is the byte before it, except for
    // Persian stored in display order left to right, where it follows.
    int before = leftToRight ? i + 1 : i - 1;
    while (cellAt(before) >= 0 && CCEditBytes::IsZeroWidth(text[before])) before += leftToRight ? 1 : -1;
    const int beforeCell = cellAt(before);
    const bool joined = beforeCell >= 0 && kJoinsNext.joins[text[before]];
    cell.bLatin = m_nLatinFontNumber >= 0 && (IsLatinGlyph(c) || latinSigns[k]);
    cell.chGlyph = cell.bLatin ? c : ScreenGlyph(c, joined);
    cell.bSelected = selected[k] != 0;
    cell.bMark = CCEditBytes::IsZeroWidth(c);
    if (cell.bMark) {
      // A mark belongs to the letter before it in reading order; one with
      // no letter in the line stands at the line's start.
      if (beforeCell < 0)
        cell.nLetter = -1;
      else
        cell.nLetter = beforeCell >= (int)from && beforeCell < (int)to ? beforeCell - (int)from : LETTER_NOT_LAID_OUT;
      cell.nLeft = leftToRight ? -hpos : x - hpos;
      continue;
    }
    cell.nAdvance = advanceOf(c);
    if (leftToRight) {
      cell.nLeft = x - hpos;
      x += cell.nAdvance;
    } else {
      x -= cell.nAdvance;
      cell.nLeft = x - hpos;
    }
  }
  return cells;
}

void CCEditor::DrawLine(CDC* dc, const std::vector<Cell>& cells, int y, bool latinPass) {
  HDC hdc = dc->GetSafeHdc();
  const int lineHeight = m_Text.GetLineHeight();
  const int width = m_nClientWidth;
  if (!latinPass) PaintBackground(dc, CRect(0, y, width, y + lineHeight));
  if (cells.empty()) return;
  const bool leftToRight = m_Text.IsLeftToRight() != 0;
  ::SetTextAlign(hdc, TA_LEFT | TA_TOP);

  // One run of letters with the same colours is drawn in one call, in
  // screen order, each letter at the advance the line model gave it. The
  // fonts map U+F000 + n to their glyph n: drawn so, no code page turns
  // the bytes into characters first (under Wine a symbol font's code page
  // is looked for as a file at every call).
  std::wstring run;
  std::vector<int> advances;
  int runLeft = 0;
  bool runSelected = false, runLatin = false;
  auto flush = [&]() {
    if (run.empty()) return;
    int right = runLeft;
    for (int a : advances) right += a;
    // Without a Latin font of its own every run goes with the first pass.
    const bool thisPass = m_hLatinFont == m_hFont ? !latinPass : runLatin == latinPass;
    if (right > 0 && runLeft < width && thisPass) {
      const int top = runLatin ? y + m_nLatinDrop : y;
      if (runSelected) {
        ::SetBkMode(hdc, OPAQUE);
        ::SetBkColor(hdc, m_clrSelBack);
        ::SetTextColor(hdc, m_clrSelText);
        const RECT cell = {runLeft, y, right, y + lineHeight};
        ::ExtTextOutW(hdc, runLeft, top, ETO_OPAQUE | ETO_CLIPPED, &cell, run.data(), (UINT)run.size(),
                      advances.data());
      } else {
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, m_clrText);
        ::ExtTextOutW(hdc, runLeft, top, 0, nullptr, run.data(), (UINT)run.size(), advances.data());
      }
    }
    run.clear();
    advances.clear();
  };
  // The cells run from the line's start: right to left from the right
  // edge, so they are walked backwards to go from the left.
  const size_t count = cells.size();
  for (size_t n = 0; n < count; ++n) {
    const Cell& cell = cells[leftToRight ? n : count - 1 - n];
    if (cell.bMark) continue;
    if ((cell.bSelected != runSelected || cell.bLatin != runLatin) && !run.empty()) flush();
    runSelected = cell.bSelected;
    runLatin = cell.bLatin;
    if (run.empty()) runLeft = cell.nLeft;
    run.push_back(wchar_t(kGlyphBase + cell.chGlyph));
    advances.push_back(cell.nAdvance);
  }
  flush();
  ::SetBkMode(hdc, TRANSPARENT);
}

void CCEditor::DrawMarks(CDC* dc, const std::vector<Cell>& cells, int y) {
  HDC hdc = dc->GetSafeHdc();
  const int lineHeight = m_Text.GetLineHeight();
  const bool redBack = m_clrBack == g_clrRed;
  ::SetTextAlign(hdc, TA_LEFT | TA_TOP);
  ::SetBkMode(hdc, TRANSPARENT);
  for (const Cell& mark : cells) {
    // A mark whose letter was not laid out stands beside it, away from the
    // window.
    if (!mark.bMark || mark.nLetter == LETTER_NOT_LAID_OUT) continue;
    POINT at = {mark.nLeft, y};
    const Cell* letter = mark.nLetter >= 0 ? &cells[(size_t)mark.nLetter] : nullptr;
    if (letter) at.x = letter->nLeft;
    // A zero-width byte that is no diacritic is drawn over its letter's
    // cell as it stands.
    if (CCEditMarks::IsMark(mark.chGlyph)) {
      CCEditMarks::Letter ink;
      if (!letter) {
        ink.nCentreX = mark.nLeft;
        ink.nTop = ink.nBottom = y + m_Marks.GetAscent();
      } else if (letter->bLatin) {
        // A Latin letter is not in the editor's font: its mark stands over
        // its cell, whose top is the Latin font's.
        ink.nCentreX = letter->nLeft + letter->nAdvance / 2;
        ink.nTop = y + m_nLatinDrop;
        ink.nBottom = y + m_Marks.GetAscent();
      } else {
        ink = m_Marks.LetterAt(letter->chGlyph, letter->nLeft, letter->nAdvance, y);
      }
      at = m_Marks.Place(mark.chGlyph, ink);
    }
    const wchar_t glyph = wchar_t(kGlyphBase + mark.chGlyph);
    auto draw = [&](COLORREF colour, const RECT* clip) {
      ::SetTextColor(hdc, colour);
      ::ExtTextOutW(hdc, at.x, at.y, clip ? ETO_CLIPPED : 0, clip, &glyph, 1, nullptr);
    };
    const COLORREF unselected = redBack ? COLORREF(m_clrText) : COLORREF(g_clrRed);
    if (!mark.bSelected) {
      draw(unselected, nullptr);
      continue;
    }
    // A selected mark takes the selection's colours on its letter's cell,
    // which the selection's background fills. What reaches beyond the cell,
    // over a tall letter or past a narrow one, keeps the colour of an
    // unselected mark, which shows on either background.
    const RECT cell = letter ? RECT{letter->nLeft, y, letter->nLeft + letter->nAdvance, y + lineHeight}
                             : RECT{mark.nLeft, y, mark.nLeft, y + lineHeight};
    const int saved = ::SaveDC(hdc);
    ::ExcludeClipRect(hdc, cell.left, cell.top, cell.right, cell.bottom);
    draw(unselected, nullptr);
    ::RestoreDC(hdc, saved);
    if (letter && letter->bSelected) draw(m_clrSelText, &cell);
  }
}

void CCEditor::ShowCaretAt() {
  if (!m_bHasFocus || !GetSafeHwnd()) return;
  const CCEditCaret& caret = m_Text.GetCaret();
  const int lineHeight = m_Text.GetLineHeight();
  const int y = TopInset() + (caret.nLineNo - m_Text.GetFirstVisibleLine()) * lineHeight;
  // The caret is made anew only when its shape changes.
  const int shape = m_bDragging ? CARET_GRAY : CARET_SOLID;
  if (shape != m_nCaretShape || lineHeight != m_nCaretHeight) {
    ::DestroyCaret();
    if (m_bDragging)
      CreateGrayCaret(kCaretWidth, lineHeight);
    else
      CreateSolidCaret(kCaretWidth, lineHeight);
    m_nCaretShape = shape;
    m_nCaretHeight = lineHeight;
  }
  int x = ScreenX(caret.nPosX);
  if (!m_Text.IsLeftToRight()) x -= kCaretWidth;
  SetCaretPos(CPoint(x, y));
  ShowCaret();
}

void CCEditor::InvalidateLines(int from, int to) {
  if (!GetSafeHwnd()) return;
  const int first = m_Text.GetFirstVisibleLine();
  const int lineHeight = m_Text.GetLineHeight();
  from = std::max(from, first);
  // The marks of the rows reach into their neighbours' rows, and the first
  // row's into the room above it.
  const int inset = TopInset();
  const int top = from == first ? 0 : std::max(0, inset + (from - first) * lineHeight - m_Marks.GetReachAbove());
  const int bottom =
      to < 0 ? m_nClientHeight : inset + (to - first + 1) * lineHeight + m_Marks.GetReachBelow();
  if (bottom <= top) return;
  const RECT rows = {0, top, m_nClientWidth, bottom};
  InvalidateRect(&rows, FALSE);
}

void CCEditor::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  m_bHasFocus = 1;
  m_nCaretShape = CARET_NONE;
  ShowCaretAt();
  Notify(EVENT_FOCUS);
}

void CCEditor::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  ::DestroyCaret();
  m_nCaretShape = CARET_NONE;
  m_bHasFocus = 0;
}

void CCEditor::OnCaptureChanged(CWnd* newOwner) {
  // Another window took the mouse (a menu, a message box, the system): the
  // release of a press or a drag will not come here, so it ends where it
  // is and a drag drops nothing. Left set, the next press on the selection
  // would take it for the drag's and clear the selection.
  if (newOwner == this || m_bReleasingCapture || !(m_bMouseSelecting || m_bDragging)) return;
  const bool dragging = m_bDragging != 0;
  StopScrollTimer();
  ClearMouseState();
  if (dragging && m_nDragCursorId) m_hCursor = ::LoadCursor(nullptr, IDC_IBEAM);
  ShowCaretAt();
}

void CCEditor::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (type == SIZE_MINIMIZED) return;
  const CCEditCaret before = m_Text.GetCaret();
  m_nClientWidth = cx;
  m_nClientHeight = cy;
  // The model keeps the caret on its byte and re-wraps the lines. Its lines
  // stop short of the right edge, where the vertical bar stands, by one
  // margin: a left-to-right line's last letter and a right-to-left line's
  // first keep the same distance from the bar, and neither glues to it.
  // Its rows start below the room kept for the marks over the first one.
  m_Text.SetClientSize(std::max(1, cx - kBarSideMargin), cy - TopInset());
  UpdateHScroll();
  UpdateVScroll();
  Invalidate(FALSE);
  ShowCaretAt();
  m_Text.TakeEvents();
  if (before.nLineNo != m_Text.GetCaret().nLineNo) Notify(EVENT_CARET);
}

BOOL CCEditor::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_hCursor) {
    ::SetCursor(m_hCursor);
    return FALSE;
  }
  return CWnd::OnSetCursor(wnd, hitTest, message);
}

UINT CCEditor::OnGetDlgCode() { return UINT(Default()) | DLGC_WANTALLKEYS; }

// Scrolling -----------------------------------------------------------------------

void CCEditor::UpdateVScroll() {
  if (m_bSingleLine) {
    m_Text.SetFirstVisibleLine(0);
    return;
  }
  if (!m_pVBar || !m_pVBar->IsCreated() || !m_pVBar->GetSafeHwnd()) return;
  // A bar that already shows the range and the position is left alone:
  // most keys change neither, and each redraw of the bar costs a paint.
  const int top = std::max(m_Text.GetLineCount() - m_Text.GetVisibleLines(), 0);
  int low = 0, high = 0;
  m_pVBar->GetRange(&low, &high);
  if (low != 0 || high != top) m_pVBar->SetRange(0, top, TRUE);
  if (m_pVBar->GetPos() != m_Text.GetFirstVisibleLine() || low != 0 || high != top)
    m_pVBar->SetPos(m_Text.GetFirstVisibleLine(), TRUE, FALSE);
}

void CCEditor::UpdateHScroll() {
  if (!m_pHBar || !m_pHBar->IsCreated() || !m_pHBar->GetSafeHwnd()) return;
  if (m_Text.IsWordWrap()) {
    m_pHBar->SetRange(0, 0, TRUE);
    return;
  }
  int low = 0, high = 0;
  m_pHBar->GetRange(&low, &high);
  if (high == CCEditText::UNWRAPPED_EXTRA) return;
  m_pHBar->SetRange(0, CCEditText::UNWRAPPED_EXTRA, TRUE);
  // Right to left a line starts at the right edge: the strip shows its
  // origin. Left to right the strip starts at the line's start.
  m_pHBar->SetPos(m_Text.IsLeftToRight() ? 0 : CCEditText::UNWRAPPED_EXTRA, TRUE, FALSE);
}

bool CCEditor::FollowCaret() {
  const CCEditCaret& caret = m_Text.GetCaret();
  bool moved = false;
  const int first = m_Text.GetFirstVisibleLine();
  const int visible = std::max(1, m_Text.GetVisibleLines());
  int wanted = first;
  if (caret.nLineNo < first) wanted = caret.nLineNo;
  if (caret.nLineNo >= wanted + visible) wanted = caret.nLineNo - visible + 1;
  if (wanted != first) {
    m_Text.SetFirstVisibleLine(wanted);
    moved = true;
  }
  if (!m_Text.IsWordWrap() && m_pHBar && m_pHBar->GetSafeHwnd()) {
    const int hpos = m_pHBar->GetPos();
    if (!(caret.nPosX - kCaretWidth >= hpos && hpos + m_nClientWidth >= caret.nPosX)) {
      const int target = caret.nPosX < hpos ? caret.nPosX - 5 : caret.nPosX - m_nClientWidth + 5;
      m_pHBar->SetPos(std::max(0, target), TRUE, FALSE);
      moved = m_pHBar->GetPos() != hpos || moved;
    }
  }
  return moved;
}

void CCEditor::VScroll(int code) {
  if (m_bSingleLine) return;
  if (!m_bHasFocus && code != SB_THUMBPOSITION) SetFocus();
  const int first = m_Text.GetFirstVisibleLine();
  const int visible = m_Text.GetVisibleLines();
  const int count = m_Text.GetLineCount();
  int wanted = first;
  switch (code) {
    case SB_LINEUP:
      wanted = first - 1;
      break;
    case SB_LINEDOWN:
      if (count == first + 1) return;
      wanted = first + 1;
      break;
    case SB_PAGEUP:
      wanted = first - std::max(1, visible - 1);
      break;
    case SB_PAGEDOWN:
      wanted = first + std::max(1, visible - 1);
      break;
    case SB_THUMBTRACK:
      if (m_pVBar) wanted = m_pVBar->GetPos();
      break;
    default:
      return;
  }
  wanted = std::max(0, std::min(wanted, count - 1));
  m_Text.SetFirstVisibleLine(wanted);
  // Whatever the bar did with its thumb, it shows the first visible line.
  if (m_pVBar && m_pVBar->GetSafeHwnd()) m_pVBar->SetPos(wanted, TRUE, FALSE);
  if (wanted != first) Invalidate(FALSE);
  ShowCaretAt();
}

LRESULT CCEditor::OnScrollNotify(WPARAM code, LPARAM sender) {
  const void* bar = reinterpret_cast<const void*>(sender);
  const bool vertical = bar && (bar == m_pVBar || bar == m_pVSender);
  const bool horizontal = bar && (bar == m_pHBar || bar == m_pHSender);
  if (vertical && m_pVBar) {
    VScroll((int)code);
  } else if (horizontal && m_pHBar && !m_Text.IsWordWrap()) {
    Invalidate(FALSE);
    ShowCaretAt();
  }
  return 0;
}

LRESULT CCEditor::OnMouseWheelRaw(WPARAM wParam, LPARAM) {
  if (m_bSingleLine) return 1;
  const int notches = short(HIWORD(wParam)) / WHEEL_DELTA;
  VScroll(notches < 0 ? SB_LINEDOWN : SB_LINEUP);
  UpdateVScroll();
  return 1;
}

int CCEditor::LineAtY(int y) const {
  const int lineHeight = m_Text.GetLineHeight();
  const int first = m_Text.GetFirstVisibleLine();
  const int shown = std::min(m_Text.GetLineCount(), first + std::max(1, m_Text.GetVisibleLines()));
  // A point above the first row or below the last shown one takes that row.
  y -= TopInset();
  const int row = y < 0 ? 0 : y / lineHeight;
  return std::max(0, std::min(first + row, shown - 1));
}

int CCEditor::TextX(int x) const { return m_Text.IsWordWrap() ? x : x + HPos(); }

void CCEditor::CaretFromPoint(int x, int y) {
  const int line = LineAtY(y);
  m_Text.MoveCaretTo(m_Text.LineStart(line));
  m_Text.CaretFromX(TextX(x));
  // The pointer places the caret as the arrow keys do: the byte typed last,
  // which may send the next letter past the run it began, was typed
  // elsewhere.
  m_Text.SetLastTyped(0);
}

// Keys ------------------------------------------------------------------------------

void CCEditor::KeyHorizontal(bool forward, bool control) {
  if (control) {
    if (forward)
      m_Text.WordForward();
    else
      m_Text.WordBack();
  } else if (forward) {
    m_Text.StepForward();
  } else {
    m_Text.StepBack();
  }
}

void CCEditor::KeyVertical(int lines) {
  const CCEditCaret& caret = m_Text.GetCaret();
  const int count = m_Text.GetLineCount();
  const int x = caret.nPosX;
  if (lines < 0 && caret.nLineNo == 0) {
    m_Text.MoveCaretTo(0);
    return;
  }
  if (lines > 0 && caret.nLineNo >= count - 1) {
    m_Text.MoveCaretTo(m_Text.GetTextLength() - 1);
    return;
  }
  const int line = std::max(0, std::min(caret.nLineNo + lines, count - 1));
  m_Text.MoveCaretTo(m_Text.LineStart(line));
  m_Text.CaretFromX(x);
}

void CCEditor::KeyHome(bool control) {
  if (control) {
    m_Text.MoveCaretHome(0);
    m_Text.SetFirstVisibleLine(0);
  } else {
    m_Text.MoveCaretHome(m_Text.GetCaret().nLineNo);
  }
}

void CCEditor::KeyEnd(bool control) {
  m_Text.MoveCaretEnd(control ? m_Text.GetLineCount() - 1 : m_Text.GetCaret().nLineNo);
}

void CCEditor::ExtendSel(const CCEditText::SelectionEnd& anchor, int fromLine, bool ownPlace) {
  m_Text.SelectFrom(anchor, ownPlace);
  // The stretch that changed lies between the caret's old and new places
  // as read and beside the anchor, on the hard lines between them, whose
  // letters may show on any of their wrapped lines: those are painted again
  // whole.
  int from = std::min(fromLine, m_Text.GetCaret().nLineNo);
  int to = std::max(fromLine, m_Text.GetCaret().nLineNo);
  // The anchor's edge may stand for another place now, which moves the
  // stretch's other end: its line is painted too.
  if (anchor.line >= 0 && anchor.line < m_Text.GetLineCount()) {
    from = std::min(from, anchor.line);
    to = std::max(to, anchor.line);
  }
  const int first = m_Text.GetFirstVisibleLine(), last = first + m_Text.GetVisibleLines();
  while (from > first && !m_Text.StartsHardLine(from)) --from;
  while (to < last && to + 1 < m_Text.GetLineCount() && !m_Text.StartsHardLine(to + 1)) ++to;
  InvalidateLines(from, to);
}

void CCEditor::OnKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/) {
  m_nLastKey = (int)key;
  // A listener may delete the editor at any notice (one that closes it on
  // a key): the handler then stops at once.
  const CLifeWatch life = WatchLife();
  Notify(EVENT_KEY);
  if (!life.IsAlive()) return;
  if (key != VK_ESCAPE) Default();
  CCEditCaret before = m_Text.GetCaret();
  const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL);
  // Shift moves the caret's end of the selection, or starts one where the
  // caret stands.
  const CCEditText::SelectionEnd anchor = m_Text.SelectionAnchorEnd();
  const bool leftToRight = m_Text.IsLeftToRight() != 0;
  const int firstBefore = m_Text.GetFirstVisibleLine();
  bool edit = false;
  switch (key) {
    case VK_TAB:
      Notify(EVENT_TAB);
      if (!life.IsAlive()) return;
      break;
    case VK_ESCAPE:
      Notify(EVENT_ESCAPE);
      return;
    case VK_PRIOR:
    case VK_NEXT: {
      if (m_bSingleLine) break;
      const int step = std::max(1, m_Text.GetVisibleLines() - 1) * (key == VK_NEXT ? 1 : -1);
      const int last = m_Text.GetLineCount() - 1;
      const int first = std::max(0, std::min(firstBefore + step, last));
      const int line = std::max(0, std::min(before.nLineNo + step, last));
      m_Text.MoveCaretTo(m_Text.LineStart(line));
      m_Text.CaretFromX(before.nPosX);
      m_Text.SetFirstVisibleLine(first);
      break;
    }
    case VK_END:
      KeyEnd(control);
      break;
    case VK_HOME:
      KeyHome(control);
      break;
    case VK_LEFT:
      KeyHorizontal(!leftToRight, control);
      break;
    case VK_RIGHT:
      KeyHorizontal(leftToRight, control);
      break;
    case VK_UP:
      if (!m_bSingleLine) KeyVertical(-1);
      break;
    case VK_DOWN:
      if (!m_bSingleLine) KeyVertical(1);
      break;
    case VK_INSERT:
      if (control) {
        Copy();
        return;
      }
      if (!shift) return;
      Paste();
      if (!life.IsAlive()) return;
      // The paste told of its own caret move.
      before = m_Text.GetCaret();
      edit = true;
      break;
    case VK_DELETE:
      if (!SetModifiedByUser()) return;
      if (shift) {
        // A selection that could not be cut stays selected.
        const int cut = Cut();
        if (!life.IsAlive()) return;
        if (!cut) {
          ShowCaretAt();
          return;
        }
        before = m_Text.GetCaret();
        edit = true;
        break;
      }
      if (!m_Text.HasSelection()) {
        m_Text.TypeChar(16);
        AfterChange(m_Text.GetCaret().nLineNo - 1);
        SendEvents(before);
        return;
      }
      Delete();
      if (!life.IsAlive()) return;
      before = m_Text.GetCaret();
      edit = true;
      break;
    case 'A':
      if (!control) return;
      SelectAll();
      return;
    default:
      return;
  }
  m_Text.SetLastTyped((BYTE)key);
  bool repaint = FollowCaret() || m_Text.GetFirstVisibleLine() != firstBefore;
  if (shift && !edit) {
    // Home and End select to the line's start or end as read.
    ExtendSel(anchor, before.nLineNo, key == VK_HOME || key == VK_END);
  } else if (m_Text.HasSelection()) {
    m_Text.SetSelection(-1, -1);
    repaint = true;
  }
  if (repaint) {
    UpdateVScroll();
    Invalidate(FALSE);
  }
  ShowCaretAt();
  SendEvents(before);
}

void CCEditor::OnChar(UINT ch, UINT /*repeat*/, UINT /*flags*/) {
  Default();
  if (ch == 0 || ch > 255 || KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) return;
  if (ch == 27) {
    Notify(EVENT_ESCAPE);
    return;
  }
  if (!SetModifiedByUser()) return;
  const CCEditCaret before = m_Text.GetCaret();
  const int firstBefore = m_Text.GetFirstVisibleLine();
  const bool hadSelection = m_Text.HasSelection();
  // The starts of the rows shown, to find the first row behind the change
  // that holds the same bytes as before: from there on nothing moved.
  std::vector<int> starts;
  for (int line = firstBefore; line <= firstBefore + m_Text.GetVisibleLines(); ++line)
    starts.push_back(m_Text.ReadingStart(line));
  const int lengthBefore = m_Text.GetTextLength();
  m_Text.TakeFirstChangedLine();
  m_Text.TypeChar((BYTE)ch);
  const int firstChanged = m_Text.TakeFirstChangedLine();
  const bool moved = FollowCaret() || m_Text.GetFirstVisibleLine() != firstBefore;
  UpdateVScroll();
  if (moved || hadSelection) {
    Invalidate(FALSE);
  } else {
    const int delta = m_Text.GetTextLength() - lengthBefore;
    const int changed = std::max(before.nLineNo, m_Text.GetCaret().nLineNo);
    int to = -1;
    for (int line = changed + 1; line <= firstBefore + m_Text.GetVisibleLines(); ++line) {
      const int old = line - firstBefore < (int)starts.size() ? starts[(size_t)(line - firstBefore)] : -1;
      if (old >= 0 && m_Text.ReadingStart(line) == old + delta) {
        to = line - 1;
        break;
      }
    }
    InvalidateLines(std::min(std::min(before.nLineNo, m_Text.GetCaret().nLineNo) - 1, firstChanged), to);
  }
  ShowCaretAt();
  SendEvents(before);
}

// Mouse -----------------------------------------------------------------------------

void CCEditor::StartScrollTimer() {
  if (m_bScrollTimer) return;
  SetTimer(SCROLL_TIMER, SCROLL_PERIOD);
  m_bScrollTimer = 1;
}

void CCEditor::StopScrollTimer() {
  if (!m_bScrollTimer) return;
  if (GetSafeHwnd()) KillTimer(SCROLL_TIMER);
  m_bScrollTimer = 0;
}

void CCEditor::OnLButtonDown(UINT flags, CPoint point) {
  Default();
  SetFocus();
  // A press ends the wait of any earlier one on the selection: only the
  // press that started the timer, still held, becomes a drag.
  KillTimer(DRAG_TIMER);
  m_bMouseSelecting = 1;
  const CCEditCaret before = m_Text.GetCaret();
  if (flags & MK_SHIFT) {
    // Shift and a click select from where the selection began, or from
    // the caret, to the pointer; a drag goes on from there.
    m_anchor = m_Text.SelectionAnchorEnd();
    m_bAnchored = true;
    CaretFromPoint(point.x, point.y);
    ExtendSel(m_anchor, before.nLineNo);
    ShowCaretAt();
    SetCapture();
    SendEvents(before);
    return;
  }
  CaretFromPoint(point.x, point.y);
  // On a selected letter, or where the caret meets the selection.
  if (m_Text.PressBeginsDrag(LineAtY(point.y), TextX(point.x)) && !m_bDragging) {
    // A press that is held becomes a drag of the selected text. The mouse
    // is taken as for any press, so that its release is seen wherever it
    // happens and ends the wait.
    m_bAnchored = false;
    SetTimer(DRAG_TIMER, DRAG_DELAY);
    SetCapture();
    m_Text.TakeEvents();
    return;
  }
  if (m_Text.HasSelection()) {
    m_Text.SetSelection(-1, -1);
    Invalidate(FALSE);
  }
  ShowCaretAt();
  m_anchor = m_Text.CaretAsSelectionEnd();
  m_bAnchored = true;
  SetCapture();
  SendEvents(before);
}

void CCEditor::OnMouseMove(UINT /*flags*/, CPoint point) {
  if (!m_bMouseSelecting) return;
  const CCEditCaret before = m_Text.GetCaret();
  if (point.y < 0 || point.y >= m_nClientHeight) {
    const int direction = point.y < 0 ? 2 : 1;
    if (direction != m_nAutoScroll && !m_bSingleLine) {
      StartScrollTimer();
      m_nAutoScroll = direction;
    }
  } else if (point.x >= 0 && point.x <= m_nClientWidth) {
    CaretFromPoint(point.x, point.y);
    m_nAutoScroll = 3;
    StopScrollTimer();
    if (!m_bDragging && m_bAnchored) ExtendSel(m_anchor, before.nLineNo);
    ShowCaretAt();
  } else {
    const int direction = point.x < 0 ? 0 : 4;
    if (direction != m_nAutoScroll) {
      StartScrollTimer();
      m_nAutoScroll = direction;
    }
  }
  SendEvents(before);
}

void CCEditor::OnTimer(UINT_PTR id) {
  if (id == DRAG_TIMER) {
    KillTimer(DRAG_TIMER);
    // Only a press on the selection that is still held and waits (not
    // anchored: one off the selection selects) becomes a drag.
    if (!m_bMouseSelecting || m_bAnchored || m_bDragging) return;
    m_bDragging = 1;
    ShowCaretAt();
    if (m_nDragCursorId) {
      if (HCURSOR cursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(m_nDragCursorId)))
        m_hCursor = cursor;
    }
    ::SetCursor(m_hCursor);
    SetCapture();
    return;
  }
  if (id != SCROLL_TIMER) {
    Default();
    return;
  }
  const CCEditCaret before = m_Text.GetCaret();
  const int firstBefore = m_Text.GetFirstVisibleLine();
  const bool leftToRight = m_Text.IsLeftToRight() != 0;
  switch (m_nAutoScroll) {
    case 2:
      if (before.nBufPtr > 0) KeyVertical(-1);
      break;
    case 1:
      if (before.nBufPtr < m_Text.GetTextLength() - 1) KeyVertical(1);
      break;
    case 0:
    case 4: {
      // Sideways the caret steps along its line in the direction of the
      // pointer, in either layout, and stays on its line.
      const bool forward = (m_nAutoScroll == 0) != leftToRight;
      KeyHorizontal(forward, false);
      if (m_Text.GetCaret().nLineNo != before.nLineNo) m_Text.MoveCaretTo(before.nBufPtr);
      break;
    }
    default:
      return;
  }
  if (!m_bDragging && m_bAnchored) m_Text.SelectFrom(m_anchor);
  const bool moved = FollowCaret() || m_Text.GetFirstVisibleLine() != firstBefore;
  if (moved) UpdateVScroll();
  Invalidate(FALSE);
  ShowCaretAt();
  SendEvents(before);
}

bool CCEditor::DropSelection(int line, int x) {
  const CCEditCaret before = m_Text.GetCaret();
  const int row = before.nLineNo - m_Text.GetFirstVisibleLine();
  if (!(line >= 0 ? m_Text.DropSelectionAt(line, x) : m_Text.DropSelectionAtCaret())) return false;
  // The caret keeps its row on the screen.
  m_Text.SetFirstVisibleLine(std::max(0, m_Text.GetCaret().nLineNo - row));
  UpdateVScroll();
  Invalidate(FALSE);
  ShowCaretAt();
  SendEvents(before);
  return true;
}

void CCEditor::OnLButtonUp(UINT /*flags*/, CPoint point) {
  Default();
  KillTimer(DRAG_TIMER);
  // A double click holds the capture too: it ends here in either case.
  if (GetCapture() == this) {
    m_bReleasingCapture = true;
    ReleaseCapture();
    m_bReleasingCapture = false;
  }
  if (!m_bMouseSelecting) return;
  m_bMouseSelecting = 0;
  StopScrollTimer();
  m_nAutoScroll = 3;
  if (m_bDragging) {
    m_bDragging = 0;
    if (m_nDragCursorId) m_hCursor = ::LoadCursor(nullptr, IDC_IBEAM);
    // Let go inside the window, the drop is where a click at that point
    // puts the caret; over a selected letter, or where that place lies
    // within the selection, the text stays where it is.
    const bool inside = point.x >= 0 && point.x <= m_nClientWidth && point.y >= 0 && point.y < m_nClientHeight;
    if (inside) CaretFromPoint(point.x, point.y);
    ShowCaretAt();
    DropSelection(inside ? LineAtY(point.y) : -1, TextX(point.x));
    return;
  }
  // A press inside the selection that never became a drag clears it.
  if (!m_bAnchored && m_Text.HasSelection()) {
    m_Text.SetSelection(-1, -1);
    Invalidate(FALSE);
    ShowCaretAt();
  }
}

void CCEditor::OnLButtonDblClk(UINT /*flags*/, CPoint point) {
  Default();
  SetFocus();
  if (m_Text.GetTextLength() <= 1 || !m_Text.GetText()) return;
  const CCEditCaret before = m_Text.GetCaret();
  // The word as read whose letter the pointer is on.
  m_Text.SelectWordAt(LineAtY(point.y), TextX(point.x));
  m_Text.SetLastTyped(0);
  Invalidate(FALSE);
  ShowCaretAt();
  SetCapture();
  SendEvents(before);
}
