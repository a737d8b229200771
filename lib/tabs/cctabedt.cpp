/*
 * Keeps the text, settings and history of an edit box in one record, so that the item can be read
 * and changed whether or not its page is shown. While a box is attached, text and history calls go
 * to it; detached, the item works on the record itself. CreateWnd attaches the record to a
 * borrowed box, and ReleaseWnd takes the text back. Text and history index are read from the
 * profile in the constructor and written in the destructor. The item alone decides who deletes the
 * history, which the box merely uses.
 */
#include "lib/tabs/cctabedt.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lib/controls/ccedit.h"
#include "lib/controls/ccimage.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccmemclc.h"
#include "lib/foundation/ccregclc.h"
#include "lib/foundation/ccutils.h"
#include "platform/portable/diag.h"

namespace {
// Applies when the item was given a limit of zero or less.
const int kDefaultMaxLength = 200;
const int kHistoryCapacity = 100;
const int kKeyLength = 1000;
// Detached, a text asked for in another code than the library's is
// converted as the items convert it (76), whatever the box does attached.
const int kDetachedToOtherCode = 76;
const char kTextKey[] = "Text";
const char kHistoryIndexKey[] = "HistIdx";

CCColor Black() { return CCColor(0, 0, 0); }
}  // namespace

// Form 1 is form 2 without a history or a drop-down.
CCTabEdit::CCTabEdit(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
                     short fontNumber, short maxLength, int textMode, int codeKind, int frameStyle, int id,
                     int language)
    : CCTabEdit(bank, name, left, top, right, bottom, CCEdit::hkNone, fontNumber, maxLength, textMode, codeKind,
                frameStyle, nullptr, FALSE, 1, 2, -1, -1, id, language) {
  // The constructor called above has already switched the drop-down and its frame on, so both are
  // reset here.
  m_attr.bHasDropDown = FALSE;
  m_attr.nDropFrameStyle = 0;
}

CCTabEdit::CCTabEdit(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
                     int historyKind, short fontNumber, short maxLength, int textMode, int codeKind, int frameStyle,
                     CCSuperCollect* history, BOOL ownsHistory, int buttonPos, int listKind, short rows,
                     short columns, int id, int language)
    : CCTabItem(bank, left, top, right, bottom, name, id, nullptr), m_bOwnsHistory(ownsHistory) {
  m_attr.bHasDropDown = TRUE;
  m_attr.nFrameStyle = frameStyle;
  m_attr.nDropFrameStyle = 1;
  m_attr.nInputMode = codeKind;
  m_attr.nHistoryKind = historyKind;
  m_attr.clrSelectedText = m_attr.clrDarkFrame = m_attr.clrText = m_attr.clrLightFrame = Black();
  m_attr.clrBack = CCColor(255, 255, 255);
  m_attr.nTextMode = textMode;
  m_attr.nButtonPos = buttonPos;
  m_attr.nListKind = listKind;
  m_attr.nRows = rows;
  m_attr.nColumns = columns;
  m_attr.nLanguage = language;
  m_attr.nFontNumber = m_attr.nDropFontNumber = fontNumber;
  m_attr.nMaxLength = maxLength;
  m_attr.pSink = this;
  m_attr.pHistory = history;
  // An item named City gets the key HistCity, and one without a name gets Hist. The key must be
  // ready before MakeOwnHistory, which opens the profile history under it.
  m_historyKey = std::string("Hist") + (name ? name : "");
  if (historyKind == CCEdit::hkSupplied) {
    ASSERT(history != nullptr);
  } else if (!history) {
    // Reads the font number, language and key, so it comes after they are set. It also replaces
    // the ownership flag passed by the caller.
    MakeOwnHistory(historyKind);
  }
  m_attr.nHistoryIndex = ReadProfileInt(kHistoryIndexKey, 0);
  // The saved text may be longer than the present limit, so it is cut again; nMaxLength has to be
  // set by now.
  m_attr.text = Bounded(ReadProfileString(kTextKey, "").c_str());
}

