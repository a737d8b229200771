// The tree view's layout, painting, scrolling and hover tip.
#include <algorithm>
#include <cstring>

#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgarr.h"
#include "lib/controls/ccsprscr.h"
#include "lib/foundation/ccfacetb.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccmemdc.h"
#include "lib/trees/cctrdraw.h"
#include "lib/trees/cctree.h"
#include "lib/trees/cctreesrc.h"
#include "platform/portable/diag.h"

namespace {
using CCTreeDraw::Box;
using CCTreeDraw::DottedLine;
using CCTreeDraw::Fill;

// The blank that a tip cut by the window's edge leaves between its text and
// its cut end.
const int kTipCutMargin = 10;

// The widths of the system font, in which rows are drawn when the font
// manager gives no font: asked once, so that a row is measured by adding up
// its letters rather than by a call to the display for each row.
const int* SystemFontWidths() {
  // The table is shared by the whole program and filled on the first call. After a failure it
  // stays all zero and is not asked for again, so such rows measure as 0 wide.
  static int widths[256];
  static bool asked = false;
  if (!asked) {
    asked = true;
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, ::GetStockObject(SYSTEM_FONT));
    if (!::GetCharWidth32A(screen, 0, 255, widths)) {
      REPORT_ERROR("tree view: no widths of the system font");
      std::fill(widths, widths + 256, 0);
    }
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
  }
  return widths;
}

// The quickest source that can answer wins: the font's own width table, then the font manager,
// then the system font's table or the display. Painting and the widest-row search both use this
// result, so the bar, the row rectangles and the scroll range agree.
int TextWidthIn(const CCTextFont& font, const char* text) {
  const CCFontInfo& info = font.GetInfo();
  const BYTE* bytes = reinterpret_cast<const BYTE*>(text);
  if (font.IsSet() && g_pFontManager != nullptr) {
    // A row's width reads its markup as the font manager measures it:
    // format tokens take no room. Text without markup (which begins with a
    // backslash) comes to its letters' widths, added up here without the
    // manager's reader: the widest row is looked for over every row.
    if (info.pWidths != nullptr) {
      // One pass that gives up at the first backslash: every row is measured
      // when all rows open.
      const int* widths = info.pWidths;
      // Each counted letter gives up the overhang once. Two letters of widths 10 and 12 with a
      // total overhang of 2 come to 22 - 2 * 2 = 18.
      const int overhang = info.nOverhangA + info.nOverhangB;
      int width = 0, letters = 0;
      const BYTE* p = bytes;
      if (font.GetLanguage() == 2) {
        // English fonts have no letters without width.
        for (; *p != 0 && *p != '\\'; ++p, ++letters) width += widths[*p];
      } else {
        for (; *p != 0 && *p != '\\'; ++p)
          if (!CCFaceTable::IsZeroWidthChar(*p, font.GetNumber(), font.GetLanguage())) {
            width += widths[*p];
            ++letters;
          }
      }
      // A stop at a backslash throws the partial sum away, and the manager measures the whole text
      // from its start.
      if (*p == 0) return width - letters * overhang;
    }
    // A negative width counts as no answer and falls through to the plain sums below.
    const int width = g_pFontManager->GetTextWidth(text, font.GetNumber(), font.GetLanguage());
    if (width >= 0) return width;
  }
  if (info.pWidths == nullptr && !font.IsSet()) {
    const int* widths = SystemFontWidths();
    int width = 0;
    for (const BYTE* p = bytes; *p != 0; ++p) width += widths[*p];
    return width;
  }
  // A font that is set but has no width table is measured by the display itself.
  if (info.pWidths == nullptr) return font.Extent(text).cx;
  int width = 0;
  for (const BYTE* p = bytes; *p != 0; ++p) width += info.CharWidth(*p);
  return width;
}
// Gives a bar its range, page and position, touching only what changed:
// every change redraws the bar at once, which costs more under Wine than
// painting the rows, and the layout runs on every key.
void UpdateBar(CCSuperScrollBar* bar, int maximum, int page, int position) {
  // The layout calls this for both bars without asking whether they exist, so null must pass here.
  if (bar == nullptr) return;
  int low = 0, high = 0;
  bar->GetRange(&low, &high);
  if (low != 0 || high != maximum) bar->SetRange(0, maximum, FALSE);
  bar->SetPage(page);
  if (bar->GetPos() != position) bar->SetPos(position, TRUE, FALSE);
}

