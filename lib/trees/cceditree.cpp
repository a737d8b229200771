#include "lib/trees/cceditree.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/controls/ccautocmp.h"
#include "lib/controls/ccedit.h"
#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccsupedt.h"
#include "lib/foundation/ccfarsi.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccsprclc.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/foundation/ccutils.h"
#include "lib/foundation/ccwinutl.h"
#include "lib/trees/ccetratr.h"
#include "lib/trees/cctree.h"
#include "lib/trees/cctreesrc.h"
#include "platform/portable/diag.h"

namespace {
const int kEnglish = 2;
const int kKeyLength = 1000;
const DWORD kEditStyle = 0x40;
const DWORD kWholeText = MAKELONG(0, 0xFFFF);
const char kBackslash = '\\';
// Typed in input mode 1 the backslash's key gives the isolated jeh, and a
// word ended by the yeh with hamza's key is taken as ended by a separator.
const BYTE kSeparatorCode = 0x50;
const BYTE kFinalSeparatorCode = 0xAA;
const int kToLibraryCode = CCEdit::kToLibraryCode;
const int kToOtherCode = CCEdit::kToOtherCode;

bool IsSet(const CCRect& rect) { return !(rect.left == -1 && rect.top == -1 && rect.right == -1 && rect.bottom == -1); }
bool Held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// The text without its leading blanks; in text mode 3 turned round first.
std::string Trimmed(std::string text, int textMode) {
  if (textMode == 3) std::reverse(text.begin(), text.end());
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

LPCTSTR DropDownClass() {
  return AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS, nullptr,
                             reinterpret_cast<HBRUSH>(COLOR_MENU + 1), nullptr);
}
}  // namespace

BEGIN_MESSAGE_MAP(CCEditTree, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(CCWM_SUPEREDIT_NOTIFY, OnSuperEditNotify)
  ON_MESSAGE(CCWM_AUTOCOMPLETE_NOTIFY, OnAutoCompleteNotify)
  ON_MESSAGE(CCWM_TREE_NOTIFY, OnTreeNotify)
  ON_MESSAGE(CCWM_DEFERRED, OnDeferred)
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
END_MESSAGE_MAP()

CCEditTree::CCEditTree()
    : m_bPooled(TRUE), m_nLanguage(g_pCurLang ? g_pCurLang->GetLanguage() : 0) {
  MakeEdit(nullptr);
}

CCEditTree::CCEditTree(CCTree* tree, short fontNumber, short maxLength, int textMode, int inputMode, int frameStyle,
                       int /*extra*/, int language)
    : m_nFrameStyle(frameStyle),
      m_nInputMode(inputMode),
      m_nTextMode(textMode),
      m_nLanguage(language),
      m_pTree(tree),
      m_nFontNumber(fontNumber),
      m_nMaxLength(maxLength) {
  TakeFont(fontNumber);
  MakeEdit(m_font.pFont);
}

CCEditTree::~CCEditTree() {
  m_dropDown.reset();
  m_edit.reset();
  if (GetSafeHwnd()) DestroyWindow();
}

void CCEditTree::MakeEdit(CFont* font) {
  m_edit.reset(new CCSuperEdit(font, m_nMaxLength, m_nInputMode, m_nTextMode, FALSE, TRUE));
  m_edit->AddInform(this, 0xFFFF);
  m_edit->SetColors(m_clrBack, m_clrText);
}

void CCEditTree::TakeFont(short fontNumber) {
  m_font = CCFontInfo();
  m_font.nFontNumber = fontNumber;
  if (g_pFontManager) g_pFontManager->AllocateFont(fontNumber, &m_font, true, m_nLanguage);
}

BOOL CCEditTree::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CreateEx(0, nullptr, "CCEditTree", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id)) return FALSE;
  if (!m_edit->Create(kEditStyle, GetEditRect(), this, kEditId)) {
    REPORT_ERROR("Edit Tree Error : The edit line could not be created\nControl id : %u", id);
    return FALSE;
  }
  // Made directly, the box opens its drop-down as an item's box does.
  if (!m_bPooled) MakeDropDown();
  return TRUE;
}

int CCEditTree::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  m_bCreated = TRUE;
  return 0;
}

