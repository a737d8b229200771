/*
 * Runs the tree view window: it keeps the pictures, colours, sizes and horizontal offset, while
 * m_rows holds the records and which rows are open. Moves and openings change m_rows first, then
 * have the layout recalculated and a repaint queued. A view is either built with its own source
 * and settings, or pooled and lent an item's settings record between OnAttachItem and
 * OnDetachItem, which writes the state back. Events leave through Inform, to the item's sink while
 * attached and otherwise to the view's own listeners; a listener may delete the view, so no member
 * may be touched after Inform returns false.
 */
#include "lib/trees/cctree.h"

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
UINT g_nTreePanEnd = CCPanning::GetEndMessage();
}  // namespace

BEGIN_MESSAGE_MAP(CCTree, CWnd)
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
  ON_REGISTERED_MESSAGE(g_nTreePanEnd, OnPanEnd)
END_MESSAGE_MAP()

CCTree::CCTree() { m_bPooled = TRUE; }

CCTree::CCTree(CCTreeSource* source, CCImage* iconStrip, CCSuperScrollBar* horzBar, CCSuperScrollBar* vertBar,
               short fontNumber, int language, short extra)
    : m_pIconStrip(iconStrip), m_nLanguage(language), m_nExtra(extra) {
  // The vertical bar alone decides whether the bars are external. This is settled before Make,
  // which gets the addresses of both bar pointers.
  m_bExternalBars = vertBar != nullptr;
  m_pHorzBar = horzBar;
  m_pVertBar = vertBar;
  m_ownBars.Make(&m_pHorzBar, &m_pVertBar);
  if (iconStrip != nullptr) {
    m_nIconHeight = iconStrip->GetHeight();
    // The strip holds three icons side by side, so one 48 wide gives icons of 16. The icon height
    // must be set before TakeFont, which works out the row height from it.
    m_nIconWidth = iconStrip->GetWidth() / 3;
  }
  m_rows.SetLanguage(language);
  // The row height is the larger of the icons' and the text's, so that a
  // view without icons still has rows as tall as its letters.
  TakeFont(fontNumber, language);
  // Sized by the source; restarting it is the binding's and Restart's.
  if (source != nullptr) m_rows.SetDataSource(source, FALSE);
}

