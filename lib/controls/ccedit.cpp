/*
 * Runs an edit box made of a frame window and a child edit line, with an optional button that
 * opens a modal list of history entries. The line's events come in as messages and go out through
 * Inform, to the listeners or, while an item with a sink is attached, to that sink. Whatever opens
 * the list posts CCWM_DEFERRED, so the dialog starts in OnDeferred once the triggering message is
 * done. A pooled box takes its settings in OnAttachItem and gives its text and history index back
 * in OnDetachItem.
 */
#include "lib/controls/ccedit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lib/controls/ccedtatr.h"
#include "lib/controls/ccevtsnk.h"
#include "lib/controls/cchstdlg.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccsupedt.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccmemclc.h"
#include "lib/foundation/ccregclc.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/foundation/ccutils.h"
#include "lib/foundation/ccwinutl.h"
#include "platform/portable/diag.h"

namespace {
const int kEnglish = 2;
const int kKeyLength = 1000;
const DWORD kLineStyle = 0x40;
// Packs a selection with its start, 0, in the low word and its end, 0xFFFF, in the high word, so
// that it reaches past the end of shorter texts.
const DWORD kWholeText = MAKELONG(0, 0xFFFF);
const COLORREF kButtonFace = RGB(192, 192, 192);
const COLORREF kGray = RGB(128, 128, 128);
const COLORREF kBlack = RGB(0, 0, 0);

// Four sides of -1 mean that no rectangle was given and the layout methods compute one. A single
// other side, as in (0, -1, -1, -1), already counts as set.
bool IsSet(const CCRect& rect) { return !(rect.left == -1 && rect.top == -1 && rect.right == -1 && rect.bottom == -1); }
// True for an empty text as well, since nothing but spaces is found in it either; AddToHistory
// relies on this to store neither.
bool AllBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }
}  // namespace

BEGIN_MESSAGE_MAP(CCEdit, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(CCWM_DEFERRED, OnDeferred)
  ON_MESSAGE(CCWM_SUPEREDIT_NOTIFY, OnSuperEditNotify)
  ON_MESSAGE(CCWM_LISTBOX_NOTIFY, OnListBoxNotify)
  ON_MESSAGE(CCWM_HISTORY_NOTIFY, OnHistoryNotify)
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
END_MESSAGE_MAP()

CCEdit::CCEdit(short fontNumber, short maxLength, int textMode, int inputMode, int frameStyle, int /*unused*/,
               int language)
    : m_nFrameStyle(frameStyle),
      m_nInputMode(inputMode),
      m_nTextMode(textMode),
      m_nLanguage(language),
      m_nFontNumber(fontNumber),
      m_nMaxLength(maxLength) {
  // The font has to be taken before MakeLine, which hands m_font.pFont to the new line.
  TakeFont();
  MakeLine(m_font.pFont, FALSE);
  m_line->SetColors(m_clrBack, m_clrText);
}

CCEdit::CCEdit(int historyKind, short fontNumber, short maxLength, int textMode, int inputMode, int frameStyle,
               CCSuperCollect* history, BOOL ownsHistory, int buttonPos, int listKind, const char* profileKey,
               short rows, short columns, int /*unused*/, int language)
    : m_bHasDropDown(TRUE),
      m_bOwnsHistory(ownsHistory),
      m_nFrameStyle(frameStyle),
      m_nDropFrameStyle(1),
      m_nInputMode(inputMode),
      m_nHistoryKind(historyKind),
      m_nTextMode(textMode),
      m_nButtonPos(buttonPos),
      m_nListKind(listKind),
      m_nLanguage(language),
      m_pHistory(history),
      m_nColumns(columns),
      m_nRows(rows),
      m_nFontNumber(fontNumber),
      m_nMaxLength(maxLength) {
  TakeFont();
  MakeLine(m_font.pFont, historyKind == hkSupplied);
  m_line->SetColors(m_clrBack, m_clrText);
  if (historyKind == hkSupplied) {
    ASSERT(history != nullptr);
  } else if (!history) {
    // Makes a collection for hkMemory and hkProfile; with another kind m_pHistory stays null, and
    // the methods here that read the history then return early.
    MakeOwnHistory(historyKind, profileKey);
  } else {
    ASSERT(historyKind == hkMemory || historyKind == hkProfile);
  }
}

CCEdit::CCEdit()
    : m_bPooled(TRUE),
      m_nInputMode(1),
      m_nTextMode(1),
      m_nLanguage(g_pCurLang ? g_pCurLang->GetLanguage() : 0) {
  // The line starts without a font, because font, modes and colours come with the item in
  // OnAttachItem.
  MakeLine(nullptr, FALSE);
}

CCEdit::~CCEdit() {
  DeleteOwnedHistory();
  m_line.reset();
  if (GetSafeHwnd()) DestroyWindow();
}

void CCEdit::MakeLine(CFont* font, BOOL readOnly) {
  m_line.reset(new CCSuperEdit(font, m_nMaxLength, m_nInputMode, m_nTextMode, readOnly, TRUE));
  // All sixteen mask bits are set, so the box hears of the line's events in OnSuperEditNotify and
  // can pass them on under its own event codes.
  m_line->AddInform(this, 0xFFFF);
}

void CCEdit::TakeFont() {
  m_font = CCFontInfo();
  m_font.nFontNumber = m_nFontNumber;
  if (g_pFontManager) g_pFontManager->AllocateFont(m_nFontNumber, &m_font, true, m_nLanguage);
}

// Overwrites m_pHistory without deleting what it held, so a caller must have none yet or have run
// DeleteOwnedHistory first.
void CCEdit::MakeOwnHistory(int kind, const char* profileKey) {
  if (kind == hkMemory) {
    m_pHistory = new CCMemCollect(kHistoryCapacity, 0, &m_font);
    m_bOwnsHistory = TRUE;
  } else if (kind == hkProfile) {
    m_pHistory = new CCRegCollect(profileKey ? profileKey : "", kHistoryCapacity);
    m_bOwnsHistory = TRUE;
  }
}

// Deletes the collection only when the box owns it but forgets the pointer in either case. A
// second call does nothing, as the flag is off by then.
void CCEdit::DeleteOwnedHistory() {
  if (m_bOwnsHistory) delete m_pHistory;
  m_bOwnsHistory = FALSE;
  m_pHistory = nullptr;
}

BOOL CCEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CreateEx(0, nullptr, "CCEdit", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id)) return FALSE;
  if (!m_line->Create(kLineStyle, GetLineRect(), this, kLineId)) {
    REPORT_ERROR("Edit Error : The edit line could not be created\nControl id : %u", id);
    return FALSE;
  }
  // A selector opens on entry 0 of its list. With an empty list SelectHistoryItem returns early
  // and the line keeps its text.
  if (m_nHistoryKind == hkSupplied) {
    m_line->SetReadOnly(TRUE);
    SelectHistoryItem(0);
  }
  return TRUE;
}

