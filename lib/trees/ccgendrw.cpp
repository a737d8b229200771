// The genealogy view's layout, painting, scrolling and hover label.
#include <algorithm>
#include <cstring>

#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgarr.h"
#include "lib/controls/ccsprscr.h"
#include "lib/foundation/ccmemdc.h"
#include "lib/trees/cctrdraw.h"
#include "lib/trees/ccgenea.h"
#include "lib/trees/cctreesrc.h"
#include "platform/portable/diag.h"

namespace {
// A chart up to this size is kept whole off screen, so that a horizontal
// scroll only copies another part of it; a bigger one is drawn a window at
// a time.
const int kWholePictureSide = 8192;
// In pixels, a limit on top of the one for each side: 8192 by 1024 just fits, while 4000 by 3000
// is drawn a window at a time.
const long long kWholePictureArea = 8LL * 1024 * 1024;

// The label stands over the view, which the parent's own device context
// would clip away when the parent clips its children.
HDC ParentDc(CWnd* parent) { return ::GetDCEx(parent->GetSafeHwnd(), nullptr, DCX_CACHE); }

using CCTreeDraw::Box;
using CCTreeDraw::Fill;
using CCTreeDraw::Frame;
using CCTreeDraw::Line;
}  // namespace

const char* CCGenealogy::Ellipsis(int language) {
  // Labels of languages 0 and 1 are in the screen glyph code, where the
  // full stop is B4 (2E there is a letter).
  return language == 2 ? "..." : "\xB4\xB4\xB4";
}

// Adds up the font's width table byte by byte, or asks the font to measure when it has no table.
// The bytes are read as unsigned because glyph codes above 7F would otherwise turn into negative
// indexes.
int CCGenealogy::TextWidth(const char* text) const {
  const CCFontInfo& info = m_font.GetInfo();
  if (info.pWidths == nullptr) return m_font.Extent(text).cx;
  int width = 0;
  for (const BYTE* p = reinterpret_cast<const BYTE*>(text); *p != 0; ++p) width += info.CharWidth(*p);
  return width;
}

// Shortens the text in place, so the buffer must hold TEXT_SIZE characters. The overrun plus the
// ellipsis is what has to go: a text 120 wide for a space of 100 with an ellipsis of 12 must lose
// 32, which is four characters of 8. When the space is narrower than the ellipsis, every character
// goes and the ellipsis alone remains.
void CCGenealogy::FitLabel(char* text, int width) const {
  int total = TextWidth(text);
  if (total <= width) return;
  const char* ellipsis = Ellipsis(m_nLanguage);
  const int ellipsisLength = int(strlen(ellipsis));
  const int length = int(strlen(text));
  int excess = total - width + TextWidth(ellipsis);
  // Characters go from the left end, so the label keeps its rightmost ones.
  int cut = 0;
  char one[2] = {0, 0};
  while (excess > 0 && cut < length) {
    one[0] = text[cut++];
    excess -= TextWidth(one);
  }
  // The ellipsis always has room: the kept part is shortened when needed.
  const int kept = std::min(length - cut, int(TEXT_SIZE) - 1 - ellipsisLength);
  // The tail is moved before the ellipsis is written, since the ellipsis can land on characters
  // that are kept. The two ranges may overlap, hence memmove.
  memmove(text + ellipsisLength, text + length - kept, kept);
  memcpy(text, ellipsis, ellipsisLength);
  text[ellipsisLength + kept] = '\0';
}

void CCGenealogy::FittedLabel(int record, char* text) const {
  m_rows.GetRecordText(record, 0, text);
  // A label is one line: a line break shows as a blank.
  for (char* p = text; *p != '\0'; ++p)
    if (*p == '\n' || *p == '\r') *p = ' ';
  // What the icon and the gap leave of the node's column. A column no wider than those two gives
  // 0, and a text that is not empty shrinks to the ellipsis.
  FitLabel(text, std::max(0, m_nNodeWidth - m_nIconWidth - LABEL_GAP));
}

