#include "lib/editor/ccedwin.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "lib/controls/ccinform.h"
#include "lib/controls/ccscrbar.h"
#include "lib/controls/ccsprscr.h"
#include "lib/editor/cceditor.h"
#include "lib/foundation/ccutils.h"
#include "lib/tabs/ccitmbnk.h"
#include "platform/portable/diag.h"

namespace {

// The converter's type that turns the marked text into tagged text.
const int kToTaggedText = 46;
const BYTE kDroppedFromTaggedText = 0xC4;

const char* const kLatinPresets[6] = {"\\fa14@\\fs11@\\gs60@", "\\fa14@\\fs12@\\gs70@", "\\fa14@\\fs16@\\gs70@",
                                      "\\fa14@\\fs20@\\gs80@", "\\fa13@\\fs12@\\gs70@", "\\fa13@\\fs18@\\gs80@"};
const char* const kOtherPresets[6] = {"\\fa0@\\fs11@\\gs60@", "\\fa0@\\fs12@\\gs70@", "\\fa0@\\fs16@\\gs80@",
                                      "\\fa0@\\fs20@\\gs100@", "\\fa3@\\fs12@\\gs70@", "\\fa3@\\fs18@\\gs80@"};

bool IsTaggedLatin(BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

CWnd* MakeEditWindow(CWnd* parent, const RECT& rect, UINT id) {
  CCEditWin* frame = new CCEditWin(1, nullptr, nullptr, 0, 0, 0, nullptr);
  if (frame->Create(0, rect, parent, id)) return frame;
  delete frame;
  return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCEditWin, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
  ON_WM_SIZE()
  ON_MESSAGE(CCWM_SCROLL_NOTIFY, OnScrollNotify)
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnLoadItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnSaveItem)
END_MESSAGE_MAP()

BOOL CCEditWin::RegisterWindowKinds() {
  return CCItemBank::RegisterKind(ikEditWin, &MakeEditWindow) && CCItemBank::RegisterKind(ikEditor, &MakeEditWindow);
}

CCEditWin::CCEditWin(int madeByPool, CCSuperScrollBar* vertical, CCSuperScrollBar* horizontal, int frameStyle,
                     int singleLine, int leftToRight, CCFontManager* fontManager)
    : m_bSingleLine(singleLine),
      m_bLeftToRight(leftToRight),
      m_bMadeByPool(madeByPool),
      m_nFrameStyle(frameStyle),
      m_pFontManager(fontManager),
      m_pHBar(horizontal),
      m_pVBar(vertical) {
  if (madeByPool) return;
  if (!horizontal) {
    m_bOwnHBar = 1;
    m_nHBarHeight = BAR_SIZE;
  }
  if (!vertical && !singleLine) {
    m_bOwnVBar = 1;
    m_nVBarWidth = BAR_SIZE;
  }
}

CCEditWin::~CCEditWin() {
  if (GetSafeHwnd()) DestroyWindow();
  delete m_pEditor;
  delete m_pOwnHBar;
  delete m_pOwnVBar;
}

BOOL CCEditWin::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, nullptr, style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CCEditWin::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  const RECT small = {0, 0, 10, 10};
  if (m_bOwnVBar) {
    m_pOwnVBar = new CCScrollBar(0, 0, 10);
    CCSuperScrollBar* bar = m_pOwnVBar;
    if (bar->Create(1, small, this, VERT_BAR_ID)) {
      bar->SetRange(0, 0, TRUE);
      bar->SetPos(0, TRUE, TRUE);
      bar->SetLineStep(0);
      bar->SetPage(0);
    }
    m_pVBar = bar;
  }
  if (m_bOwnHBar) {
    m_pOwnHBar = new CCScrollBar(0, 0, 10);
    CCSuperScrollBar* bar = m_pOwnHBar;
    if (bar->Create(0, small, this, HORZ_BAR_ID)) {
      bar->SetRange(0, 500, TRUE);
      bar->SetPos(500, TRUE, TRUE);
      bar->SetLineStep(10);
      bar->SetPage(50);
      if (m_bSingleLine || m_bWordWrap) bar->Show(SW_HIDE);
    }
    m_pHBar = bar;
  }
  if (m_bMadeByPool)
    m_pEditor = new CCEditor();
  else
    m_pEditor = new CCEditor(m_pVBar, m_pHBar, m_bSingleLine, m_bLeftToRight, m_pFontManager);
  // The surface owns the font manager from here on.
  m_pFontManager = nullptr;
  if (!m_pEditor->Create(CRect(0, 0, 10, 10), this, SURFACE_ID)) {
    REPORT_ERROR("Editor Frame Error : The editing surface cannot be created");
    delete m_pEditor;
    m_pEditor = nullptr;
    return -1;
  }
  CRect client;
  GetClientRect(&client);
  OnSize(SIZE_RESTORED, client.Width(), client.Height());
  return 0;
}

void CCEditWin::OnDestroy() {
  CWnd::OnDestroy();
  delete m_pEditor;
  m_pEditor = nullptr;
}

int CCEditWin::BorderWidth() const { return m_nFrameStyle == 0 ? 0 : m_nFrameStyle == 1 ? 1 : 2; }

void CCEditWin::OnSize(UINT type, int, int) {
  if (type == SIZE_MINIMIZED) return;
  Layout();
}

void CCEditWin::Layout() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int border = BorderWidth();
  m_rectEdit = CCRect(border, border, client.Width() - border, client.Height() - border);
  if (m_bOwnVBar) m_rectEdit.right -= m_nVBarWidth;
  if (m_bOwnHBar && !m_bWordWrap) m_rectEdit.bottom -= m_nHBarHeight;
  if (m_bOwnVBar && m_pVBar && m_pVBar->GetSafeHwnd()) {
    m_pVBar->Move(m_rectEdit.right, m_rectEdit.top, m_nVBarWidth, m_rectEdit.Height(), TRUE);
    m_pVBar->Redraw(TRUE);
  }
  if (m_bOwnHBar && !m_bWordWrap && m_pHBar && m_pHBar->GetSafeHwnd()) {
    m_pHBar->Move(m_rectEdit.left, m_rectEdit.bottom, m_rectEdit.Width(), m_nHBarHeight, TRUE);
    m_pHBar->Redraw(TRUE);
  }
  if (m_pEditor && m_pEditor->GetSafeHwnd()) {
    CRect surface(m_rectEdit.left + m_nLeftMargin, m_rectEdit.top + m_nTopMargin, m_rectEdit.right - m_nRightMargin,
                  m_rectEdit.bottom - m_nBottomMargin);
    // Margins were checked against the window when they were set; a window
    // made smaller since still gets no surface of negative size.
    surface.right = std::max(surface.left, surface.right);
    surface.bottom = std::max(surface.top, surface.bottom);
    m_pEditor->MoveWindow(&surface, TRUE);
  }
}

