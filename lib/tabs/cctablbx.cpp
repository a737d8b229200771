/*
 * Nearly every call here takes one of two routes. ListBox() returns the lent window while the page
 * is shown, and the call is passed on to it; otherwise it returns null and the stored rows and bit
 * sets in this item are changed directly. CreateWnd completes m_attr, borrows a window and sends
 * it the attributes. ReleaseWnd makes the window detach before giving it back, and from then on
 * the hidden route works on what the list box left behind. Settings are stored on both routes, so
 * the next window starts from them. The check and selection bits are shared in place, so they can
 * be read here in either state.
 */
#include "lib/tabs/cctablbx.h"

#include <algorithm>
#include <cstring>

#include "lib/controls/cclstbox.h"
#include "lib/controls/ccprogrs.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccsprlst.h"
#include "lib/tabs/cctabscr.h"
#include "platform/portable/diag.h"

namespace {

// The test goes through a WORD cast, so a negative font number also has this bit: -1 is 0xFFFF and
// stands for the list's own font.
const WORD kDefaultFontBit = 0x8000;
const int kKeyLength = 1000;

}  // namespace

// m_attr ends up holding pointers to this item's own bit sets and to the item itself as scroller
// and event sink. The item must therefore stay at its address and outlive any attachment of a
// window.
CCTabListBox::CCTabListBox(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                           CCSuperList* source, short fontNumber, CCTabScrollBar* scrollItem, int centreCurrent,
                           int language, int id, short secondFontNumber)
    : CCTabItem(bank, left, top, right, bottom, name, id, nullptr),
      m_nSecondFontNumber(secondFontNumber),
      m_givenRect(left, top, right, bottom),
      m_pScrollItem(scrollItem) {
  // The source is stored first because SourceCount() reads it below, when the rows from the
  // profile are checked.
  m_attr.pSource = source;
  m_attr.nFontNumber = fontNumber;
  m_attr.bCentreCurrent = centreCurrent;
  m_attr.nLanguage = language;
  m_attr.clrBack = ::GetSysColor(COLOR_WINDOW);
  m_attr.clrText = ::GetSysColor(COLOR_WINDOWTEXT);
  m_attr.pCheckBits = &m_checkBits;
  m_attr.pSelectionBits = &m_selectionBits;
  m_attr.pScroller = this;
  m_attr.pSink = this;
  if (m_pScrollItem) m_pScrollItem->AddListenerItem(this);
  const int count = SourceCount();
  // The stored row may come from a run with a longer source. With 25 rows now, a stored 40 falls
  // back to row 0, and an empty source also gives 0.
  m_attr.nCurrentRow = ReadProfileInt("CrtIdx", 0);
  if (m_attr.nCurrentRow < 0 || m_attr.nCurrentRow >= count) m_attr.nCurrentRow = 0;
  m_attr.nTopRow = ReadProfileInt("TopIdx", 0);
  // The top row may not lie below the current row, or the current row would start out of sight
  // above the view: top 12 with current 5 becomes 5. The next test catches a negative stored
  // value.
  if (m_attr.nTopRow > m_attr.nCurrentRow) m_attr.nTopRow = m_attr.nCurrentRow;
  if (m_attr.nTopRow < 0) m_attr.nTopRow = 0;
}

// The rows are saved from m_attr, which the list box updates when it is detached, so the page has
// to be released before the item is destroyed for the last position to be kept.
CCTabListBox::~CCTabListBox() {
  WriteProfileInt("CrtIdx", m_attr.nCurrentRow);
  WriteProfileInt("TopIdx", m_attr.nTopRow);
}

// Null when no window is lent, and also when the window is of another class. The other methods use
// this result as their test for shown or hidden.
CCListBox* CCTabListBox::ListBox() const { return dynamic_cast<CCListBox*>(m_pWnd); }