// The parent's context for the hover tip. The tip stands over the view
// itself, a child of the parent, so the context must not leave the children
// out, whatever the parent's style says.
HDC TipDC(CWnd* parent) { return ::GetDCEx(parent->GetSafeHwnd(), nullptr, DCX_CACHE | DCX_CLIPSIBLINGS); }
}  // namespace

// The page is never narrower than the view, so a short tree still fills the window and
// right-to-left rows can start at its right edge.
int CCTree::PageWidth() const { return std::max(m_nContentWidth, m_nViewWidth); }

// The horizontal offset counts from the page's right end, in both directions of writing. With a
// page of 500 and a view of 300, offset 0 shows page x 200 to 499 and offset 200 shows the page
// from x 0.
int CCTree::PageLeft() const { return std::max(0, PageWidth() - m_nViewWidth - m_nHorzOffset); }

int CCTree::RowWidth(int record, int depth) const {
  // The source's text is read where it stands when it is no longer than a
  // row's buffer, and copied only to cut it: every row is measured.
  char text[CCTreeRows::TEXT_SIZE];
  const char* own = GetDataSource()->GetText(record, 0, m_nLanguage, 1);
  const char* row = own == nullptr ? ""
                    : strnlen(own, CCTreeRows::TEXT_SIZE) <= CCTreeRows::MAX_TEXT
                        ? own
                        : m_rows.GetRecordText(record, 0, text);
  // Depth 2 with an indent of 20 and a text 70 wide gives 110. The icon, check box and margin are
  // left out here because ContentWidthOf adds them once for the widest row.
  return depth * m_nIndent + TextWidthIn(m_font, row);
}

int CCTree::MeasureContent() {
  // A fixed width of 0 or more replaces the walk over the rows; only a negative one means that
  // they are measured.
  if (m_nFixedWidth >= 0) return ContentWidthOf(m_nFixedWidth);
  CWidestRow widest(*this);
  CCTreeRows::CWalk walk;
  // Row numbers start at 1. The walk goes on past the page to the last row, so that scrolling down
  // does not change the content width.
  if (GetDataSource() != nullptr && m_rows.GetRowCount() > 0 && m_rows.SeekRow(1, &walk)) {
    do {
      widest.Visit(walk.nRecord, walk.nDepth);
    } while (m_rows.StepWalk(&walk));
  }
  return ContentWidthOf(widest.Width());
}