CCTree* CCEditTree::BoundTree() const {
  if (!m_pAttr) return m_pTree;
  if (!m_pAttr->pTreeItem) return nullptr;
  return dynamic_cast<CCTree*>(m_pAttr->pTreeItem->GetInformWnd());
}

// ---------------------------------------------------------------------------
// Layout

int CCEditTree::LineHeight() const { return m_font.nHeight > 0 ? m_font.nHeight : 1; }

CCRect CCEditTree::GetTextRect() {
  if (IsSet(m_listRect)) return m_listRect;
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int b = BorderWidth(m_nDropFrameStyle);
  // A font the manager refused leaves the height 0: one pixel a line then.
  const int h = m_nListHeight - m_nListHeight % LineHeight();
  return CCRect(b, b, client.Width() - m_nScrollBarWidth - b, b + h);
}

CCRect CCEditTree::GetButtonRect() {
  if (IsSet(m_scrollRect)) return m_scrollRect;
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int b = BorderWidth(m_nDropFrameStyle);
  const int h = m_nListHeight - m_nListHeight % LineHeight();
  return CCRect(client.Width() - m_nScrollBarWidth - b + 1, b, client.Width() - b, b + h);
}

CCRect CCEditTree::GetDropDownRect() {
  CRect window(0, 0, 0, 0);
  if (GetSafeHwnd()) GetWindowRect(&window);
  CRect drop;
  if (IsSet(m_dropRect)) {
    drop = m_dropRect;
    if (!m_bScreenRect) drop.OffsetRect(window.left, window.bottom);
  } else {
    const int b = BorderWidth(m_nDropFrameStyle);
    drop.SetRect(window.left, window.bottom, window.right, window.bottom + GetTextRect().Height() + 2 * b);
  }
  return ClampRectToScreen(drop);
}

CCRect CCEditTree::GetEditRect() {
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int b = BorderWidth(m_nFrameStyle);
  const int side = m_nInsetMode == 2 ? -b : b;
  return CCRect(client.left + side, client.top + b, client.right - side, client.bottom - b);
}

// ---------------------------------------------------------------------------
// Text

const char* CCEditTree::GetTextAs(int mode) {
  const std::string text = m_edit->GetText(TRUE);
  if (mode == m_nInputMode) {
    m_convertedText = text;
  } else {
    // A text the converter refuses is given as it stands.
    m_convertedText = ConvertText(text, mode == 1 ? kToLibraryCode : kToOtherCode, 1).value_or(text);
  }
  return m_convertedText.c_str();
}

void CCEditTree::SetText(const char* text) { m_edit->SetText(text, TRUE); }

void CCEditTree::ReplaceSel(const char* text, BOOL select) { m_edit->ReplaceSel(text, select); }

int CCEditTree::GetNumber() { return std::atoi(GetTextAs(0)); }

void CCEditTree::SetNumber(int number) {
  if (m_nTextMode != 3) return;
  std::string digits;
  if (number != 0) {
    char decimal[16];
    std::snprintf(decimal, sizeof decimal, "%d", number);
    digits = decimal;
    if (m_nInputMode == 1) digits = ConvertText(digits, kToLibraryCode, 1).value_or(digits);
  }
  // An attached item takes the text back when the page is left.
  SetText(digits.c_str());
}

void CCEditTree::SendKey(int code) {
  const UINT key = UINT(code) & 0x7FFFFFFF;
  m_edit->OnKeyDown(key, 1, 0);
  if (code >= 0) m_edit->OnChar(key, 1, 0);
  m_edit->OnKeyUp(key, 1, 0);
}

void CCEditTree::AddTextToHistory() {
  const std::string text = m_edit->GetText(TRUE);
  if (Trimmed(text, m_nTextMode).empty() || !m_pCollection) return;
  std::string whole = text;
  if (m_nTextMode == 3) std::reverse(whole.begin(), whole.end());
  m_pCollection->AddToFront(whole.c_str(), TRUE);
}

BOOL CCEditTree::HasFocus() {
  return m_bCreated && m_edit->GetSafeHwnd() && ::GetFocus() == m_edit->GetSafeHwnd();
}

void CCEditTree::EnableWindow(BOOL enable) {
  if (GetSafeHwnd()) CWnd::EnableWindow(enable);
  if (m_edit->GetSafeHwnd()) m_edit->EnableWindow(enable);
}

