/*
 * Stands in for a genealogy view whose window exists only while its page is shown. State goes
 * round in a circle: CreateWnd reads the profile into m_attr, corrects what does not fit the
 * source and attaches the view to the record; ReleaseWnd detaches it and writes the record to the
 * profile. Because showing a page reads the profile again, setters used on a hidden page write
 * there as well as to m_attr. Collapse and expand requests made while hidden wait in two flags
 * until the next attach.
 */
#include "lib/trees/cctabgen.h"

#include <algorithm>

#include "lib/tabs/ccitmbnk.h"
#include "lib/tabs/cctabscr.h"
#include "lib/trees/ccgenea.h"
#include "lib/trees/cctreerows.h"
#include "lib/trees/cctreesrc.h"
#include "platform/portable/diag.h"

namespace {
// On success the caller owns the view; when the window cannot be created the object is deleted and
// null comes back.
CWnd* MakeGenealogyWindow(CWnd* parent, const RECT& rect, UINT id) {
  CCGenealogy* view = new CCGenealogy();
  if (view->Create(0, rect, parent, id)) return view;
  delete view;
  return nullptr;
}
}  // namespace

BOOL CCTabGenealogy::RegisterWindowKind() {
  // Each item's constructor comes through here, so a maker that is already in place is left alone.
  // Another maker for this kind does not count as in place.
  if (CCItemBank::GetKindMaker(ikGenealogy) == &MakeGenealogyWindow) return TRUE;
  return CCItemBank::RegisterKind(ikGenealogy, &MakeGenealogyWindow);
}

CCTabGenealogy::CCTabGenealogy(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
                               CCTreeSource* source, CCImage* icon, CCTabScrollBar* horzBar,
                               CCTabScrollBar* vertBar, short fontNumber, int language, int id)
    : CCTabItem(bank, left, top, right, bottom, name, id, nullptr), m_pHorzItem(horzBar), m_pVertItem(vertBar) {
  RegisterWindowKind();
  m_attr.pSource = source;
  m_attr.pIcon = icon;
  m_attr.nFontNumber = fontNumber;
  m_attr.nLanguage = language;
  m_attr.pSink = this;
  m_attr.pHorzSender = horzBar;
  m_attr.pVertSender = vertBar;
  if (horzBar != nullptr) horzBar->AddListenerItem(this);
  if (vertBar != nullptr) vertBar->AddListenerItem(this);
  // Must follow the setting of pSource, whose record count gives the flags their size.
  MakeFlags();
}

CCTabGenealogy::~CCTabGenealogy() {}

void CCTabGenealogy::MakeFlags() {
  // A null source or a negative count is taken as 0. With 10 records there are 10 open flags and
  // 11 expandable ones, for records 0 to 10.
  const int count = m_attr.pSource != nullptr ? std::max(0, m_attr.pSource->GetCount()) : 0;
  // The open flags hold one bit a visible node, the expandable flags one a
  // record number (record 0 included).
  m_pOpenFlags.reset(new CCBitSet(count));
  m_pExpandableFlags.reset(new CCBitSet(count + 1));
  m_pExpandableFlags->SetAll();
  // The record holds plain pointers into the two sets, so they have to be renewed whenever the
  // sets are replaced.
  m_attr.pOpenFlags = m_pOpenFlags.get();
  m_attr.pEnabledFlags = m_pExpandableFlags.get();
}

void CCTabGenealogy::GrowFlags() {
  const int count = m_attr.pSource != nullptr ? m_attr.pSource->GetCount() : 0;
  // The sets grow in place and stay the same objects, so the pointers in m_attr need no renewal.
  // The TRUE for the expandable flags agrees with SetAll in MakeFlags.
  m_pOpenFlags->Grow(count, FALSE);
  m_pExpandableFlags->Grow(count + 1, TRUE);
}

int CCTabGenealogy::GetKind() { return ikGenealogy; }