// An index outside the chart yields the empty node, whose record is 0, and so an empty string.
std::string CCGenealogy::GetShownLabel(int index) {
  const int record = m_chart.GetNode(index).nRecord;
  if (record <= 0) return std::string();
  char text[TEXT_SIZE];
  FittedLabel(record, text);
  return text;
}

// The x coordinate of the chart's right edge, from which node offsets are subtracted. Taking the
// larger width keeps a chart narrower than the view against the view's right edge.
int CCGenealogy::ChartRight() const { return std::max(m_rcClient.Width(), m_nChartWidth); }

// The chart coordinate at the view's left edge. A chart 1000 wide in a view of 400 starts at 600
// with DeltaH 0, and at 0 with DeltaH 600.
int CCGenealogy::ViewLeft() const { return std::max(0, ChartRight() - m_rcClient.Width() - m_nDeltaH); }

// Turns the offset from the right into ordinary left-to-right coordinates: with the chart's right
// edge at 1000, an x of 150 and an icon 16 wide, the icon spans 834 to 850. The view's scroll
// offsets are not applied here.
CCRect CCGenealogy::IconRectInChart(int index) const {
  const CCGenealogyChart::CNode& node = m_chart.GetNode(index);
  const int right = ChartRight() - node.x, top = node.nDepth * m_nRowPitch;
  return CCRect(right - m_nIconWidth, top, right, top + m_nContentHeight);
}

// Labels are aligned on the right, so a shorter text moves only the left edge of the rectangle.
CCRect CCGenealogy::LabelRectInChart(int index, int labelWidth) const {
  const CCGenealogyChart::CNode& node = m_chart.GetNode(index);
  const int right = ChartRight() - node.x - m_nIconWidth - LABEL_GAP, top = node.nDepth * m_nRowPitch;
  return CCRect(right - labelWidth, top, right, top + m_nContentHeight);
}

// Works out to the icon's middle moved left by LABEL_GAP. The line down from a parent and the line
// into a child both use this column, so changing it in one place keeps them joined.
int CCGenealogy::ConnectorColumn(int index) const {
  return ChartRight() - m_chart.GetNode(index).x - m_nIconWidth - LABEL_GAP + m_nIconWidth / 2;
}

CCRect CCGenealogy::GetIconRect(int index) const {
  CCRect rect = IconRectInChart(index);
  rect.OffsetRect(-ViewLeft(), -m_nDeltaV);
  return rect;
}

// Measured on the fitted text, not the record's full text, so that the rectangle matches what
// DrawNode paints.
CCRect CCGenealogy::GetLabelRect(int index) {
  char text[TEXT_SIZE];
  FittedLabel(m_chart.GetNode(index).nRecord, text);
  CCRect rect = LabelRectInChart(index, TextWidth(text));
  rect.OffsetRect(-ViewLeft(), -m_nDeltaV);
  return rect;
}