BOOL CCEditWin::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, m_clrBack);
  const int border = BorderWidth();
  if (m_nVBarWidth && m_nHBarHeight)
    dc->FillSolidRect(client.Width() - m_nVBarWidth - border, client.Height() - m_nHBarHeight - border, m_nVBarWidth,
                      m_nHBarHeight, ::GetSysColor(COLOR_MENU));
  if (m_nFrameStyle == 1) {
    dc->Draw3dRect(&client, RGB(0, 0, 0), RGB(0, 0, 0));
  } else if (m_nFrameStyle != 0) {
    dc->Draw3dRect(&client, RGB(128, 128, 128), RGB(255, 255, 255));
    CRect inner = client;
    inner.DeflateRect(1, 1);
    dc->Draw3dRect(&inner, RGB(0, 0, 0), RGB(192, 192, 192));
  }
  return TRUE;
}

void CCEditWin::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  if (m_bOwnVBar && m_pVBar && m_pVBar->GetSafeHwnd()) m_pVBar->Show(SW_SHOW);
  if (m_bOwnHBar && !m_bWordWrap && !m_bSingleLine && m_pHBar && m_pHBar->GetSafeHwnd()) m_pHBar->Show(SW_SHOW);
  if (m_pEditor && m_pEditor->GetSafeHwnd()) m_pEditor->SetFocus();
}