int CCEdit::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  // From here on SetScrollRect, SetDropFrame, SetButtonPos, SetButtonWidth and SetPictures ignore
  // their calls, while SetFont begins to pass the font on to the line.
  m_bCreated = TRUE;
  return 0;
}

// ---------------------------------------------------------------------------
// Layout

int CCEdit::BorderWidth(int frameStyle) const { return frameStyle == 1 ? 1 : frameStyle == 2 ? 2 : 0; }

bool CCEdit::HasTextPadding() const { return m_nFrameStyle == 0 && !m_bHasDropDown; }

CCRect CCEdit::GetLineRect() {
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int b = BorderWidth(m_nFrameStyle);
  const int w = client.Width();
  const int h = client.Height();
  // The line gives up the button's width on the button's side. With a 2-pixel frame, an 18-pixel
  // button and a client area of 200 by 24, the line is (20, 2, 198, 22) here and (2, 2, 180, 22)
  // with the button on the right.
  if (m_nButtonPos == 0) return CCRect(b + m_nButtonWidth, b, w - b, h - b);
  if (m_nButtonPos == 2) return CCRect(b, b, w - m_nButtonWidth - b, h - b);
  // A frameless field stands in a frame that its parent draws round it: its
  // text keeps from that frame the room a static text keeps from its edges.
  const int pad = HasTextPadding() && w > 4 * kTextPadding ? kTextPadding : 0;
  return CCRect(b + pad, b, w - b - pad, h - b);
}

CCRect CCEdit::GetButtonRect() {
  if (!m_bHasDropDown) return CCRect(0, 0, 0, 0);
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int b = BorderWidth(m_nFrameStyle);
  if (m_nButtonPos == 0) return CCRect(b, b, b + m_nButtonWidth, client.Height() - b);
  // With the same numbers the button is (180, 2, 198, 22), so it starts exactly where the line
  // ends.
  return CCRect(client.Width() - b - m_nButtonWidth, b, client.Width() - b, client.Height() - b);
}

CCRect CCEdit::GetListRect() {
  if (IsSet(m_listRect)) return m_listRect;
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int d = BorderWidth(m_nDropFrameStyle);
  const int w = client.Width();
  if (m_nListKind == 1) {
    const int rowHeight = m_font.nHeight > 0 ? m_font.nHeight : 1;
    // Cuts the height to whole rows, so that no row shows in part: a drop height of 100 with
    // 16-pixel rows gives 96. A font without a positive height counts as 1 pixel a row, which also
    // keeps the remainder from dividing by zero.
    const int h = m_nDropHeight - m_nDropHeight % rowHeight;
    return CCRect(d, d, w - m_nScrollWidth - d, h + d);
  }
  return CCRect(d, d, w - d, m_nDropHeight + d);
}

