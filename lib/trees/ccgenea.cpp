/*
 * Runs the genealogy view as a window: its set-up, selection, opening and closing of nodes, and
 * focus. The row model holds which nodes are open and current, and the chart is laid out from it,
 * so a command changes the rows first, then calls RecalcLayout and then Repaint. Selections end in
 * AfterSelect, which also tells the listeners. A view either has its own source and bars, or is
 * pooled and borrows them from an attribute block between OnAttachItem and OnDetachItem. Listeners
 * may delete the view, which is why Inform reports whether it survived.
 */
#include "lib/trees/ccgenea.h"

#include <algorithm>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccpanwnd.h"
#include "lib/controls/ccsprscr.h"
#include "lib/trees/cctreesrc.h"
#include "platform/portable/diag.h"

namespace {
// The panning window's end, registered before any window answers it: the
// message map reads the variable, not the function.
UINT g_nGenealogyPanEnd = CCPanning::GetEndMessage();
}  // namespace

BEGIN_MESSAGE_MAP(CCGenealogy, CWnd)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
  ON_WM_SETCURSOR()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_TIMER()
  ON_WM_MOUSEWHEEL()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_MBUTTONDOWN()
  ON_MESSAGE(CCWM_SCROLL_NOTIFY, OnScrollNotify)
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
  ON_MESSAGE(CCWM_TREE_COMMAND, OnTreeCommand)
  ON_REGISTERED_MESSAGE(g_nGenealogyPanEnd, OnPanEnd)
END_MESSAGE_MAP()

CCGenealogy::CCGenealogy() { m_bPooled = TRUE; }

CCGenealogy::CCGenealogy(CCTreeSource* source, CCImage* icon, CCSuperScrollBar* horzBar, CCSuperScrollBar* vertBar,
                         short fontNumber, int language)
    : m_nLanguage(language) {
  // A bar the caller did not give is made here, each on its own: one given
  // bar still gets its partner.
  m_pHorzBar = horzBar;
  m_pVertBar = vertBar;
  m_ownBars.Make(&m_pHorzBar, &m_pVertBar);
  m_bOwnHorz = m_ownBars.HasHorz();
  m_bOwnVert = m_ownBars.HasVert();
  m_rows.SetLanguage(language);
  m_pIcon = icon;
  // The icon comes before the font, because TakeFont includes the icon's height in the height of a
  // row.
  TakeIcon(icon);
  TakeFont(fontNumber, language);
  // Sized by the source; restarting it is the binding's and Restart's.
  if (source != nullptr) m_rows.SetDataSource(source, FALSE);
}

CCGenealogy::~CCGenealogy() {
  m_ownBars.DestroyWindows();
  // Destroyed here, while the members its message handlers use still exist.
  if (GetSafeHwnd()) DestroyWindow();
}

// The view clips its own bars, so that a repaint of the chart does not
// redraw them too.
BOOL CCGenealogy::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, "CCGenealogy", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent ? parent->GetSafeHwnd() : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

int CCGenealogy::OnCreate(LPCREATESTRUCT) {
  m_typed.Forget();
  // A pooled window is given its bars by the item it shows.
  if (!m_bPooled) m_ownBars.CreateWindows(this);
  return 0;
}

void CCGenealogy::TakeIcon(CCImage* icon) {
  m_nIconHeight = icon != nullptr ? icon->GetHeight() : 0;
  m_nIconWidth = icon != nullptr ? icon->GetWidth() : 0;
}

void CCGenealogy::TakeFont(short fontNumber, int language) {
  m_font.Take(fontNumber, language);
  // A refused font leaves the device context's own; the rows still need a
  // height.
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(screen, m_font.IsSet() ? HGDIOBJ(m_font.Handle()) : ::GetStockObject(SYSTEM_FONT));
  TEXTMETRICA metrics = {};
  ::GetTextMetricsA(screen, &metrics);
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  m_nContentHeight = std::max(1, std::max(int(metrics.tmHeight), m_nIconHeight));
  // One margin holds the line below a parent and the other the line above a child. With a font 16
  // high and an icon of 20, the content is 20 and the pitch 20 plus both margins.
  m_nRowPitch = m_nContentHeight + 2 * MARGIN;
}