int CCTabListBox::SourceCount() const { return m_attr.pSource ? m_attr.pSource->GetCount() : 0; }

// The highest top row that still fills the view: 100 rows with 12 visible give 88, and 5 rows with
// 12 visible give 0. Until the first CreateWnd the visible count is 0, so the limit is then the
// row count itself.
int CCTabListBox::MaxTopRow() const { return std::max(0, SourceCount() - m_nVisibleRows); }

// ---------------------------------------------------------------------------
// Showing and hiding

void CCTabListBox::MakeDefaultColumn() {
  CCListColumn& column = m_attr.columns[0];
  column = CCListColumn();
  column.nAlignment = CCListColumn::kRight;
  column.nWidth = short(m_givenRect.Width());
  column.nLanguage = m_attr.nLanguage;
  column.TakeFonts(m_attr.nFontNumber, m_nSecondFontNumber, false);
  // The tallest font is set outright, not compared as in TakeColumnFonts, because this is the only
  // column.
  m_attr.nTallestFontHeight = short(column.OwnFont().nHeight);
  m_attr.nTallestFontSize = short(column.OwnFont().nSize);
  column.SetDefaultColorSets(m_attr.clrBack, m_attr.clrText);
  m_attr.nColumnCount = 1;
  // Marks the work as done, so later showings keep this column. A column added afterwards becomes
  // the second one and does not replace it.
  m_bColumnsAdded = TRUE;
}

// The order matters: the columns give the font height, that gives the row height, and that gives
// the visible rows and the scroll range. All of it has to be in place before the attach message,
// when the list box copies the settings.
BOOL CCTabListBox::CreateWnd(CWnd* parent) {
  if (!m_bColumnsAdded) MakeDefaultColumn();
  // A negative height asks for the height of the tallest font. The answer is stored, so it is
  // worked out once: with a tallest font of 18 the height stays 18 at later showings unless
  // SetItemHeight changes it.
  if (m_attr.nRowHeight < 0) m_attr.nRowHeight = m_attr.nTallestFontHeight;
  // Without fonts there is no height to take; one pixel keeps the rows
  // countable.
  if (m_attr.nRowHeight < 1) m_attr.nRowHeight = 1;
  // The division drops a partly visible last row: a height of 200 with rows of 18 counts 11 rows.
  m_nVisibleRows = short(m_givenRect.Height() / m_attr.nRowHeight);
  // The range ends at the last top row that fills the view, so 100 rows with 11 visible scroll
  // from 0 to 89.
  if (m_pScrollItem) m_pScrollItem->SetRange(0, SourceCount() - m_nVisibleRows, TRUE);
  if (!BorrowWnd(parent)) return FALSE;
  // The progress window is looked up anew at each showing, since it is lent to another item. That
  // item must already have its window at this point; if it has none, or one of another class, the
  // list box gets null.
  m_attr.pProgress = m_pProgressItem ? dynamic_cast<CCProgress*>(m_pProgressItem->GetWnd()) : nullptr;
  m_attr.rect = GetRect();
  // SendMessage returns only after the window has handled the message, so the list box has taken
  // its settings before CreateWnd reports success.
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  return TRUE;
}

BOOL CCTabListBox::ReleaseWnd() {
  // Detaching comes before ReturnWnd because the list box writes its current and top row back into
  // m_attr here, and needs the window to do so.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  ReturnWnd();
  return TRUE;
}

// Only the low 16 event bits reach the listeners. The item's address goes along so that one
// listener can tell several lists apart.
void CCTabListBox::Inform(UINT events) {
  m_listeners.Send(CCWM_LISTBOX_NOTIFY, WORD(events), reinterpret_cast<LPARAM>(this), false);
}

// ---------------------------------------------------------------------------
// The scroll bar

int CCTabListBox::GetScrollPos() { return m_pScrollItem ? m_pScrollItem->GetPos() : 0; }