// Rebuilds everything that depends on the rows, the sizes or the offsets, and may be called at any
// time once the window exists. The order matters: the chart's size decides which bars show, the
// bars decide the room left in m_rcClient, and that room decides the centring and the scroll
// ranges.
void CCGenealogy::RecalcLayout() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (GetDataSource() != nullptr)
    m_chart.Layout(m_rows, m_nNodeWidth, MARGIN);
  else
    m_chart = CCGenealogyChart();
  // The deepest level is 0 both for an empty chart and for one with a single row, so the node
  // count has to tell them apart.
  m_nRowCount = m_chart.GetNodeCount() > 0 ? m_chart.GetDeepest() + 1 : 0;
  m_nChartHeight = m_nRowCount * m_nRowPitch;
  m_nChartWidth = m_chart.GetTotalWidth();
  // Sets m_rcClient, so the sizes used from here on are those left beside the bars, not the
  // window's own.
  PlaceOwnBars(client.Width(), client.Height());
  const int cw = m_rcClient.Width(), ch = m_rcClient.Height();
  // A chart narrower than the window puts the right edge of the start
  // node's icon at the window's middle.
  if (m_nChartWidth < cw && m_chart.GetNodeCount() > 0) {
    // In a view 600 wide, a start node at x 120 is moved by 180 to 300. Layout starts from scratch
    // on each call, so shifts do not add up, and a negative shift is skipped because it would push
    // nodes past the right edge.
    const int shift = cw / 2 - m_chart.GetNode(1).x;
    if (shift > 0) m_chart.Shift(shift);
  }
  const int vMax = std::max(0, m_nChartHeight - ch), hMax = std::max(0, m_nChartWidth - cw);
  // Closing nodes or enlarging the window can shrink the range below the old offset, which is
  // pulled back here before the bars are told of it.
  m_nDeltaV = std::max(0, std::min(m_nDeltaV, vMax));
  m_nDeltaH = std::max(0, std::min(m_nDeltaH, hMax));
  // While this is FALSE, OnScrollNotify returns at once, so a notice sent by a bar during the
  // calls below cannot come back into this method through ScrollHorz or ScrollVert.
  m_bAcceptScroll = FALSE;
  // Every key and click lays the chart out again; a bar is touched only
  // where it changes, since each change redraws it.
  int low = 0, high = 0;
  if (m_pVertBar != nullptr) {
    m_pVertBar->GetRange(&low, &high);
    if (low != 0 || high != vMax) m_pVertBar->SetRange(0, vMax, TRUE);
    m_pVertBar->SetPage(ch);
    if (m_pVertBar->GetPos() != m_nDeltaV) {
      // Redrawn when the window is idle, after the chart.
      m_pVertBar->SetPos(m_nDeltaV, FALSE, FALSE);
      m_pVertBar->Redraw(FALSE);
    }
  }
  if (m_pHorzBar != nullptr) {
    m_pHorzBar->GetRange(&low, &high);
    if (low != 0 || high != hMax) m_pHorzBar->SetRange(0, hMax, TRUE);
    m_pHorzBar->SetPage(cw);
    // The bar's position is mirrored: DeltaH counts from the right.
    if (m_pHorzBar->GetPos() != hMax - m_nDeltaH) {
      m_pHorzBar->SetPos(hMax - m_nDeltaH, FALSE, FALSE);
      m_pHorzBar->Redraw(FALSE);
    }
  }
  m_bAcceptScroll = TRUE;
}

void CCGenealogy::OnSize(UINT, int cx, int) {
  // A pooled window without an item has nothing to lay out.
  if (m_bPooled && m_pAttr == nullptr) return;
  m_nPaintKind = 2;
  m_nDeltaH = 0;
  // A twenty-fifth of the window's width, but at least 17: a width of 800 gives 32, while 400
  // would give 16 and gets 17.
  m_nBarThickness = cx / 25 > 16 ? cx / 25 : 17;
  // The bars are placed anew for the new size.
  m_bOwnBarsPlaced = FALSE;
  RecalcLayout();
}