void CCTree::RecalcLayout(BOOL measure) {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int cw = client.Width(), ch = client.Height();
  // PageLeft depends on the content and view widths, so the old left edge must be read before
  // either is changed below.
  const int oldLeft = m_nLanguage == 2 ? PageLeft() : 0;
  // A bar takes a twenty-fifth of the window's width but at least 17: 600 gives 24, and 300 gives
  // 17 rather than 12. External bars take no room from the view.
  const int thick = m_bExternalBars ? 0 : std::max(cw / 25, 17);
  m_nBarThickness = thick;
  if (measure) m_nContentWidth = MeasureContent();
  const int rows = m_rows.GetRowCount();
  // Each bar takes room that the other direction may need. In a window 300 wide, content of 290
  // fits, but a vertical bar of 17 leaves 283 and so calls for the horizontal bar too. The 5 is
  // the blank above the first row, which DrawRow leaves as well.
  bool needV = rows > std::max(1, (ch - 5) / m_nRowHeight);
  bool needH = m_nContentWidth > cw;
  if (needV && !needH) needH = m_nContentWidth > cw - thick;
  if (needH && !needV) needV = rows > std::max(1, (ch - thick - 5) / m_nRowHeight);
  m_nViewWidth = std::max(1, cw - (needV ? thick : 0));
  const int viewHeight = std::max(1, ch - (needH ? thick : 0));
  m_rcView.SetRect(0, 0, m_nViewWidth, viewHeight);
  // Every row the window's height holds is drawn and hit-tested.
  const int pageRows = std::max(1, (viewHeight - 5) / m_nRowHeight);
  m_rows.SetPageRows(pageRows);
  // New rectangles are empty until the next paint fills them, and until then no point hits a row.
  if (int(m_rowRects.size()) != pageRows) m_rowRects.assign(pageRows, CCRect(0, 0, 0, 0));
  // At least level 1 makes the next paint draw the page bitmap afresh; a higher level already
  // asked for is kept.
  m_nRepaint = std::max(m_nRepaint, 1);
  const int vMax = (needV && m_bDrawTree) ? std::max(0, rows - pageRows) : 0;
  const int hMax = (needH && m_bDrawTree) ? std::max(0, m_nContentWidth - m_nViewWidth) : 0;
  if (!needH) m_nHorzOffset = 0;
  // English keeps its left edge when the width changes. With a view of 300 and a left edge of 50,
  // content of 500 needs offset 150, and content grown to 600 needs 250. The other languages keep
  // the offset itself, and so their distance from the right end.
  if (m_nLanguage == 2)
    m_nHorzOffset = std::max(0, PageWidth() - m_nViewWidth - oldLeft);
  m_nHorzOffset = std::max(0, std::min(m_nHorzOffset, hMax));
  // While this is FALSE, OnScrollNotify ignores the bars, so changes made to them here do not come
  // back as scrolling by the user.
  m_bLayoutSettled = FALSE;
  UpdateBar(m_pVertBar, vMax, pageRows, m_rows.GetFirstRow());
  // The bar counts from the left and the offset from the right, so one is subtracted from the
  // range: with a range of 200, offset 150 stands at position 50. OnHScroll turns it back the same
  // way.
  UpdateBar(m_pHorzBar, hMax, m_nViewWidth, hMax - m_nHorzOffset);
  if (!m_bExternalBars) {
    if (m_pVertBar != nullptr && m_pVertBar->GetSafeHwnd()) {
      // When both bars show, each stops short of the corner where they would overlap.
      if (needV) m_pVertBar->Move(cw - thick, 0, thick, ch - (needH ? thick : 0), TRUE);
      m_pVertBar->Show(needV ? SW_SHOW : SW_HIDE);
    }
    if (m_pHorzBar != nullptr && m_pHorzBar->GetSafeHwnd()) {
      if (needH) m_pHorzBar->Move(0, ch - thick, cw - (needV ? thick : 0), thick, TRUE);
      m_pHorzBar->Show(needH ? SW_SHOW : SW_HIDE);
    }
  }
  m_bLayoutSettled = TRUE;
}

void CCTree::OnSize(UINT, int, int) {
  // A pooled view without an item has no settings to lay out by.
  if (m_bPooled && m_pAttr == nullptr) return;
  m_nHorzOffset = 0;
  RecalcLayout(TRUE);
  Repaint(2);
}

CCImage* CCTree::IconOf(int state) const {
  // The states are those DrawRow works out: 0 for an open row, 1 for a record without children, 2
  // for a closed row.
  return state == 0 ? m_pOpenIcon : state == 1 ? m_pLeafIcon : m_pClosedIcon;
}

void CCTree::DrawBackground(HDC dc, const CCRect& rect) {
  // An array of pictures goes before a single picture, and the plain colour is used when neither
  // is set.
  if (m_pBackPictures != nullptr) {
    m_pBackPictures->Draw(dc, short(rect.left), short(rect.top));
  } else if (m_pBackPicture != nullptr) {
    m_pBackPicture->Draw(dc, short(rect.left), short(rect.top), 0, 0, 0, 0, SRCCOPY);
  } else {
    Fill(dc, rect, m_clrBack);
  }
}

void CCTree::DrawFrame(HDC dc, const CCRect& page) {
  // The frame is drawn into the page at the part now in view, so it moves out of place when the
  // page scrolls sideways. OnHScroll therefore asks for a full repaint when there is a frame.
  const int left = PageLeft(), top = page.top + 1;
  const int right = left + m_nViewWidth - 1, bottom = page.top + m_rcView.Height() - 1;
  if (m_nFrameStyle == 1) {
    Box(dc, left, top, right, bottom, RGB(0, 0, 0), false);
  } else if (m_nFrameStyle == 2) {
    // The order makes the sunken look: each second box is one pixel shorter at the right and
    // bottom, so it covers the top and left sides of the box before it and leaves that box's right
    // and bottom sides showing.
    Box(dc, left, top, right, bottom, RGB(255, 255, 255), false);
    Box(dc, left, top, right - 1, bottom - 1, RGB(128, 128, 128), false);
    Box(dc, left + 1, top + 1, right - 1, bottom - 1, RGB(192, 192, 192), false);
    Box(dc, left + 1, top + 1, right - 2, bottom - 2, RGB(0, 0, 0), false);
  }
}