void CCEditTree::PostDeferred() {
  if (m_bAutoDropDown && GetSafeHwnd()) PostMessage(CCWM_DEFERRED, 0, 0);
}

void CCEditTree::ClearMatches() {
  if (m_pCollection) m_pCollection->RemoveAll();
}

void CCEditTree::SelectWhole(BOOL notify) { m_edit->SetSel(kWholeText, notify); }

// ---------------------------------------------------------------------------
// The path and its matches

bool CCEditTree::Search(const char* text, int* record) {
  std::string searched(text ? text : "");
  // The jeh's code is a separator only in the Persian-script code; in
  // English it is the letter P.
  if (m_nLanguage != kEnglish) std::replace(searched.begin(), searched.end(), char(kSeparatorCode), kBackslash);
  m_nMatchedDepth = 0;
  m_nLastMatched = 0;
  m_strPrefix.clear();
  m_strUnfinished.clear();
  int first = 0;
  if (record) *record = 0;
  CCTree* tree = BoundTree();
  CCTreeSource* source = tree ? tree->GetDataSource() : nullptr;
  if (!source) return false;
  size_t start = 0;
  for (;;) {
    first = m_nMatchedDepth == 0 ? 1 : source->GetFirstChild(m_nLastMatched);
    if (record) *record = first;
    const size_t separator = searched.find(kBackslash, start);
    if (separator == std::string::npos) {
      m_strUnfinished = searched.substr(start);
      m_strPrefix = searched.substr(0, start);
      return true;
    }
    std::string part = searched.substr(start, separator - start);
    // Persian-script texts are stored turned round; English ones in reading
    // order, as typed.
    if (m_nLanguage != kEnglish) std::reverse(part.begin(), part.end());
    int found = 0;
    // No level holds more records than the source: a source whose links
    // loop (which it must not) does not hold the box.
    int steps = std::max(0, source->GetCount());
    for (int candidate = first; candidate != 0 && steps-- > 0; candidate = source->GetNext(candidate)) {
      const char* recordText = tree->GetRecordText(candidate, 0);
      if (recordText && part == recordText) {
        found = candidate;
        break;
      }
    }
    if (found == 0) {
      m_nMatchedDepth = 0;
      m_nLastMatched = 0;
      return false;
    }
    m_nLastMatched = found;
    ++m_nMatchedDepth;
    start = separator + 1;
  }
}

void CCEditTree::AddMatch(const char* text) {
  std::string match = Trimmed(text ? text : "", m_nTextMode);
  if (match.empty() || !m_pCollection) return;
  std::string whole = text;
  if (m_nTextMode == 3) std::reverse(whole.begin(), whole.end());
  m_pCollection->Add(whole.c_str(), TRUE);
}

void CCEditTree::UpdateMatches() {
  m_bIgnoreNextChoice = TRUE;
  m_strWork = m_edit->GetText(TRUE);
  if (m_nLanguage != kEnglish && !m_strWork.empty() && BYTE(m_strWork.back()) == kFinalSeparatorCode)
    m_strWork.back() = kBackslash;
  ClearMatches();
  int first = 0;
  CCTree* tree = BoundTree();
  if (!tree || !Search(m_strWork.c_str(), &first)) {
    CloseDropDown();
    return;
  }
  CCTreeSource* source = tree->GetDataSource();
  // A whole name typed ends in the joining form of its last letter; the
  // record's text ends in the closed one.
  const std::string ended = WithLastWordEnded(m_strUnfinished);
  int added = 0;
  std::string candidate;
  int steps = std::max(0, source->GetCount());
  for (int record = first; record != 0 && steps-- > 0; record = source->GetNext(record)) {
    // The source's buffer is shared with every other reader: the text is
    // turned round in a copy of its own.
    const char* stored = tree->GetRecordText(record, 0);
    candidate.assign(stored ? stored : "");
    if (m_nLanguage != kEnglish) std::reverse(candidate.begin(), candidate.end());
    if (candidate.compare(0, m_strUnfinished.size(), m_strUnfinished) != 0 &&
        candidate.compare(0, ended.size(), ended) != 0)
      continue;
    AddMatch(candidate.c_str());
    ++added;
  }
  if (added > 0)
    PostDeferred();
  else
    CloseDropDown();
}

