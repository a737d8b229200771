/*
 * Keeps a chart's settings in m_attr and puts them to work through a chart window that is borrowed
 * only while the page is shown. CreateWnd borrows a window and sends it the record; ReleaseWnd
 * sends the detach message and then returns the window. Between the two, GetChart yields the
 * window, and it is the switch nearly every other method turns on. Some setters write either to
 * the window or to the record, others write the record and then tell the window as well, and
 * requests such as scrolling have no effect without a window.
 */
#include "lib/charts/cctabcht.h"

#include "lib/charts/ccchart.h"
#include "lib/charts/ccgroup.h"
#include "lib/tabs/cctabscr.h"

namespace {
const int kEnglish = 2;
}

CCTabChart::CCTabChart(CCSuperItemBank* bank, int left, int top, int right, int bottom, CCChartSuperData* data,
                       int kind, CCTabScrollBar* hScrollItem, CCTabScrollBar* vScrollItem, short fontNumber,
                       COLORREF lineColour, COLORREF textColour, COLORREF backColour, int language, int id)
    : CCTabItem(bank, left, top, right, bottom, nullptr, id, nullptr) {
  m_attr.InitColours();
  m_attr.pData = data;
  m_attr.nKind = kind;
  m_attr.clrBack = backColour;
  m_attr.clrLine = lineColour;
  m_attr.clrText = textColour;
  m_attr.nLanguage = language;
  m_attr.pHScrollItem = hScrollItem;
  m_attr.pVScrollItem = vScrollItem;
  m_attr.nFontNumber = fontNumber;
  // Language 2 starts with hint font 0, any other language with 90; a later SetHint replaces the
  // choice.
  m_attr.nHintFontNumber = language == kEnglish ? 0 : 90;
  m_attr.pSink = this;
  // Either bar may be null and is then skipped.
  for (CCTabScrollBar* bar : {hScrollItem, vScrollItem}) {
    if (!bar) continue;
    bar->SetPageSize(0);
    bar->AddListenerItem(this);
  }
  m_bCanFocus = TRUE;
}

CCTabChart::~CCTabChart() {
  // An item destroyed with its window still attached takes its state and
  // its group back first; a window destroyed while attached has already let
  // the record go (and freed the group it owned).
  if (m_attr.bAttached && m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  delete m_attr.pGroup;
  m_attr.pGroup = nullptr;
}

// Tests bAttached and not just m_pWnd: between BorrowWnd and the attach message a window is
// already held but does not have the settings yet. The cast is unchecked, so an attached m_pWnd
// must be a CCChart.
CCChart* CCTabChart::GetChart() const { return m_attr.bAttached ? static_cast<CCChart*>(m_pWnd) : nullptr; }

BOOL CCTabChart::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  // The rectangle goes into the record before the message, because the window receives a pointer
  // to the record and SendMessage returns only after it has been handled.
  m_attr.rect = GetRect();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  return TRUE;
}

BOOL CCTabChart::ReleaseWnd() {
  // Detaching comes before ReturnWnd, while m_pWnd is still this item's window; SendMessage waits,
  // so the state is back in the record before the window goes.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  ReturnWnd();
  return 1;
}

BOOL CCTabChart::AddListenerItem(CCTabItem* item) { return m_listeners.Add(item, 0) ? TRUE : FALSE; }

BOOL CCTabChart::AddListener(CWnd* window) { return m_listeners.Add(window, 0) ? TRUE : FALSE; }

void CCTabChart::Inform(UINT event) {
  // WORD keeps the low 16 bits of the event: 0x10005 would reach the listeners as 5.
  m_listeners.Send(CCWM_CHART_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), false, true);
}

BOOL CCTabChart::AddColour(COLORREF colour) {
  if (CCChart* chart = GetChart()) return chart->AddColour(colour);
  // The table holds 255 colours: one more is refused.
  if (m_attr.nColourCount >= CCChartAttr::kMaxColours) return FALSE;
  // The count is also the next free index: with 3 colours stored, the new one goes to colours[3]
  // and the count becomes 4.
  m_attr.colours[m_attr.nColourCount++] = colour;
  return TRUE;
}

void CCTabChart::SetColour(int index, COLORREF colour) {
  if (CCChart* chart = GetChart()) {
    chart->SetColour(index, colour);
    return;
  }
  // The bound is the table's size, not nColourCount, and the count does not change; an index
  // outside the table is ignored.
  if (index >= 0 && index < CCChartAttr::kMaxColours) m_attr.colours[index] = colour;
}

// Detached, only the count is reset. The old values stay in the table until overwritten, and
// GetColour can still read them.
void CCTabChart::ClearColours() {
  if (CCChart* chart = GetChart())
    chart->ClearColours();
  else
    m_attr.nColourCount = 0;
}

COLORREF CCTabChart::GetColour(int index) const {
  if (CCChart* chart = GetChart()) return chart->GetColour(index);
  // An index outside the table gives 0, which is also the value of black.
  return index >= 0 && index < CCChartAttr::kMaxColours ? m_attr.colours[index] : 0;
}

int CCTabChart::SetKind(int kind) {
  // The saved row and scroll position belong to the previous kind, so they are cleared along with
  // the change.
  m_attr.nKind = kind;
  m_attr.nSavedRow = 0;
  m_attr.nSavedScrollPos = 0;
  if (CCChart* chart = GetChart()) return chart->SetKind(kind);
  return 0;
}