// The view's own bars show only while the chart needs them, and the chart
// stands beside them, not under them: a bar over the chart would hide its
// right edge, where the start node stands, and its bottom row for good,
// since neither offset goes past them. A bar is moved or shown only when
// that changes, as every key and click lays the chart out again.
void CCGenealogy::PlaceOwnBars(int cw, int ch) {
  const int thick = m_nBarThickness;
  // Only bars made by the view itself are placed here. Bars that were handed in take no room from
  // m_rcClient.
  const bool ownH = m_bOwnHorz && thick > 0 && m_pHorzBar != nullptr && m_pHorzBar->GetSafeHwnd();
  const bool ownV = m_bOwnVert && thick > 0 && m_pVertBar != nullptr && m_pVertBar->GetSafeHwnd();
  bool needH = ownH && m_nChartWidth > cw, needV = ownV && m_nChartHeight > ch;
  // One bar takes room from the other direction and can make the second bar necessary. A chart of
  // 790 by 700 in a window of 800 by 600 needs the vertical bar; if that is 32 thick, only 768
  // remain for the 790, and the horizontal bar is needed too.
  if (ownH && needV && !needH) needH = m_nChartWidth > cw - thick;
  if (ownV && needH && !needV) needV = m_nChartHeight > ch - thick;
  m_rcClient.SetRect(0, 0, std::max(0, cw - (needV ? thick : 0)), std::max(0, ch - (needH ? thick : 0)));
  // After a resize both bars are placed even if their rectangles come out unchanged.
  const bool again = !m_bOwnBarsPlaced;
  m_bOwnBarsPlaced = TRUE;
  // An empty rectangle stands for a hidden bar, which is hidden without being moved.
  auto place = [again](CCSuperScrollBar* bar, const CCRect& wanted, CCRect* placed) {
    if (!again && wanted == *placed) return;
    if (!wanted.IsRectEmpty()) bar->Move(wanted, TRUE);
    bar->Show(wanted.IsRectEmpty() ? SW_HIDE : SW_SHOW);
    *placed = wanted;
  };
  if (ownH)
    place(m_pHorzBar, needH ? CCRect(0, ch - thick, m_rcClient.right, ch) : CCRect(0, 0, 0, 0), &m_rcOwnHorz);
  if (ownV)
    place(m_pVertBar, needV ? CCRect(cw - thick, 0, cw, m_rcClient.bottom) : CCRect(0, 0, 0, 0), &m_rcOwnVert);
}

// Left and top say where the view's corner falls in the target, which keeps the picture still in
// the window while the chart scrolls. A set of pictures takes precedence over a single one.
void CCGenealogy::DrawBackground(HDC dc, int left, int top, const CCRect& area) {
  Fill(dc, area, m_clrBack);
  if (m_pBackPictures != nullptr)
    m_pBackPictures->Draw(dc, short(left), short(top));
  else if (m_pBackPicture != nullptr)
    m_pBackPicture->Draw(dc, short(left), short(top), 0, 0, 0, 0, SRCCOPY);
}

// Border 1 is a plain black frame and border 2 a sunken edge made of two nested frames; any other
// value draws nothing.
void CCGenealogy::DrawBorder(HDC dc, int left, int top) {
  const int right = left + m_rcClient.Width() - 1, bottom = top + m_rcClient.Height() - 1;
  if (m_nBorder == 1) {
    Frame(dc, left, top + 1, right, bottom, RGB(0, 0, 0), RGB(0, 0, 0));
  } else if (m_nBorder == 2) {
    Frame(dc, left, top + 1, right, bottom, RGB(128, 128, 128), RGB(255, 255, 255));
    Frame(dc, left + 1, top + 2, right - 1, bottom - 1, RGB(0, 0, 0), RGB(192, 192, 192));
  }
}

