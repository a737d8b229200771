/*
 * Keeps a tree view's settings, flags and position while its page is hidden, and passes calls on
 * to the view while it is shown. CreateWnd restores m_attr from the profile through ReadState,
 * attaches the view to that record and then carries out the collapse or expand asked for
 * meanwhile; ReleaseWnd detaches and saves through WriteState. Calls that move the source, such as
 * Search, GoTo and Restart, share one order: move the source, grow the flags, then go to its
 * current record. Operations that need visible rows do nothing without a view and say so in their
 * result.
 */
#include "lib/trees/cctabtree.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "lib/controls/ccimage.h"
#include "lib/tabs/ccitmbnk.h"
#include "lib/tabs/cctabscr.h"
#include "lib/trees/cctree.h"
#include "lib/trees/cctreerows.h"
#include "lib/trees/cctreesrc.h"
#include "platform/portable/diag.h"

namespace {
// Whoever asked for the window owns it; if it cannot be created, the tree object is deleted and
// null is returned.
CWnd* MakeTreeWindow(CWnd* parent, const RECT& rect, UINT id) {
  CCTree* tree = new CCTree();
  if (tree->Create(0, rect, parent, id)) return tree;
  delete tree;
  return nullptr;
}

// Both ends belong to the range. When high is below low, as with 1 to 0 for a source without
// records, no value fits and callers fall to their default.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }
}  // namespace

BOOL CCTabTree::RegisterWindowKind() { return CCItemBank::RegisterKind(ikTree, &MakeTreeWindow); }

CCTabTree::CCTabTree(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
                     CCTreeSource* source, CCImage* iconStrip, CCTabScrollBar* horzBarItem,
                     CCTabScrollBar* vertBarItem, short fontNumber, int language, int id)
    : CCTabItem(bank, left, top, right, bottom, name, id, nullptr),
      m_pHorzItem(horzBarItem),
      m_pVertItem(vertBarItem) {
  // An existing maker for this kind is kept, whichever it is; only a missing one is registered.
  if (CCItemBank::GetKindMaker(ikTree) == nullptr) RegisterWindowKind();
  // Reported only: construction goes on, and later uses of the source and the bar items test for
  // null.
  if (source == nullptr || horzBarItem == nullptr || vertBarItem == nullptr)
    REPORT_ERROR("tree item: made without a source or a scroll-bar item\nItem : %s", name ? name : "");
  m_attr.pSource = source;
  m_attr.pIconStrip = iconStrip;
  m_attr.nFontNumber = fontNumber;
  m_attr.nLanguage = language;
  m_attr.pHorzSender = horzBarItem;
  m_attr.pVertSender = vertBarItem;
  m_attr.pSink = &m_sink;
  if (horzBarItem != nullptr) horzBarItem->AddListenerItem(this);
  if (vertBarItem != nullptr) vertBarItem->AddListenerItem(this);
  // Comes after pSource is set, since the sizes are taken from its record count.
  MakeFlags();
}

CCTabTree::~CCTabTree() {
  // The view works on the item's flags in place: it lets go of them first.
  ForgetLostWnd();
  // ReleaseWnd also saves the state, and it must run in the destructor's body: the flags and the
  // record are members and are still whole here.
  if (m_pWnd) ReleaseWnd();
}

// Gives null without a window and for a window that is not a CCTree, so the methods below need no
// separate test of m_pWnd.
CCTree* CCTabTree::View() const { return dynamic_cast<CCTree*>(m_pWnd); }

void CCTabTree::MakeFlags() {
  // The open flags have one bit a record, the enabled flags one more, as they are indexed by
  // record number from 0. A source of 100 records gives 100 and 101 bits.
  const int count = RecordCount();
  m_pOpen.reset(new CCBitSet(count));
  m_pEnabled.reset(new CCBitSet(count + 1));
  m_pEnabled->SetAll();
  // Plain pointers to sets the item owns: each new pair must be entered here, or the record would
  // still name the old one.
  m_attr.pOpenFlags = m_pOpen.get();
  m_attr.pEnabledFlags = m_pEnabled.get();
}

void CCTabTree::GrowFlags() {
  const int count = RecordCount();
  // Growing keeps the same two objects, so the pointers in m_attr stay good. The TRUE for the
  // enabled flags follows SetAll in MakeFlags.
  m_pOpen->Grow(count, FALSE);
  m_pEnabled->Grow(count + 1, TRUE);
}