CCRect CCEdit::GetScrollRect() {
  if (IsSet(m_scrollRect)) return m_scrollRect;
  if (m_nListKind != 1) return CCRect(-100, 0, -20, 50);  // outside the drop-down
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int d = BorderWidth(m_nDropFrameStyle);
  const int rowHeight = m_font.nHeight > 0 ? m_font.nHeight : 1;
  const int h = m_nDropHeight - m_nDropHeight % rowHeight;
  const int w = client.Width();
  // Starts one pixel after the list's right edge. For a width of 200, a scroll width of 16 and a
  // 1-pixel frame, the list ends at 183 and the scroll area runs from 184 to 199.
  return CCRect(w - m_nScrollWidth - d + 1, d, w - d, h + d);
}

CCRect CCEdit::GetDropRect() {
  CRect window(0, 0, 0, 0);
  if (GetSafeHwnd()) GetWindowRect(&window);
  CRect drop;
  if (IsSet(m_dropRect)) {
    drop = m_dropRect;
    // A relative rectangle is measured from the box's bottom left corner: (0, 0, 150, 80) under a
    // box whose left is 100 and bottom is 60 becomes (100, 60, 250, 140).
    if (!m_bDropRectAbsolute) drop.OffsetRect(window.left, window.bottom);
  } else {
    const int d = BorderWidth(m_nDropFrameStyle);
    drop.SetRect(window.left, window.bottom, window.right, window.bottom + GetListRect().Height() + 2 * d);
  }
  // The result is in screen coordinates. OnDeferred opens the list with it and the mouse handlers
  // test against it, so both work with the same clamped rectangle.
  return ClampRectToScreen(drop);
}

// ---------------------------------------------------------------------------
// Text

const char* CCEdit::GetText(int codeKind) {
  // The returned pointer leads into m_textBuffer, so it holds until the next GetText or GetInt, or
  // until an item is attached; a caller that needs the text longer must copy it.
  std::string text = m_line->GetText(TRUE);
  if (codeKind == m_nInputMode) {
    m_textBuffer = text;
    return m_textBuffer.c_str();
  }
  // A text the converter refuses is given as it stands.
  m_textBuffer = ConvertText(text, codeKind == 1 ? kToLibraryCode : kToOtherCode).value_or(text);
  return m_textBuffer.c_str();
}

// Asks for code kind 0 so that atoi gets the unconverted form of the digits. An empty text or one
// that does not begin with a number gives 0.
int CCEdit::GetInt() { return std::atoi(GetText(0)); }

void CCEdit::SelectAllFromStart() { m_line->SetSel(kWholeText, TRUE); }

BOOL CCEdit::SetText(const char* text) {
  if (m_nHistoryKind == hkSupplied) {
    ASSERT(!"the text of a selector comes from its list");
    return FALSE;
  }
  m_line->SetText(text, TRUE);
  SelectAllFromStart();
  return TRUE;
}

void CCEdit::ReplaceSel(const char* text, BOOL caretBefore) { m_line->ReplaceSel(text, caretBefore); }

void CCEdit::ShowNumber(int number) {
  if (m_nTextMode != 3) return;
  std::string digits;
  // Zero is shown as an empty line. The 16-byte buffer is enough for the longest 32-bit value,
  // -2147483648, which takes 11 characters and the terminator.
  if (number != 0) {
    char decimal[16];
    std::snprintf(decimal, sizeof decimal, "%d", number);
    digits = decimal;
    if (m_nInputMode == 1) digits = ConvertText(digits, kToLibraryCode).value_or(digits);
  }
  SetText(digits.c_str());
}

// ---------------------------------------------------------------------------
// History

std::string CCEdit::HistoryKeyToDisplay(const char* key, int language) {
  std::string text(key ? key : "");
  // Reverses byte by byte for languages other than kEnglish, so a stored "abc" is shown as "cba";
  // a null key has already become an empty text.
  if (language != kEnglish) std::reverse(text.begin(), text.end());
  return text;
}

void CCEdit::SelectHistoryItem(int index) {
  const short n = short(index);
  // An index outside the list, such as -1 for nothing chosen, or a box without a history changes
  // neither the line nor m_nHistoryIndex.
  if (n < 0 || !m_pHistory || n >= m_pHistory->GetCount()) return;
  const std::string text = HistoryKeyToDisplay(m_pHistory->GetItemKey(n, kKeyLength), m_nLanguage);
  // Writes to the line directly, because SetText refuses a selector and this is the way a selector
  // gets its text.
  m_line->SetText(text.c_str(), TRUE);
  SelectAllFromStart();
  m_nHistoryIndex = n;
}

void CCEdit::AddToHistory() {
  std::string text = m_line->GetText(TRUE);
  if (AllBlank(text) || !m_pHistory) return;
  if (m_nTextMode == 3) {
    const size_t first = text.find_first_not_of(' ');
    // Turns the text round behind its leading spaces: 123 is stored as 321, which
    // HistoryKeyToDisplay turns back into 123 for languages other than kEnglish.
    std::reverse(text.begin() + first, text.end());
  }
  m_pHistory->AddToFront(text.c_str(), TRUE);
}