// The scroll item is optional. Without one the position reads as 0 and the setting calls do
// nothing, so the list box needs no test of its own.
void CCTabListBox::SetScrollPos(int position) {
  if (m_pScrollItem) m_pScrollItem->SetPos(position, TRUE);
}

void CCTabListBox::SetScrollRange(int min, int max, BOOL reset) {
  if (m_pScrollItem) m_pScrollItem->SetRange(min, max, reset);
}

void CCTabListBox::SetScrollPage(int page) {
  if (m_pScrollItem) m_pScrollItem->SetPageSize(page);
}

void CCTabListBox::PostScrollKey(UINT key, UINT repeat, UINT flags) {
  if (m_pScrollItem) m_pScrollItem->PostKey(key, repeat, flags);
}

// ---------------------------------------------------------------------------
// Columns and appearance

// The numbers as a column's settings give them: the font of the column's own
// language first.
short CCTabListBox::FirstFontNumber(const CCListColumn& column) {
  return short(column.OwnFont().nFontNumber);
}

short CCTabListBox::SecondFontNumber(const CCListColumn& column) {
  // For language 2 the English font is the column's own, so the second number is the Persian one;
  // for other languages it is the other way round.
  return short(column.nLanguage == 2 ? column.persianFont.nFontNumber : column.englishFont.nFontNumber);
}

// Replaces default font numbers by the list's own two and then raises the tallest height if
// needed. Only the column's own font is measured, and the height never shrinks here: after fonts
// of 16 and 20, setting the column back to 16 leaves it at 20.
void CCTabListBox::TakeColumnFonts(CCListColumn& column, short fontNumber, short secondFontNumber, bool lock) {
  const short first = (WORD(fontNumber) & kDefaultFontBit) ? m_attr.nFontNumber : fontNumber;
  const short second = (WORD(secondFontNumber) & kDefaultFontBit) ? m_nSecondFontNumber : secondFontNumber;
  column.TakeFonts(first, second, lock);
  const CCFontInfo& own = column.OwnFont();
  if (own.nHeight > m_attr.nTallestFontHeight) {
    m_attr.nTallestFontHeight = short(own.nHeight);
    m_attr.nTallestFontSize = short(own.nSize);
  }
}

BOOL CCTabListBox::AddColumn(int alignment, short width, short fontNumber, int language, COLORREF back0,
                             COLORREF text0, COLORREF diacritic0, COLORREF back1, COLORREF text1,
                             COLORREF diacritic1, COLORREF back2, COLORREF text2, COLORREF diacritic2,
                             COLORREF back3, COLORREF text3, COLORREF diacritic3, short secondFontNumber) {
  // Set even when the column is then refused, so CreateWnd will not overwrite column 0 with the
  // default one.
  m_bColumnsAdded = TRUE;
  if (m_attr.nColumnCount >= CCListBoxAttr::kMaxColumns) return FALSE;
  CCListColumn& column = m_attr.columns[m_attr.nColumnCount];
  column = CCListColumn();
  column.nAlignment = alignment;
  column.nWidth = width;
  column.nLanguage = language;
  const COLORREF colors[12] = {back0, text0, diacritic0, back1, text1, diacritic1,
                               back2, text2, diacritic2, back3, text3, diacritic3};
  column.SetColorSets(colors);
  TakeColumnFonts(column, fontNumber, secondFontNumber, true);
  // The count rises only after the column is filled, so the index used above was the next free
  // place.
  ++m_attr.nColumnCount;
  // The font numbers are read back from the stored column, where the default bit has already been
  // resolved, so the window gets the actual numbers.
  if (CCListBox* list = ListBox())
    list->AddColumn(alignment, width, FirstFontNumber(column), language, back0, text0, diacritic0, back1, text1,
                    diacritic1, back2, text2, diacritic2, back3, text3, diacritic3, SecondFontNumber(column));
  return TRUE;
}