// Null without a window or for a window of another class; the methods below take either as a
// hidden page.
CCGenealogy* CCTabGenealogy::View() const { return dynamic_cast<CCGenealogy*>(m_pWnd); }

BOOL CCTabGenealogy::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  const int count = m_attr.pSource != nullptr ? m_attr.pSource->GetCount() : 0;
  // Negative offsets from the profile become 0; no upper limit is applied here.
  m_attr.nDeltaV = std::max(0, ReadProfileInt("DeltaV", 0));
  m_attr.nDeltaH = std::max(0, ReadProfileInt("DeltaH", 0));
  m_attr.nCurrentRecord = ReadProfileInt("CurRec", 0);
  m_attr.nNodeCount = ReadProfileInt("Item", 0);
  // Saved before the profile value replaces it: it is the default for the read and the first
  // fallback if that value is out of range.
  const int itemStart = m_attr.nStartRecord;
  m_attr.nStartRecord = ReadProfileInt("Start", itemStart);
  const int closeLevel = ReadProfileInt("CloseLevel", 0);
  m_attr.nCurrentIndex = ReadProfileInt("Rbn", 1);
  // A profile from another source, or edited by hand, may name what is not
  // there: such values fall back to what a new item starts with (the view
  // takes an index beyond its nodes as the start node).
  if (m_attr.nStartRecord < 1 || m_attr.nStartRecord > count) m_attr.nStartRecord = itemStart >= 1 && itemStart <= count ? itemStart : 1;
  // Record 0 passes as a value of its own. With 50 records, 0 and 50 are kept, while 51 or -1
  // becomes 0.
  if (m_attr.nCurrentRecord < 0 || m_attr.nCurrentRecord > count) m_attr.nCurrentRecord = 0;
  // Checked as an int before the narrowing: cut to a short first, 65537 would turn into 1 and
  // pass.
  m_attr.nCloseLevel = short(closeLevel >= 0 && closeLevel <= CCGenealogyAttr::MAX_LEVELS ? closeLevel : 0);
  // The bars are asked for at each show, and a missing bar item leaves null in the record.
  m_attr.pHorzBar = m_pHorzItem != nullptr ? m_pHorzItem->Bar() : nullptr;
  m_attr.pVertBar = m_pVertItem != nullptr ? m_pVertItem->Bar() : nullptr;
  m_attr.rect = GetRect();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  CCGenealogy* view = View();
  // Runs after the attach, which restores the saved state first. If both requests are waiting, the
  // collapse goes first and the expand last, whatever order they were made in.
  if (m_bCollapsePending && view != nullptr) view->CollapseAll();
  m_bCollapsePending = FALSE;
  if (m_bExpandPending && view != nullptr) view->ExpandAll();
  m_bExpandPending = FALSE;
  return 1;
}

BOOL CCTabGenealogy::ReleaseWnd() {
  // The detach has to precede the writes below: it brings the view's present state back into
  // m_attr, and without it the profile would get the values from the time of the attach.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  WriteProfileInt("DeltaV", m_attr.nDeltaV);
  WriteProfileInt("DeltaH", m_attr.nDeltaH);
  WriteProfileInt("CurRec", m_attr.nCurrentRecord);
  WriteProfileInt("Item", m_attr.nNodeCount);
  WriteProfileInt("Start", m_attr.nStartRecord);
  WriteProfileInt("CloseLevel", m_attr.nCloseLevel);
  WriteProfileInt("Rbn", m_attr.nCurrentIndex);
  ReturnWnd();
  return 1;
}

void CCTabGenealogy::Inform(UINT event) {
  m_listeners.Send(CCWM_TREE_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), true, true);
}