void CCTree::DrawRow(HDC dc, int pageRow, const CCTreeRows::CWalk& walk, const CCRect& page) {
  CCTreeSource* source = GetDataSource();
  char text[CCTreeRows::TEXT_SIZE];
  m_rows.GetRecordText(walk.nRecord, 0, text);
  const int textWidth = TextWidthIn(m_font, text);
  const int length = int(strlen(text));
  const bool hasChildren = source->GetFirstChild(walk.nRecord) != 0;
  const bool open = m_rows.IsOpen(walk.nRow) != FALSE;
  const int state = !hasChildren ? 1 : open ? 0 : 2;
  const bool ltr = m_nLanguage == 2;
  const int top = 5 + pageRow * m_nRowHeight;
  const int middle = top + m_nRowHeight / 2;
  // All positions follow from this x. In English, depth 2 with indent 20, a check width of 20 and
  // an icon 16 wide gives x 45, the icon at 65, the text at 86 and the connector line at 32.
  const int x = walk.nDepth * m_nIndent + 5;
  const int pageRight = page.right;
  const int iconTop = top + (m_nRowHeight - m_nIconHeight) / 2;
  int iconLeft, textLeft, checkLeft, connector, lineStart;
  if (ltr) {
    checkLeft = x;
    iconLeft = x + m_nCheckWidth;
    textLeft = iconLeft + m_nIconWidth + 5;
    connector = x - (m_nIndent + 5) / 2 - 1;
    lineStart = x - m_nIndent / 2;
  } else {
    // Mirrored: the box ends at the indentation and the gap of 5 stands
    // between it and the icon, as in English, where the clicks look for it.
    checkLeft = pageRight - x - std::max(0, m_nCheckWidth - 5);
    iconLeft = pageRight - x - m_nCheckWidth - m_nIconWidth;
    textLeft = iconLeft - 5 - textWidth;
    connector = pageRight - (x - (m_nIndent + 5) / 2 - 1);
    lineStart = pageRight - (x - m_nIndent / 2);
  }
  if (m_pTicked != nullptr && m_pEmptyBox != nullptr) {
    CCImage* box = m_rows.IsChecked(walk.nRecord) ? m_pTicked : m_pEmptyBox;
    box->Draw(dc, short(checkLeft), short(top + (m_nRowHeight - box->GetHeight()) / 2), 0, 0, 0, 0, SRCCOPY);
  }
  if (CCImage* icon = IconOf(state)) icon->Draw(dc, short(iconLeft), short(iconTop), 0, 0, 0, 0, SRCCOPY);
  // Rows of depth 0 have no parent to be joined to and get no lines.
  if (m_bLines && walk.nDepth > 0 && m_nIndent > 0) {
    const COLORREF colour = m_levelColors.Get(walk.nDepth);
    DottedLine(dc, lineStart, middle, ltr ? iconLeft - m_nCheckWidth - 1 : iconLeft + m_nIconWidth + m_nCheckWidth,
               middle, colour);
    // The line begins 4 above the row to meet the parent's row, and goes on below the middle only
    // when another sibling follows.
    DottedLine(dc, connector, top - 4, connector, middle, colour);
    if (source->GetNext(walk.nRecord) != 0) DottedLine(dc, connector, middle + 1, connector, top + m_nRowHeight, colour);
    // An ancestor's column runs through this row only if that ancestor has a later sibling;
    // otherwise its branch has ended and the column stays blank. With indent 20, columns 1 and 2
    // stand at 12 and 32, right under the connectors of rows at depths 1 and 2.
    for (int k = 1; k < walk.nDepth; ++k) {
      if (source->GetNext(walk.aAncestors[k]) == 0) continue;
      const int column = 2 + (2 * k - 1) * (m_nIndent / 2);
      const int lineX = ltr ? column : pageRight - column;
      DottedLine(dc, lineX, top, lineX, top + m_nRowHeight, m_levelColors.Get(k));
    }
  }
  // The sign is centred on the connector and drawn after the lines, so that it covers their
  // crossing.
  if (hasChildren && m_nIndent > 0 && m_pPlus != nullptr && m_pMinus != nullptr) {
    CCImage* sign = open ? m_pMinus : m_pPlus;
    sign->Draw(dc, short(connector - sign->GetWidth() / 2), short(middle - sign->GetHeight() / 2), 0, 0, 0, 0,
               SRCCOPY);
  }
  const int textTop = top + (m_nRowHeight - m_nTextHeight) / 2;
  if (walk.nRow == m_rows.GetCurrentRow()) {
    const RECT bar = {textLeft - 2, top, textLeft + textWidth + 2, top + m_nRowHeight};
    Fill(dc, bar, m_clrBar);
    ::SetTextColor(dc, m_clrBarText);
  } else {
    ::SetTextColor(dc, m_levelColors.Get(walk.nDepth));
  }
  if (length > 0) ::TextOutA(dc, textLeft, textTop, text, length);
  // The rectangle is in page coordinates and spans only the icon and the text. HitTest finds the
  // check box and the sign by their distance from it, so a change to the positions above must be
  // made there too.
  CCRect& row = m_rowRects[pageRow];
  if (ltr)
    row.SetRect(iconLeft, top, iconLeft + m_nIconWidth + 5 + textWidth, top + m_nRowHeight);
  else
    row.SetRect(textLeft, top, iconLeft + m_nIconWidth, top + m_nRowHeight);
}