CCTabEdit::~CCTabEdit() {
  // The text is saved in display order, just as the record holds it, and the constructor takes it
  // back in that order.
  WriteProfileString(kTextKey, m_attr.text.c_str());
  WriteProfileInt(kHistoryIndexKey, m_attr.nHistoryIndex);
  DeleteOwnedHistory();
}

// Makes a history for the memory and profile kinds and marks it as the item's own. For other kinds
// pHistory is left as it is; both callers come here with it null.
void CCTabEdit::MakeOwnHistory(int kind) {
  if (kind == CCEdit::hkMemory) {
    // Starts from a fresh font record so that nothing of an earlier history's font is carried
    // over. Without a font manager only the number is filled in.
    m_historyFont = CCFontInfo();
    m_historyFont.nFontNumber = m_attr.nFontNumber;
    if (g_pFontManager) g_pFontManager->AllocateFont(m_attr.nFontNumber, &m_historyFont, true, m_attr.nLanguage);
    m_attr.pHistory = new CCMemCollect(kHistoryCapacity, 0, &m_historyFont);
    m_bOwnsHistory = TRUE;
  } else if (kind == CCEdit::hkProfile) {
    m_attr.pHistory = new CCRegCollect(m_historyKey.c_str(), kHistoryCapacity);
    m_bOwnsHistory = TRUE;
  } else {
    m_bOwnsHistory = FALSE;
  }
}

// A history that is not owned is only forgotten. Flag and pointer are cleared together, so a
// second call does nothing.
void CCTabEdit::DeleteOwnedHistory() {
  if (m_bOwnsHistory) delete m_attr.pHistory;
  m_bOwnsHistory = FALSE;
  m_attr.pHistory = nullptr;
}

CCEdit* CCTabEdit::Edit() const { return dynamic_cast<CCEdit*>(m_pWnd); }

// The answer is at least 1, which keeps the subtraction in Bounded from going below zero.
int CCTabEdit::EffectiveMaxLength() const {
  return m_attr.nMaxLength > 0 ? m_attr.nMaxLength : kDefaultMaxLength;
}

std::string CCTabEdit::Bounded(const char* text) const {
  std::string taken(text ? text : "");
  // The limit is one more than the characters kept: a limit of 10 keeps 9, the default of 200
  // keeps 199, and a limit of 1 leaves an empty text.
  const size_t most = size_t(EffectiveMaxLength() - 1);
  if (taken.size() > most) taken.resize(most);
  return taken;
}

BOOL CCTabEdit::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  m_attr.rect = GetRect();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  // Catches up on the report for a text set while the page was hidden. Several changes in that
  // time give one report, and it comes after the attach so that a listener already finds the box
  // in place.
  if (m_bTextChanged) {
    // Cleared before the report: a listener may delete the item.
    m_bTextChanged = FALSE;
    Inform(eeChanged);
  }
  return TRUE;
}

BOOL CCTabEdit::ReleaseWnd() {
  // The detach comes first because it brings the box's text into the record, which is then cut to
  // the item's limit before the window goes back.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  // The box wrote its text back in display order, bounded by its own limit.
  m_attr.text = Bounded(m_attr.text.c_str());
  ReturnWnd();
  return TRUE;
}

BOOL CCTabEdit::HasFocus() {
  CCEdit* edit = Edit();
  return edit ? edit->HasFocus() : FALSE;
}

void CCTabEdit::Inform(UINT event) {
  // A disabled or hidden item keeps the box's events to itself.
  if (m_bDisabled || m_bHidden) return;
  // Listeners get the item itself as lParam. One of them may delete it, so nothing may follow this
  // call.
  m_listeners.Send(CCWM_EDIT_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), true);
}

// ---------------------------------------------------------------------------
// Text