int CCTabTree::RecordCount() const { return m_attr.pSource != nullptr ? m_attr.pSource->GetCount() : 0; }

void CCTabTree::ReadState() {
  // Without a name the item has no section; what it holds stays as it is.
  if (!m_bHasName) return;
  // The profile is the user's file: a value that names no record or row of
  // this source, or more levels than a walk has, gives the default rather
  // than reaching the view.
  const int count = RecordCount();
  const int firstRow = ReadProfileInt("DeltaV", 0);
  // With 100 records a saved first row of 120 gives 0, not 100: a value out of range falls to the
  // default and is not brought to the nearest limit.
  m_attr.nFirstRow = InRange(firstRow, 0, count) ? firstRow : 0;
  const int offset = ReadProfileInt("DeltaH", 0);
  m_attr.nHorzOffset = InRange(offset, 0, SHRT_MAX) ? offset : 0;
  // A source without records has no current record.
  const int current = ReadProfileInt("CurRec", 1);
  // For an empty source the range 1 to 0 holds nothing and min(1, 0) gives 0; with records, a bad
  // value gives record 1.
  m_attr.nCurrentRecord = InRange(current, 1, count) ? current : std::min(1, count);
  const int rows = ReadProfileInt("Item", 0);
  m_attr.nRowCount = InRange(rows, 0, count) ? rows : 0;
  // The default start is itself checked, as it may come from a source with more records: a default
  // of 80 in a source of 50 gives 1.
  const int defaultStart = InRange(m_nDefaultStart, 1, count) ? m_nDefaultStart : 1;
  const int start = ReadProfileInt("Start", defaultStart);
  m_attr.nStartRecord = InRange(start, 1, count) ? start : defaultStart;
  const int closeLevel = ReadProfileInt("CloseLevel", 0);
  // The test is made on the full int, before the cast could turn a large value into a small one
  // that passes.
  m_attr.nCloseLevel = short(InRange(closeLevel, 0, CCTreeAttr::MAX_LEVELS) ? closeLevel : 0);
  const int ribbon = ReadProfileInt("Rbn", 1);
  m_attr.nCurrentRow = InRange(ribbon, 1, count) ? ribbon : 1;
}

// The keys have to stay the same as in ReadState. The values come from m_attr, so the view must
// have detached first if what is on screen is to be saved.
void CCTabTree::WriteState() const {
  WriteProfileInt("DeltaV", m_attr.nFirstRow);
  WriteProfileInt("DeltaH", m_attr.nHorzOffset);
  WriteProfileInt("CurRec", m_attr.nCurrentRecord);
  WriteProfileInt("Item", m_attr.nRowCount);
  WriteProfileInt("Start", m_attr.nStartRecord);
  WriteProfileInt("CloseLevel", m_attr.nCloseLevel);
  WriteProfileInt("Rbn", m_attr.nCurrentRow);
}

BOOL CCTabTree::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  // Has to precede the attach, because the view takes its starting position from the record.
  ReadState();
  m_attr.rect = GetRect();
  // The bars' items come earlier on the page, so their windows are there.
  m_attr.pHorzBar = m_pHorzItem != nullptr ? m_pHorzItem->Bar() : nullptr;
  m_attr.pVertBar = m_pVertItem != nullptr ? m_pVertItem->Bar() : nullptr;
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  // What was asked while the page was hidden acts on the restored state.
  if (CCTree* view = View()) {
    // Collapse goes first, so when both are waiting the expand has the last word, whichever was
    // asked for first.
    if (m_bCollapsePending) view->CollapseAll();
    if (m_bExpandPending) view->ExpandAll();
  }
  // Cleared even when there was no CCTree to act, so a request does not carry over to a later
  // show.
  m_bCollapsePending = m_bExpandPending = FALSE;
  return TRUE;
}

BOOL CCTabTree::ReleaseWnd() {
  // First the view hands back its state, then it is saved, and only then does the window go back;
  // saving any earlier would store the values of the last attach.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  WriteState();
  // The bars' windows are not the item's own, so the record drops them once the view is detached;
  // CreateWnd asks for them again.
  m_attr.pHorzBar = m_attr.pVertBar = nullptr;
  if (m_pWnd) ReturnWnd();
  return TRUE;
}

