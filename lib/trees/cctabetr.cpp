/*
 * Lends a pooled window the settings, text and history of a search box, and answers in the box's
 * place while no window is attached. m_attr is the shared record: CreateWnd sends its address with
 * the attach message, and on detach in ReleaseWnd the box writes back into it. Getters and setters
 * try Box() first and fall back on m_attr or m_history when it gives null. A text set without a
 * box raises m_bTextChanged, which the next CreateWnd turns into one event for the listeners.
 */
#include "lib/trees/cctabetr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "lib/controls/ccedit.h"
#include "lib/controls/ccimage.h"
#include "lib/foundation/ccregclc.h"
#include "lib/foundation/ccutils.h"
#include "lib/tabs/ccitmbnk.h"
#include "lib/trees/cceditree.h"
#include "lib/trees/cctabtree.h"
#include "platform/portable/diag.h"

namespace {
const int kDefaultMaxLength = 200;
const int kKeyLength = 1000;
// Detached, the stored text is converted as the item has always given it:
// into the library's code by 52, else by 76.
const int kToLibraryCode = 52;
const int kDetachedToOtherCode = 76;

// The caller owns the window it gets; a box whose window could not be created is deleted here and
// null comes back.
CWnd* MakeEditTreeWindow(CWnd* parent, const RECT& rect, UINT id) {
  CCEditTree* box = new CCEditTree();
  if (box->Create(0, rect, parent, id)) return box;
  delete box;
  return nullptr;
}

// In modes 1 and 2 the stored display order is the reverse of the reading order. Mode 3, the one
// SetNumber works in, is not turned round.
bool IsRightToLeft(int textMode) { return textMode == 1 || textMode == 2; }
}  // namespace

BOOL CCTabEditTree::RegisterWindowKind() { return CCItemBank::RegisterKind(ikEditTree, &MakeEditTreeWindow); }

CCTabEditTree::CCTabEditTree(CCSuperItemBank* bank, CCTabTree* treeItem, const char* name, int left, int top,
                             int right, int bottom, short fontNumber, short maxLength, int textMode, int inputMode,
                             int frameStyle, int insetMode, int id, int language)
    : CCTabItem(bank, left, top, right, bottom, name, id, nullptr), m_pTreeItem(treeItem) {
  if (CCItemBank::GetKindMaker(ikEditTree) == nullptr) RegisterWindowKind();
  m_attr.nFrameStyle = frameStyle;
  m_attr.nInputMode = inputMode;
  m_attr.nTextMode = textMode;
  m_attr.nInsetMode = insetMode;
  m_attr.nLanguage = language;
  m_attr.nAllocFontNumber = m_attr.nFontNumber = fontNumber;
  m_attr.nMaxLength = maxLength;
  m_attr.pSink = this;
  m_attr.pTreeItem = treeItem;
  // A null name gives the bare section "Hist", so items made without a name share one list.
  m_historyName = std::string("Hist") + (name ? name : "");
  m_history.reset(new CCRegCollect(m_historyName.c_str(), kHistoryCapacity));
  m_attr.pCollection = m_history.get();
  // A missing tree item is reported, but the item is still built; it then hears no record changes.
  if (treeItem)
    treeItem->AddListenerItem(this, 0x7FFF);
  else
    REPORT_ERROR("search item: made without a tree item\nItem : %s", name ? name : "");
}

CCTabEditTree::~CCTabEditTree() {
  // The box lists the history: it lets go of it first.
  ForgetLostWnd();
  if (m_pWnd) ReleaseWnd();
  m_attr.pCollection = nullptr;
  m_history.reset();
}

// The cast gives null without a window and also for a window of another class, so callers need
// only the one test.
CCEditTree* CCTabEditTree::Box() const { return dynamic_cast<CCEditTree*>(m_pWnd); }

int CCTabEditTree::EffectiveMaxLength() const {
  return m_attr.nMaxLength > 0 ? m_attr.nMaxLength : kDefaultMaxLength;
}

std::string CCTabEditTree::Bounded(const char* text) const {
  std::string taken(text ? text : "");
  // The effective length is at least 1, so the subtraction cannot wrap: a setting of 0 counts as
  // 200 and leaves 199 codes, 20 leaves 19, and 1 leaves an empty text.
  const size_t most = size_t(EffectiveMaxLength() - 1);
  if (taken.size() > most) taken.resize(most);
  return taken;
}

BOOL CCTabEditTree::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  // Refreshed before the attach, because the box reads its place from the record.
  m_attr.rect = GetRect();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  if (m_bTextChanged) {
    // Cleared before the report: a listener may delete the item.
    m_bTextChanged = FALSE;
    Inform(eeChanged);
  }
  return TRUE;
}

BOOL CCTabEditTree::ReleaseWnd() {
  // The box writes back into the record it was given.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  // The text the box wrote back is cut again, so the stored text keeps to the item's limit
  // whatever the edit held.
  m_attr.text = Bounded(m_attr.text.c_str());
  if (m_pWnd) ReturnWnd();
  return TRUE;
}

BOOL CCTabEditTree::HasFocus() {
  CCEditTree* box = Box();
  return box ? box->HasFocus() : FALSE;
}

void CCTabEditTree::Inform(UINT event) {
  // The event is dropped here, not kept for later; this holds for the change CreateWnd reports
  // too, as its flag is already cleared.
  if (m_bDisabled || m_bHidden) return;
  m_listeners.Send(CCWM_EDIT_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), true);
}

// ---------------------------------------------------------------------------
// Text and entries