bool CCEditTree::GetCurMatchText(std::string* text) {
  text->clear();
  if (!m_dropDown || !m_pCollection) return false;
  const int index = m_dropDown->UpdateCurSel();
  if (index < 0 || index >= m_pCollection->GetCount()) return false;
  const char* key = m_pCollection->GetItemKey(index, kKeyLength);
  if (!key) return false;
  text->assign(key);
  if (m_nLanguage != kEnglish) std::reverse(text->begin(), text->end());
  return true;
}

void CCEditTree::SelectEntry(int index) {
  if (index < 0 || !m_pCollection || index >= m_pCollection->GetCount()) return;
  std::string text(m_pCollection->GetItemKey(index, kKeyLength) ? m_pCollection->GetItemKey(index, kKeyLength) : "");
  if (m_nLanguage != kEnglish) std::reverse(text.begin(), text.end());
  m_edit->SetText(text.c_str(), TRUE);
  SelectWhole(TRUE);
  m_nCurrentEntry = index;
}

// ---------------------------------------------------------------------------
// The drop-down

bool CCEditTree::IsDropDownUsable() const { return m_dropDown && m_dropDown->GetSafeHwnd(); }

void CCEditTree::MakeDropDown() {
  m_dropDown.reset();
  m_pDropDownList = nullptr;
  const CCRect drop = GetDropDownRect();
  const CCRect list = GetTextRect();
  const CCRect bar = GetButtonRect();
  // The drop-down's settings by position: the drag-release setting is its
  // close-on-outside-press, the picture value its bar's thumb, the list
  // picture its background and the text mode its list colour scheme.
  m_dropDown.reset(new CCAutoComplete(this, drop.left, drop.top, drop.right, drop.bottom, list.left, list.top,
                                      list.right, list.bottom, bar.left, bar.top, bar.right, bar.bottom,
                                      m_pCollection, m_nFontNumber, m_nLanguage, m_nDropFrameStyle, m_bDragRelease,
                                      m_clrBack, m_clrText, m_clrDropFirst, m_clrDropThird, m_clrDropSecond,
                                      m_pScrollPicture, m_pPictureValue, m_pListPicture, m_nTextMode));
  if (!m_dropDown->CreateEx(WS_EX_TOOLWINDOW, DropDownClass(), nullptr, WS_CHILD | WS_CLIPSIBLINGS, drop,
                            CWnd::GetDesktopWindow(), kDropDownId)) {
    REPORT_ERROR("Edit Tree Error : The drop-down could not be created");
    m_dropDown.reset();
    return;
  }
  m_dropDown->CreateChildren(&m_pDropDownList);
  m_dropDown->BringWindowToTop();
  m_dropDown->AddInform(this, 0xFFFF);
  CloseDropDown();
}