// The page bitmap is as wide as the whole content but only as tall as the view. Sideways scrolling
// can therefore copy another part of it without drawing the rows again.
void CCTree::PaintRows(CDC* target) {
  const int width = PageWidth(), height = m_rcView.Height();
  if (width <= 0 || height <= 0) return;
  CCMemDc memory(target);
  const CCRect page(0, 0, width, height);
  // Background pictures are placed at the view's left edge rather than at a fixed place on the
  // page, so with them the page is drawn on every paint.
  if (m_nRepaint > 0 || !m_pPage || m_pBackPicture || m_pBackPictures) {
    if (!m_pPage || m_pageSize != CSize(width, height)) {
      m_pPage.reset(new CBitmap());
      // The bitmap is made to match the target, because a fresh memory context holds a one-bit
      // bitmap and would give a monochrome page.
      if (!m_pPage->CreateCompatibleBitmap(target, width, height)) {
        REPORT_ERROR("tree view: no page bitmap of %d by %d", width, height);
        // With no bitmap kept, the next paint tries again, even at repaint level 0.
        m_pPage.reset();
        return;
      }
      m_pageSize = CSize(width, height);
    }
    HGDIOBJ oldBitmap = ::SelectObject(memory, static_cast<HBITMAP>(*m_pPage));
    HGDIOBJ oldFont = m_font.IsSet() ? ::SelectObject(memory, m_font.Handle()) : nullptr;
    ::SetBkMode(memory, TRANSPARENT);
    Fill(memory, page, m_clrBack);
    DrawBackground(memory, CCRect(PageLeft(), 0, PageLeft() + m_nViewWidth, height));
    DrawFrame(memory, page);
    // Rectangles of rows that are not drawn this time must be empty, or clicks below the last row
    // would hit rows that are gone.
    std::fill(m_rowRects.begin(), m_rowRects.end(), CCRect(0, 0, 0, 0));
    CCTreeRows::CWalk walk;
    // The first row is the number of rows scrolled off above, while SeekRow counts from 1.
    if (GetDataSource() != nullptr && m_rows.SeekRow(m_rows.GetFirstRow() + 1, &walk)) {
      for (int pageRow = 0; pageRow < int(m_rowRects.size()); ++pageRow) {
        DrawRow(memory, pageRow, walk, page);
        if (!m_rows.StepWalk(&walk)) break;
      }
    }
    if (oldFont != nullptr) ::SelectObject(memory, oldFont);
    ::SelectObject(memory, oldBitmap);
  }
  HGDIOBJ oldBitmap = ::SelectObject(memory, static_cast<HBITMAP>(*m_pPage));
  ::BitBlt(*target, m_rcView.left, m_rcView.top, m_nViewWidth, height, memory, PageLeft(), 0, SRCCOPY);
  ::SelectObject(memory, oldBitmap);
}