CCTree::~CCTree() {
  m_ownBars.DestroyWindows();
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CCTree::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Clipping its own bars: a repaint of the rows, which comes with every
  // key, would otherwise have the bars drawn again too, and a scroll-bar
  // control's drawing costs more under Wine than the rows'. The bars draw
  // themselves when they change.
  const DWORD own = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN;
  return CreateEx(0, nullptr, "CCTree", style | own, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->GetSafeHwnd() : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

int CCTree::OnCreate(LPCREATESTRUCT) {
  m_typed.Forget();
  // A pooled window gets its bars from the item at attach, so it makes none here.
  if (!m_bPooled) m_ownBars.CreateWindows(this);
  return 0;
}

void CCTree::TakeFont(short fontNumber, int language) {
  m_font.Take(fontNumber, language);
  m_tipText.SetFont(fontNumber, language);
  // A refused font leaves the device context's own; the rows still need a
  // height to divide the window by.
  m_nTextHeight = TextHeight();
  // Icons 16 high with text 13 high give rows of 16; when both are 0 the row is still 1 high.
  m_nRowHeight = std::max(1, std::max(m_nIconHeight, m_nTextHeight));
}

// Measured on the screen's device context, so it works before the view has a window. Only the
// height is used, so the letters of the sample do not matter.
int CCTree::TextHeight() const {
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(screen, m_font.IsSet() ? HGDIOBJ(m_font.Handle()) : ::GetStockObject(SYSTEM_FONT));
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(screen, "Temp", 4, &size);
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  return size.cy;
}

// False means a listener deleted this tree, and the caller must then return without touching a
// member. The current row is scrolled into view before the event goes out. An attached view tells
// only the item's sink, not its own listeners.
bool CCTree::Inform(UINT event) {
  if (event == treCurrent) ScrollToCurrent();
  if (m_pAttr != nullptr && m_pAttr->pSink != nullptr) {
    // The item's listeners may delete this tree too.
    const CLifeWatch life = WatchLife();
    m_pAttr->pSink->Inform(event);
    return life.IsAlive();
  }
  return m_listeners.Send(CCWM_TREE_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), true, true);
}

void CCTree::Repaint(int level) {
  // The higher level wins: a 1 asked for after a 2 leaves 2 pending, so a later, smaller request
  // cannot weaken a repaint not yet done.
  m_nRepaint = std::max(m_nRepaint, level);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// A null source changes no rows and only queues a repaint.
void CCTree::SetDataSource(CCTreeSource* source) {
  if (source != nullptr) {
    if (m_pAttr != nullptr) {
      // The item has made the flags and restarted the source.
      m_rows.AttachSource(source, m_pAttr->pOpenFlags, m_pAttr->pEnabledFlags);
    } else {
      m_rows.SetDataSource(source);
    }
    CollapseAll();
  }
  Repaint(2);
}

void CCTree::CollapseAll() {
  m_rows.CollapseAll();
  m_nHorzOffset = 0;
  RecalcLayout(TRUE);
  Repaint(2);
}

// When MeasuresEveryRow asks for it, the widest row is found during the walk that opens the rows,
// which saves a second walk over the tree. Otherwise null is passed on and AfterExpandAll leaves
// the measuring to RecalcLayout.
void CCTree::ExpandAll() {
  CWidestRow widest(*this);
  const bool measure = MeasuresEveryRow();
  m_rows.ExpandAll(measure ? &widest : nullptr);
  AfterExpandAll(measure ? &widest : nullptr);
}

void CCTree::ExpandAllClearEnabled() {
  CWidestRow widest(*this);
  const bool measure = MeasuresEveryRow();
  m_rows.ExpandAllClearEnabled(measure ? &widest : nullptr);
  AfterExpandAll(measure ? &widest : nullptr);
}

void CCTree::AfterExpandAll(const CWidestRow* widest) {
  m_nHorzOffset = 0;
  if (widest != nullptr) {
    m_nContentWidth = ContentWidthOf(widest->Width());
    RecalcLayout(FALSE);
  } else {
    RecalcLayout(TRUE);
  }
  Repaint(2);
}

void CCTree::GoToRecord(int record) {
  m_rows.GoToRecord(record);
  CollapseAll();
}

void CCTree::Restart() {
  CCTreeSource* source = GetDataSource();
  if (source == nullptr) return;
  // No walk before the source's Reset: the rows it would count are the old
  // tree's, whose records the source may no longer hold. GoToRecord closes
  // every row once the source is ready.
  source->Reset();
  // The source may hold more records after its Reset, so the rows grow to it before GoToRecord
  // uses them.
  m_rows.GrowToSource();
  GoToRecord(source->GetCurrent());
}

// The answer is always 0, found or not. The outcome is the source's current record, at which the
// tree starts over with its rows closed.
int CCTree::Search(int first, int second, BOOL flag) {
  if (CCTreeSource* source = GetDataSource()) {
    source->Search(first, second, flag != FALSE);
    m_rows.GrowToSource();
    GoToRecord(source->GetCurrent());
  }
  return 0;
}

void CCTree::GoTo(int first, int second) {
  if (CCTreeSource* source = GetDataSource()) {
    source->GoTo(first, second);
    m_rows.GrowToSource();
    GoToRecord(source->GetCurrent());
  }
}

// These six pass straight to the source. Without one they answer 0, which a caller cannot tell
// from a 0 of the source's own.
int CCTree::UserOp1(int value) { return GetDataSource() ? GetDataSource()->UserOp1(value) : 0; }
int CCTree::UserOp2() { return GetDataSource() ? GetDataSource()->UserOp2() : 0; }
int CCTree::UserOp14() { return GetDataSource() ? GetDataSource()->UserOp14() : 0; }
int CCTree::UserOp15() { return GetDataSource() ? GetDataSource()->UserOp15() : 0; }
int CCTree::UserOp16(int first, int second) { return GetDataSource() ? GetDataSource()->UserOp16(first, second) : 0; }
int CCTree::UserOp17() { return GetDataSource() ? GetDataSource()->UserOp17() : 0; }

void CCTree::SetColors(COLORREF back, COLORREF barFocus, COLORREF barNoFocus, COLORREF barText) {
  SetColors(back, barFocus, barNoFocus, barText, barText);
}

void CCTree::SetColors(COLORREF back, COLORREF barFocus, COLORREF barNoFocus, COLORREF barTextFocus,
                       COLORREF barTextNoFocus) {
  m_clrBack = back;
  m_clrBarFocus = barFocus;
  m_clrBarNoFocus = barNoFocus;
  m_clrBarTextFocus = barTextFocus;
  m_clrBarTextNoFocus = barTextNoFocus;
  // Nothing is repainted here, so new colours show at the next paint.
  m_clrBar = barNoFocus;
}

void CCTree::SetPlusMinus(CCImage* minus, CCImage* plus) {
  m_pMinus = minus;
  m_pPlus = plus;
}

int CCTree::SetChecks(CCBitSet* checks, CCImage* ticked, CCImage* emptyBox, BOOL propagate) {
  m_rows.SetChecks(checks, propagate);
  m_pTicked = ticked;
  m_pEmptyBox = emptyBox;
  // A ticked picture 13 wide makes the check column 18 wide; without one the column is 0 wide.
  m_nCheckWidth = ticked != nullptr ? ticked->GetWidth() + 5 : 0;
  return m_nCheckWidth;
}

void CCTree::SetCursors(HCURSOR rowCursor, HCURSOR dragCursor) {
  m_hRowCursor = rowCursor;
  m_hDragCursor = dragCursor;
}

void CCTree::SetDrawTree(BOOL draw) {
  m_bDrawTree = draw;
  RecalcLayout(FALSE);
  Repaint(2);
  if (GetSafeHwnd()) UpdateWindow();
}

void CCTree::ToggleIndent() {
  // Any indent other than 0 becomes 0 and the call after that gives 20, so an indent of 12 is not
  // brought back.
  m_nIndent = m_nIndent == 0 ? 20 : 0;
  m_nHorzOffset = 0;
  RecalcLayout(TRUE);
  Repaint(2);
}

void CCTree::SetIcons(CCImage* picture, const RECT& open, const RECT& leaf, const RECT& closed) {
  if (picture == nullptr) return;
  const RECT* parts[3] = {&open, &leaf, &closed};
  for (int i = 0; i < 3; ++i) {
    // This deletes the icon cut by an earlier call, which the three plain pointers may still name,
    // so they must be set again below.
    m_ownIcons[i].reset(new CCImage());
    if (!picture->Crop(parts[i]->left, parts[i]->top, parts[i]->right, parts[i]->bottom, m_ownIcons[i].get()))
      REPORT_ERROR("tree view: an icon could not be cut out of its picture");
  }
  m_pOpenIcon = m_ownIcons[0].get();
  m_pLeafIcon = m_ownIcons[1].get();
  m_pClosedIcon = m_ownIcons[2].get();
  // The closed icon gives the size for all three. The row height can only grow here: rows of 18
  // stay 18 with icons of 16.
  m_nIconHeight = m_pClosedIcon->GetHeight();
  m_nIconWidth = m_pClosedIcon->GetWidth();
  m_nRowHeight = std::max(m_nRowHeight, m_nIconHeight);
}

void CCTree::ClearChecks() {
  if (CCBitSet* checks = m_rows.GetChecks()) checks->ClearAll();
  Repaint(2);
}

void CCTree::CheckAll() {
  if (CCBitSet* checks = m_rows.GetChecks()) checks->SetAll();
}

BOOL CCTree::SetCurRec(int record) {
  if (!m_rows.SetCurRec(record)) return FALSE;
  RecalcLayout(FALSE);
  // The move has succeeded even when a listener deleted the tree, so the answer is TRUE, but
  // Repaint must not run then.
  if (!Inform(treCurrent)) return TRUE;
  Repaint(1);
  return TRUE;
}

int CCTree::GetCurrentData() {
  const int record = GetCurRec();
  return record != 0 && GetDataSource() ? GetDataSource()->GetData(record) : 0;
}

const char* CCTree::GetRecordText(int record, short value) {
  // One buffer serves every tree, so a text returned in it lasts only until the next call; copy
  // what must be kept.
  static char text[CCTreeRows::TEXT_SIZE];
  return m_rows.GetRecordText(record, value, text);
}

void CCTree::AfterMove() {
  RecalcLayout(FALSE);
  Repaint(1);
}

// None of these six calls Inform itself; a caller that wants listeners to hear of the move has to
// send the event.
void CCTree::ExpandLevel() { m_rows.ExpandLevel(); AfterMove(); }
void CCTree::ToggleLevel() { m_rows.ToggleLevel(); AfterMove(); }
void CCTree::CollapseLevel() { m_rows.CollapseLevel(); AfterMove(); }
void CCTree::ToggleBranch() { m_rows.ToggleBranch(); AfterMove(); }
void CCTree::NextBranch(int level) { m_rows.NextBranch(level); AfterMove(); }
void CCTree::BranchHead(int level) { m_rows.BranchHead(level); AfterMove(); }

void CCTree::ToggleCheck(int record) {
  m_rows.ToggleCheck(record);
  Repaint(2);
}

void CCTree::InvertChecks() {
  m_rows.InvertChecks();
  Repaint(2);
}

int CCTree::FindText(const char* text, BOOL fromStart) {
  const int found = m_rows.FindText(text, fromStart);
  if (found) AfterMove();
  return found;
}

int CCTree::FindVisibleText(const char* text, BOOL fromStart) {
  const int found = m_rows.FindVisibleText(text, fromStart);
  if (found) AfterMove();
  return found;
}

int CCTree::FindPrefix(const char* word, int length, int mode) {
  const int found = m_rows.FindPrefix(word, length, mode);
  // Only a positive answer counts as found. Unlike the two searches above, this one sends
  // treCurrent, and does so last because the tree may be gone afterwards; found is a local and can
  // still be returned.
  if (found > 0) {
    AfterMove();
    Inform(treCurrent);
  }
  return found;
}

LRESULT CCTree::OnTreeCommand(WPARAM, LPARAM) { return GetCurrentData(); }

LRESULT CCTree::OnAttachItem(WPARAM, LPARAM lParam) {
  CCTreeAttr* attr = reinterpret_cast<CCTreeAttr*>(lParam);
  if (attr == nullptr) return 0;
  // The view keeps this pointer to the item's own record until detach, so the record must stay in
  // place that long.
  m_pAttr = attr;
  m_pHorzBar = attr->pHorzBar;
  m_pVertBar = attr->pVertBar;
  m_bExternalBars = TRUE;
  m_pIconStrip = attr->pIconStrip;
  m_pClosedIcon = attr->pClosedIcon;
  m_pOpenIcon = attr->pOpenIcon;
  m_pLeafIcon = attr->pLeafIcon;
  m_nIndent = attr->nIndent;
  m_pBackPicture = attr->pBackPicture;
  m_pBackPictures = attr->pBackPictures;
  // Sizes come from the open icon here, and before TakeFont, which needs the icon height. With no
  // open icon they are 0 and the text sets the row height.
  m_nIconHeight = m_pOpenIcon ? m_pOpenIcon->GetHeight() : 0;
  m_nIconWidth = m_pOpenIcon ? m_pOpenIcon->GetWidth() : 0;
  m_nLanguage = attr->nLanguage;
  m_rows.SetLanguage(attr->nLanguage);
  TakeFont(attr->nFontNumber, attr->nLanguage);
  m_clrBack = attr->clrBack;
  m_clrBarFocus = attr->clrSelFocus;
  m_clrBarNoFocus = attr->clrSelNoFocus;
  m_clrBar = attr->clrSelNoFocus;
  m_clrBarTextFocus = attr->clrSelTextFocus;
  m_clrBarTextNoFocus = attr->clrSelTextNoFocus;
  m_clrBarText = attr->clrSelTextNoFocus;
  m_levelColors = attr->levelColors;
  m_hRowCursor = attr->hRowCursor;
  m_hDragCursor = attr->hDragCursor;
  m_bDrawTree = attr->bDrawTree;
  m_nFixedWidth = attr->nFixedWidth;
  m_rows.SetChecks(attr->pChecks, attr->bPropagateChecks);
  m_pTicked = attr->pTicked;
  m_pEmptyBox = attr->pEmptyBox;
  m_bLines = attr->bLines;
  m_nFrameStyle = attr->nFrameStyle;
  m_pMinus = attr->pMinus;
  m_pPlus = attr->pPlus;
  m_nCheckWidth = m_pTicked ? m_pTicked->GetWidth() + 5 : 0;
  m_nBarThickness = 0;
  // The rows: the item's flags in place, every row closed, from the start
  // record, and then only the path to the current record opened.
  // Showing the page restarts nothing: the source keeps its place.
  if (attr->pSource != nullptr) m_rows.AttachSource(attr->pSource, attr->pOpenFlags, attr->pEnabledFlags);
  // The close level, level records and start record are set before CollapseAll, so that it works
  // from this item's state and not from that of the last item shown.
  m_rows.SetCloseLevel(attr->nCloseLevel);
  m_rows.SetLevelRecords(attr->aLevelRecords);
  if (CCBitSet* open = m_rows.GetOpenFlags()) open->ClearAll();
  m_rows.SetStartRecord(attr->nStartRecord);
  m_rows.CollapseAll();
  m_nHorzOffset = attr->nHorzOffset;
  // The window is moved before the layout, so that RecalcLayout works with the item's rectangle.
  MoveWindow(&attr->rect, TRUE);
  RecalcLayout(TRUE);
  m_bCaptured = m_bTipShown = m_bTipPending = m_bRightDrag = FALSE;
  m_nRepaint = 2;
  // A stored 0 means no current record, and the view then goes to record 1.
  m_rows.SetCurRec(attr->nCurrentRecord != 0 ? attr->nCurrentRecord : 1);
  // The offset was cut to the collapsed rows measured above; it belongs to
  // the rows open now, the path to the current record.
  m_nHorzOffset = attr->nHorzOffset;
  RecalcLayout(TRUE);
  Repaint(2);
  return 0;
}

LRESULT CCTree::OnDetachItem(WPARAM, LPARAM) {
  // The timer and the tip go first, so that no tip comes up once the item's records are gone.
  KillTimer(HOVER_TIMER);
  RemoveTip();
  if (GetCapture() == this) ReleaseCapture();
  if (m_pAttr != nullptr) {
    // The state is written out before the rows and pointers below are cleared; afterwards there is
    // no settings record to write it to.
    m_pAttr->nCurrentRecord = m_rows.GetCurRec();
    m_pAttr->nFirstRow = m_rows.GetFirstRow();
    m_pAttr->nHorzOffset = m_nHorzOffset;
    m_pAttr->nStartRecord = m_rows.GetStartRecord();
    m_pAttr->nRowCount = m_rows.GetRowCount();
    m_pAttr->nCurrentRow = m_rows.GetCurrentRow();
    std::copy(m_rows.GetLevelRecords(), m_rows.GetLevelRecords() + CCTreeAttr::MAX_LEVELS, m_pAttr->aLevelRecords);
  }
  // Nothing of the item stays: its flags go back to the view's own.
  m_rows.UseFlags(nullptr, nullptr);
  m_rows.SetChecks(nullptr, FALSE);
  m_pAttr = nullptr;
  // Bars and pictures are only borrowed, so no pointer to them may stay in a window that goes back
  // to the pool.
  m_pHorzBar = m_pVertBar = nullptr;
  m_pIconStrip = m_pClosedIcon = m_pOpenIcon = m_pLeafIcon = nullptr;
  m_pBackPicture = nullptr;
  m_pBackPictures = nullptr;
  m_pTicked = m_pEmptyBox = m_pMinus = m_pPlus = nullptr;
  m_bLines = TRUE;
  m_nFrameStyle = 0;
  m_bCaptured = m_bRightDrag = FALSE;
  return 0;
}

LRESULT CCTree::OnPanEnd(WPARAM, LPARAM) {
  m_bEraseBackground = TRUE;
  RecalcLayout(TRUE);
  Repaint(2);
  return 0;
}

void CCTree::OnSetFocus(CWnd*) {
  m_bHasFocus = TRUE;
  // m_clrBar and m_clrBarText hold the pair in use; it is switched here and switched back in
  // OnKillFocus.
  m_clrBar = m_clrBarFocus;
  m_clrBarText = m_clrBarTextFocus;
  Repaint(2);
  // An empty tree has no current record to tell of: a search box bound to
  // it keeps what is typed there.
  if (m_rows.GetCurrentRow() > 0) Inform(treCurrent);
}

void CCTree::OnKillFocus(CWnd*) {
  RemoveTip();
  m_bHasFocus = FALSE;
  m_clrBar = m_clrBarNoFocus;
  m_clrBarText = m_clrBarTextNoFocus;
  Repaint(2);
}

// Asking for all keys makes a dialog leave Tab, Enter and the arrows to the view instead of acting
// on them itself.
UINT CCTree::OnGetDlgCode() { return UINT(Default()) | DLGC_WANTALLKEYS; }

BOOL CCTree::OnSetCursor(CWnd*, UINT, UINT) {
  // TRUE ends the message here; going on to Default could put the window class's cursor back.
  if (m_hCursorInUse != nullptr) {
    ::SetCursor(m_hCursorInUse);
    return TRUE;
  }
  return BOOL(Default());
}

// TRUE tells Windows that the background is dealt with, so nothing is wiped before a paint and the
// rows do not flicker. Painting has to cover the background itself.
BOOL CCTree::OnEraseBkgnd(CDC*) { return TRUE; }

BOOL CCTree::HasChildren(int record) const {
  // Record 0 stands for none and is not passed to the source; a first child of 0 means the record
  // is a leaf.
  return GetDataSource() != nullptr && record > 0 && GetDataSource()->GetFirstChild(record) != 0;
}