void CCEdit::SetHistory(int kind, CCSuperCollect* history, const char* profileKey, BOOL owns) {
  if (m_nHistoryKind == hkSupplied) {
    ASSERT(history != nullptr);
    DeleteOwnedHistory();
    m_nHistoryKind = kind;
    m_pHistory = history;
    m_bOwnsHistory = owns;
    return;
  }
  // Asking for the kind already in use empties the present collection and ignores the other
  // arguments.
  if (kind == m_nHistoryKind) {
    if (m_pHistory) m_pHistory->RemoveAll();
    return;
  }
  DeleteOwnedHistory();
  m_nHistoryKind = kind;
  m_pHistory = history;
  // A collection passed in remains the caller's. When none is passed, MakeOwnHistory sets the flag
  // again for the one it creates.
  m_bOwnsHistory = FALSE;
  if (!history) MakeOwnHistory(kind, profileKey);
}

// While the list is open the answer follows its highlight; otherwise it is the entry last put into
// the line.
int CCEdit::GetSelectedIndex() { return m_pDropDown ? m_pDropDown->GetCurSel() : m_nHistoryIndex; }

BOOL CCEdit::HasFocus() {
  // Compares with the line's window, since OnSetFocus hands the focus on and the box itself does
  // not keep it.
  return m_bCreated && m_line->GetSafeHwnd() && ::GetFocus() == m_line->GetSafeHwnd();
}

void CCEdit::Enable(BOOL enable) {
  if (GetSafeHwnd()) EnableWindow(enable);
  if (m_line->GetSafeHwnd()) m_line->EnableWindow(enable);
}

void CCEdit::DropDown() {
  if (m_bHasDropDown && GetSafeHwnd()) PostMessage(CCWM_DEFERRED, 0, 0);
}

void CCEdit::SendKey(UINT key) {
  // The top bit of key is a flag and not part of the code: when it is set, the line gets the key
  // down and key up but no character.
  const UINT code = key & 0x7FFFFFFF;
  // The apostrophe's key is VK_OEM_7; its character code is the key-down
  // code of the Right arrow.
  const UINT virtualKey = code == 0x27 ? 0xDE : code;
  // Calls the line's handlers directly instead of posting messages, so these keys do not pass
  // through PreTranslateMessage and cause no eeEnter, eeEscape or history entry there.
  m_line->OnKeyDown(virtualKey, 1, 0);
  if (!(key & 0x80000000)) m_line->OnChar(code, 1, 0);
  m_line->OnKeyUp(virtualKey, 1, 0);
}

// ---------------------------------------------------------------------------
// Setters

void CCEdit::SetColors(CCColor background, CCColor text, CCColor selectedText, CCColor lightFrame,
                       CCColor darkFrame) {
  m_clrBack = background;
  m_clrText = text;
  m_clrSelectedText = selectedText;
  m_clrLightFrame = lightFrame;
  m_clrDarkFrame = darkFrame;
  m_line->SetColors(background, text);
}

void CCEdit::SetTextMode(int mode) {
  m_nTextMode = mode;
  m_line->SetTextMode(mode);
}

void CCEdit::SetFont(short fontNumber, int language) {
  m_nFontNumber = fontNumber;
  m_nLanguage = language;
  TakeFont();
  if (m_bCreated) m_line->SetFont(m_font.pFont, TRUE);
}

void CCEdit::SetStyleFlag(BOOL flag) {
  m_bStyleFlag = flag;
  m_line->SetStyleFlag(flag);
}

void CCEdit::SetPasswordChar(BYTE code) { m_line->SetPasswordChar(code); }

void CCEdit::SetDropRect(int left, int top, int right, int bottom, BOOL absolute) {
  m_dropRect.SetRect(left, top, right, bottom);
  m_bDropRectAbsolute = absolute;
}

void CCEdit::SetScrollRect(int left, int top, int right, int bottom) {
  if (!m_bCreated) m_scrollRect.SetRect(left, top, right, bottom);
}

void CCEdit::SetDropFrame(int style) {
  if (!m_bCreated) m_nDropFrameStyle = style;
}

void CCEdit::SetButtonPos(int pos) {
  if (!m_bCreated) m_nButtonPos = pos;
}

void CCEdit::SetButtonWidth(short width) {
  // Once SetPictures has supplied a button picture, its width rules and this call has no effect;
  // SetDropHeight defers to the drop-down's back picture in the same way.
  if (!m_bCreated && !m_pButtonUpPicture) m_nButtonWidth = width;
}