LRESULT CCEditTree::OnDeferred(WPARAM, LPARAM) {
  if (!m_bAutoDropDown || !IsDropDownUsable() || !m_pDropDownList) return 0;
  m_pDropDownList->SetCollection(m_pCollection);
  // The rebuilt list has made its own reports by now; the next one is the
  // user's.
  m_bIgnoreNextChoice = FALSE;
  // Above every window, its owner's topmost frame included, and without
  // taking the activation: the edit keeps the focus while the list shows.
  // Once it shows, a keystroke only refills the list: placing a topmost
  // window again costs the display server a round trip each time.
  if (!m_bDropDownOpen || !::IsWindowVisible(m_dropDown->GetSafeHwnd())) {
    ::SetWindowPos(m_dropDown->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
  m_bDropDownOpen = TRUE;
  if (::GetCapture() != m_dropDown->GetSafeHwnd()) m_dropDown->SetCapture();
  return 0;
}

void CCEditTree::CloseDropDown() {
  if (m_dropDown && m_dropDown->GetSafeHwnd()) {
    // Only a capture the drop-down holds (or its bar, while it tracks a
    // press) is the drop-down's to let go of.
    const HWND dropDown = m_dropDown->GetSafeHwnd();
    const HWND capture = ::GetCapture();
    if (capture && (capture == dropDown || ::IsChild(dropDown, capture))) ::ReleaseCapture();
    m_dropDown->ShowWindow(SW_HIDE);
    // A press in the list may have taken the focus with it.
    HWND focus = ::GetFocus();
    if (focus && (focus == m_dropDown->GetSafeHwnd() || ::IsChild(m_dropDown->GetSafeHwnd(), focus)) &&
        m_edit->GetSafeHwnd())
      m_edit->SetFocus();
  }
  m_bDropDownOpen = FALSE;
}

void CCEditTree::PassKeyToList(UINT key) {
  if (m_pDropDownList && m_pDropDownList->GetSafeHwnd()) m_pDropDownList->SendMessage(WM_KEYDOWN, key, 0);
}

LRESULT CCEditTree::OnAutoCompleteNotify(WPARAM code, LPARAM) {
  if (code != CCAutoComplete::aeChosen) return 0;
  if (m_bIgnoreNextChoice) {
    m_bIgnoreNextChoice = FALSE;
    return 0;
  }
  std::string chosen;
  const bool hasChoice = GetCurMatchText(&chosen);
  if (m_nMatchedDepth > 0 && m_nLanguage == kEnglish) {
    // Reading order left to right: the matched levels, then the entry.
    m_edit->SetText((m_strPrefix + chosen).c_str(), TRUE);
  } else if (m_nMatchedDepth > 0) {
    std::string prefix = m_strPrefix;
    std::reverse(prefix.begin(), prefix.end());
    m_edit->SetText((chosen + prefix).c_str(), TRUE);
  } else if (hasChoice) {
    m_edit->SetText(chosen.c_str(), TRUE);
  }
  // Nothing chosen and no matched part: there is nothing to write, and the
  // text stays as the user left it.
  return 0;
}

// ---------------------------------------------------------------------------
// Events

bool CCEditTree::Inform(UINT event) {
  if (m_bInforming) return true;
  m_bInforming = TRUE;
  // A listener may delete the box (a dialog that closes on Enter), through
  // the item's listeners too.
  const CLifeWatch life = WatchLife();
  if (m_pAttr && m_pAttr->pSink)
    m_pAttr->pSink->Inform(event);
  else
    m_listeners.Send(CCWM_EDIT_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), true);
  if (!life.IsAlive()) return false;
  m_bInforming = FALSE;
  return true;
}

LRESULT CCEditTree::OnSuperEditNotify(WPARAM event, LPARAM) {
  switch (event) {
    case CCSuperEdit::seChanged:
      if (m_bTyped) {
        UpdateMatches();
        m_bTyped = FALSE;
      }
      Inform(eeChanged);
      break;
    case CCSuperEdit::seLButtonDown: Inform(eeLButtonDown); break;
    case CCSuperEdit::seLButtonUp: Inform(eeLButtonUp); break;
    case CCSuperEdit::seRButtonDown: Inform(eeRButtonDown); break;
    case CCSuperEdit::seFocusLost: {
      // A press in the drop-down's list takes the focus into it; the list
      // is still in use then.
      HWND focus = ::GetFocus();
      const bool intoDropDown = focus && IsDropDownUsable() &&
                                (focus == m_dropDown->GetSafeHwnd() || ::IsChild(m_dropDown->GetSafeHwnd(), focus));
      if (m_bDropDownOpen && IsDropDownUsable() && !intoDropDown) CloseDropDown();
      break;
    }
    default: break;
  }
  return 0;
}

LRESULT CCEditTree::OnTreeNotify(WPARAM event, LPARAM) {
  if (event != treCurrent) return 0;
  CCTree* tree = BoundTree();
  if (!tree) return 0;
  const char* path = tree->GetCurrentPath();
  std::string text(path ? path : "");
  // The tree's path names the record first and the top level last, each
  // text as stored: shown right to left, a Persian-script path reads from
  // the top level. An English one reads left to right, so its levels are
  // put the other way round.
  if (m_nLanguage == kEnglish) {
    std::vector<std::string> levels;
    for (size_t begin = 0;;) {
      const size_t separator = text.find(kBackslash, begin);
      levels.push_back(text.substr(begin, separator == std::string::npos ? std::string::npos : separator - begin));
      if (separator == std::string::npos) break;
      begin = separator + 1;
    }
    text.clear();
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
      text += (level == levels.rbegin() ? "" : "\\") + *level;
  }
  m_edit->SetText(text.c_str(), TRUE);
  return 0;
}

BOOL CCEditTree::PreTranslateMessage(MSG* msg) {
  const bool ours = msg->hwnd == m_hWnd || (m_edit->GetSafeHwnd() && msg->hwnd == m_edit->GetSafeHwnd());
  if (!ours) return CWnd::PreTranslateMessage(msg);
  if (msg->message == WM_CHAR) {
    m_bTyped = TRUE;
    switch (msg->wParam) {
      // Control characters would go into the text as codes of their own.
      case 8:
      case 10:
      case 27:
      case 9:
      case 13: return TRUE;
      case '/':
        // The Persian keyboard map types peh with the backslash's key (and
        // would with this one once it were a backslash): in right-to-left
        // text the slash's key types the separator itself, before the caret
        // in reading order; the edit still reports the change on key up.
        if (m_nTextMode == 1 || m_nTextMode == 2) {
          TypeSeparator();
          return TRUE;
        }
        msg->wParam = kBackslash;
        break;
      default: break;
    }
  } else if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_TAB:
        if (m_bDropDownOpen) {
          PassKeyToList(Held(VK_SHIFT) ? VK_UP : VK_DOWN);
          return TRUE;
        }
        if (CWnd* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, Held(VK_SHIFT) ? 1 : 0, 0);
        break;
      case VK_RETURN:
        if (m_bDropDownOpen) {
          // The tree's move comes back as a change of the text, which this
          // box reports: a listener may delete it then.
          const CLifeWatch life = WatchLife();
          CloseDropDown();
          if (CCTree* tree = BoundTree()) {
            // A text that names no record leaves the tree where it was.
            int record = tree->FindPath(GetText());
            if (record <= 0) record = tree->FindPath(WithLastWordEnded(GetText()).c_str());
            if (record > 0) tree->SetCurRec(record);
            if (!life.IsAlive()) return TRUE;
            tree->SetFocus();
          }
          if (!Inform(eeEnter)) return TRUE;
        }
        break;
      case VK_ESCAPE:
        if (m_bDropDownOpen) CloseDropDown();
        if (!Inform(eeEscape)) return TRUE;
        break;
      case VK_PRIOR:
      case VK_NEXT:
      case VK_UP:
        if (m_bDropDownOpen) PassKeyToList(UINT(msg->wParam));
        break;
      case VK_HOME:
      case VK_END:
        // Reading begins at the right end of right-to-left text.
        if (m_nTextMode == 1 || m_nTextMode == 2) msg->wParam = msg->wParam == VK_HOME ? VK_END : VK_HOME;
        break;
      case VK_DOWN:
        if (!Inform(eeDropDown)) return TRUE;
        if (m_bDropDownOpen) PassKeyToList(VK_DOWN);
        return TRUE;
      default: break;
    }
  }
  return CWnd::PreTranslateMessage(msg);
}