void CCTabTree::Inform(UINT event) {
  // The view has scrolled a new current row into view before it tells us.
  m_listeners.Send(CCWM_TREE_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), true, true);
}

// Source and records ---------------------------------------------------------

void CCTabTree::SetDataSource(CCTreeSource* source) {
  if (source != nullptr) {
    // The attached view works on the old flags until it takes the new
    // ones, so they are freed only at the end.
    std::unique_ptr<CCBitSet> oldOpen = std::move(m_pOpen);
    std::unique_ptr<CCBitSet> oldEnabled = std::move(m_pEnabled);
    // Set before MakeFlags, which sizes the new flags by this source's count. With a null source
    // this block is skipped and the item keeps its source and flags.
    m_attr.pSource = source;
    MakeFlags();
    source->Reset();
  }
  if (CCTree* view = View()) view->SetDataSource(source);
}

BOOL CCTabTree::SetCurRec(int record) {
  // Stored without a range check. With a view, the view's answer is returned; hidden, the result
  // is TRUE for any number, and ReadState replaces one the source does not hold at the next show.
  m_attr.nCurrentRecord = record;
  if (CCTree* view = View()) return view->SetCurRec(record);
  // Hidden: a program that ends before the page comes back still starts
  // at this record next time.
  WriteProfileInt("CurRec", record);
  return TRUE;
}

int CCTabTree::GetCurRec() {
  if (CCTree* view = View()) return view->GetCurRec();
  return m_attr.nCurrentRecord;
}

void CCTabTree::SetStartRecord(int record) {
  // Stored as the view would take it, so that a page shown later never
  // starts at a record the source does not hold.
  record = CCTreeRows::StartRecordFor(m_attr.pSource, record);
  m_attr.nStartRecord = record;
  // A shown view moves by itself and the profile waits for ReleaseWnd. Hidden, the start record
  // becomes the current one as well, and both are written because ReadState will read both.
  if (CCTree* view = View()) {
    view->GoToRecord(record);
    return;
  }
  m_attr.nCurrentRecord = record;
  WriteProfileInt("Start", record);
  WriteProfileInt("CurRec", record);
}

void CCTabTree::SetCloseLevel(int levels) {
  // A level out of range is refused and the old one stays, in m_attr and in the profile. The check
  // also makes the cast to short below lossless.
  if (!InRange(levels, 0, CCTreeAttr::MAX_LEVELS)) {
    REPORT_ERROR("tree item: close level %d refused", levels);
    return;
  }
  m_attr.nCloseLevel = short(levels);
  WriteProfileInt("CloseLevel", levels);
}

void CCTabTree::Restart() {
  if (CCTree* view = View())
    view->Restart();
  else if (m_attr.pSource != nullptr)
    m_attr.pSource->Reset();
  // Both branches above leave the source restarted. Only now is its count the one the flags must
  // cover and its current record the one to start at.
  if (m_attr.pSource == nullptr) return;
  GrowFlags();
  SetStartRecord(m_attr.pSource->GetCurrent());
}

int CCTabTree::Search(int first, int second, BOOL flag) {
  if (m_attr.pSource == nullptr) return 0;
  // Any nonzero flag counts as true. The record found is picked up from GetCurrent below; the
  // result of this method is 0 either way.
  m_attr.pSource->Search(first, second, flag != FALSE);
  GrowFlags();
  SetStartRecord(m_attr.pSource->GetCurrent());
  return 0;
}

void CCTabTree::GoTo(int first, int second) {
  if (m_attr.pSource == nullptr) return;
  m_attr.pSource->GoTo(first, second);
  // The move may have left the source with more records, and the flags must cover them before the
  // view goes there.
  GrowFlags();
  SetStartRecord(m_attr.pSource->GetCurrent());
}

int CCTabTree::GetCurrentData() {
  // The source is asked with one less than the current record: record 1 asks for 0, record 8 for
  // 7. Without a source the result is 0.
  return m_attr.pSource != nullptr ? m_attr.pSource->GetData(GetCurRec() - 1) : 0;
}

const char* CCTabTree::GetRecordText(int record, short value) {
  // Null means there is no source; otherwise the answer is the source's own, in the item's
  // language.
  return m_attr.pSource != nullptr ? m_attr.pSource->GetText(record, value, m_attr.nLanguage, 1) : nullptr;
}