CCSuperCollect* CCTabEditTree::GetCollection() {
  if (CCEditTree* box = Box()) return box->GetCollection();
  return m_history.get();
}

int CCTabEditTree::GetCurSel() {
  if (CCEditTree* box = Box()) return box->GetCurSel();
  return m_attr.nCurrentEntry;
}

int CCTabEditTree::GetNumber() {
  if (CCEditTree* box = Box()) return box->GetNumber();
  // atoi needs plain digits, while input mode 1 stores converted ones, so the text is asked for in
  // mode 0. A text that starts with no number gives 0.
  return std::atoi(GetTextAs(0));
}

const char* CCTabEditTree::GetTextAs(int mode) {
  if (CCEditTree* box = Box()) return box->GetTextAs(mode);
  // The stored text is the edit's, in display order; it is read as the box
  // reads its edit, in reading order.
  std::string reading = m_attr.text;
  if (IsRightToLeft(m_attr.nTextMode)) std::reverse(reading.begin(), reading.end());
  if (mode == m_attr.nInputMode) {
    m_conversionBuffer = reading;
  } else {
    // Input mode 0 read in mode 1 converts by 52, input mode 1 read in mode 0 by 76. If the
    // conversion fails the unconverted text is returned, so the result is not null.
    const int type = mode == 1 ? kToLibraryCode : kDetachedToOtherCode;
    m_conversionBuffer = ConvertText(reading, type, 1).value_or(reading);
  }
  return m_conversionBuffer.c_str();
}

void CCTabEditTree::SetText(const char* text) {
  m_attr.text = Bounded(text);
  if (CCEditTree* box = Box()) {
    box->SetText(m_attr.text.c_str());
    return;
  }
  // Reached only without a box: CreateWnd reports the change once the text is on show.
  m_bTextChanged = TRUE;
}

void CCTabEditTree::SetCurSel(int index) {
  m_attr.nCurrentEntry = index;
  if (CCEditTree* box = Box()) {
    box->SelectEntry(index);
    return;
  }
  // The index is already stored, even when it names no entry; the text changes only for an entry
  // that exists. Unlike SetText, this path leaves m_bTextChanged alone, so the next show reports
  // nothing for it.
  if (index < 0 || index >= m_history->GetCount()) return;
  const char* key = m_history->GetItemKey(index, kKeyLength);
  std::string text = Bounded(key);
  std::reverse(text.begin(), text.end());
  m_attr.text = text;
}

void CCTabEditTree::SetTextMode(int mode) {
  m_attr.nTextMode = mode;
  if (CCEditTree* box = Box()) box->SetTextMode(mode);
}

void CCTabEditTree::SetSelectOnFocus(BOOL flag) {
  m_attr.bSelectOnFocus = flag;
  if (CCEditTree* box = Box()) box->SetSelectOnFocus(flag);
}

void CCTabEditTree::SetValue(int value) {
  m_attr.nSpareValue = value;
  if (CCEditTree* box = Box()) box->SetValue(value);
}

void CCTabEditTree::SetNumber(int number) {
  if (m_attr.nTextMode != 3) return;
  if (CCEditTree* box = Box()) {
    box->SetNumber(number);
    return;
  }
  std::string digits;
  // Zero is stored as an empty text: 42 gives "42" and 0 gives "", which GetNumber reads back as
  // 0.
  if (number != 0) {
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator.
    char decimal[16];
    std::snprintf(decimal, sizeof decimal, "%d", number);
    digits = decimal;
    if (m_attr.nInputMode == 1) digits = ConvertText(digits, kToLibraryCode, 1).value_or(digits);
  }
  SetText(digits.c_str());
}

void CCTabEditTree::ReplaceSel(const char* text, BOOL select) {
  if (CCEditTree* box = Box()) box->ReplaceSel(text, select);
}

void CCTabEditTree::SendKey(int code) {
  if (CCEditTree* box = Box()) box->SendKey(code);
}

void CCTabEditTree::AddTextToHistory() {
  if (CCEditTree* box = Box()) box->AddTextToHistory();
}

void CCTabEditTree::PostDeferred() {
  if (CCEditTree* box = Box()) box->PostDeferred();
}

// ---------------------------------------------------------------------------
// Settings

void CCTabEditTree::SetColors(CCColor back, CCColor text, CCColor dropFirst, CCColor dropThird,
                              CCColor dropSecond) {
  // The drop-down colours arrive in the order first, third, second; callers passing them by
  // position must keep to it.
  m_attr.clrBack = back;
  m_attr.clrText = text;
  m_attr.clrDropFirst = dropFirst;
  m_attr.clrDropThird = dropThird;
  m_attr.clrDropSecond = dropSecond;
}

void CCTabEditTree::SetDropDownRect(int left, int top, int right, int bottom, BOOL screen) {
  m_attr.dropRect.SetRect(left, top, right, bottom);
  m_attr.bScreenRect = screen;
}

void CCTabEditTree::SetListHeight(short pixels) {
  // A list picture decides the height itself in SetPicture, so a height given here counts only
  // while there is no such picture.
  if (!m_attr.pListPicture) m_attr.nListHeight = pixels;
}

void CCTabEditTree::SetPicture(CCImage* back, CCImage* scroll, CCImage* value, CCImage* list) {
  m_attr.pBackPicture = back;
  m_attr.pScrollPicture = scroll;
  m_attr.pPictureValue = value;
  m_attr.pListPicture = list;
  // A null list picture keeps the last height and lets SetListHeight change it again.
  if (list) m_attr.nListHeight = short(list->GetHeight());
}