void CCEdit::SetPictures(CCImage* back, CCImage* buttonUp, CCImage* buttonDown, CCImage* scroll, CCImage* scroll2,
                         CCImage* dropBack, CCImage* spare) {
  if (m_bCreated) return;
  ASSERT(dropBack != nullptr && buttonUp != nullptr);
  m_pBackPicture = back;
  m_pButtonUpPicture = buttonUp;
  m_pButtonDownPicture = buttonDown;
  m_pScrollPicture = scroll;
  m_pScrollPicture2 = scroll2;
  m_pDropBackPicture = dropBack;
  m_pSpareDropPicture = spare;
  if (dropBack) m_nDropHeight = short(dropBack->GetHeight());
  if (buttonUp) m_nButtonWidth = short(buttonUp->GetWidth());
}

void CCEdit::SetDropLayout(int listKind, short rows, short columns) {
  m_nListKind = listKind;
  m_nRows = rows;
  m_nColumns = columns;
}

void CCEdit::SetDropHeight(short height) {
  if (!m_pDropBackPicture) m_nDropHeight = height;
}

// ---------------------------------------------------------------------------
// Events

bool CCEdit::Inform(WORD event) {
  // Drops an event raised while another is being reported, so a listener that changes the text
  // from its handler does not set off an endless chain. The answer is still true, because the box
  // exists.
  if (m_bInforming) return true;
  m_bInforming = TRUE;
  // A listener may delete the box (a dialog that closes on Enter), through
  // the item's listeners too.
  const CLifeWatch life = WatchLife();
  if (m_pAttr && m_pAttr->pSink)
    m_pAttr->pSink->Inform(event);
  else
    m_listeners.Send(CCWM_EDIT_NOTIFY, event, reinterpret_cast<LPARAM>(this), true);
  // The flag is left alone here because it went with the box; the return value is the caller's one
  // sign to stop.
  if (!life.IsAlive()) return false;
  m_bInforming = FALSE;
  return true;
}

LRESULT CCEdit::OnSuperEditNotify(WPARAM event, LPARAM) {
  switch (event) {
    case CCSuperEdit::seChanged: Inform(eeChanged); break;
    case CCSuperEdit::seLButtonDown: Inform(eeLButtonDown); break;
    case CCSuperEdit::seLButtonUp:
      // A click in a selector's line opens its list.
      if (m_nHistoryKind == hkSupplied) PostMessage(CCWM_DEFERRED, 0, 0);
      // Comes after the post on purpose: a listener may delete the box during the report, and
      // posting afterwards would use a window that is gone.
      Inform(eeLButtonUp);
      break;
    case CCSuperEdit::seRButtonDown: Inform(eeRButtonDown); break;
    case CCSuperEdit::seFocusGained: Inform(eeSetFocus); break;
    case CCSuperEdit::seFocusLost: Inform(eeKillFocus); break;
    default: break;
  }
  return 0;
}

LRESULT CCEdit::OnHistoryNotify(WPARAM event, LPARAM) {
  // Relays a move in the open list as eeEscape, the event the Escape key gives too. A listener can
  // ask GetSelectedIndex for the entry now highlighted.
  if (event == CCHistDlg::heMoved) Inform(eeEscape);
  return 0;
}

BOOL CCEdit::PreTranslateMessage(MSG* msg) {
  // MFC offers a message to the focused window's parents as well, so the box sees these keys
  // before its line handles them.
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      // Tab stores the text in the history and then goes on to the base class, which may still use
      // it to move the focus.
      case VK_TAB: AddToHistory(); break;
      case VK_RETURN:
        // False means that a listener deleted the box. Returning TRUE ends the handling there,
        // before the base class call could use the deleted object.
        if (!Inform(eeEnter)) return TRUE;
        break;
      case VK_ESCAPE:
        if (!Inform(eeEscape)) return TRUE;
        break;
      case VK_HOME:
      case VK_END:
        // Reading begins at the right end of right-to-left text.
        if (m_nTextMode == 1 || m_nTextMode == 2) msg->wParam = msg->wParam == VK_HOME ? VK_END : VK_HOME;
        break;
      case VK_DOWN:
        // Down is swallowed whatever happens and does not reach the line; the list is requested
        // only if the box outlived the eeDropDown report.
        if (Inform(eeDropDown)) PostMessage(CCWM_DEFERRED, 0, 0);
        return TRUE;
      default: break;
    }
  }
  return CWnd::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------------------
// The drop-down