// Tells the attached item's sink or, without one, the view's own listeners. After a result of
// false the caller must return without touching a member, since the view may be gone.
bool CCGenealogy::Inform(UINT event) {
  if (m_pAttr != nullptr && m_pAttr->pSink != nullptr) {
    // The item's listeners may delete this view too.
    const CLifeWatch life = WatchLife();
    m_pAttr->pSink->Inform(event);
    return life.IsAlive();
  }
  return m_listeners.Send(CCWM_TREE_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), true, true);
}

void CCGenealogy::Repaint(int kind, BOOL erase) {
  // The strongest request since the last paint wins: a 0 that follows a 2 must not cancel the
  // redraw.
  m_nPaintKind = std::max(m_nPaintKind, kind);
  if (GetSafeHwnd()) Invalidate(erase);
}

void CCGenealogy::SetColors(COLORREF back, COLORREF selFocus, COLORREF selNoFocus, COLORREF selText) {
  SetColors(back, selFocus, selNoFocus, selText, selText);
}

void CCGenealogy::SetColors(COLORREF back, COLORREF selFocus, COLORREF selNoFocus, COLORREF selTextFocus,
                            COLORREF selTextNoFocus) {
  m_clrBack = back;
  m_clrSelFocus = selFocus;
  m_clrSelNoFocus = selNoFocus;
  m_clrSelTextFocus = selTextFocus;
  m_clrSelTextNoFocus = selTextNoFocus;
  // The pair in use is a copy chosen by focus, so it has to be refreshed whenever the four colours
  // change.
  m_clrSel = m_bHasFocus ? m_clrSelFocus : m_clrSelNoFocus;
  m_clrSelText = m_bHasFocus ? m_clrSelTextFocus : m_clrSelTextNoFocus;
}

void CCGenealogy::SetCursors(HCURSOR nodeCursor, HCURSOR dragCursor) {
  m_hNodeCursor = nodeCursor;
  m_hDragCursor = dragCursor;
}

BOOL CCGenealogy::AddLevelColor(COLORREF colour) {
  CCColor level;
  level = colour;
  return m_levelColors.Add(level);
}

void CCGenealogy::SetNodeWidth(short width) {
  // A width of zero or less would put the leaves on top of each other or in reverse order.
  m_nNodeWidth = std::max<short>(1, width);
  RecalcLayout();
  Repaint(2);
}

void CCGenealogy::ShowChart(BOOL show) {
  m_bShowChart = show;
  RecalcLayout();
  Repaint(2);
  // Paints at once instead of waiting for the message queue.
  if (GetSafeHwnd()) UpdateWindow();
}

void CCGenealogy::SetDataSource(CCTreeSource* source) {
  // A null source does not detach the present one; the view is merely repainted.
  if (source != nullptr) {
    // Attached, the item has made the flags and restarted the source.
    if (m_pAttr != nullptr)
      m_rows.AttachSource(source, m_pAttr->pOpenFlags, m_pAttr->pEnabledFlags);
    else
      m_rows.SetDataSource(source);
    CollapseAll();
  }
  Repaint(2);
}

void CCGenealogy::CollapseAll() {
  m_rows.CollapseAll();
  // Both offsets are reset before the layout, which passes them on to the bars.
  m_nDeltaV = m_nDeltaH = 0;
  RecalcLayout();
  Repaint(2);
}

void CCGenealogy::ExpandAll() {
  m_rows.ExpandAll();
  m_nDeltaV = m_nDeltaH = 0;
  RecalcLayout();
  Repaint(2);
}

void CCGenealogy::ExpandAllLocked() {
  if (GetDataSource() == nullptr) return;
  m_rows.ExpandAllClearEnabled();
  m_nDeltaV = m_nDeltaH = 0;
  RecalcLayout();
  Repaint(2);
}

void CCGenealogy::SetStartRecord(int record) {
  m_rows.GoToRecord(record);
  CollapseAll();
}