void CCTree::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  // The background saved under the tip is older than this paint. Clearing the flag keeps RemoveTip
  // from copying it over the new picture.
  m_bTipShown = m_bTipPending = FALSE;
  if (m_bDrawTree) {
    PaintRows(CDC::FromHandle(dc));
  } else {
    CRect client;
    GetClientRect(&client);
    DrawBackground(dc, CCRect(client.left, client.top, client.right, client.bottom));
  }
  ::EndPaint(m_hWnd, &paint);
  // From here a paint only copies the stored page, until something raises the level again, as
  // RecalcLayout does.
  m_nRepaint = 0;
}

CCRect CCTree::GetRowRect(int pageRow) const {
  if (pageRow < 0 || pageRow >= int(m_rowRects.size())) return CCRect(0, 0, 0, 0);
  CCRect rect = m_rowRects[pageRow];
  if (rect.IsRectEmpty()) return rect;
  rect.OffsetRect(-PageLeft(), 0);
  return rect;
}

CCTree::CHit CCTree::HitTest(CPoint point) const {
  CHit hit;
  if (!m_rcView.PtInRect(point)) return hit;
  // The row rectangles are in page coordinates, so the point is moved there rather than each
  // rectangle to the view.
  const int x = point.x + PageLeft();
  const bool ltr = m_nLanguage == 2;
  const int minusWidth = m_pMinus != nullptr ? m_pMinus->GetWidth() : 0;
  for (int pageRow = 0; pageRow < int(m_rowRects.size()); ++pageRow) {
    const CCRect& row = m_rowRects[pageRow];
    if (row.IsRectEmpty() || point.y < row.top || point.y >= row.bottom) continue;
    hit.nPageRow = pageRow;
    hit.nRow = m_rows.GetFirstRow() + 1 + pageRow;
    // The part is judged by position alone, so a row without children can also give hpPlusMinus.
    // In English, with the row starting at 65, a check width of 20 and a minus picture 9 wide, x
    // 45 to 59 is the check box and 29 to 37 the sign.
    if (x >= row.left && x < row.right) {
      const bool icon = ltr ? x < row.left + m_nIconWidth : x >= row.right - m_nIconWidth;
      hit.part = icon ? hpIcon : hpText;
    } else if (m_pTicked != nullptr && m_pEmptyBox != nullptr &&
               (ltr ? x >= row.left - m_nCheckWidth && x < row.left - 5
                    : x >= row.right + 5 && x < row.right + m_nCheckWidth)) {
      hit.part = hpCheck;
    } else if (m_pPlus != nullptr && m_pMinus != nullptr && m_nIndent > 0 &&
               (ltr ? x >= row.left - m_nCheckWidth - minusWidth - 7 && x < row.left - m_nCheckWidth - 7
                    : x >= row.right + m_nCheckWidth + 7 && x < row.right + m_nCheckWidth + minusWidth + 7)) {
      hit.part = hpPlusMinus;
    } else {
      // A point level with a row but beside its parts counts as no row at all.
      hit.nPageRow = -1;
      hit.nRow = 0;
      return hit;
    }
    hit.nRecord = m_rows.RecordOfRow(hit.nRow);
    return hit;
  }
  return hit;
}

int CCTree::HitRow(CPoint point) const {
  const CHit hit = HitTest(point);
  return hit.part == hpIcon || hit.part == hpText ? hit.nPageRow : -1;
}

void CCTree::ScrollToCurrent() {
  CCTreeRows::CWalk walk;
  if (!m_rows.SeekRow(m_rows.GetCurrentRow(), &walk)) return;
  // This is the near edge of the row's icon, measured from the side where the rows begin.
  const int edge = walk.nDepth * m_nIndent + 5 + m_nCheckWidth;
  const int before = m_nHorzOffset;
  if (m_nLanguage == 2) {
    // This offset puts the view's left edge exactly on the icon: page 500, view 300 and edge 65
    // give 135, and PageLeft is then 500 - 300 - 135 = 65.
    if (PageLeft() > edge) m_nHorzOffset = PageWidth() - edge - m_nViewWidth;
  } else if (m_nHorzOffset > edge) {
    m_nHorzOffset = edge;
  }
  if (m_nHorzOffset != before) {
    RecalcLayout(FALSE);
    Repaint(2);
  }
}