// Unlike colours, fonts, alignment and language, which are always replaced, the width can be left
// as it is by passing a negative value.
BOOL CCTabListBox::SetColumn(short index, int alignment, int language, short width, short fontNumber,
                             COLORREF back0, COLORREF text0, COLORREF diacritic0, COLORREF back1, COLORREF text1,
                             COLORREF diacritic1, COLORREF back2, COLORREF text2, COLORREF diacritic2,
                             COLORREF back3, COLORREF text3, COLORREF diacritic3, short secondFontNumber) {
  if (index < 0 || index >= m_attr.nColumnCount) return FALSE;
  CCListColumn& column = m_attr.columns[index];
  column.nAlignment = alignment;
  column.nLanguage = language;
  if (width >= 0) column.nWidth = width;
  const COLORREF colors[12] = {back0, text0, diacritic0, back1, text1, diacritic1,
                               back2, text2, diacritic2, back3, text3, diacritic3};
  column.SetColorSets(colors);
  TakeColumnFonts(column, fontNumber, secondFontNumber, true);
  if (CCListBox* list = ListBox())
    list->SetColumn(index, alignment, language, width, FirstFontNumber(column), back0, text0, diacritic0, back1,
                    text1, diacritic1, back2, text2, diacritic2, back3, text3, diacritic3, SecondFontNumber(column));
  return TRUE;
}

void CCTabListBox::SetColumnWidth(short index, short width) {
  if (index < 0 || index >= m_attr.nColumnCount) return;
  if (width >= 0) m_attr.columns[index].nWidth = width;
  if (CCListBox* list = ListBox()) list->SetColumnWidth(index, width);
}

// Returns the item so that calls can be chained. Columns that already exist keep the colours they
// were given.
CCTabListBox* CCTabListBox::SetDefaultColors(COLORREF background, COLORREF text) {
  m_attr.clrBack = background;
  m_attr.clrText = text;
  return this;
}

void CCTabListBox::SetCopyOptions(int enabled, const char* rowSeparator, const char* columnSeparator) {
  m_attr.bCopyEnabled = enabled;
  CopyListSeparator(m_attr.szRowSeparator, rowSeparator);
  CopyListSeparator(m_attr.szColumnSeparator, columnSeparator);
  // The window gets the item's stored copies of the separators, not the caller's pointers, so both
  // work with the same text.
  if (CCListBox* list = ListBox())
    list->SetCopyOptions(m_attr.bCopyEnabled, m_attr.szRowSeparator, m_attr.szColumnSeparator);
}

void CCTabListBox::SetTips(int tips, int tipsAlways) {
  m_attr.bTips = tips;
  m_attr.bTipsAlways = tipsAlways;
  if (CCListBox* list = ListBox()) list->SetTips(tips, tipsAlways);
}

void CCTabListBox::SetDrawOptions(int reserved, int perCharacter, int fillOverPicture, int horizontalGrid,
                                  int verticalGrid, int senseAreas, int alternativeSelectedColors) {
  m_attr.nReservedOption = reserved;
  m_attr.bPerCharacter = perCharacter;
  m_attr.bFillOverPicture = fillOverPicture;
  m_attr.bHorizontalGrid = horizontalGrid;
  m_attr.bVerticalGrid = verticalGrid;
  m_attr.bSenseAreas = senseAreas;
  m_attr.bAlternativeSelectedColors = alternativeSelectedColors;
  if (CCListBox* list = ListBox())
    list->SetDrawOptions(reserved, perCharacter, fillOverPicture, horizontalGrid, verticalGrid, senseAreas,
                         alternativeSelectedColors);
}

void CCTabListBox::SetCheckBoxLayout(CCImagePart* checked, CCImagePart* unchecked, short margin, short checkColumn,
                                     int checkOnLeft, int reserved1, int reserved2) {
  m_attr.checkLayout = CCListBoxSettings{checked, unchecked, reserved1, reserved2, margin, checkColumn, checkOnLeft};
  if (CCListBox* list = ListBox())
    list->SetCheckBoxLayout(checked, unchecked, margin, checkColumn, checkOnLeft, reserved1, reserved2);
}