// The letter typed last waits in the form that joins the next one, while
// the tree's texts end their words with the closed form. The neighbours are
// in display order (before is further right than previous); 0 when the
// letter keeps its form.
BYTE CCEditTree::ClosedForm(BYTE before, BYTE previous, BYTE after) const {
  BYTE typed = ' ';
  if (m_nInputMode == 1)
    g_Farsi.JoinTypedKeyMap(before, &previous, &typed, &after);
  else
    g_Farsi.JoinTyped(before, &previous, &typed, &after);
  return previous;
}

std::string CCEditTree::WithLastWordEnded(const std::string& reading) const {
  std::string ended = reading;
  if (m_nTextMode != 1 || ended.empty()) return ended;
  const size_t last = ended.size() - 1;
  const BYTE closed = ClosedForm(last > 0 ? BYTE(ended[last - 1]) : 0, BYTE(ended[last]), 0);
  if (closed != 0) ended[last] = char(closed);
  return ended;
}

// The separator ends the word as a space would. Right to left, the caret
// stands before the text typed so far (display order), and stays before the
// separator.
void CCEditTree::TypeSeparator() {
  if (m_nTextMode == 1) {
    const std::string text = m_edit->GetText(FALSE);
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    if (start == end && start < int(text.size())) {
      const BYTE before = start + 1 < int(text.size()) ? BYTE(text[start + 1]) : 0;
      const BYTE after = start > 0 ? BYTE(text[start - 1]) : 0;
      const BYTE closed = ClosedForm(before, BYTE(text[start]), after);
      if (closed != 0) {
        const char replacement[2] = {char(closed), 0};
        m_edit->SetSel(MAKELONG(start, start + 1), FALSE);
        m_edit->ReplaceSel(replacement, FALSE);
        m_edit->SetSel(MAKELONG(start, start), FALSE);
      }
    }
  }
  m_edit->ReplaceSel("\\", m_nTextMode == 1);
}