// The record is stored unchecked. On a hidden page it must reach the profile too, since CreateWnd
// reads "CurRec" from there and would otherwise bring back the older record; a number outside the
// source becomes 0 at that point.
void CCTabGenealogy::SetCurRec(int record) {
  m_attr.nCurrentRecord = record;
  if (CCGenealogy* view = View())
    view->SelectRecord(record);
  else
    WriteProfileInt("CurRec", record);
}

void CCTabGenealogy::SetStartRecord(int record) {
  // Stored as the view would take it, so that a page shown later never
  // starts at a record the source does not hold.
  record = CCTreeRows::StartRecordFor(m_attr.pSource, record);
  m_attr.nStartRecord = record;
  if (CCGenealogy* view = View()) {
    view->SetStartRecord(record);
    return;
  }
  // Without a view the start record also becomes the current one, and both are written so that the
  // next CreateWnd finds the pair together.
  m_attr.nCurrentRecord = record;
  WriteProfileInt("Start", record);
  WriteProfileInt("CurRec", record);
}

int CCTabGenealogy::GetCurrentRecord(int* depth) {
  if (CCGenealogy* view = View()) return view->GetCurrentRecord(depth);
  // The depth is known only to a view: on a hidden page *depth is left untouched, so the caller
  // must give it a value beforehand.
  return m_attr.nCurrentRecord;
}

void CCTabGenealogy::CollapseAll() {
  if (CCGenealogy* view = View())
    view->CollapseAll();
  else
    m_bCollapsePending = TRUE;
}

void CCTabGenealogy::ExpandAll() {
  if (CCGenealogy* view = View())
    view->ExpandAll();
  else
    m_bExpandPending = TRUE;
}

void CCTabGenealogy::ExpandAllLocked() {
  // Cleared before the view is told, and on a hidden page too, so the expand that waits for the
  // next attach already finds the flags clear.
  m_pExpandableFlags->ClearAll();
  if (CCGenealogy* view = View())
    view->ExpandAllLocked();
  else
    m_bExpandPending = TRUE;
}

// The result is 0 whether or not there was a view to act on, so it tells the caller nothing; the
// next four methods do the same. A request on a hidden page is dropped, not kept.
int CCTabGenealogy::OpenSiblings() {
  if (CCGenealogy* view = View()) view->OpenSiblings();
  return 0;
}

int CCTabGenealogy::ToggleSiblings() {
  if (CCGenealogy* view = View()) view->ToggleSiblings();
  return 0;
}

int CCTabGenealogy::ToggleSubtree() {
  if (CCGenealogy* view = View()) view->ToggleSubtree();
  return 0;
}

int CCTabGenealogy::GoToBranch(int level) {
  if (CCGenealogy* view = View()) view->GoToBranch(level);
  return 0;
}

int CCTabGenealogy::GoToNextBranch(int level) {
  if (CCGenealogy* view = View()) view->GoToNextBranch(level);
  return 0;
}

int CCTabGenealogy::FindText(const char* text, BOOL fromStart) {
  if (CCGenealogy* view = View()) return view->FindText(text, fromStart);
  // Without a view nothing is searched and the result is 0.
  return 0;
}

void CCTabGenealogy::Restart() {
  if (m_attr.pSource == nullptr) return;
  if (CCGenealogy* view = View())
    view->Restart();
  else
    m_attr.pSource->Reset();
  // The restarted source may hold more records than before, so the flags grow before
  // SetStartRecord sends the view to one of them.
  GrowFlags();
  SetStartRecord(m_attr.pSource->GetCurrent());
}

int CCTabGenealogy::Search(int first, int second, BOOL flag) {
  if (m_attr.pSource == nullptr) return 0;
  // The outcome is read from the source's current record afterwards, not from a return value; this
  // method's own result is 0 in all cases.
  m_attr.pSource->Search(first, second, flag != FALSE);
  GrowFlags();
  SetStartRecord(m_attr.pSource->GetCurrent());
  return 0;
}