// Left and top are the chart coordinates of the target's origin and are subtracted from every
// position, so the same code serves the whole picture and one the size of the window.
void CCGenealogy::DrawNode(HDC dc, int index, int left, int top) {
  const CCGenealogyChart::CNode& node = m_chart.GetNode(index);
  char text[TEXT_SIZE];
  FittedLabel(node.nRecord, text);
  // The source picks the icon by state: 0 for an open node, 1 for one without children, 2 for a
  // closed one.
  const int state = !node.bHasChildren ? 1 : m_rows.IsOpen(index) ? 0 : 2;
  CCRect icon = IconRectInChart(index);
  icon.OffsetRect(-left, -top);
  if (m_pIcon != nullptr) {
    // A picture with a mask in its second half of frames: the mask ANDed,
    // the icon ORed over it.
    const int frames = m_pIcon->GetFrameCount();
    const int frame = GetDataSource()->GetIconFrame(short(node.nDepth), node.nRecord, state);
    // In a picture of 12 frames, the mask of frame 2 is frame 8.
    m_pIcon->SetFrame(frame + frames / 2);
    m_pIcon->Draw(dc, short(icon.left), short(icon.top), 0, 0, 0, 0, SRCAND);
    m_pIcon->SetFrame(frame);
    m_pIcon->Draw(dc, short(icon.left), short(icon.top), 0, 0, 0, 0, SRCPAINT);
  }
  CCRect label = LabelRectInChart(index, TextWidth(text));
  label.OffsetRect(-left, -top);
  const int column = ConnectorColumn(index) - left;
  // This stub covers the margin above the node. Rows are two margins further apart than their
  // content is high, so its upper end meets the horizontal line drawn one margin below the parent.
  if (node.nDepth > 0) Line(dc, column, label.top - MARGIN, column, label.top);
  if (index == m_rows.GetCurrentRow()) {
    // The bar reaches two pixels past the text on both sides.
    const RECT bar = {label.left - 2, label.top, label.right + 2, label.bottom};
    Fill(dc, bar, m_clrSel);
    ::SetTextColor(dc, m_clrSelText);
  } else {
    ::SetTextColor(dc, m_levelColors.Get(node.nDepth));
  }
  const int length = int(strlen(text));
  if (length > 0) ::TextOutA(dc, label.left, label.top, text, length);
  if (node.nParent > 0) {
    const int parentColumn = ConnectorColumn(node.nParent) - left;
    const int parentBottom = m_chart.GetNode(node.nParent).nDepth * m_nRowPitch + m_nContentHeight - top;
    // The LineTo that follows continues from the end of this line, so nothing that moves the pen
    // may come between them.
    Line(dc, parentColumn, parentBottom, parentColumn, parentBottom + MARGIN);
    ::LineTo(dc, column, parentBottom + MARGIN);
  }
}

void CCGenealogy::DrawPicture(HDC dc, const CCRect& area) {
  // Where the view's corner lies inside the picture: 0, 0 for a picture the size of the window,
  // the scroll position for a whole one.
  const int viewLeft = ViewLeft() - area.left, viewTop = m_nDeltaV - area.top;
  DrawBackground(dc, viewLeft, viewTop, CCRect(0, 0, area.Width(), area.Height()));
  DrawBorder(dc, viewLeft, viewTop);
  if (GetDataSource() == nullptr) return;
  HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  const int right = ChartRight();
  for (int index = 1; index <= m_chart.GetNodeCount(); ++index) {
    const CCGenealogyChart::CNode& node = m_chart.GetNode(index);
    // Only the nodes, with their lines up to the parent, that reach into
    // the picture are drawn.
    int spanLeft = right - node.x - m_nNodeWidth, spanRight = right - node.x;
    // The line to the parent can cross the picture while the node itself lies outside it, so the
    // span is widened to the parent's column.
    if (node.nParent > 0) {
      const int parentColumn = ConnectorColumn(node.nParent);
      spanLeft = std::min(spanLeft, parentColumn);
      spanRight = std::max(spanRight, parentColumn);
    }
    // Starts one row above the node, so that the two rows tested also take in the lines coming
    // down from the parent.
    const int rowTop = node.nDepth * m_nRowPitch - m_nRowPitch;
    if (spanRight < area.left || spanLeft > area.right || rowTop > area.bottom ||
        rowTop + 2 * m_nRowPitch < area.top)
      continue;
    DrawNode(dc, index, area.left, area.top);
  }
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);
}