void CCTabListBox::SetBackPicture(CCImagePart* picture) {
  m_attr.pBackPicture = picture;
  if (CCListBox* list = ListBox()) list->SetBackPicture(picture);
}

void CCTabListBox::SetSenseCursor(HCURSOR cursor) {
  m_attr.hSenseCursor = cursor;
  if (CCListBox* list = ListBox()) list->SetSenseCursor(cursor);
}

// A negative height makes the next CreateWnd take the height of the tallest font again.
void CCTabListBox::SetItemHeight(short height) {
  m_attr.nRowHeight = height;
  if (CCListBox* list = ListBox()) list->SetItemHeight(height);
}

void CCTabListBox::SetRegion(CCRgn* region) {
  m_attr.pRegion = region;
  if (CCListBox* list = ListBox()) list->SetRegion(region);
}

void CCTabListBox::SetProgress(int reserved, CCTabItem* progressItem) {
  m_attr.nReservedValue = reserved;
  m_pProgressItem = progressItem;
}

// ---------------------------------------------------------------------------
// Rows

void CCTabListBox::SetCollection(CCSuperList* source) {
  // Stored on both routes, because the range checks of the other methods count the rows of this
  // source even while a window is attached.
  m_attr.pSource = source;
  if (CCListBox* list = ListBox()) {
    list->SetCollection(source);
    return;
  }
  const int count = SourceCount();
  m_attr.nCurrentRow = 0;
  m_attr.nTopRow = 0;
  // A new source given while the page is hidden starts with every row
  // unchecked.
  if (m_attr.bCheckBoxes) ResizeRowBits(m_checkBits, count, false, false);
  if (IsMultiple()) {
    ResizeRowBits(m_selectionBits, count, false, false);
    // SetSel relies on the new source and the resized bits above. With an empty source it returns
    // at its range check and nothing is selected.
    if (!m_attr.bAllowEmptySelection) SetSel(m_attr.nCurrentRow, 1);
  }
}

// For a source whose rows have changed while it stayed the same object. A current row past the end
// goes to 0, while the top row is only pulled back: 30 rows cut to 15 with 10 visible move a top
// row of 20 to 5.
void CCTabListBox::SyncWithCollection() {
  if (CCListBox* list = ListBox()) {
    list->SyncWithCollection();
    return;
  }
  const int count = SourceCount();
  if (m_attr.nCurrentRow >= count) m_attr.nCurrentRow = 0;
  if (m_attr.nTopRow > MaxTopRow()) m_attr.nTopRow = MaxTopRow();
  if (IsMultiple()) {
    ResizeRowBits(m_selectionBits, count, false, true);
    // Tested after the resize, since the rows just cut off may have held the last selected one.
    if (!m_attr.bAllowEmptySelection && m_selectionBits.IsEmpty()) SetSel(m_attr.nCurrentRow, 1);
  }
  if (m_attr.bCheckBoxes) ResizeRowBits(m_checkBits, count, true, true);
}

int CCTabListBox::GetCount() {
  if (CCListBox* list = ListBox()) return list->GetRowCount();
  return SourceCount();
}

int CCTabListBox::GetCurSel() {
  if (CCListBox* list = ListBox()) return list->GetCurSel();
  return m_attr.nCurrentRow;
}

int CCTabListBox::GetTopIndex() {
  if (CCListBox* list = ListBox()) return list->GetTopIndex();
  return m_attr.nTopRow;
}