void CCGenealogy::Restart() {
  CCTreeSource* source = GetDataSource();
  if (source == nullptr) return;
  // No walk before the source's Reset: the rows it would count are the old
  // tree's, whose records the source may no longer hold. SetStartRecord
  // closes every row once the source is ready.
  source->Reset();
  m_rows.GrowToSource();
  SetStartRecord(source->GetCurrent());
}

// The return value is 0 in every case. The outcome shows in the source's current record, which
// becomes the new start node with all rows closed.
int CCGenealogy::Search(int first, int second, BOOL flag) {
  if (CCTreeSource* source = GetDataSource()) {
    source->Search(first, second, flag != FALSE);
    m_rows.GrowToSource();
    SetStartRecord(source->GetCurrent());
  }
  return 0;
}

// The first layout places nodes that the selection may have opened, so that the two Show calls can
// read their positions. The second limits the offsets those calls set and moves the bars. False
// means that a listener has deleted the view.
bool CCGenealogy::AfterSelect() {
  RecalcLayout();
  ShowCurrentRow();
  ShowCurrentColumn(FALSE);
  RecalcLayout();
  if (!Inform(genCurrent)) return false;
  Repaint(1);
  return true;
}

void CCGenealogy::SelectRecord(int record) {
  if (GetDataSource() == nullptr) return;
  // The second layout in AfterSelect is no substitute for the one below, which also serves a
  // search that failed.
  const BOOL found = m_rows.SetCurRec(record);
  // Nodes opened on the way stay open even when the record is not found.
  RecalcLayout();
  if (found) AfterSelect();
  else Repaint(2);
}

void CCGenealogy::GoToBranch(int level) {
  if (GetDataSource() == nullptr || (level != 0 && level != 1)) return;
  int depth = 0;
  // The start node has depth 0 and so lies on no branch of level 1.
  if (GetCurrentRecord(&depth) < 0 || (level == 1 && depth == 0)) return;
  // Nothing selected, nothing to tell the listeners.
  if (m_rows.BranchHead(level)) AfterSelect();
}

void CCGenealogy::GoToNextBranch(int level) {
  if (GetDataSource() == nullptr || (level != 0 && level != 1)) return;
  if (GetCurrentRecord(nullptr) < 0) return;
  // From the start node the branches of level 1 begin at its first child.
  if (m_rows.NextBranch(level, TRUE)) AfterSelect();
}

int CCGenealogy::LastChild(int record) const { return m_rows.GetLastChild(record); }

int CCGenealogy::CountAtLevel(int depth, int from) const { return m_rows.CountAtLevel(depth, from); }

int CCGenealogy::FindText(const char* text, BOOL fromStart) {
  const int found = m_rows.FindText(text, fromStart);
  // Only the local result is read after this call, since a listener may have deleted the view.
  if (found) AfterSelect();
  return found;
}

// Reads the node from the chart, so the answer is right only after the rows have been laid out.
// Without a current node it gives -1 and leaves depth untouched.
int CCGenealogy::GetCurrentRecord(int* depth) const {
  const int index = m_rows.GetCurrentRow();
  if (GetDataSource() == nullptr || index < 1 || index > m_chart.GetNodeCount()) return -1;
  if (depth != nullptr) *depth = m_chart.GetNode(index).nDepth;
  return m_chart.GetNode(index).nRecord;
}

int CCGenealogy::GetCurrentData() {
  const int record = GetCurrentRecord(nullptr);
  return record > 0 ? GetDataSource()->GetData(record) : 0;
}

const char* CCGenealogy::GetRecordText(int record, short value) {
  // One buffer serves every view, so the text holds only until the next call.
  static char text[TEXT_SIZE];
  return m_rows.GetRecordText(record, value, text);
}

void CCGenealogy::OpenSiblings() {
  m_rows.ExpandLevel();
  RecalcLayout();
  // Scrolling needs the new positions, and the bars need the new offset, hence a layout on either
  // side.
  ShowCurrentRow();
  RecalcLayout();
  Repaint(2);
}

void CCGenealogy::ToggleSiblings() {
  m_rows.ToggleLevel();
  RecalcLayout();
  ShowCurrentRow();
  RecalcLayout();
  Repaint(2);
}