// The item keeps the text as the box shows it; the box answers in reading
// order, and so does the item while its page is hidden, so that a caller
// gets the same text whether the page is shown or not.
const char* CCTabEdit::GetTextAs(int code) {
  // The pointer comes from the box here and from m_conversionBuffer below. The latter holds only
  // until the next detached call, GetInt included, so a caller that needs the text longer must
  // copy it.
  if (CCEdit* edit = Edit()) return edit->GetText(code);
  std::string reading = m_attr.text;
  // Modes 1 and 2 hold the text reversed: a stored cba is answered as abc.
  if (m_attr.nTextMode == 1 || m_attr.nTextMode == 2) std::reverse(reading.begin(), reading.end());
  // The text is already in the code asked for, so no conversion is needed.
  if (code == m_attr.nInputMode) {
    m_conversionBuffer = reading;
    return m_conversionBuffer.c_str();
  }
  // A text the converter refuses is given as it stands, as the box gives it.
  // Detached, the other code is the items' (76, as the tree's edit item
  // converts), not the box's own display conversion.
  const int type = code == 1 ? CCEdit::kToLibraryCode : kDetachedToOtherCode;
  m_conversionBuffer = ConvertText(reading, type).value_or(reading);
  return m_conversionBuffer.c_str();
}

int CCTabEdit::GetInt() {
  if (CCEdit* edit = Edit()) return edit->GetInt();
  // Asks for code 0 so that digits held in code 1 are converted before atoi reads them. A text
  // that does not begin with a number gives 0.
  return std::atoi(GetTextAs(0));
}

BOOL CCTabEdit::SetText(const char* text) {
  if (m_attr.nHistoryKind == CCEdit::hkSupplied) {
    ASSERT(!"the text of a selector comes from its list");
    return FALSE;
  }
  m_attr.text = Bounded(text);
  if (CCEdit* edit = Edit()) return edit->SetText(m_attr.text.c_str());
  // Without a box nobody is told now; the flag makes CreateWnd send the report at the next
  // showing.
  m_bTextChanged = TRUE;
  return TRUE;
}

void CCTabEdit::ShowNumber(int number) {
  // Only an item in text mode 3 takes numbers; in other modes the call does nothing.
  if (m_attr.nTextMode != 3) return;
  if (CCEdit* edit = Edit()) {
    edit->ShowNumber(number);
    return;
  }
  // Zero is shown as an empty box.
  if (number == 0) {
    SetText("");
    return;
  }
  // The longest int, -2147483648, takes 11 characters and the closing null, so 16 are enough.
  char decimal[16];
  std::snprintf(decimal, sizeof decimal, "%d", number);
  if (m_attr.nInputMode != 1) {
    SetText(decimal);
    return;
  }
  char digits[64] = {};
  // A negative answer means that the conversion failed; the old text then stays.
  if (g_Convert.Convert(decimal, digits, CCEdit::kToLibraryCode) < 0) {
    REPORT_ERROR("Edit Item Error : The number could not be converted\nNumber : %d", number);
    return;
  }
  SetText(digits);
}

// ---------------------------------------------------------------------------
// History

void CCTabEdit::SelectHistoryItem(short index) {
  m_attr.nHistoryIndex = index;
  if (CCEdit* edit = Edit()) {
    edit->SelectHistoryItem(index);
    return;
  }
  CCSuperCollect* history = m_attr.pHistory;
  // Without a history, or with an index outside it such as -1, the text stays as it is.
  if (!history || index < 0 || index >= history->GetCount()) return;
  // Bounded in reading order, so that a long entry loses its end, as it
  // does when the box takes it.
  const std::string key = Bounded(history->GetItemKey(index, kKeyLength));
  // A chosen entry is no edit of the user's: no text-changed event follows
  // at the next showing.
  m_attr.text = CCEdit::HistoryKeyToDisplay(key.c_str(), m_attr.nLanguage);
}