const char* CCTabListBox::GetCurText() {
  if (CCListBox* list = ListBox()) return list->GetCurText();
  if (!m_attr.pSource || m_attr.nCurrentRow < 0 || m_attr.nCurrentRow >= SourceCount()) return "";
  const char* key = m_attr.pSource->GetItemKey(m_attr.nCurrentRow, kKeyLength);
  // A null key becomes an empty string, so callers can use the hidden answer without a null test.
  return key ? key : "";
}

BOOL CCTabListBox::SetCurSel(int row, int selectMode, int extend) {
  if (row < 0 || row >= SourceCount()) return FALSE;
  if (CCListBox* list = ListBox()) return list->SetCurSel(row, selectMode, extend);
  // In the single style the current row is the selection, so selectMode and extend have no effect
  // while hidden.
  if (!IsMultiple()) {
    m_attr.nCurrentRow = row;
    return TRUE;
  }
  // Read before the clearing below, which would wipe the old state that modes 2 and 3 need. With
  // row 4 selected and extend 0, mode 2 leaves only row 4 selected, while mode 3 leaves nothing
  // selected.
  const bool wasSelected = m_selectionBits.IsSet(row) != FALSE;
  if (!extend) SelectRange(0, -1, -1);
  if (selectMode == 0 || selectMode == 1)
    m_selectionBits.Set(row, selectMode == 1);
  else if (selectMode == 2)
    m_selectionBits.Set(row, wasSelected);
  else if (selectMode == 3)
    m_selectionBits.Set(row, !wasSelected);
  return TRUE;
}

// Moves the current row without touching the selection bits, which matters in the multiple styles,
// where the two are separate.
void CCTabListBox::SetCaretIndex(int row) {
  if (row < 0 || row >= SourceCount()) return;
  if (CCListBox* list = ListBox()) {
    list->SetCaretIndex(row);
    return;
  }
  m_attr.nCurrentRow = row;
}

void CCTabListBox::SetTopIndex(int row) {
  // A row out of range is ignored, not moved to the nearest valid one.
  if (row < 0 || row > MaxTopRow()) return;
  if (CCListBox* list = ListBox()) {
    list->SetTopIndex(row);
    return;
  }
  m_attr.nTopRow = row;
}

void CCTabListBox::SetSel(int row, int mode) {
  if (row < 0 || row >= SourceCount()) return;
  if (CCListBox* list = ListBox()) {
    list->SetSel(row, mode);
    return;
  }
  // In the single style the mode is not looked at: SetSel(5, 0) makes row 5 the current row.
  if (IsMultiple())
    SetRowBit(m_selectionBits, row, mode);
  else
    m_attr.nCurrentRow = row;
}

void CCTabListBox::SelectRange(int mode, int first, int last) {
  const int count = SourceCount();
  // -1 is let through because the pair -1, -1 stands for all rows. The single style has no bits to
  // change and is turned away here.
  if (!IsMultiple() || first < -1 || first >= count || last < -1 || last >= count) return;
  if (CCListBox* list = ListBox()) {
    list->SelectRange(mode, first, last);
    return;
  }
  if (first == -1 && last == -1) {
    SetAllRowBits(m_selectionBits, mode);
    return;
  }
  // A lone -1 or a reversed range selects nothing: 3 to 6 covers four rows, 6 to 3 none.
  if (first < 0 || last < 0 || first > last) return;
  for (int row = first; row <= last; ++row) SetRowBit(m_selectionBits, row, mode);
}

BOOL CCTabListBox::IsSelected(int row) const {
  if (!IsMultiple()) return row == (ListBox() ? ListBox()->GetCurSel() : m_attr.nCurrentRow);
  // No question to the window is needed, because the list box works on this same bit set.
  return m_selectionBits.IsSet(row);
}

// The single style keeps no bits, so its current row counts as the one selected row.
int CCTabListBox::GetSelCount() const { return IsMultiple() ? m_selectionBits.GetSetCount() : 1; }