LRESULT CCEdit::OnDeferred(WPARAM, LPARAM) {
  // Several requests can be queued, and DoModal dispatches messages while the list is open, so a
  // second request has to be dropped here instead of opening another list.
  if (!m_bHasDropDown || m_pDropDown) return 0;
  // Stores what was typed before the list is built, so that the current text can be among its
  // entries.
  AddToHistory();
  const CCRect drop = GetDropRect();
  const CCRect list = GetListRect();
  const CCRect scroll = GetScrollRect();
  CCHistDlg dropDown(this, drop.left, drop.top, drop.right, drop.bottom, list.left, list.top, list.right,
                     list.bottom, scroll.left, scroll.top, scroll.right, scroll.bottom, m_pHistory, m_nFontNumber,
                     m_nLanguage, m_nRows, m_nColumns, m_nDropFrameStyle, m_bCloseOnOutside, m_clrBack, m_clrText,
                     m_clrSelectedText, m_clrLightFrame, m_clrDarkFrame, m_pScrollPicture, m_pScrollPicture2,
                     m_pDropBackPicture, m_pSpareDropPicture, m_nTextMode);
  // Points at a local object, valid only while this method runs. The mouse handlers and
  // GetSelectedIndex use it during DoModal, and it is cleared below before the dialog goes out of
  // scope.
  m_pDropDown = &dropDown;
  dropDown.AddInform(this, 0xFFFF);
  if (m_pDropRegion) dropDown.SetRegion(m_pDropRegion);
  // The box relays the drop-down's moves, and a listener may delete it then.
  const CLifeWatch life = WatchLife();
  const INT_PTR result = dropDown.DoModal();
  if (!life.IsAlive()) return 0;
  if (result == CCHistDlg::hrChosen) {
    // Nothing chosen from an empty list leaves the line as it is.
    SelectHistoryItem(dropDown.GetCurSel());
  } else if (result == CCHistDlg::hrTab || result == CCHistDlg::hrShiftTab) {
    // WM_NEXTDLGCTL with 0 moves to the next control and with 1 to the previous one, so Tab and
    // Shift+Tab in the list act as they would in the box. The line's text is not changed in this
    // case.
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, result == CCHistDlg::hrShiftTab ? 1 : 0, 0);
  }
  m_pDropDown = nullptr;
  return 0;
}

// ---------------------------------------------------------------------------
// Painting and the mouse on the frame

void CCEdit::OnPaint() {
  CWnd::OnPaint();  // validates the window
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (m_pBackPicture) {
    // A back picture takes the place of the frame and the padding; the button, if there is one, is
    // still drawn over it.
    m_pBackPicture->Draw(dc.GetSafeHdc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  } else if (m_nFrameStyle == 1) {
    // The frame's right and bottom lines go on the last pixel inside the
    // window, not on the first one past it.
    CRect frame(client.left, client.top, client.right - 1, client.bottom - 1);
    Draw3dFrame(&dc, frame, kBlack, kBlack);
  } else if (m_nFrameStyle == 2) {
    DrawSunkenFrame(&dc, client);
  } else if (HasTextPadding()) {
    // The room beside the line, in the line's own background.
    const CCRect line = GetLineRect();
    FillRectOpaque(&dc, CRect(client.left, client.top, line.left, client.bottom), m_clrBack);
    FillRectOpaque(&dc, CRect(line.right, client.top, client.right, client.bottom), m_clrBack);
  }
  if (!m_bHasDropDown) return;
  CRect button = GetButtonRect();
  if (m_pButtonUpPicture) {
    // Without a picture for the pressed state the normal one is drawn for both.
    CCImage* picture = m_bButtonDown && m_pButtonDownPicture ? m_pButtonDownPicture : m_pButtonUpPicture;
    picture->Draw(dc.GetSafeHdc(), short(button.left), short(button.top), 0, 0, 0, 0, SRCCOPY);
    return;
  }
  FillRectOpaque(&dc, button, kButtonFace);
  if (!m_bButtonDown) {
    CRect frame = button;
    DrawRaisedFrame(&dc, frame);
    DrawDownTriangle(&dc, button.left + (button.Width() - 7) / 2, button.top + (button.Height() - 3) / 2, 7, 3,
                     kBlack);
  } else {
    button.right -= 1;
    Draw3dFrame(&dc, button, kGray, kGray);
    // The triangle moves one pixel right and down so that the button looks pushed in. In an
    // 18-pixel-wide button it starts at offset 5 when up, from (18 - 7) / 2, and at 6 when down.
    DrawDownTriangle(&dc, button.left + (button.Width() - 7) / 2 + 1, button.top + (button.Height() - 3) / 2 + 1, 7,
                     3, kBlack);
  }
}

void CCEdit::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  // Taking the focus is reported, and a listener may delete the box then.
  if (!TakeFocus()) return;
  // With the capture the box also receives the moves and the release that happen outside its
  // window, which the two handlers below depend on.
  SetCapture();
  m_bButtonDown = TRUE;
  Invalidate(FALSE);
  // Paints the pressed button at once, before the posted request opens the list.
  UpdateWindow();
  PostMessage(CCWM_DEFERRED, 0, 0);
}