LRESULT CCEditWin::OnScrollNotify(WPARAM code, LPARAM sender) {
  if (m_pEditor) m_pEditor->SendMessage(CCWM_SCROLL_NOTIFY, code, sender);
  return 0;
}

// Items -------------------------------------------------------------------------

void CCEditWin::TakeSettings(const CCEditWinAttr& attr) {
  CCEditor& editor = *m_pEditor;
  editor.SetSingleLine(attr.bSingleLine);
  editor.SetLeftToRight(attr.bLeftToRight);
  m_bSingleLine = attr.bSingleLine;
  m_bLeftToRight = attr.bLeftToRight;
  editor.SetScrollBars(attr.pVertBar, attr.pHorzBar, attr.pVertSender, attr.pHorzSender);
  editor.SetEventSink(attr.pSink);
  if (attr.bScope)
    editor.SetBufferScope(attr.nScopeSize);
  else
    editor.ClearBufferScope();
  m_bWordWrap = attr.bWordWrap;
  // Word wrap recounts the lines and puts the caret at the start: it goes
  // before the text and the caret are taken.
  editor.SetWordWrap(attr.bWordWrap);
  editor.SetEndLineChar(attr.bEndLineChar);
  editor.SetKeyboardType(attr.nKeyboardType);
  m_clrBack = attr.clrBack;
  editor.SetColors(attr.clrText, attr.clrBack);
  editor.SetSelColors(attr.clrSelText, attr.clrSelBack);
  m_nFrameStyle = attr.nFrameStyle;
  if (attr.nLanguage == 2)
    editor.SetLatinInput();
  else
    editor.SetPersianInput();
  editor.SetBackImage(attr.pBackImage, attr.nBackOffsetX, attr.nBackOffsetY);
  if (attr.pText) editor.LendBlock(attr.pText, attr.nCapacity, attr.nTextLength);
  // LendBlock leaves the text as it was when the caret and view are set.
  editor.SetLastTyped(attr.chLastTyped);
  editor.SetModified(attr.bModified);
  if (editor.SetFont(attr.nFontNumber)) m_nFontNumber = attr.nFontNumber;
  editor.SetDragCursor(attr.nDragCursor);
  editor.ClearMouseState();
  m_nLeftMargin = attr.nLeftMargin;
  m_nRightMargin = attr.nRightMargin;
  m_nTopMargin = attr.nTopMargin;
  m_nBottomMargin = attr.nBottomMargin;
}

LRESULT CCEditWin::OnLoadItem(WPARAM, LPARAM item) {
  const CCEditWinAttr* attr = reinterpret_cast<const CCEditWinAttr*>(item);
  if (!attr || !m_pEditor) return 0;
  m_pEditor->StopScrollTimer();
  // The caret and view come back where the item left them; the surface
  // recounts the caret's line and letter from its offset.
  ApplyItem(attr);
  // A caret below the view brings its line to the view's last row.
  const CCEditCaret& caret = m_pEditor->GetCaret();
  const int visible = std::max(1, m_pEditor->GetModel().GetVisibleLines());
  if (caret.nLineNo >= m_pEditor->GetFirstVisibleLine() + visible)
    m_pEditor->SetFirstVisibleLine(caret.nLineNo - (visible - 1));
  return 0;
}

void CCEditWin::ApplyItem(const CCEditWinAttr* attr) {
  if (!attr || !m_pEditor) return;
  TakeSettings(*attr);
  MoveWindow(&attr->rect, TRUE);
  Layout();
  m_pEditor->SetFirstVisibleLine(attr->nStartLine);
  // The block may be another text than the surface held: the caret is
  // placed in it by its offset.
  m_pEditor->ValidateCaret(attr->caret);
  if (attr->nSelStart >= 0 && attr->nSelEnd > attr->nSelStart)
    m_pEditor->RestoreSelection(attr->nSelStart, attr->nSelEnd);
  m_pEditor->SetModified(attr->bModified);
  m_pEditor->SetUnkept(attr->unkept);
  m_pEditor->Invalidate(FALSE);
}