// Copies the view out of a bitmap kept between paints, whose place in chart coordinates is
// m_rcPicture. The bitmap is redrawn only when something in it is out of date or it does not cover
// the view.
void CCGenealogy::PaintChart(HDC dc) {
  const int cw = m_rcClient.Width(), ch = m_rcClient.Height();
  if (cw <= 0 || ch <= 0) return;
  const int width = ChartRight(), height = std::max(ch, m_nChartHeight);
  const CCRect view(ViewLeft(), m_nDeltaV, ViewLeft() + cw, m_nDeltaV + ch);
  const bool whole = width <= kWholePictureSide && height <= kWholePictureSide &&
                     (long long)width * height <= kWholePictureArea;
  const CCRect area = whole ? CCRect(0, 0, width, height) : view;
  // A whole picture passes this test at every scroll position; one the size of the window fails it
  // as soon as an offset changes.
  const bool inside = m_rcPicture.left <= view.left && m_rcPicture.top <= view.top &&
                      m_rcPicture.right >= view.right && m_rcPicture.bottom >= view.bottom;
  // Background pictures and the border stand still while the chart moves,
  // so every scroll draws them anew.
  const bool rebuild = m_nPaintKind > 0 || !m_pPicture || !inside || m_pBackPicture != nullptr ||
                       m_pBackPictures != nullptr || m_nBorder != 0;
  HDC memory = ::CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  // A picture of the same size is drawn over again rather than made anew.
  if (rebuild && (!m_pPicture || m_rcPicture.Width() != area.Width() || m_rcPicture.Height() != area.Height())) {
    m_pPicture.reset(new CBitmap());
    // Made compatible with the window's context, not the memory one: a new memory context holds a
    // monochrome bitmap and would give a monochrome picture.
    if (!m_pPicture->CreateCompatibleBitmap(CDC::FromHandle(dc), area.Width(), area.Height())) {
      REPORT_ERROR("genealogy view: no picture of %d by %d", area.Width(), area.Height());
      // With no picture left, the next paint tries again even though OnPaint has cleared the paint
      // kind.
      m_pPicture.reset();
      ::DeleteDC(memory);
      return;
    }
  }
  if (rebuild) m_rcPicture = area;
  HGDIOBJ oldBitmap = ::SelectObject(memory, static_cast<HBITMAP>(*m_pPicture));
  if (rebuild) {
    HGDIOBJ oldFont = m_font.IsSet() ? ::SelectObject(memory, m_font.Handle()) : nullptr;
    ::SetBkMode(memory, TRANSPARENT);
    DrawPicture(memory, m_rcPicture);
    if (oldFont != nullptr) ::SelectObject(memory, oldFont);
  }
  ::BitBlt(dc, 0, 0, cw, ch, memory, view.left - m_rcPicture.left, view.top - m_rcPicture.top, SRCCOPY);
  ::SelectObject(memory, oldBitmap);
  ::DeleteDC(memory);
}

void CCGenealogy::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  // A label still on screen belongs to the old picture, and restoring the pixels saved under it
  // would put stale content over the new one.
  m_bLabelShown = m_bLabelWanted = FALSE;
  if (m_bShowChart && GetDataSource() != nullptr) {
    PaintChart(dc);
  } else {
    CRect client;
    GetClientRect(&client);
    DrawBackground(dc, 0, 0, CCRect(client.left, client.top, client.right, client.bottom));
  }
  ::EndPaint(m_hWnd, &paint);
  // Cleared only now because PaintChart reads it to decide whether to redraw.
  m_nPaintKind = 0;
}

// Moves the vertical offset just far enough to show the current row. With a pitch of 40, a view
// 200 high and offset 0, the row at depth 5 ends at 240, so the offset becomes 40. Callers lay out
// again afterwards to limit the offset and move the bar.
void CCGenealogy::ShowCurrentRow() {
  const int index = m_rows.GetCurrentRow();
  if (index < 1 || index > m_chart.GetNodeCount()) return;
  const int depth = m_chart.GetNode(index).nDepth;
  if (depth * m_nRowPitch <= m_nDeltaV)
    m_nDeltaV = depth * m_nRowPitch;
  else if ((depth + 1) * m_nRowPitch > m_rcClient.bottom + m_nDeltaV)
    m_nDeltaV = (depth + 1) * m_nRowPitch - m_rcClient.bottom;
  m_nDeltaV = std::max(0, m_nDeltaV);
}