LRESULT CCTree::OnScrollNotify(WPARAM code, LPARAM sender) {
  if (!m_bLayoutSettled) return 0;
  const void* from = reinterpret_cast<const void*>(sender);
  // An attached item names the senders to listen to; without one the view's own bars are compared.
  const bool horizontal = m_pAttr != nullptr ? from == m_pAttr->pHorzSender : from == m_pHorzBar;
  const bool vertical = m_pAttr != nullptr ? from == m_pAttr->pVertSender : from == m_pVertBar;
  if (horizontal) OnHScroll(UINT(code));
  if (vertical) OnVScroll(UINT(code));
  return 0;
}

void CCTree::OnHScroll(UINT code) {
  if (m_pHorzBar == nullptr) return;
  int low = 0, high = 0;
  m_pHorzBar->GetRange(&low, &high);
  int offset = m_nHorzOffset;
  switch (code) {
    // A step to the left raises the offset, because it counts from the page's right end.
    case SB_LINELEFT: offset += 1; break;
    case SB_LINERIGHT: offset -= 1; break;
    case SB_PAGELEFT: offset += 5; break;
    case SB_PAGERIGHT: offset -= 5; break;
    case SB_LEFT: offset = 0; break;
    case SB_RIGHT: offset = high; break;
    case SB_ENDSCROLL: return;
    default: offset = high - m_pHorzBar->GetPos(); break;
  }
  offset = std::max(low, std::min(offset, high));
  if (offset == m_nHorzOffset) return;
  m_nHorzOffset = offset;
  // Setting the position must not come back through OnScrollNotify as a new scroll.
  m_bLayoutSettled = FALSE;
  m_pHorzBar->SetPos(high - offset, TRUE, FALSE);
  m_bLayoutSettled = TRUE;
  Repaint(m_nFrameStyle == 0 ? 0 : 2);
}

void CCTree::ScrollRows(int firstRow) {
  // A request for the row already at the top, as at either end of the range, costs no layout or
  // repaint.
  if (firstRow == m_rows.GetFirstRow()) return;
  m_rows.SetFirstRow(firstRow);
  AfterMove();
}

void CCTree::OnVScroll(UINT code) {
  if (m_pVertBar == nullptr) return;
  int low = 0, high = 0;
  m_pVertBar->GetRange(&low, &high);
  const int first = m_rows.GetFirstRow(), page = m_rows.GetPageRows();
  int wanted = first;
  switch (code) {
    case SB_LINEUP: wanted = first - 1; break;
    case SB_LINEDOWN: wanted = first + 1; break;
    case SB_PAGEUP: wanted = first - page; break;
    case SB_PAGEDOWN: wanted = first + page; break;
    case SB_TOP: wanted = 0; break;
    case SB_BOTTOM: wanted = high; break;
    case SB_ENDSCROLL: return;
    default: wanted = m_pVertBar->GetPos(); break;
  }
  // Steps past an end are held to the bar's range, so the cases above need no limits of their own.
  ScrollRows(std::max(low, std::min(wanted, high)));
}

BOOL CCTree::OnMouseWheel(UINT, short delta, CPoint) {
  // One message moves at most one row. With 30 rows and 10 on the page, scrolling down stops at
  // first row 20, where the last row is in view.
  if (delta / 120 < 0)
    ScrollRows(std::min(m_rows.GetFirstRow() + 1, std::max(0, m_rows.GetRowCount() - m_rows.GetPageRows())));
  else
    ScrollRows(std::max(0, m_rows.GetFirstRow() - 1));
  ShowTip();
  return TRUE;
}