CCSuperCollect* CCTabEdit::GetHistory() {
  if (CCEdit* edit = Edit()) return edit->GetHistory();
  return m_attr.pHistory;
}

int CCTabEdit::GetHistoryIndex() {
  if (CCEdit* edit = Edit()) return edit->GetHistoryIndex();
  return m_attr.nHistoryIndex;
}

int CCTabEdit::GetSelectedIndex() {
  if (CCEdit* edit = Edit()) return edit->GetSelectedIndex();
  // A selection exists only in a live box, so a detached item answers -1.
  return -1;
}

// A history is never used after it is deleted: an unchanged kind keeps and
// empties the present history, and a change to kind 3 needs one given.
void CCTabEdit::SetHistory(int kind, CCSuperCollect* history, BOOL owns) {
  // The same kind again just empties the history. A selector given a new list is the exception and
  // goes on to the next branch, where the list is exchanged.
  if (kind == m_attr.nHistoryKind && !(kind == CCEdit::hkSupplied && history)) {
    if (m_attr.pHistory) m_attr.pHistory->RemoveAll();
  } else if (m_attr.nHistoryKind == CCEdit::hkSupplied || kind == CCEdit::hkSupplied) {
    // Tested before anything is deleted, so a refused call leaves the present history in use.
    if (!history) {
      REPORT_ERROR("Edit Item Error : A selector needs its list\nItem : %s", GetName() ? GetName() : "");
      return;
    }
    // Must come before the new values are stored, since it goes by the old pointer and the old
    // ownership flag.
    DeleteOwnedHistory();
    m_attr.nHistoryKind = kind;
    m_attr.pHistory = history;
    m_bOwnsHistory = owns;
  } else {
    DeleteOwnedHistory();
    m_attr.nHistoryKind = kind;
    m_attr.pHistory = history;
    // Ownership counts only for a history that was given; for one made here MakeOwnHistory sets
    // the flag itself.
    m_bOwnsHistory = history ? owns : FALSE;
    if (!history) MakeOwnHistory(kind);
  }
  // The box uses the item's history and never deletes it.
  if (CCEdit* edit = Edit()) edit->SetHistory(m_attr.nHistoryKind, m_attr.pHistory, m_historyKey.c_str(), FALSE);
}

void CCTabEdit::DropDown() {
  // This call and the three after it act on a live box only. Detached, they are dropped and not
  // kept for later.
  if (CCEdit* edit = Edit()) edit->DropDown();
}

void CCTabEdit::AddToHistory() {
  if (CCEdit* edit = Edit()) edit->AddToHistory();
}

void CCTabEdit::ReplaceSel(const char* text, BOOL caretBefore) {
  if (CCEdit* edit = Edit()) edit->ReplaceSel(text, caretBefore);
}

void CCTabEdit::SendKey(UINT key) {
  if (CCEdit* edit = Edit()) edit->SendKey(key);
}

// ---------------------------------------------------------------------------
// Settings

void CCTabEdit::SetColors(CCColor background, CCColor text, CCColor selectedText, CCColor lightFrame,
                          CCColor darkFrame) {
  // Only the record changes here. An attached box is not told, unlike in the setters that answer 1
  // when a box took the value and 0 when none was there.
  m_attr.clrBack = background;
  m_attr.clrText = text;
  m_attr.clrSelectedText = selectedText;
  m_attr.clrLightFrame = lightFrame;
  m_attr.clrDarkFrame = darkFrame;
}

int CCTabEdit::SetTextMode(int mode) {
  m_attr.nTextMode = mode;
  CCEdit* edit = Edit();
  if (!edit) return 0;
  edit->SetTextMode(mode);
  return 1;
}

int CCTabEdit::SetSelectAllOnFocus(BOOL flag) {
  m_attr.bSelectAllOnFocus = flag;
  CCEdit* edit = Edit();
  if (!edit) return 0;
  edit->SetSelectAllOnFocus(flag);
  return 1;
}