void CCGenealogy::ToggleSubtree() {
  RemoveHoverLabel();
  // Read before the toggle: only a branch that was closed is scrolled into view once it opens.
  const BOOL wasOpen = m_rows.IsOpen(m_rows.GetCurrentRow());
  m_rows.ToggleBranch();
  RecalcLayout();
  if (!wasOpen) {
    ShowCurrentRow();
    RecalcLayout();
  }
  Repaint(2);
}

int CCGenealogy::UserOp1(int value) { return GetDataSource() ? GetDataSource()->UserOp1(value) : 0; }
int CCGenealogy::UserOp2() { return GetDataSource() ? GetDataSource()->UserOp2() : 0; }
int CCGenealogy::UserOp14() { return GetDataSource() ? GetDataSource()->UserOp14() : 0; }
int CCGenealogy::UserOp15() { return GetDataSource() ? GetDataSource()->UserOp15() : 0; }
int CCGenealogy::UserOp16(int first, int second) {
  return GetDataSource() ? GetDataSource()->UserOp16(first, second) : 0;
}
int CCGenealogy::UserOp17() { return GetDataSource() ? GetDataSource()->UserOp17() : 0; }

LRESULT CCGenealogy::OnTreeCommand(WPARAM, LPARAM) { return GetCurrentData(); }

// Takes over an item's settings and its saved place. The attribute block stays in use until
// OnDetachItem, so it must outlive the attachment.
LRESULT CCGenealogy::OnAttachItem(WPARAM, LPARAM lParam) {
  CCGenealogyAttr* attr = reinterpret_cast<CCGenealogyAttr*>(lParam);
  if (attr == nullptr) return 0;
  m_pAttr = attr;
  m_pHorzBar = attr->pHorzBar;
  m_pVertBar = attr->pVertBar;
  // The item's bars are not the view's to place or hide, so PlaceOwnBars leaves them alone.
  m_bOwnHorz = m_bOwnVert = FALSE;
  m_pIcon = attr->pIcon;
  TakeIcon(attr->pIcon);
  m_nNodeWidth = std::max<short>(1, attr->nNodeWidth);
  m_pBackPicture = attr->pBackPicture;
  m_pBackPictures = attr->pBackPictures;
  m_nLanguage = attr->nLanguage;
  m_rows.SetLanguage(attr->nLanguage);
  TakeFont(attr->nFontNumber, attr->nLanguage);
  // The rows work on the item's flags in place; every node starts closed.
  // Showing the page restarts nothing: the source keeps its place.
  if (attr->pSource != nullptr) m_rows.AttachSource(attr->pSource, attr->pOpenFlags, attr->pEnabledFlags);
  if (CCBitSet* open = m_rows.GetOpenFlags()) open->ClearAll();
  m_clrBack = attr->clrBack;
  m_clrSelFocus = attr->clrSelFocus;
  m_clrSelNoFocus = attr->clrSelNoFocus;
  m_clrSelTextFocus = attr->clrSelTextFocus;
  m_clrSelTextNoFocus = attr->clrSelTextNoFocus;
  // The view starts with the colours for no focus; OnSetFocus switches them.
  m_clrSel = m_clrSelNoFocus;
  m_clrSelText = m_clrSelTextNoFocus;
  m_rows.SetCloseLevel(attr->nCloseLevel);
  m_levelColors = attr->levelColors;
  m_hNodeCursor = attr->hNodeCursor;
  m_hDragCursor = attr->hDragCursor;
  m_bShowChart = attr->bShowChart;
  m_nBorder = attr->nBorder;
  m_rows.SetStartRecord(attr->nStartRecord);
  m_rows.CollapseAll();
  m_rows.SetLevelRecords(attr->aLevelRecords);
  m_nDeltaV = std::max(0, attr->nDeltaV);
  m_nDeltaH = std::max(0, attr->nDeltaH);
  // The node that was current, when it is still a node; else the start.
  m_rows.SetCurrentRow(attr->nCurrentIndex >= 1 && attr->nCurrentIndex <= m_rows.GetRowCount()
                           ? attr->nCurrentIndex
                           : 1);
  m_nBarThickness = 0;
  m_nPaintKind = 2;
  // With m_pAttr set by now, a size message caused by this move is handled, not dropped as for an
  // idle pooled window.
  MoveWindow(&attr->rect, TRUE);
  RecalcLayout();
  m_bCaptured = m_bLabelShown = m_bLabelWanted = m_bDrag = FALSE;
  if (attr->nCurrentRecord > 0) SelectRecord(attr->nCurrentRecord);
  Repaint(2);
  return 0;
}