void CCEditWin::SaveSettings(CCEditWinAttr* attr, bool withColours) const {
  const CCEditor& editor = *m_pEditor;
  const CCEditText& model = editor.GetModel();
  attr->bModified = editor.IsModified();
  attr->unkept = editor.GetUnkept();
  attr->bLeftToRight = model.IsLeftToRight();
  attr->bFocus = editor.HasFocus();
  attr->bScope = model.HasBufferScope();
  attr->nScopeSize = model.GetBufferScope();
  attr->bWordWrap = model.IsWordWrap();
  attr->bEndLineChar = model.GetEndLineChar();
  attr->chLastTyped = model.GetLastTyped();
  attr->nKeyboardType = model.GetKeyboardType();
  attr->caret = model.GetCaret();
  if (withColours) {
    COLORREF text, back, selText, selBack;
    editor.GetColors(&text, &back, &selText, &selBack);
    attr->clrText = text;
    attr->clrBack = back;
    attr->clrSelText = selText;
    attr->clrSelBack = selBack;
    attr->nFontNumber = m_nFontNumber;
  }
  attr->nLanguage = model.GetInputLanguage() == 2 ? 2 : 0;
  CRect window;
  GetWindowRect(&window);
  attr->nWidth = window.Width();
  attr->nHeight = window.Height();
  attr->nStartLine = model.GetFirstVisibleLine();
  attr->nSelStart = model.GetSelStart();
  attr->nSelEnd = model.GetSelEnd();
  attr->nDragCursor = editor.GetDragCursor();
  attr->nLeftMargin = m_nLeftMargin;
  attr->nRightMargin = m_nRightMargin;
  attr->nTopMargin = m_nTopMargin;
  attr->nBottomMargin = m_nBottomMargin;
}

LRESULT CCEditWin::OnSaveItem(WPARAM, LPARAM item) {
  CCEditWinAttr* attr = reinterpret_cast<CCEditWinAttr*>(item);
  if (!attr || !m_pEditor) return 0;
  m_pEditor->StopScrollTimer();
  SaveSettings(attr, true);
  // The block goes back to the item: it is the one that holds the text now,
  // wherever the surface moved it.
  attr->pText = m_pEditor->TakeBlock(&attr->nCapacity, &attr->nTextLength);
  if (!attr->pText) {
    attr->nCapacity = 0;
    attr->nTextLength = 1;
  }
  m_pEditor->SetEventSink(nullptr);
  m_pEditor->SetScrollBars(nullptr, nullptr, nullptr, nullptr);
  m_pEditor->SetWordWrap(1);
  m_bWordWrap = 1;
  return 0;
}

CCEditWinAttr* CCEditWin::GetState(CCEditWinAttr* attr, int withColours) const {
  if (!attr || !m_pEditor) return attr;
  SaveSettings(attr, withColours != 0);
  const CCEditText& model = m_pEditor->GetModel();
  attr->pText = const_cast<char*>(model.GetText());
  attr->nCapacity = model.GetCapacity();
  attr->nTextLength = model.GetTextLength();
  return attr;
}

// Frame operations ------------------------------------------------------------------

bool CCEditWin::HasFocus() const { return m_pEditor && m_pEditor->HasFocus(); }

int CCEditWin::SetMargins(int left, int right, int top, int bottom) {
  if (left < 0 || right < 0 || top < 0 || bottom < 0) return 0;
  if (GetSafeHwnd() && (left + right >= m_rectEdit.Width() || top + bottom >= m_rectEdit.Height())) return 0;
  m_nLeftMargin = left;
  m_nRightMargin = right;
  m_nTopMargin = top;
  m_nBottomMargin = bottom;
  Layout();
  return 1;
}