void CCTabListBox::GetSelection(CCBitSet& out) const {
  // In the single style the caller's set is left untouched, so it must not be read as an answer.
  if (!IsMultiple()) {
    REPORT_ERROR("%s", "This function can not be used for single selection style");
    return;
  }
  out = m_selectionBits;
}

void CCTabListBox::SetSelection(const CCBitSet& bits) {
  if (!IsMultiple()) {
    REPORT_ERROR("%s", "This function can not be used for single selection style");
    return;
  }
  m_selectionBits.CopyCommon(bits);
  // The bits were changed behind the window's back, so it has to be told to repaint.
  if (m_pWnd) m_pWnd->Invalidate(FALSE);
}

void CCTabListBox::SetSelectStyle(int style, int allowEmpty) {
  // Taken before the new style is stored, because IsMultiple() reads that field; the two answers
  // decide which change is being made.
  const bool wasMultiple = IsMultiple();
  m_attr.nSelectStyle = style;
  m_attr.bAllowEmptySelection = allowEmpty;
  const bool multiple = IsMultiple();
  CCListBox* list = ListBox();
  if (wasMultiple && style == 0) {
    if (list)
      list->SetSelectStyle(0, allowEmpty);
    else
      m_selectionBits = CCBitSet(0);
  } else if (!wasMultiple && multiple) {
    // The bits get their size before the window takes the style, since the list box then marks its
    // current row in this same set.
    ResizeRowBits(m_selectionBits, SourceCount(), false, false);
    // Automatic selection goes only with the single style; SetAutoSelect refuses it for the
    // others.
    m_attr.bAutoSelect = FALSE;
    // The list box selects its current row itself when it takes the style.
    if (list)
      list->SetSelectStyle(style, allowEmpty);
    else if (!allowEmpty)
      SetSel(m_attr.nCurrentRow, 1);
  } else if (wasMultiple && multiple && list) {
    // Between the two multiple styles the selection bits stay as they are, so while hidden the
    // stored style is enough.
    list->SetSelectStyle(style, allowEmpty);
  }
}

void CCTabListBox::SetAutoSelect(int on) {
  if (CCListBox* list = ListBox()) {
    list->SetAutoSelect(on);
    return;
  }
  if (!IsMultiple()) {
    m_attr.bAutoSelect = on;
  } else if (on) {
    REPORT_ERROR("%s", "Auto Select Error: AutoSelect when Select Style is not ssSingle, not allowed");
  }
}

// ---------------------------------------------------------------------------
// Check boxes

int CCTabListBox::EnableChecks(int on, CCBitSet* initial) {
  if (!on && !m_attr.bCheckBoxes) return 0;
  if (CCListBox* list = ListBox()) {
    // The list box's answer is stored, not the request, so the item agrees with what the window
    // actually did.
    m_attr.bCheckBoxes = list->EnableChecks(on, initial);
    return m_attr.bCheckBoxes;
  }
  if (on) {
    // Only a change from off to on sets up the bits. A repeated call keeps the present checks and
    // merely applies the initial set, if one is given.
    if (!m_attr.bCheckBoxes) ResizeRowBits(m_checkBits, SourceCount(), true, false);
    if (initial) m_checkBits.CopyCommon(*initial);
  } else {
    // The checks are dropped, so switching the boxes on again starts afresh.
    m_checkBits = CCBitSet(0);
  }
  m_attr.bCheckBoxes = on;
  return on;
}

void CCTabListBox::SetCheck(int row, int mode) {
  if (!m_attr.bCheckBoxes || row < 0 || row >= SourceCount()) return;
  if (CCListBox* list = ListBox()) {
    list->SetCheck(row, mode);
    return;
  }
  SetRowBit(m_checkBits, row, mode);
}

void CCTabListBox::CheckAll(int mode) {
  if (!m_attr.bCheckBoxes) return;
  if (CCListBox* list = ListBox()) {
    list->CheckAll(mode);
    return;
  }
  SetAllRowBits(m_checkBits, mode);
}