void CCTree::RemoveTip() {
  if (!m_bTipShown) return;
  m_bTipShown = FALSE;
  CWnd* parent = GetParent();
  if (parent == nullptr || !m_pTipBack) return;
  // The tip is not a window but pixels drawn over the parent, so it is removed by copying back
  // what ShowTip saved from the same rectangle.
  HDC dc = TipDC(parent);
  HDC memory = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(memory, static_cast<HBITMAP>(*m_pTipBack));
  ::BitBlt(dc, m_rcTip.left, m_rcTip.top, m_rcTip.Width(), m_rcTip.Height(), memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::ReleaseDC(parent->GetSafeHwnd(), dc);
}

void CCTree::ShowTip() {
  RemoveTip();
  // The pending flag is used up by one showing, so a later call only removes the tip until the
  // flag is set again.
  if (!m_bTipPending || !m_bHasFocus || m_strTip.empty()) return;
  m_bTipPending = FALSE;
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  CPoint anchor = m_tipAnchor;
  MapWindowPoints(parent, &anchor, 1);
  CRect area;
  parent->GetClientRect(&area);
  HDC dc = TipDC(parent);
  // The extra 4 and 2 are the border and blank around the text, the same margins that the inner
  // rectangle takes off below.
  const int width = int(m_tipText.Measure(dc, m_strTip.c_str()).cx) + 4, height = m_nTextHeight + 2;
  anchor.x = std::max(3L, std::min(anchor.x, area.right - 3L));
  // The tip lies over the row's text from its leading edge on, the way the
  // text reads. One without room for that up to the window's edge moves
  // back towards the icon, and then off the row, below it (above it at the
  // window's bottom), so that it covers neither the row's icon nor its text.
  int left;
  bool cut = false, offTheRow = false;
  if (m_nLanguage == 2) {
    left = anchor.x - 2;
    // With a parent 400 wide, a tip of 150 starting at 298 would end at 448, so it moves back to
    // 248 and leaves the row.
    if (left + width > area.right - 2) {
      left = std::max(2, int(area.right) - 2 - width);
      offTheRow = true;
    }
  } else {
    left = anchor.x + 2 - width;
    if (left < 2) {
      left = 2;
      offTheRow = true;
    }
  }
  // A tip wider than the parent does not fit even when moved to x 2: 500 wide in 400 ends at 398
  // and is marked as cut.
  if (left + width > area.right - 2) cut = true;
  const int right = cut ? area.right - 2 : left + width;
  int top = anchor.y - 1;
  if (offTheRow) {
    top = anchor.y + m_nRowHeight;
    if (top + height > area.bottom && anchor.y - height >= 0) top = anchor.y - height;
  }
  m_rcTip.SetRect(left, top, right, top + height);
  // The screen under the tip must be saved before anything is drawn there. If no bitmap can be
  // made, no tip is shown, since it could not be removed again.
  m_pTipBack.reset(new CBitmap());
  if (!m_pTipBack->CreateCompatibleBitmap(CDC::FromHandle(dc), m_rcTip.Width(), m_rcTip.Height())) {
    ::ReleaseDC(parent->GetSafeHwnd(), dc);
    m_pTipBack.reset();
    return;
  }
  HDC memory = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(memory, static_cast<HBITMAP>(*m_pTipBack));
  ::BitBlt(memory, 0, 0, m_rcTip.Width(), m_rcTip.Height(), dc, m_rcTip.left, m_rcTip.top, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  // A tip for the current row takes the bar's colours, and one for another row takes the
  // background and the text colour of its level.
  const bool current = m_nHoverRow == m_rows.GetCurrentRow();
  Fill(dc, m_rcTip, current ? m_clrBar : m_clrBack);
  CCTreeRows::CWalk walk;
  const int depth = m_rows.SeekRow(m_nHoverRow, &walk) ? walk.nDepth : 0;
  Box(dc, m_rcTip.left, m_rcTip.top, m_rcTip.right - 1, m_rcTip.bottom - 1, current ? COLORREF(m_clrBarText) : RGB(0, 0, 0),
      current);
  // A cut text stops short of the tip's cut end, so that it shows as cut.
  RECT inside = {m_rcTip.left + 2, m_rcTip.top + 1, m_rcTip.right - 2, m_rcTip.bottom - 1};
  if (cut && m_nLanguage == 2) inside.right -= kTipCutMargin;
  if (cut && m_nLanguage != 2) inside.left += kTipCutMargin;
  m_tipText.Draw(dc, m_strTip.c_str(), inside, current ? COLORREF(m_clrBarText) : COLORREF(m_levelColors.Get(depth)));
  ::ReleaseDC(parent->GetSafeHwnd(), dc);
  // The flag is set last, when the rectangle and the saved background that RemoveTip relies on are
  // both in place.
  m_bTipShown = TRUE;
}