// Stops the timer, label and mouse capture first, then saves the view's place in the item, and
// only then lets go of the item's objects. Saving has to come before the release because it reads
// the rows while they still use the item's flags.
LRESULT CCGenealogy::OnDetachItem(WPARAM, LPARAM) {
  KillTimer(HOVER_TIMER);
  RemoveHoverLabel();
  if (GetCapture() == this) ReleaseCapture();
  if (m_pAttr != nullptr) {
    const int record = GetCurrentRecord(nullptr);
    // No current record is stored as 0, which OnAttachItem takes to mean that there is nothing to
    // select.
    m_pAttr->nCurrentRecord = record > 0 ? record : 0;
    m_pAttr->nDeltaV = m_nDeltaV;
    m_pAttr->nDeltaH = m_nDeltaH;
    m_pAttr->nStartRecord = m_rows.GetStartRecord();
    m_pAttr->nNodeCount = m_rows.GetRowCount();
    m_pAttr->nCurrentIndex = m_rows.GetCurrentRow();
    std::copy(m_rows.GetLevelRecords(), m_rows.GetLevelRecords() + CCGenealogyAttr::MAX_LEVELS,
              m_pAttr->aLevelRecords);
  }
  // Nothing of the item stays: its flags go back to the view's own.
  m_rows.UseFlags(nullptr, nullptr);
  m_pAttr = nullptr;
  m_pHorzBar = m_pVertBar = nullptr;
  m_pIcon = nullptr;
  m_pBackPicture = nullptr;
  m_pBackPictures = nullptr;
  m_nBorder = 0;
  m_hNodeCursor = m_hDragCursor = m_hCursorInUse = nullptr;
  m_nIconWidth = m_nIconHeight = 0;
  m_bCaptured = m_bDrag = FALSE;
  // The bitmap can be as large as a whole chart, so it is not kept while the window has no item.
  m_pPicture.reset();
  return 0;
}

LRESULT CCGenealogy::OnPanEnd(WPARAM, LPARAM) {
  m_bErase = TRUE;
  return 0;
}

// The listeners are told last, because one of them may delete the view.
void CCGenealogy::OnSetFocus(CWnd*) {
  m_bHasFocus = TRUE;
  m_clrSel = m_clrSelFocus;
  m_clrSelText = m_clrSelTextFocus;
  Repaint(2);
  // An empty view has no current node to tell of.
  if (m_rows.GetCurrentRow() > 0) Inform(genCurrent);
}

void CCGenealogy::OnKillFocus(CWnd*) {
  // A label is shown only while the view has the focus, so it goes when the focus does.
  RemoveHoverLabel();
  m_bHasFocus = FALSE;
  m_clrSel = m_clrSelNoFocus;
  m_clrSelText = m_clrSelTextNoFocus;
  Repaint(2);
}

// Inside a dialog, the arrows, Tab and Enter would otherwise move between controls and never reach
// the view.
UINT CCGenealogy::OnGetDlgCode() { return UINT(Default()) | DLGC_WANTALLKEYS; }

BOOL CCGenealogy::OnSetCursor(CWnd*, UINT, UINT) {
  if (m_hCursorInUse != nullptr) {
    ::SetCursor(m_hCursorInUse);
    // TRUE ends the processing; the default handler would put the window class's cursor back.
    return TRUE;
  }
  return BOOL(Default());
}

// TRUE claims that the background is done. PaintChart covers its area with a finished picture, so
// erasing first would only flicker.
BOOL CCGenealogy::OnEraseBkgnd(CDC*) { return m_bErase ? BOOL(Default()) : TRUE; }