void CCTabGenealogy::SetDataSource(CCTreeSource* source) {
  if (source != nullptr) {
    m_attr.pSource = source;
    MakeFlags();
    source->Reset();
  }
  if (CCGenealogy* view = View()) view->SetDataSource(source);
}

void CCTabGenealogy::SetExpandable(int record, BOOL expandable) {
  // The set has one bit more than the source had records: with 50 records, 0 to 50 are accepted
  // and 51 is reported and ignored.
  if (record < 0 || record >= m_pExpandableFlags->GetSize()) {
    REPORT_ERROR("genealogy item: no expandable flag for record %d", record);
    return;
  }
  m_pExpandableFlags->Set(record, expandable);
}

void CCTabGenealogy::SetNodeWidth(short width) {
  m_attr.nNodeWidth = width;
  if (CCGenealogy* view = View()) view->SetNodeWidth(width);
}

void CCTabGenealogy::ShowChart(BOOL show) {
  m_attr.bShowChart = show;
  if (CCGenealogy* view = View()) view->ShowChart(show);
}

void CCTabGenealogy::SetCloseLevel(int levels) {
  // Out-of-range levels are brought to the nearest limit, not refused: -3 is stored as 0. Clamping
  // comes before the cast, so a large int cannot wrap into a small short.
  m_attr.nCloseLevel = short(std::max(0, std::min(levels, int(CCGenealogyAttr::MAX_LEVELS))));
  WriteProfileInt("CloseLevel", m_attr.nCloseLevel);
}

void CCTabGenealogy::SetColors(COLORREF back, COLORREF selFocus, COLORREF selNoFocus, COLORREF selText) {
  SetColors(back, selFocus, selNoFocus, selText, selText);
}

void CCTabGenealogy::SetColors(COLORREF back, COLORREF selFocus, COLORREF selNoFocus, COLORREF selTextFocus,
                               COLORREF selTextNoFocus) {
  m_attr.clrBack = back;
  m_attr.clrSelFocus = selFocus;
  m_attr.clrSelNoFocus = selNoFocus;
  m_attr.clrSelTextFocus = selTextFocus;
  m_attr.clrSelTextNoFocus = selTextNoFocus;
}

void CCTabGenealogy::SetCursors(HCURSOR nodeCursor, HCURSOR dragCursor) {
  m_attr.hNodeCursor = nodeCursor;
  m_attr.hDragCursor = dragCursor;
}

BOOL CCTabGenealogy::AddLevelColor(COLORREF colour) {
  CCColor level;
  level = colour;
  return m_attr.levelColors.Add(level);
}

int CCTabGenealogy::GetData() {
  if (m_attr.pSource == nullptr) return -1;
  const int record = GetCurrentRecord(nullptr);
  // One is taken from the source's value: 8 comes back as 7, and 0 as -1, the same answer as
  // without a source.
  return m_attr.pSource->GetData(record) - 1;
}

const char* CCTabGenealogy::GetRecordText(int record, short value) {
  return m_attr.pSource != nullptr ? m_attr.pSource->GetText(record, value, m_attr.nLanguage, 1) : nullptr;
}

// These calls go straight to the source, shown or hidden, and give 0 when there is none.
int CCTabGenealogy::UserOp1(int value) { return m_attr.pSource ? m_attr.pSource->UserOp1(value) : 0; }
int CCTabGenealogy::UserOp2() { return m_attr.pSource ? m_attr.pSource->UserOp2() : 0; }
int CCTabGenealogy::UserOp14() { return m_attr.pSource ? m_attr.pSource->UserOp14() : 0; }
int CCTabGenealogy::UserOp15() { return m_attr.pSource ? m_attr.pSource->UserOp15() : 0; }
int CCTabGenealogy::UserOp16(int first, int second) {
  return m_attr.pSource ? m_attr.pSource->UserOp16(first, second) : 0;
}
int CCTabGenealogy::UserOp17() { return m_attr.pSource ? m_attr.pSource->UserOp17() : 0; }