void CCTabChart::SetLabelTemplates(CCBitSet* sortSet, CCBitSet* colourSet, const char* groupTemplate,
                                   const char* hintTemplate) {
  if (CCChart* chart = GetChart()) {
    chart->SetLabelTemplates(sortSet, colourSet, groupTemplate, hintTemplate);
    return;
  }
  // While detached the item owns the group, so the old one is freed before it is replaced. Build
  // reads bUseSeriesColours at this moment; a later detached SetUseSeriesColours only stores the
  // flag and does not rebuild the group.
  delete m_attr.pGroup;
  m_attr.pGroup = new CCGroup(this, m_attr.pData);
  m_attr.pGroup->Build(sortSet, colourSet, groupTemplate, hintTemplate, m_attr.bUseSeriesColours != FALSE);
}

void CCTabChart::SetHint(short fontNumber, COLORREF back, COLORREF text) {
  if (CCChart* chart = GetChart()) {
    chart->SetHint(fontNumber, back, text);
    return;
  }
  m_attr.nHintFontNumber = fontNumber;
  m_attr.clrHintBack = back;
  m_attr.clrHintText = text;
}

void CCTabChart::SetLabels(BOOL showValues, BOOL showGroupLabels) {
  // Written to the record even while attached, so GetSettings shows the new values at once.
  m_attr.bShowValues = showValues;
  m_attr.bShowGroupLabels = showGroupLabels;
  if (CCChart* chart = GetChart()) chart->SetLabels(showValues, showGroupLabels);
}

void CCTabChart::SetDirection(int direction) {
  m_attr.nDirection = direction;
  if (CCChart* chart = GetChart()) chart->SetDirection(direction);
}

void CCTabChart::SetGroupGap(int gap) {
  m_attr.nGroupGap = gap;
  // Marks the gap as chosen by the caller. Without it the vertical bar layout recomputes the gap
  // as a third of the item size, 10 for a size of 30.
  m_attr.bFixedGap = TRUE;
  if (CCChart* chart = GetChart()) chart->SetGroupGap(gap);
}

// While attached, only the window is changed and the record keeps its old value. The do/while
// makes each use a single statement; a store made of two assignments needs its own parentheses, or
// its comma would split the macro's arguments.
#define FORWARD_OR_STORE(call, store) \
  do {                                \
    if (CCChart* chart = GetChart())  \
      chart->call;                    \
    else {                            \
      store;                          \
    }                                 \
  } while (0)

void CCTabChart::SetBorderStyle(int style) { FORWARD_OR_STORE(SetBorderStyle(style), m_attr.nBorderStyle = style); }
// Only the stored value is clamped here; an attached window is handed the percentage as given.
void CCTabChart::SetDepthPercent(int percent) {
  FORWARD_OR_STORE(SetDepthPercent(percent),
                   m_attr.nDepthPercent = CCChartAttr::ClampDepthPercent(percent, "depth"));
}
void CCTabChart::SetShowGrid(BOOL show) { FORWARD_OR_STORE(SetShowGrid(show), m_attr.bShowGrid = show); }
void CCTabChart::SetItemSize(int size) { FORWARD_OR_STORE(SetItemSize(size), m_attr.nItemSize = size); }
// The record holds the pointer, not a copy, so the image has to outlive its use here.
void CCTabChart::SetBackImage(CCImage* image) { FORWARD_OR_STORE(SetBackImage(image), m_attr.pBackImage = image); }
void CCTabChart::SetLogScale(BOOL log) { FORWARD_OR_STORE(SetLogScale(log), m_attr.bLogScale = log); }
void CCTabChart::SetBarDepth(int percent) {
  FORWARD_OR_STORE(SetBarDepth(percent),
                   m_attr.nBarDepthPercent = CCChartAttr::ClampDepthPercent(percent, "bar depth"));
}
void CCTabChart::SetUseSeriesColours(BOOL use) {
  FORWARD_OR_STORE(SetUseSeriesColours(use), m_attr.bUseSeriesColours = use);
}
void CCTabChart::SetScrollDrag(BOOL enabled) {
  FORWARD_OR_STORE(SetScrollDrag(enabled), m_attr.bScrollDragEnabled = enabled);
}
void CCTabChart::SetZoomDrag(BOOL enabled) { FORWARD_OR_STORE(SetZoomDrag(enabled), m_attr.bZoomDragEnabled = enabled); }
// The flag lets a null cursor that was set be told from none set.
void CCTabChart::SetScrollCursor(HCURSOR cursor) {
  FORWARD_OR_STORE(SetScrollCursor(cursor), (m_attr.hScrollCursor = cursor, m_attr.bHasScrollCursor = TRUE));
}
void CCTabChart::SetZoomCursor(HCURSOR cursor) {
  FORWARD_OR_STORE(SetZoomCursor(cursor), (m_attr.hZoomCursor = cursor, m_attr.bHasZoomCursor = TRUE));
}

#undef FORWARD_OR_STORE

// Without a window the request is dropped, not remembered for the next attach.
void CCTabChart::ScrollToItem(int item) {
  if (CCChart* chart = GetChart()) chart->ScrollToItem(item);
}

int CCTabChart::GetFirstVisibleItem() {
  if (CCChart* chart = GetChart()) return chart->GetFirstVisibleItem();
  return -1;
}

void CCTabChart::Refresh() {
  if (CCChart* chart = GetChart()) chart->Refresh();
}

int CCTabChart::Print(CDC* dc, int widthCm, int left, int top, int right, int bottom, const char* header,
                      const char* nextHeader) {
  if (CCChart* chart = GetChart()) return chart->PrintChart(dc, widthCm, left, top, right, bottom, header, nextHeader);
  return 0;
}