// ---------------------------------------------------------------------------
// Mouse, focus, painting and size

void CCEditTree::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  SetFocus();
  m_bPressed = TRUE;
}

void CCEditTree::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  if (!m_bPressed) return;
  m_bPressed = FALSE;
  Invalidate(FALSE);
}

void CCEditTree::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  if (!m_bPressed || !m_bDragRelease) return;
  CPoint screen = point;
  ClientToScreen(&screen);
  if (!GetDropDownRect().PtInRect(screen)) return;
  m_bPressed = FALSE;
  Invalidate(FALSE);
}

void CCEditTree::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  if (!m_edit->GetSafeHwnd()) return;
  m_edit->SetFocus();
  if (m_bSelectOnFocus) SelectWhole(FALSE);
}

void CCEditTree::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  if (m_bDropDownOpen && IsDropDownUsable()) CloseDropDown();
}

void CCEditTree::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd::OnKeyDown(key, repeat, flags);
  if ((key == VK_ESCAPE || key == VK_RETURN) && m_bDropDownOpen) CloseDropDown();
}

void CCEditTree::OnPaint() {
  CWnd::OnPaint();  // validates the window
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (m_pBackPicture) {
    m_pBackPicture->Draw(dc.GetSafeHdc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  } else if (m_nFrameStyle == 1) {
    CRect frame(client.left, client.top, client.right - 1, client.bottom - 1);
    Draw3dFrame(&dc, frame, RGB(0, 0, 0), RGB(0, 0, 0));
  } else if (m_nFrameStyle == 2) {
    DrawSunkenFrame(&dc, client);
  }
}

void CCEditTree::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if ((!m_bPooled || m_pAttr) && m_edit->GetSafeHwnd()) {
    const CCRect edit = GetEditRect();
    m_edit->MoveWindow(edit.left, edit.top, edit.Width(), edit.Height(), TRUE);
  }
}

// ---------------------------------------------------------------------------
// Settings

void CCEditTree::SetColors(CCColor back, CCColor text, CCColor dropFirst, CCColor dropThird, CCColor dropSecond) {
  m_clrBack = back;
  m_clrText = text;
  m_clrDropFirst = dropFirst;
  m_clrDropThird = dropThird;
  m_clrDropSecond = dropSecond;
  m_edit->SetColors(back, text);
}

void CCEditTree::SetTextMode(int mode) {
  m_nTextMode = mode;
  m_edit->SetTextMode(mode);
}

void CCEditTree::SetFont(short fontNumber) {
  m_nFontNumber = fontNumber;
  TakeFont(fontNumber);
  if (m_bCreated) m_edit->SetFont(m_font.pFont, TRUE);
}

void CCEditTree::SetStyleFlag(BOOL flag) {
  m_bStyleFlag = flag;
  m_edit->SetStyleFlag(flag);
}

void CCEditTree::SetDropDownRect(int left, int top, int right, int bottom, BOOL screen) {
  m_dropRect.SetRect(left, top, right, bottom);
  m_bScreenRect = screen;
}

void CCEditTree::SetTextRect(int left, int top, int right, int bottom) {
  if (!m_bCreated) m_listRect.SetRect(left, top, right, bottom);
}

void CCEditTree::SetButtonRect(int left, int top, int right, int bottom) {
  if (!m_bCreated) m_scrollRect.SetRect(left, top, right, bottom);
}

void CCEditTree::SetDropDownFrame(int style) {
  if (!m_bCreated) m_nDropFrameStyle = style;
}

void CCEditTree::SetInsetMode(int mode) {
  if (!m_bCreated) m_nInsetMode = mode;
}