// These pass straight to the source, with or without a view, and give 0 when there is no source.
int CCTabTree::UserOp1(int value) { return m_attr.pSource ? m_attr.pSource->UserOp1(value) : 0; }
int CCTabTree::UserOp2() { return m_attr.pSource ? m_attr.pSource->UserOp2() : 0; }
int CCTabTree::UserOp14() { return m_attr.pSource ? m_attr.pSource->UserOp14() : 0; }
int CCTabTree::UserOp15() { return m_attr.pSource ? m_attr.pSource->UserOp15() : 0; }
int CCTabTree::UserOp16(int first, int second) {
  return m_attr.pSource ? m_attr.pSource->UserOp16(first, second) : 0;
}
int CCTabTree::UserOp17() { return m_attr.pSource ? m_attr.pSource->UserOp17() : 0; }

// Forwarded operations -----------------------------------------------------

void CCTabTree::CollapseAll() {
  // Without a view the request is only noted; repeated requests count as one, and CreateWnd
  // carries it out after restoring the saved state.
  if (CCTree* view = View())
    view->CollapseAll();
  else
    m_bCollapsePending = TRUE;
}

void CCTabTree::ExpandAll() {
  if (CCTree* view = View())
    view->ExpandAll();
  else
    m_bExpandPending = TRUE;
}

void CCTabTree::ExpandAllClearEnabled() {
  // The flags end clear either way, as the view's own operation leaves
  // them; hidden, the expand waits for the next attach.
  if (CCTree* view = View()) {
    view->ExpandAllClearEnabled();
    return;
  }
  m_pEnabled->ClearAll();
  m_bExpandPending = TRUE;
}

void CCTabTree::SetEnabled(int record, BOOL enabled) {
  if (CCTree* view = View()) {
    view->SetEnabled(record, enabled);
    return;
  }
  // The set runs from 0 to the record count: with 100 records, 100 is accepted, while 101 and -1
  // are reported and change nothing. Only the hidden path checks here; a shown view gets the
  // number as it is.
  if (!InRange(record, 0, m_pEnabled->GetSize() - 1)) {
    REPORT_ERROR("tree item: no enabled flag for record %d", record);
    return;
  }
  m_pEnabled->Set(record, enabled);
}

void CCTabTree::SetDrawTree(BOOL draw) {
  m_attr.bDrawTree = draw;
  if (CCTree* view = View()) view->SetDrawTree(draw);
}

void CCTabTree::ToggleIndent() {
  // An indent of 20 goes to 0 and back to 20; any other nonzero width also goes to 0 but comes
  // back as 20. The view is told to toggle and is not given the width, so it must start from the
  // same indent as the record to agree with it.
  m_attr.nIndent = short(m_attr.nIndent == 0 ? 20 : 0);
  if (CCTree* view = View()) view->ToggleIndent();
}

BOOL CCTabTree::ToggleCheck(int record) {
  // TRUE means that a view was there to take the call, not that a check changed. The operations
  // down to BranchHead answer the same way, and a call on a hidden page is lost, not kept for the
  // next show.
  CCTree* view = View();
  if (view == nullptr) return FALSE;
  view->ToggleCheck(record);
  return TRUE;
}

BOOL CCTabTree::ClearChecks() {
  CCTree* view = View();
  if (view == nullptr) return FALSE;
  view->ClearChecks();
  return TRUE;
}

BOOL CCTabTree::CheckAll() {
  CCTree* view = View();
  if (view == nullptr) return FALSE;
  view->CheckAll();
  return TRUE;
}

BOOL CCTabTree::InvertChecks() {
  CCTree* view = View();
  if (view == nullptr) return FALSE;
  view->InvertChecks();
  return TRUE;
}

BOOL CCTabTree::CollapseLevel() {
  CCTree* view = View();
  if (view == nullptr) return FALSE;
  view->CollapseLevel();
  return TRUE;
}

BOOL CCTabTree::ExpandLevel() {
  CCTree* view = View();
  if (view == nullptr) return FALSE;
  view->ExpandLevel();
  return TRUE;
}

BOOL CCTabTree::ToggleLevel() {
  CCTree* view = View();
  if (view == nullptr) return FALSE;
  view->ToggleLevel();
  return TRUE;
}

BOOL CCTabTree::ToggleBranch() {
  CCTree* view = View();
  if (view == nullptr) return FALSE;
  view->ToggleBranch();
  return TRUE;
}