void CCGenealogy::ShowCurrentColumn(BOOL) {
  const int index = m_rows.GetCurrentRow();
  if (index < 1 || index > m_chart.GetNodeCount()) return;
  // Offsets count from the chart's right edge, as the node's x does.
  const int x = m_chart.GetNode(index).x, half = m_nNodeWidth / 2;
  const int right = m_rcClient.Width();
  // With a node width of 100 and a view of 400, a node at x 500 needs 550, so DeltaH becomes 150
  // and the far side of its column lands on the view's edge.
  if (x + half - m_nDeltaH > right)
    m_nDeltaH = x - right + half;
  else if (x - half < m_nDeltaH)
    m_nDeltaH = x - half;
  m_nDeltaH = std::max(0, m_nDeltaH);
}

LRESULT CCGenealogy::OnScrollNotify(WPARAM code, LPARAM sender) {
  // RecalcLayout clears this flag while it sets the bars itself.
  if (!m_bAcceptScroll) return 0;
  const void* from = reinterpret_cast<const void*>(sender);
  // With an item attached, notices are matched against the senders the item names, otherwise
  // against the bars themselves.
  const bool horizontal = m_pAttr != nullptr ? from == m_pAttr->pHorzSender : from == m_pHorzBar;
  const bool vertical = m_pAttr != nullptr ? from == m_pAttr->pVertSender : from == m_pVertBar;
  if (horizontal) ScrollHorz(UINT(code));
  if (vertical) ScrollVert(UINT(code));
  return 0;
}

// The offset counts from the right, so moving up or left raises it. A thumb position is mirrored
// the same way: with a range of 600, position 450 means an offset of 150.
void CCGenealogy::ScrollHorz(UINT code) {
  if (m_pHorzBar == nullptr) return;
  int low = 0, high = 0;
  m_pHorzBar->GetRange(&low, &high);
  int offset = m_nDeltaH;
  switch (code) {
    case SB_LINEUP: offset = std::min(high, offset + 1); break;
    case SB_LINEDOWN: offset = std::max(low, offset - 1); break;
    case SB_PAGEUP: offset = std::min(high, offset + m_nNodeWidth); break;
    case SB_PAGEDOWN: offset = std::max(low, offset - m_nNodeWidth); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: offset = high - m_pHorzBar->GetPos(); break;
    case SB_TOP: offset = 0; break;
    case SB_BOTTOM: offset = high; break;
    default: return;
  }
  if (offset == m_nDeltaH) return;
  m_nDeltaH = offset;
  RecalcLayout();
  // Kind 0 does not ask for a redraw, so a whole picture already held is simply copied from
  // another place.
  Repaint(0);
}

void CCGenealogy::ScrollVert(UINT code) {
  if (m_pVertBar == nullptr) return;
  int low = 0, high = 0;
  m_pVertBar->GetRange(&low, &high);
  int offset = m_nDeltaV;
  switch (code) {
    case SB_LINEUP: offset = std::max(low, offset - 1); break;
    case SB_LINEDOWN: offset = std::min(high, offset + 1); break;
    case SB_PAGEUP: offset = std::max(low, offset - m_nRowPitch); break;
    case SB_PAGEDOWN: offset = std::min(high, offset + m_nRowPitch); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: offset = m_pVertBar->GetPos(); break;
    case SB_TOP: offset = 0; break;
    case SB_BOTTOM: offset = high; break;
    default: return;
  }
  if (offset == m_nDeltaV) return;
  m_nDeltaV = offset;
  RecalcLayout();
  // Kind 1 makes PaintChart redraw its picture, unlike a horizontal scroll.
  Repaint(1);
}