void CCEditWin::GetMargins(int* left, int* right, int* top, int* bottom) const {
  if (left) *left = m_nLeftMargin;
  if (right) *right = m_nRightMargin;
  if (top) *top = m_nTopMargin;
  if (bottom) *bottom = m_nBottomMargin;
}

void CCEditWin::SetWordWrap(int on) {
  on = on ? 1 : 0;
  if (on == m_bWordWrap) return;
  m_bWordWrap = on;
  // An own horizontal bar has its strip below the editing area only while
  // lines are not wrapped; the layout gives the strip back or takes it.
  if (m_bOwnHBar && m_pHBar && m_pHBar->GetSafeHwnd()) m_pHBar->Show(on || m_bSingleLine ? SW_HIDE : SW_SHOW);
  Layout();
  if (!m_pEditor) return;
  m_pEditor->SetWordWrap(on);
  if (m_pEditor->GetSafeHwnd()) m_pEditor->SetFocus();
}

std::string CCEditWin::ToTaggedText(const char* text, int fontNumber) {
  // Fonts 71 to 82 choose their preset row; any other number takes the
  // row of the editor's default font.
  const int index = fontNumber >= 71 && fontNumber <= 82 ? (fontNumber - 71) % 6 : (CCEditWinAttr::DEFAULT_FONT - 71);
  std::string out;
  if (!text) text = "";
  const size_t length = std::strlen(text);
  out.reserve(length + 64);
  bool latin = IsTaggedLatin((BYTE)text[0]);
  out += latin ? kLatinPresets[index] : kOtherPresets[index];
  for (size_t i = 0; i < length; ++i) {
    const BYTE c = (BYTE)text[i];
    if (c == '\n' && i + 1 < length) {
      out.push_back('\n');
      latin = false;
      out += kOtherPresets[index];
      continue;
    }
    if (IsTaggedLatin(c) && !latin) {
      latin = true;
      out += kLatinPresets[index];
    } else if (!IsTaggedLatin(c) && latin) {
      latin = false;
      out += kOtherPresets[index];
    }
    if (c != kDroppedFromTaggedText) out.push_back((char)c);
  }
  return out;
}

int CCEditWin::GetTaggedText(char* buffer, int size, int selectionOnly) {
  if (!m_pEditor) return 0;
  std::string source;
  if (selectionOnly) {
    // Nothing selected gives an empty tagged text.
    const int length = m_pEditor->GetSelText(nullptr, 0);
    if (length > 0) {
      source.assign((size_t)length, '\0');
      m_pEditor->GetSelText(&source[0], length);
      source.resize(std::strlen(source.c_str()));
    }
  } else {
    const int length = m_pEditor->GetText(nullptr, 0);
    source.assign((size_t)length, '\0');
    m_pEditor->GetText(&source[0], length);
    source.resize(std::strlen(source.c_str()));
  }
  const std::optional<std::string> tagged = ConvertText(ToTaggedText(source.c_str(), m_nFontNumber), kToTaggedText, 1);
  if (!tagged) return 0;
  const int result = (int)tagged->size();
  if (buffer && size > result) std::memcpy(buffer, tagged->c_str(), (size_t)result + 1);
  return result;
}

// Forwarded -------------------------------------------------------------------------