void CCEdit::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  if (!m_bButtonDown) return;
  bool handOver;
  if (m_bCloseOnOutside) {
    CPoint screen = point;
    ClientToScreen(&screen);
    // With m_bCloseOnOutside the drag is handed over when the pointer enters the open list; in the
    // other branch it is enough that it leaves the button. GetDropRect is in screen coordinates,
    // hence the conversion.
    handOver = m_pDropDown && m_pDropDown->GetSafeHwnd() && GetDropRect().PtInRect(screen);
  } else {
    handOver = !GetButtonRect().PtInRect(point);
  }
  if (!handOver) return;
  m_bButtonDown = FALSE;
  ::ReleaseCapture();
  // Passing the capture on lets the user press the button, drag into the list and release there in
  // one movement.
  if (m_pDropDown && m_pDropDown->GetSafeHwnd()) m_pDropDown->SetCapture();
  Invalidate(FALSE);
  UpdateWindow();
}

void CCEdit::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  if (!m_bButtonDown) return;
  m_bButtonDown = FALSE;
  ::ReleaseCapture();
  Invalidate(FALSE);
  UpdateWindow();
  // Without an open list the release just restores the button's look.
  if (!m_pDropDown || !m_pDropDown->GetSafeHwnd()) return;
  m_pDropDown->SetCapture();
  if (m_bCloseOnOutside) {
    CPoint screen = point;
    ClientToScreen(&screen);
    // Letting go anywhere outside the drop rectangle closes the list with hrOutside, which
    // OnDeferred answers by leaving the line's text as it is.
    if (!GetDropRect().PtInRect(screen)) m_pDropDown->EndDialog(CCHistDlg::hrOutside);
  }
}

// ---------------------------------------------------------------------------
// Focus and size

void CCEdit::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  if (!m_line->GetSafeHwnd()) return;
  // The line reports the focus through this box, and a listener may delete
  // the box then.
  const CLifeWatch life = WatchLife();
  m_line->SetFocus();
  if (!life.IsAlive()) return;
  // Selects only after the line has the focus and the box is known to have survived the report.
  if (m_bSelectAllOnFocus) m_line->SetSel(kWholeText, FALSE);
}

void CCEdit::OnKillFocus(CWnd* /*newWnd*/) {
  // The focus goes on to the line: the box itself has nothing to undo.
}

void CCEdit::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A pooled box with no item has no layout of its own yet, so its line is left where it is until
  // OnAttachItem places it.
  if ((!m_bPooled || m_pAttr) && m_line->GetSafeHwnd()) {
    const CCRect line = GetLineRect();
    m_line->MoveWindow(line.left, line.top, line.Width(), line.Height(), TRUE);
  }
}

// ---------------------------------------------------------------------------
// Following a list box

void CCEdit::TakeFollowedText(std::string text) {
  m_followBuffer = std::move(text);
  SetText(m_followBuffer.c_str());
}

LRESULT CCEdit::OnListBoxNotify(WPARAM events, LPARAM source) {
  // Text is not taken over while the user is in the line, where it would replace what is being
  // typed, nor while the box is reporting an event of its own.
  if (m_bInforming || HasFocus()) return 0;
  if (!(events & (lbeFocus | lbeChanged))) return 0;
  // An item relays its list box's events with itself as the source; the
  // list box is its window.
  CWnd* window = reinterpret_cast<CWnd*>(source);
  if (m_pAttr) {
    const CCInformTarget* item = reinterpret_cast<const CCInformTarget*>(source);
    window = item ? item->GetInformWnd() : nullptr;
  }
  // Gives null for a null window or one of another class, and the notice is then ignored.
  CCListBox* list = dynamic_cast<CCListBox*>(window);
  if (!list) return 0;
  std::string text;
  if (m_nTextMode == 3 && m_bNumberOption) {
    const int count = list->GetRowCount();
    char decimal[16];
    // Shows the position counted from 1, so selection index 4 gives 5, and an empty list gives 0.
    std::snprintf(decimal, sizeof decimal, "%d", count == 0 ? 0 : list->GetCurSel() + 1);
    text = decimal;
    if (m_nInputMode == 1) text = ConvertText(text, kToLibraryCode).value_or(text);
  } else {
    text = list->GetCurText();
    if (m_nTextMode != 0) {
      if (m_nInputMode == 1) text = ConvertText(text, kToLibraryCode).value_or(text);
      // Converts first and reverses afterwards, so the converter gets the text in the order the
      // list holds it. Text mode 0 takes it over unchanged.
      std::reverse(text.begin(), text.end());
    }
  }
  TakeFollowedText(text);
  return 0;
}

// ---------------------------------------------------------------------------
// Attach and detach