BOOL CCTabTree::NextBranch(int level) {
  CCTree* view = View();
  if (view == nullptr) return FALSE;
  view->NextBranch(level);
  return TRUE;
}

BOOL CCTabTree::BranchHead(int level) {
  CCTree* view = View();
  if (view == nullptr) return FALSE;
  view->BranchHead(level);
  return TRUE;
}

int CCTabTree::FindText(const char* text, BOOL fromStart) {
  CCTree* view = View();
  // Without a view there is no search, and 0 comes back.
  return view != nullptr ? view->FindText(text, fromStart) : 0;
}

int CCTabTree::FindVisibleText(const char* text, BOOL fromStart) {
  CCTree* view = View();
  return view != nullptr ? view->FindVisibleText(text, fromStart) : 0;
}

BOOL CCTabTree::FindParent(int* record) {
  CCTree* view = View();
  // On a hidden page *record is not written, so the caller must look at the result before using
  // it.
  return view != nullptr ? view->FindParent(record) : FALSE;
}

const char* CCTabTree::GetCurrentPath() {
  CCTree* view = View();
  // Null while hidden; a caller has to test for it before using the text.
  return view != nullptr ? view->GetCurrentPath() : nullptr;
}

int CCTabTree::GetChildCount(int record) {
  CCTree* view = View();
  // -1 stands for no view, which keeps it apart from a count of 0 children.
  return view != nullptr ? view->GetChildCount(record) : -1;
}

// Settings ---------------------------------------------------------------

void CCTabTree::SetColors(COLORREF back, COLORREF barFocus, COLORREF barNoFocus, COLORREF barText) {
  // One text colour serves for the bar with and without the focus.
  SetColors(back, barFocus, barNoFocus, barText, barText);
}

void CCTabTree::SetColors(COLORREF back, COLORREF barFocus, COLORREF barNoFocus, COLORREF barTextFocus,
                          COLORREF barTextNoFocus) {
  // Only the record changes; a view on show is not told here.
  m_attr.clrBack = back;
  m_attr.clrSelFocus = barFocus;
  m_attr.clrSelNoFocus = barNoFocus;
  m_attr.clrSelTextFocus = barTextFocus;
  m_attr.clrSelTextNoFocus = barTextNoFocus;
}

BOOL CCTabTree::AddLevelColor(COLORREF colour) {
  CCColor level;
  level = colour;
  return m_attr.levelColors.Add(level);
}

void CCTabTree::SetPlusMinus(CCImage* minus, CCImage* plus) {
  m_attr.pMinus = minus;
  m_attr.pPlus = plus;
}

void CCTabTree::SetChecks(CCBitSet* checks, CCImage* ticked, CCImage* emptyBox, BOOL propagate) {
  // Neither the bits nor the pictures are copied by this method: the pointers go into the record,
  // so what they point to must last as long as the record is in use.
  m_attr.pChecks = checks;
  m_attr.pTicked = ticked;
  m_attr.pEmptyBox = emptyBox;
  m_attr.bPropagateChecks = propagate;
}

void CCTabTree::SetCursors(HCURSOR rowCursor, HCURSOR dragCursor) {
  m_attr.hRowCursor = rowCursor;
  m_attr.hDragCursor = dragCursor;
}

void CCTabTree::SetIcons(CCImage* picture, const RECT& open, const RECT& leaf, const RECT& closed) {
  // A null picture leaves the icons of an earlier call in place.
  if (picture == nullptr) return;
  // This order must match the indexes used after the loop: 0 open, 1 leaf, 2 closed.
  const RECT* parts[3] = {&open, &leaf, &closed};
  for (int i = 0; i < 3; ++i) {
    m_ownIcons[i].reset(new CCImage());
    // A failed cut is reported, but the loop goes on and the record still gets that icon's image
    // object, not null.
    if (!picture->Crop(parts[i]->left, parts[i]->top, parts[i]->right, parts[i]->bottom, m_ownIcons[i].get()))
      REPORT_ERROR("tree item: an icon could not be cut out of its picture");
  }
  m_attr.pOpenIcon = m_ownIcons[0].get();
  m_attr.pLeafIcon = m_ownIcons[1].get();
  m_attr.pClosedIcon = m_ownIcons[2].get();
}