int CCTabEdit::SetFont(short fontNumber, int language) {
  // The box and its drop-down list share one font number.
  m_attr.nFontNumber = m_attr.nDropFontNumber = fontNumber;
  m_attr.nLanguage = language;
  CCEdit* edit = Edit();
  if (!edit) return 0;
  edit->SetFont(fontNumber, language);
  return 1;
}

int CCTabEdit::SetEditRect(int left, int top, int right, int bottom, BOOL absolute) {
  // Whatever the method's name, this is the rectangle of the drop-down, and absolute is stored
  // with it.
  m_attr.dropRect.SetRect(left, top, right, bottom);
  m_attr.bDropRectAbsolute = absolute;
  CCEdit* edit = Edit();
  if (!edit) return 0;
  edit->SetDropRect(left, top, right, bottom, absolute);
  return 1;
}

int CCTabEdit::SetButtonRect(int left, int top, int right, int bottom) {
  // The rectangle kept here is that of the list, not of the button.
  m_attr.listRect.SetRect(left, top, right, bottom);
  CCEdit* edit = Edit();
  if (!edit) return 0;
  edit->SetListRect(left, top, right, bottom);
  return 1;
}

CCRect* CCTabEdit::SetThirdRect(int left, int top, int right, int bottom) {
  m_attr.scrollRect.SetRect(left, top, right, bottom);
  // Points into the item's own record, so the caller can change the rectangle through it, but only
  // while the item lives.
  return &m_attr.scrollRect;
}

void CCTabEdit::SetDropGrid(int listKind, short rows, short columns) {
  m_attr.nListKind = listKind;
  m_attr.nRows = rows;
  m_attr.nColumns = columns;
}

int CCTabEdit::SetDropWidth(short height) {
  // The value is a height. Once a drop-down back picture is set, the height in the record no
  // longer follows this call.
  if (!m_attr.pDropBackPicture) m_attr.nDropHeight = height;
  CCEdit* edit = Edit();
  if (!edit) return 0;
  edit->SetDropHeight(height);
  return 1;
}

void CCTabEdit::SetRowHeight(short width) {
  // The value is the button's width. With a button picture set, the width taken from that picture
  // stays.
  if (!m_attr.pButtonUpPicture) m_attr.nButtonWidth = width;
}

void CCTabEdit::SetDropPictures(CCImage* back, CCImage* buttonUp, CCImage* buttonDown, CCImage* scroll,
                                CCImage* scroll2, CCImage* dropBack, BOOL takeDropHeight) {
  m_attr.pBackPicture = back;
  m_attr.pButtonUpPicture = buttonUp;
  m_attr.pButtonDownPicture = buttonDown;
  m_attr.pScrollPicture = scroll;
  m_attr.pScrollPicture2 = scroll2;
  m_attr.pDropBackPicture = dropBack;
  m_bTakeDropHeight = takeDropHeight;
  // The drop-down takes its height from the picture on request only, while the button takes its
  // picture's width whenever there is one. Null pictures leave the earlier sizes alone.
  if (takeDropHeight && dropBack) m_attr.nDropHeight = short(dropBack->GetHeight());
  if (buttonUp) m_attr.nButtonWidth = short(buttonUp->GetWidth());
}

void CCTabEdit::SetValue(CCmdTarget* value) {
  // The item owns the value, and reset deletes the former one. Without the test, passing the same
  // object again would delete it while it is still in use.
  if (value != m_pValue.get()) m_pValue.reset(value);
  m_attr.pValue = value;
  if (CCEdit* edit = Edit()) edit->SetValue(value);
}

int CCTabEdit::SetOption(BOOL flag) {
  m_attr.bNumberOption = flag;
  CCEdit* edit = Edit();
  if (!edit) return 0;
  edit->SetNumberOption(flag);
  return 1;
}