LRESULT CCEdit::OnAttachItem(WPARAM, LPARAM lParam) {
  CCEditAttr* attr = reinterpret_cast<CCEditAttr*>(lParam);
  // A null item leaves the box exactly as it was.
  if (!attr) return 0;
  m_pAttr = attr;
  m_pValue = attr->pValue;
  m_bHasDropDown = attr->bHasDropDown;
  m_bCloseOnOutside = attr->bCloseOnOutside;
  m_nFrameStyle = attr->nFrameStyle;
  m_nDropFrameStyle = attr->nDropFrameStyle;
  m_nInputMode = attr->nInputMode;
  m_nHistoryKind = attr->nHistoryKind;
  m_clrSelectedText = attr->clrSelectedText;
  m_clrBack = attr->clrBack;
  m_clrDarkFrame = attr->clrDarkFrame;
  m_clrText = attr->clrText;
  m_clrLightFrame = attr->clrLightFrame;
  m_nTextMode = attr->nTextMode;
  m_nButtonPos = attr->nButtonPos;
  m_nListKind = attr->nListKind;
  m_pBackPicture = attr->pBackPicture;
  m_pButtonUpPicture = attr->pButtonUpPicture;
  m_pButtonDownPicture = attr->pButtonDownPicture;
  m_pScrollPicture = attr->pScrollPicture;
  m_pScrollPicture2 = attr->pScrollPicture2;
  m_pDropBackPicture = attr->pDropBackPicture;
  // This picture and the drop region are not taken from the item, so they are cleared to keep
  // those of an earlier use from showing up in its list.
  m_pSpareDropPicture = nullptr;
  m_pDropRegion = nullptr;
  m_dropRect = attr->dropRect;
  m_bDropRectAbsolute = attr->bDropRectAbsolute;
  m_listRect = attr->listRect;
  m_scrollRect = attr->scrollRect;
  m_bSelectAllOnFocus = attr->bSelectAllOnFocus;
  // Has to run before the pointer is replaced. It also turns the ownership flag off, so the item's
  // collection is not deleted with the box.
  DeleteOwnedHistory();
  m_pHistory = attr->pHistory;
  m_nColumns = attr->nColumns;
  m_nRows = attr->nRows;
  m_nLanguage = attr->nLanguage;
  m_nDropHeight = attr->nDropHeight;
  m_nButtonWidth = attr->nButtonWidth;
  m_nScrollWidth = attr->nScrollWidth;
  m_nMaxLength = attr->nMaxLength;
  m_nHistoryIndex = attr->nHistoryIndex;
  m_bStyleFlag = attr->bStyleFlag;
  m_bNumberOption = attr->bNumberOption;
  m_bButtonDown = FALSE;
  m_pDropDown = nullptr;

  m_textBuffer.clear();
  m_followBuffer.clear();
  // The line's font; the drop-down's list has a font number of its own.
  m_nFontNumber = attr->nFontNumber;
  TakeFont();
  // TakeFont reads m_nFontNumber, so the drop-down's number may replace the line's only after that
  // call; OnDeferred later passes it to the list.
  m_nFontNumber = attr->nDropFontNumber;

  m_line->SetColors(m_clrBack, m_clrText);
  m_line->SetInputMode(m_nInputMode);
  m_line->SetTextMode(m_nTextMode);
  m_line->SetLimitText(m_nMaxLength);
  m_line->SetFont(m_font.pFont, TRUE);
  m_line->SetStyleFlag(m_bStyleFlag);
  m_line->SetPasswordChar(attr->passwordChar);

  if (m_nHistoryKind == hkSupplied) {
    m_line->SetReadOnly(TRUE);
    SelectHistoryItem(m_nHistoryIndex);
  } else {
    m_line->SetReadOnly(FALSE);
    m_line->SetText(attr->text.c_str(), FALSE);
  }
  m_line->SetSel(kWholeText, FALSE);
  // Packed 0 means start 0 and end 0, which undoes the full selection and leaves the caret at the
  // start.
  m_line->SetSel(0, FALSE);

  const CCRect& rect = attr->rect;
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  const CCRect line = GetLineRect();
  // Places the line explicitly because a MoveWindow that keeps the size brings no WM_SIZE, and
  // thus no OnSize, although the new item may have another frame or button width.
  m_line->MoveWindow(line.left, line.top, line.Width(), line.Height(), TRUE);
  return 0;
}

LRESULT CCEdit::OnDetachItem(WPARAM, LPARAM) {
  // The history stays the item's.
  m_bOwnsHistory = FALSE;
  m_pHistory = nullptr;
  if (m_pAttr) {
    // Saves the index and the text in the item, from which OnAttachItem restores them the next
    // time the item gets a box.
    m_pAttr->nHistoryIndex = m_nHistoryIndex;
    m_pAttr->text = m_line->GetText(FALSE);
  }
  m_pAttr = nullptr;
  m_pValue = m_ownValue.get();
  return 0;
}

void CCEdit::SetValue(CCmdTarget* value) {
  // A detached box owns the value and deletes the former one here. The comparison matters because
  // resetting the pointer to the object it already holds would delete that object. While an item
  // is attached, the value is merely referred to.
  if (m_pAttr == nullptr && value != m_ownValue.get()) m_ownValue.reset(value);
  m_pValue = value;
}