// Puts back the pixels saved by ShowHoverLabel. m_rcHover must still be the rectangle they were
// taken from, in the parent's coordinates.
void CCGenealogy::RemoveHoverLabel() {
  if (!m_bLabelShown) return;
  m_bLabelShown = FALSE;
  CWnd* parent = GetParent();
  if (parent == nullptr || !m_pUnderLabel) return;
  HDC dc = ParentDc(parent);
  HDC memory = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(memory, static_cast<HBITMAP>(*m_pUnderLabel));
  ::BitBlt(dc, m_rcHover.left, m_rcHover.top, m_rcHover.Width(), m_rcHover.Height(), memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::ReleaseDC(parent->GetSafeHwnd(), dc);
}

void CCGenealogy::ShowHoverLabel() {
  // The old label goes first, or its pixels could be saved as background for the new one.
  RemoveHoverLabel();
  if (!m_bLabelWanted || !m_bHasFocus) return;
  // One request shows at most one label, even if a later step fails.
  m_bLabelWanted = FALSE;
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  const int width = TextWidth(m_strHover.c_str());
  const int height = m_font.IsSet() ? m_nContentHeight : m_font.Extent("Temp").cy;
  const int screen = ::GetSystemMetrics(SM_CXSCREEN);
  CPoint anchor = m_hoverPos;
  // The label is drawn on the parent, so the position has to be in the parent's coordinates.
  MapWindowPoints(parent, &anchor, 1);
  if (anchor.x >= screen - 2) anchor.x = screen - 3;
  if (anchor.x <= 2) anchor.x = 3;
  int left, right;
  // The label normally ends at the anchor: at 300 with a text 120 wide it runs from 178 to 302.
  // Without room on the left it starts at 2 and is cut short at the screen's width.
  if (anchor.x - width > 2) {
    left = anchor.x - width - 2;
    right = anchor.x + 2;
  } else {
    left = 2;
    right = width + 6 >= screen - 1 ? screen - 2 : width + 6;
  }
  m_rcHover.SetRect(left, anchor.y - 1, right, anchor.y + std::min(height, m_nContentHeight) + 1);
  HDC dc = ParentDc(parent);
  // The background has to be saved before anything of the label is drawn, since RemoveHoverLabel
  // has no other way to restore it.
  m_pUnderLabel.reset(new CBitmap());
  if (!m_pUnderLabel->CreateCompatibleBitmap(CDC::FromHandle(dc), m_rcHover.Width(), m_rcHover.Height())) {
    ::ReleaseDC(parent->GetSafeHwnd(), dc);
    m_pUnderLabel.reset();
    return;
  }
  HDC memory = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(memory, static_cast<HBITMAP>(*m_pUnderLabel));
  ::BitBlt(memory, 0, 0, m_rcHover.Width(), m_rcHover.Height(), dc, m_rcHover.left, m_rcHover.top, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  const bool current = m_nHoverIndex == m_rows.GetCurrentRow();
  const int r = m_rcHover.right - 1, b = m_rcHover.bottom - 1;
  Fill(dc, m_rcHover, current ? m_clrSel : m_clrBack);
  // The current node's label in a dotted yellow frame, another's in a black
  // one.
  if (current)
    Box(dc, m_rcHover.left, m_rcHover.top, r, b, RGB(255, 255, 0), true);
  else
    Box(dc, m_rcHover.left, m_rcHover.top, r, b, RGB(0, 0, 0), false);
  HGDIOBJ oldFont = m_font.IsSet() ? ::SelectObject(dc, m_font.Handle()) : nullptr;
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, current ? COLORREF(m_clrSelText)
                             : COLORREF(m_levelColors.Get(m_chart.GetNode(m_nHoverIndex).nDepth)));
  ::TextOutA(dc, m_rcHover.left + 2, m_rcHover.top + 1, m_strHover.c_str(), int(m_strHover.size()));
  if (oldFont != nullptr) ::SelectObject(dc, oldFont);
  ::ReleaseDC(parent->GetSafeHwnd(), dc);
  // Set last, so that a label that could not be made leaves nothing for RemoveHoverLabel to
  // restore.
  m_bLabelShown = TRUE;
}