void CCEditTree::SetPicture(CCImage* back, CCImage* scroll, CCImage* value, CCImage* list) {
  if (m_bCreated) return;
  m_pBackPicture = back;
  m_pScrollPicture = scroll;
  m_pPictureValue = value;
  m_pListPicture = list;
  if (list) m_nListHeight = short(list->GetHeight());
}

void CCEditTree::SetListHeight(short pixels) {
  if (!m_pListPicture) m_nListHeight = pixels;
}

// ---------------------------------------------------------------------------
// Attach and detach

LRESULT CCEditTree::OnAttachItem(WPARAM, LPARAM lParam) {
  CCEditTreeAttr* attr = reinterpret_cast<CCEditTreeAttr*>(lParam);
  if (!attr) return 0;
  m_pAttr = attr;
  m_pTree = nullptr;
  m_bAutoDropDown = attr->bAutoDropDown;
  m_bDragRelease = attr->bDragRelease;
  m_nFrameStyle = attr->nFrameStyle;
  m_nDropFrameStyle = attr->nDropFrameStyle;
  m_nInputMode = attr->nInputMode;
  m_clrDropFirst = attr->clrDropFirst;
  m_clrBack = attr->clrBack;
  m_clrDropSecond = attr->clrDropSecond;
  m_clrText = attr->clrText;
  m_clrDropThird = attr->clrDropThird;
  m_nTextMode = attr->nTextMode;
  m_nInsetMode = attr->nInsetMode;
  m_pListPicture = attr->pListPicture;
  m_pBackPicture = attr->pBackPicture;
  m_pScrollPicture = attr->pScrollPicture;
  m_pPictureValue = attr->pPictureValue;
  m_dropRect = attr->dropRect;
  m_listRect = attr->listRect;
  m_scrollRect = attr->scrollRect;
  m_bScreenRect = attr->bScreenRect;
  m_bSelectOnFocus = attr->bSelectOnFocus;
  m_pCollection = attr->pCollection;
  m_nFontNumber = attr->nFontNumber;
  m_nLanguage = attr->nLanguage;
  m_nListHeight = attr->nListHeight;
  m_nScrollBarWidth = attr->nScrollWidth;
  m_nMaxLength = attr->nMaxLength;
  m_nCurrentEntry = attr->nCurrentEntry;
  m_bStyleFlag = attr->bStyleFlag;
  m_nSpareValue = attr->nSpareValue;
  m_userValue = attr->userValue;
  m_bDropDownOpen = FALSE;
  m_bPressed = FALSE;
  m_bTyped = FALSE;
  m_dropDown.reset();
  m_pDropDownList = nullptr;
  m_convertedText.clear();
  // The work text holds the edit's whole text, however long the item lets
  // it be.
  m_strWork.reserve(size_t(m_nMaxLength > 0 ? m_nMaxLength : CCSuperEdit::kDefaultMaxLength));

  TakeFont(attr->nAllocFontNumber);
  m_edit->SetColors(m_clrBack, m_clrText);
  m_edit->SetInputMode(m_nInputMode);
  m_edit->SetTextMode(m_nTextMode);
  m_edit->SetLimitText(m_nMaxLength);
  m_edit->SetFont(m_font.pFont, TRUE);
  m_edit->SetStyleFlag(m_bStyleFlag);
  m_edit->SetReadOnly(FALSE);
  m_edit->SetText(attr->text.c_str(), FALSE);
  SelectWhole(TRUE);
  m_edit->SetSel(0, FALSE);

  MoveWindow(attr->rect.left, attr->rect.top, attr->rect.Width(), attr->rect.Height(), TRUE);
  MakeDropDown();
  return 0;
}

LRESULT CCEditTree::OnDetachItem(WPARAM, LPARAM) {
  m_bDropDownOpen = FALSE;
  m_pCollection = nullptr;
  if (::GetCapture() && m_dropDown && ::GetCapture() == m_dropDown->GetSafeHwnd()) ::ReleaseCapture();
  m_dropDown.reset();
  m_pDropDownList = nullptr;
  if (m_pAttr) {
    m_pAttr->nCurrentEntry = m_nCurrentEntry;
    m_pAttr->text = m_edit->GetText(FALSE);
  }
  m_pAttr = nullptr;
  m_pTree = nullptr;
  return 0;
}