// Applies the mode to the selected rows alone. With rows 1 and 2 checked and rows 2 and 3
// selected, mode 1 leaves 1, 2 and 3 checked, mode 3 leaves 1 and 3, and mode 0 leaves 1.
void CCTabListBox::CheckSelected(int mode) {
  if (!m_attr.bCheckBoxes || !IsMultiple()) return;
  if (CCListBox* list = ListBox()) {
    list->CheckSelected(mode);
    return;
  }
  if (mode == 1) {
    m_checkBits.Or(m_selectionBits);
  } else if (mode == 3) {
    m_checkBits.Xor(m_selectionBits);
  } else if (mode == 0) {
    // The inversion is done on a copy, because the selection itself must survive.
    CCBitSet unselected(m_selectionBits);
    unselected.Invert();
    m_checkBits.And(unselected);
  }
}

BOOL CCTabListBox::IsChecked(int row) const { return m_attr.bCheckBoxes && m_checkBits.IsSet(row); }

int CCTabListBox::GetCheckCount() const { return m_attr.bCheckBoxes ? m_checkBits.GetSetCount() : 0; }

void CCTabListBox::GetChecks(CCBitSet& out) const {
  if (!m_attr.bCheckBoxes) {
    REPORT_ERROR("%s", "Check Box is not active");
    return;
  }
  out = m_checkBits;
}

void CCTabListBox::CopyFrom(CCTabListBox* other) {
  if (!other || other == this) return;
  // The bits are taken over whole, so both lists should have the same rows. If the other list has
  // the single style, it reports an error and this selection stays as it was.
  if (IsMultiple()) other->GetSelection(m_selectionBits);
  const int current = other->GetCurSel();
  const int top = other->GetTopIndex();
  if (CCListBox* list = ListBox()) {
    // The current row goes first, because moving it can scroll the list; the top row set
    // afterwards then decides the view.
    list->SetCaretIndex(current);
    list->SetTopIndex(top);
    return;
  }
  // No range check is made here, so the rows must be valid for this item's source too.
  m_attr.nTopRow = top;
  m_attr.nCurrentRow = current;
}

// ---------------------------------------------------------------------------
// The list box's alone

DWORD CCTabListBox::GetLastTick() {
  CCListBox* list = ListBox();
  return list ? list->GetLastTick() : 0;
}

int CCTabListBox::GetSenseValue() {
  CCListBox* list = ListBox();
  return list ? list->GetSenseValue() : 0;
}

void CCTabListBox::GetRowRect(CRect& out, short visibleRow) {
  CCListBox* list = ListBox();
  out = list ? list->GetRowRect(visibleRow) : CRect(0, 0, 0, 0);
}

void CCTabListBox::GetItemText(int row, char* buffer, int size, const char* separator) {
  if (CCListBox* list = ListBox()) {
    list->GetItemText(row, buffer, size, separator);
    return;
  }
  // The buffer is emptied while hidden, so the caller does not read old text from it.
  if (buffer && size > 0) buffer[0] = 0;
}

// Like the three calls after it, this is dropped while the page is hidden and is not made up for
// at the next showing.
void CCTabListBox::UpdateItems(int repaintOnly) {
  if (CCListBox* list = ListBox()) list->UpdateItems(repaintOnly);
}

void CCTabListBox::ApplyCollectOption(BYTE option) {
  if (CCListBox* list = ListBox()) list->ApplyCollectOption(option);
}

void CCTabListBox::ApplyCollectValue(int value) {
  if (CCListBox* list = ListBox()) list->ApplyCollectValue(value);
}

void CCTabListBox::Reload() {
  if (CCListBox* list = ListBox()) list->Reload();
}

// Asks the source and not the window, so the answer is the same whether the page is shown or
// hidden.
BOOL CCTabListBox::QuerySource() { return m_attr.pSource ? m_attr.pSource->QueryFlag() : FALSE; }