int CCEditWin::InsertText(const char* text, int reverseLines) { return m_pEditor ? m_pEditor->InsertText(text, reverseLines) : 0; }
int CCEditWin::Copy() { return m_pEditor ? m_pEditor->Copy() : 0; }
int CCEditWin::Cut() { return m_pEditor ? m_pEditor->Cut() : 0; }
int CCEditWin::Delete() { return m_pEditor ? m_pEditor->Delete() : 0; }
int CCEditWin::Paste() { return m_pEditor ? m_pEditor->Paste() : 0; }
void CCEditWin::NewText(int language) {
  if (m_pEditor) m_pEditor->NewText(language);
}
void CCEditWin::Clear() {
  if (m_pEditor) m_pEditor->Clear();
}
void CCEditWin::SetLatinInput() {
  if (m_pEditor) m_pEditor->SetLatinInput();
}
void CCEditWin::SetPersianInput() {
  if (m_pEditor) m_pEditor->SetPersianInput();
}
int CCEditWin::GetInputLanguage() const { return m_pEditor ? m_pEditor->GetInputLanguage() : 0; }
int CCEditWin::IsModified() const { return m_pEditor ? m_pEditor->IsModified() : 0; }
int CCEditWin::FindText(const char* text, int wrap) { return m_pEditor ? m_pEditor->FindText(text, wrap) : 0; }
int CCEditWin::Replace(const char* find, const char* replacement) {
  return m_pEditor ? m_pEditor->Replace(find, replacement) : 0;
}
int CCEditWin::ReplaceAll(const char* find, const char* replacement) {
  return m_pEditor ? m_pEditor->ReplaceAll(find, replacement) : 0;
}
int CCEditWin::GetText(char* buffer, int size) const { return m_pEditor ? m_pEditor->GetText(buffer, size) : 0; }
int CCEditWin::GetSelText(char* buffer, int size) const { return m_pEditor ? m_pEditor->GetSelText(buffer, size) : 0; }
void CCEditWin::GetCaretPos(int* letter, int* line) const {
  if (m_pEditor) m_pEditor->GetCaretPos(letter, line);
}
void CCEditWin::GetLastKey(int* key, int* modifiers) const {
  if (m_pEditor) m_pEditor->GetLastKey(key, modifiers);
}
int CCEditWin::SendKey(int code) { return m_pEditor ? m_pEditor->SendKey(code) : 0; }
int CCEditWin::SetSel(int start, int end) {
  if (!m_pEditor) return 0;
  m_pEditor->SetSel(start, end);
  return 1;
}
void CCEditWin::SelectAll() {
  if (m_pEditor) m_pEditor->SelectAll();
}
int CCEditWin::OpenFile(const char* path, int convType, int reverseLines) {
  return m_pEditor ? m_pEditor->OpenFile(path, convType, reverseLines) : 0;
}
int CCEditWin::SaveFile(const char* path, int convType, int reverseLines) {
  return m_pEditor ? m_pEditor->SaveFile(path, convType, reverseLines) : 0;
}
int CCEditWin::AddInform(CWnd* listener) {
  if (!m_pEditor || !listener) return 0;
  m_pEditor->AddInform(listener);
  return 1;
}
void CCEditWin::SetBackImage(CCImage* picture, int offsetX, int offsetY) {
  if (m_pEditor) m_pEditor->SetBackImage(picture, offsetX, offsetY);
}
int CCEditWin::SetBufferScope(int size) { return m_pEditor ? m_pEditor->SetBufferScope(size) : 0; }
void CCEditWin::SetColors(COLORREF text, COLORREF background) {
  m_clrBack = background;
  if (m_pEditor) m_pEditor->SetColors(text, background);
  if (GetSafeHwnd()) Invalidate(TRUE);
}
void CCEditWin::SetSelColors(COLORREF text, COLORREF background) {
  if (!m_pEditor) return;
  m_pEditor->SetSelColors(text, background);
  if (m_pEditor->GetSafeHwnd()) m_pEditor->Invalidate(FALSE);
}
void CCEditWin::SetDragCursor(int cursorId) {
  if (m_pEditor) m_pEditor->SetDragCursor(cursorId);
}
void CCEditWin::SetEndLineChar(int on) {
  if (m_pEditor) m_pEditor->SetEndLineChar(on);
}
int CCEditWin::SetFont(int fontNumber) {
  if (!m_pEditor || !m_pEditor->SetFont(fontNumber)) return 0;
  m_nFontNumber = fontNumber;
  if (GetSafeHwnd()) Invalidate(TRUE);
  return 1;
}
int CCEditWin::SetHiddenRect(int left, int top, int right, int bottom) {
  return m_pEditor ? m_pEditor->SetHiddenRect(CRect(left, top, right, bottom)) : 0;
}
void CCEditWin::SetKeyboardType(int type) {
  if (m_pEditor) m_pEditor->SetKeyboardType(type);
}
