/*
 * Shows a picture in a scrollable window, with rectangular regions over it that have tooltips,
 * change the cursor and report presses. GetViewOrigin turns the two scroll offsets and the client
 * size into the top left corner of the visible part; hit tests, tooltip rectangles, the frame and
 * the blit all start from it. Scroll reports and right-button drags change the offsets and
 * invalidate, and Paint then copies from a kept bitmap or renders it anew. Regions and tooltip are
 * the map's own or, between CCWM_ATTACH_ITEM and CCWM_DETACH_ITEM, those of an item, which gets
 * the offsets back at the end.
 */
#include "lib/controls/ccmap.h"

#include <algorithm>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccsprscr.h"
#include "lib/controls/cctoltip.h"
#include "lib/foundation/ccmemdc.h"
#include "lib/foundation/ccwinutl.h"
#include "platform/portable/diag.h"

namespace {

// The range of a bar, or from 0 to what the picture leaves over when the map
// has no bar on that side.
void BarRange(CCSuperScrollBar* bar, int overhang, int* min, int* max) {
  if (bar) {
    bar->GetRange(min, max);
    return;
  }
  *min = 0;
  *max = std::max(0, overhang);
}

// Either bar may be null: the offsets work without one, so there is just nothing to update.
void SetBarRange(CCSuperScrollBar* bar, int max) {
  if (bar) bar->SetRange(0, max, TRUE);
}

void SetBarPos(CCSuperScrollBar* bar, int position) {
  if (bar) bar->SetPos(position, TRUE, TRUE);
}

// The low limit wins when the limits cross: Clamp(5, 0, -3) gives 0. The result is cut to a short,
// so offsets past 32767 do not fit.
short Clamp(int value, int low, int high) { return short(std::max(low, std::min(high, value))); }

}  // namespace

BEGIN_MESSAGE_MAP(CCMap, CWnd)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
  ON_WM_GETDLGCODE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_KILLFOCUS()
  ON_WM_SETFOCUS()
  ON_WM_MOUSEMOVE()
  ON_WM_PAINT()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_SETCURSOR()
  ON_WM_SIZE()
  ON_MESSAGE(CCWM_SCROLL_NOTIFY, OnScrollNotify)
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
END_MESSAGE_MAP()

CCMap::CCMap() : m_clrBack(255, 255, 255) {}

// The picture and the bars stay the caller's; the region list and the tooltip are made here. The
// rest of the code reaches those two through m_pRegions and m_pToolTip, which an attached item
// points at its own objects instead.
CCMap::CCMap(CCImage* picture, CCSuperScrollBar* hScroll, CCSuperScrollBar* vScroll, short fontNumber,
             int language, short /*unused*/)
    : m_bShowPicture(TRUE),
      m_bSkipCreateSetup(FALSE),
      m_ownRegions(new std::vector<CCRect>()),
      m_clrBack(255, 255, 255),
      m_nLanguage(language),
      m_pPicture(picture),
      m_pHScroll(hScroll),
      m_pVScroll(vScroll),
      m_ownToolTip(MakeControlToolTip(FALSE)) {
  m_pRegions = m_ownRegions.get();
  m_pToolTip = m_ownToolTip.get();
  m_font.Take(fontNumber, language);
}

CCMap::~CCMap() = default;

BOOL CCMap::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, "CCMap", style, rect, parent, id);
}

// ---------------------------------------------------------------------------
// Regions and settings

BOOL CCMap::AddRegion(CCRect rect, const char* toolTipText) {
  if (!m_pRegions) return FALSE;
  m_pRegions->push_back(rect);
  // A tool's id is the region's index plus one, here the size after the push. RemoveTools and
  // UpdateToolRects count on this numbering, so regions can't be taken out singly without
  // renumbering the tools.
  if (m_pToolTip) m_pToolTip->AddTool(nullptr, toolTipText, &rect, UINT(m_pRegions->size()));
  return TRUE;
}

void CCMap::RemoveTools(size_t count) {
  if (!m_pToolTip) return;
  for (size_t id = 1; id <= count; ++id) m_pToolTip->DelTool(nullptr, UINT(id));
}

void CCMap::RemoveAllRegions() {
  if (!m_pRegions) return;
  // The tools go first because their ids are worked out from the list's size, which clear() sets
  // to 0.
  RemoveTools(m_pRegions->size());
  m_pRegions->clear();
}

void CCMap::SetImage(CCImage* picture) {
  m_pPicture = picture;
  // A map made with the settings constructor drops the regions that belonged to the old picture.
  // With the flag set they stay, since the list can be that of the attached item.
  if (!m_bSkipCreateSetup) RemoveAllRegions();
  m_nScrollX = m_nScrollY = 0;
  LayoutScrollBars();
  // A scroll still waiting to be painted may have left the mode at 0 or 1, and Paint would then
  // copy the old picture from the kept bitmap.
  m_nRenderMode = 2;
  Paint();
}

void CCMap::SetDrawMode(bool showPicture) {
  m_bShowPicture = showPicture;
  m_nRenderMode = 2;
  Paint();
}

// Reports through the attached item's sink if there is one, else to the map's own listeners. After
// a false result the caller must touch no member, since the map may be gone.
bool CCMap::Inform(WORD code) {
  if (!m_pAttr || !m_pAttr->pSink) return m_listeners.Send(CCWM_MAP_NOTIFY, code, reinterpret_cast<LPARAM>(this), true);
  // The item's listeners may delete this map too.
  const CLifeWatch life = WatchLife();
  m_pAttr->pSink->Inform(code);
  return life.IsAlive();
}

// ---------------------------------------------------------------------------
// Geometry

int CCMap::PictureRight() const { return m_pPicture ? std::max(0, m_pPicture->GetWidth() - 1) : 0; }

// Like PictureRight, this is the last pixel's coordinate and not the size: a picture 401 high
// gives 400, and no picture gives 0.
int CCMap::PictureBottom() const { return m_pPicture ? std::max(0, m_pPicture->GetHeight() - 1) : 0; }

CSize CCMap::ClientSize() const {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  return CSize(client.Width(), client.Height());
}

// The horizontal offset is measured back from the right edge, the vertical one down from the top.
// With PictureRight 500, a client width of 300 and an offset of 50, the origin is 500 - 300 - 50 =
// 150; offset 0 shows the right end and 200 the left. A picture narrower than the window counts as
// wide as the window, so its origin is 0.
CPoint CCMap::GetViewOrigin() const {
  const CSize client = ClientSize();
  const int areaRight = std::max(PictureRight(), int(client.cx));
  return CPoint(areaRight - client.cx - m_nScrollX, m_nScrollY);
}

int CCMap::HitTest(int x, int y) const {
  if (!m_pRegions) return -1;
  const CPoint origin = GetViewOrigin();
  // Regions are kept in the coordinates of the rendered bitmap, so the client point is moved by
  // the origin: client x 10 with origin 150 tests x 160. Where regions overlap, the one added
  // first wins.
  const CPoint point(x + origin.x, y + origin.y);
  for (size_t i = 0; i < m_pRegions->size(); ++i)
    if ((*m_pRegions)[i].PtInRect(point)) return int(i);
  return -1;
}

// The tooltip works in client coordinates, so its rectangles must be shifted again after each
// change of the offsets or the window size; otherwise the tips would stay where the regions were
// before.
void CCMap::UpdateToolRects() {
  if (!m_pRegions || !m_pToolTip) return;
  const CPoint origin = GetViewOrigin();
  for (size_t i = 0; i < m_pRegions->size(); ++i) {
    const CCRect shown = (*m_pRegions)[i].OffsetCopy(-origin.x, -origin.y);
    m_pToolTip->SetToolRect(&shown, nullptr, UINT(i + 1));
  }
}

void CCMap::MoveBarsToOffsets() {
  const int overhang = PictureRight() - ClientSize().cx;
  // The bars report the moves made here; acting on those reports would
  // move the view a second time.
  m_bScrollNotifyOn = FALSE;
  // The bar counts from the left and the offset from the right, hence the subtraction: with an
  // overhang of 200, offset 50 puts the bar at 150.
  SetBarPos(m_pHScroll, overhang - m_nScrollX);
  SetBarPos(m_pVScroll, m_nScrollY);
  m_bScrollNotifyOn = TRUE;
}

// Fits ranges, offsets and bar positions to the present picture and window. It neither paints nor
// moves tooltip rectangles, so OnSize and OnAttachItem call UpdateToolRects after it.
void CCMap::LayoutScrollBars() {
  const CSize client = ClientSize();
  const int width = PictureRight();
  const int height = PictureBottom();
  m_bScrollNotifyOn = FALSE;
  if (client.cy >= height) {
    // With nothing left over in this direction the range is empty and the offset must be 0, or the
    // view would start beyond the picture.
    SetBarRange(m_pVScroll, 0);
    m_nScrollY = 0;
  } else {
    SetBarRange(m_pVScroll, height - client.cy);
  }
  if (client.cx >= width) {
    SetBarRange(m_pHScroll, 0);
    m_nScrollX = 0;
  } else {
    SetBarRange(m_pHScroll, width - client.cx);
  }
  // Offsets restored from the profile may come from another window size.
  m_nScrollY = Clamp(m_nScrollY, 0, std::max(0, height - int(client.cy)));
  SetBarPos(m_pVScroll, m_nScrollY);
  if (client.cx < width) {
    const int overhang = width - client.cx;
    // With width 500 and client width 300 the overhang is 200. Language 2 always gets offset 200,
    // the left edge, with the bar at 0; other languages keep their offset, so 0 shows the right
    // edge with the bar at 200.
    if (m_nLanguage == 2)
      m_nScrollX = short(overhang);
    else
      m_nScrollX = Clamp(m_nScrollX, 0, overhang);
    SetBarPos(m_pHScroll, overhang - m_nScrollX);
  }
  m_bScrollNotifyOn = TRUE;
}

// Brings the picture point (x, y) to the middle of the window as far as the edges allow. With an
// overhang of 200 and a client width of 300, x = 250 gives left 100 and offset 100; x = 100 gives
// left -50 and so offset 200; x = 450 gives left 300 and so offset 0.
BOOL CCMap::CenterOn(short x, short y) {
  const CSize client = ClientSize();
  const int overhang = PictureRight() - client.cx;
  m_nScrollY = Clamp(y - client.cy / 2, 0, std::max(0, PictureBottom() - int(client.cy)));
  const int left = x - client.cx / 2;
  if (left < 0)
    m_nScrollX = short(overhang);  // the picture's left edge
  else if (left > overhang)
    m_nScrollX = 0;  // its right edge
  else
    m_nScrollX = short(overhang - left);
  // A picture narrower than the window has nothing to scroll.
  if (m_nScrollX < 0) m_nScrollX = 0;
  MoveBarsToOffsets();
  UpdateToolRects();
  Invalidate(FALSE);
  return TRUE;
}

// ---------------------------------------------------------------------------
// Scrolling

LRESULT CCMap::OnScrollNotify(WPARAM code, LPARAM sender) {
  if (!m_bScrollNotifyOn) return 0;
  LPARAM horizontal = reinterpret_cast<LPARAM>(m_pHScroll);
  LPARAM vertical = reinterpret_cast<LPARAM>(m_pVScroll);
  // An attached item names the values its scroll reports carry as sender, and they replace the bar
  // pointers in the comparison.
  if (m_pAttr) {
    horizontal = m_pAttr->hScrollSender;
    vertical = m_pAttr->vScrollSender;
  }
  if (sender == 0) return 0;
  if (sender == horizontal)
    ScrollAxis(UINT(code), true);
  else if (sender == vertical)
    ScrollAxis(UINT(code), false);
  return 0;
}

// A line or page step that starts at its limit, a jump to where the offset
// already is, and the end of a scroll change nothing and paint nothing; a
// thumb report always repaints.
void CCMap::ScrollAxis(UINT code, bool horizontal) {
  CCSuperScrollBar* bar = horizontal ? m_pHScroll : m_pVScroll;
  const int overhang = horizontal ? PictureRight() - ClientSize().cx : PictureBottom() - ClientSize().cy;
  int min = 0;
  int max = 0;
  BarRange(bar, overhang, &min, &max);
  // Modes 0 and 1 let Paint reuse the kept bitmap. A border is drawn into that bitmap at the
  // view's place, so with one the bitmap has to be rendered again, which is mode 2.
  m_nRenderMode = m_nBorder ? 2 : (horizontal ? 0 : 1);
  // A reference to the member: the assignment after the switch moves the view, while value can
  // still be compared with the old offset.
  short& offset = horizontal ? m_nScrollX : m_nScrollY;
  // The horizontal offset counts from the right edge: a step toward the
  // bar's start (up, left) makes it larger.
  const int up = horizontal ? 1 : -1;
  int value = offset;
  switch (code) {
    case SB_LINEUP:
      value = Clamp(value + up, min, max);
      break;
    case SB_PAGEUP:
      // A page step is five pixels, a line step one. Going up from offset 50, the horizontal
      // offset becomes 55 and the vertical one 45.
      value = Clamp(value + 5 * up, min, max);
      break;
    case SB_LINEDOWN:
      value = Clamp(value - up, min, max);
      break;
    case SB_PAGEDOWN:
      value = Clamp(value - 5 * up, min, max);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The bar's position is turned round for the horizontal offset: with max 200, a thumb at 150
      // means offset 50. Without a bar the value stays as it was.
      if (bar) value = horizontal ? max - bar->GetPos() : bar->GetPos();
      break;
    case SB_TOP:
      value = 0;
      break;
    case SB_BOTTOM:
      value = max;
      break;
    case SB_ENDSCROLL:
      return;
    default:
      Invalidate(FALSE);
      return;
  }
  const bool thumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
  if (!thumb && value == offset) return;
  offset = short(value);
  UpdateToolRects();
  Invalidate(FALSE);
}

// ---------------------------------------------------------------------------
// Painting

void CCMap::RenderBitmap(CDC& clientDc, CDC& memoryDc) {
  const CSize client = ClientSize();
  const int width = PictureRight();
  const int height = PictureBottom();
  const CRect area(0, 0, std::max(width, int(client.cx)), std::max(height, int(client.cy)));
  m_bitmap.reset(new CBitmap());
  // The bitmap is made to match the window's DC because a fresh memory DC holds a monochrome one.
  // Both sizes are at least 1, as a zero size would also give a monochrome bitmap.
  if (!m_bitmap->CreateCompatibleBitmap(&clientDc, std::max(1, area.Width()), std::max(1, area.Height()))) {
    REPORT_ERROR("Map Error : Cannot create the picture bitmap\nSize : %d x %d", area.Width(), area.Height());
    // With no bitmap Paint skips the blit, and the next paint tries to render again.
    m_bitmap.reset();
    return;
  }
  memoryDc.SelectObject(m_bitmap.get());
  // A picture smaller than the window is centred: client width 600 and width 500 give x = 50. The
  // background is filled only when such a margin exists or there is no picture.
  const int y = client.cy < height ? area.top : area.top + (client.cy - height) / 2;
  const int x = client.cx < width ? area.left : area.left + (client.cx - width) / 2;
  if (x != area.left || y != area.top || !m_pPicture) FillRectOpaque(&memoryDc, area, m_clrBack);
  if (m_pPicture) m_pPicture->Draw(memoryDc, short(x), short(y), 0, 0, 0, 0, SRCCOPY);
  if (m_nBorder != 1 && m_nBorder != 2) return;
  // The frame goes around the visible part, so it follows the view.
  const CPoint origin = GetViewOrigin();
  CRect frame(origin.x, origin.y + 1, origin.x + client.cx, origin.y + client.cy);
  if (m_nBorder == 1) {
    Draw3dFrame(&memoryDc, static_cast<const RECT&>(frame), RGB(0, 0, 0), RGB(0, 0, 0));
    return;
  }
  Draw3dFrame(&memoryDc, static_cast<const RECT&>(frame), RGB(128, 128, 128), RGB(255, 255, 255));
  frame.DeflateRect(1, 1);
  Draw3dFrame(&memoryDc, static_cast<const RECT&>(frame), RGB(0, 0, 0), RGB(192, 192, 192));
}

// Draws straight to the window, so SetImage and SetDrawMode can call it without waiting for
// WM_PAINT. Without a window it does nothing.
void CCMap::Paint() {
  if (!m_hWnd) return;
  CClientDC clientDc(this);
  if (!clientDc.GetSafeHdc()) return;
  const CSize client = ClientSize();
  if (!m_bShowPicture) {
    FillRectOpaque(&clientDc, CRect(0, 0, client.cx, client.cy), m_clrBack);
    return;
  }
  CCMemDc memoryDc(&clientDc);
  HGDIOBJ oldClientFont = nullptr;
  HGDIOBJ oldMemoryFont = nullptr;
  if (m_font.IsSet()) {
    oldClientFont = clientDc.SelectObject(static_cast<HGDIOBJ>(m_font.Handle()));
    oldMemoryFont = memoryDc.SelectObject(static_cast<HGDIOBJ>(m_font.Handle()));
  }
  clientDc.SetBkMode(TRANSPARENT);
  memoryDc.SetBkMode(TRANSPARENT);
  HGDIOBJ oldBitmap = ::GetCurrentObject(memoryDc, OBJ_BITMAP);
  if (m_nRenderMode == 2 || !m_bitmap)
    RenderBitmap(clientDc, memoryDc);
  else
    memoryDc.SelectObject(m_bitmap.get());
  if (m_bitmap) {
    const CPoint origin = GetViewOrigin();
    ::BitBlt(clientDc, 0, 0, client.cx, client.cy, memoryDc, std::max(0, int(origin.x)), origin.y, SRCCOPY);
  }
  // The kept bitmap must leave the DC here: it can be selected into just one DC at a time, and
  // RenderBitmap deletes it before making the next.
  memoryDc.SelectObject(oldBitmap);
  if (oldMemoryFont) memoryDc.SelectObject(oldMemoryFont);
  if (oldClientFont) clientDc.SelectObject(oldClientFont);
  // Reuse holds for one paint only. Unless a scroll sets the mode again, the next paint renders
  // the picture afresh.
  m_nRenderMode = 2;
}

void CCMap::OnPaint() {
  // Paint uses a client DC, which validates nothing; without this call Windows would keep sending
  // WM_PAINT.
  CWnd::OnPaint();  // validates the window
  Paint();
}

BOOL CCMap::OnEraseBkgnd(CDC* dc) { return CWnd::OnEraseBkgnd(dc); }

// ---------------------------------------------------------------------------
// Mouse, keys and focus

UINT CCMap::OnGetDlgCode() { return CWnd::OnGetDlgCode() | DLGC_WANTALLKEYS; }

void CCMap::OnRButtonDown(UINT flags, CPoint point) {
  CWnd::OnRButtonDown(flags, point);
  int min = 0;
  int hMax = 0;
  int vMax = 0;
  BarRange(m_pHScroll, PictureRight() - ClientSize().cx, &min, &hMax);
  BarRange(m_pVScroll, PictureBottom() - ClientSize().cy, &min, &vMax);
  // Panning starts if at least one direction has something to scroll.
  if (hMax < 1 && vMax < 1) return;  // the picture fits
  m_bPanning = TRUE;
  m_lastPoint = point;
  if (m_hPanCursor) {
    ::SetCursor(m_hPanCursor);
    m_hCurrentCursor = m_hPanCursor;
  }
  // With the capture the drag goes on outside the window, and the button's release still arrives
  // here to end it.
  SetCapture();
  m_bCaptured = TRUE;
}

void CCMap::OnRButtonUp(UINT flags, CPoint point) {
  CWnd::OnRButtonUp(flags, point);
  m_bPanning = FALSE;
  if (m_hPanCursor) {
    // The cursor after the drag depends on what lies under the pointer. A null m_hCurrentCursor
    // hands the choice back to the default handling in OnSetCursor.
    if (HitTest(point.x, point.y) < 0) {
      ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
      m_hCurrentCursor = nullptr;
    } else if (m_hRegionCursor) {
      ::SetCursor(m_hRegionCursor);
      m_hCurrentCursor = m_hRegionCursor;
    }
  }
  if (m_bCaptured) {
    ::ReleaseCapture();
    m_bCaptured = FALSE;
  }
}

void CCMap::OnRButtonDblClk(UINT flags, CPoint point) { CWnd::OnRButtonDblClk(flags, point); }

void CCMap::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  if (m_bPanning) {
    const int dx = point.x - m_lastPoint.x;
    const int dy = point.y - m_lastPoint.y;
    const short oldX = m_nScrollX;
    const short oldY = m_nScrollY;
    int min = 0;
    int max = 0;
    if (dx != 0) {
      BarRange(m_pHScroll, PictureRight() - ClientSize().cx, &min, &max);
      // The picture follows the pointer: 10 pixels to the right raise the offset from 50 to 60,
      // which moves the origin 10 to the left. The vertical offset counts from the top, so there
      // the movement is subtracted.
      m_nScrollX = Clamp(m_nScrollX + dx, min, max);
      m_nRenderMode = m_nBorder ? 2 : 0;
    }
    if (dy != 0) {
      BarRange(m_pVScroll, PictureBottom() - ClientSize().cy, &min, &max);
      m_nScrollY = Clamp(m_nScrollY - dy, min, max);
      m_nRenderMode = m_nBorder ? 2 : 1;
    }
    // The repaint is left out only for a diagonal move in which both offsets were held at their
    // limits.
    const bool stuck = dx != 0 && dy != 0 && m_nScrollX == oldX && m_nScrollY == oldY;
    if (!stuck) {
      MoveBarsToOffsets();
      UpdateToolRects();
      Invalidate(FALSE);
    }
    // Updated even when the view couldn't move, so movement past a limit isn't saved up and
    // turning back moves the picture at once.
    m_lastPoint = point;
    return;
  }
  const bool overRegion = HitTest(point.x, point.y) >= 0;
  // m_bCursorShown remembers which side of a region's edge the pointer was on, so the cursor
  // changes only when it crosses.
  if (overRegion && !m_bCursorShown) {
    if (m_hRegionCursor) {
      ::SetCursor(m_hRegionCursor);
      m_hCurrentCursor = m_hRegionCursor;
    }
    m_bCursorShown = TRUE;
  } else if (!overRegion && m_bCursorShown) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    m_hCurrentCursor = nullptr;
    m_bCursorShown = FALSE;
  }
}

void CCMap::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  SetFocus();
  if (::GetFocus() != m_hWnd) {
    // If the focus didn't arrive, the parent is asked as a dialog would be; TRUE says that wParam
    // is the handle of the control to focus. It is posted, so it is handled after this click.
    if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageA(parent, WM_NEXTDLGCTL, WPARAM(m_hWnd), TRUE);
  }
  if (HitTest(point.x, point.y) >= 0) {
    // A listener may delete the map at the first report.
    if (Inform(mePress)) Inform(mePressFollow);
  }
}

void CCMap::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  // The release is reported over any region, wherever the button went down. Nothing follows the
  // report, so its result isn't needed.
  if (HitTest(point.x, point.y) >= 0) Inform(meRelease);
}

void CCMap::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  Invalidate(FALSE);
}

void CCMap::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  Invalidate(FALSE);
}

BOOL CCMap::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  // Windows asks for the cursor again as the mouse moves. Returning TRUE keeps the region or pan
  // cursor from being replaced by the default one.
  if (m_hCurrentCursor) {
    ::SetCursor(m_hCurrentCursor);
    return TRUE;
  }
  return CWnd::OnSetCursor(wnd, hitTest, message);
}

BOOL CCMap::PreTranslateMessage(MSG* pMsg) {
  // The tooltip takes the mouse and key messages and ignores the others.
  if (m_pToolTip) m_pToolTip->RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Size, creation and the item

void CCMap::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A pool window without an item has nothing to lay out.
  if (m_bSkipCreateSetup && !m_pAttr) return;
  // The bitmap's size and the centring depend on the client area, so the kept bitmap no longer
  // fits.
  m_nRenderMode = 2;
  m_nScrollX = 0;
  if (m_pHScroll) m_pHScroll->Redraw(FALSE);
  if (m_pVScroll) m_pVScroll->Redraw(FALSE);
  LayoutScrollBars();
  UpdateToolRects();
}

int CCMap::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  // With the flag set, bars and tooltip come with the item in OnAttachItem, so there is nothing to
  // connect yet.
  if (m_bSkipCreateSetup) return 0;
  if (m_pHScroll) m_pHScroll->AddInform(this);
  if (m_pVScroll) m_pVScroll->AddInform(this);
  if (m_pToolTip) m_pToolTip->Create(this, 0);
  return 0;
}

LRESULT CCMap::OnAttachItem(WPARAM, LPARAM lParam) {
  CCMapAttr* attr = reinterpret_cast<CCMapAttr*>(lParam);
  if (!attr) return 0;
  // Set before MoveWindow, because the WM_SIZE it causes makes OnSize lay out the map, and OnSize
  // may return at once without an item.
  m_pAttr = attr;
  m_pHScroll = attr->pHScroll;
  m_pVScroll = attr->pVScroll;
  m_pPicture = attr->pPicture;
  m_font.Take(attr->nFontNumber, attr->nLanguage);
  m_nLanguage = attr->nLanguage;
  m_clrBack = attr->clrBack;
  m_hRegionCursor = attr->hRegionCursor;
  m_hPanCursor = attr->hPanCursor;
  m_hCurrentCursor = nullptr;
  m_bShowPicture = attr->bShowPicture;
  m_nBorder = attr->nBorder;
  m_nRenderMode = 2;
  // The item's own list is used, not a copy, so regions added or removed while attached change the
  // item.
  m_pRegions = attr->pRegions;
  m_pToolTip = attr->pToolTip;
  if (m_pToolTip && !m_pToolTip->GetSafeHwnd()) m_pToolTip->Create(this, 0);
  m_bCursorShown = FALSE;
  const CCRect& rect = attr->rect;
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  // Taken after the move: a new size resets the horizontal offset, and the
  // offsets the item kept must survive being shown in a window of another
  // size than the pool's.
  m_nScrollY = attr->nScrollY;
  m_nScrollX = attr->nScrollX;
  // Needed besides the layout in OnSize, which ran before the item's offsets were taken and
  // doesn't run at all if the size stayed the same.
  LayoutScrollBars();
  UpdateToolRects();
  m_bCaptured = FALSE;
  m_bPanning = FALSE;
  return 0;
}

// Lets go of everything that belongs to the item and goes back to the map's own regions and
// tooltip. The offsets are written back while m_pAttr is still set, so the next attach can restore
// them.
LRESULT CCMap::OnDetachItem(WPARAM, LPARAM) {
  m_pHScroll = m_pVScroll = nullptr;
  m_pPicture = nullptr;
  m_pRegions = m_ownRegions.get();
  m_nBorder = 0;
  if (m_pAttr) {
    m_pAttr->nScrollY = m_nScrollY;
    m_pAttr->nScrollX = m_nScrollX;
  }
  // The item's tooltip window was created for this window, so it ends here and the next attach
  // creates it again. The map's own tooltip is left alone.
  if (m_pToolTip && m_pToolTip != m_ownToolTip.get() && m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
  m_pToolTip = m_ownToolTip.get();
  // A detach in the middle of a drag would otherwise leave the mouse captured by a window that no
  // longer shows the item.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  m_bCaptured = FALSE;
  m_bPanning = FALSE;
  // The item may be deleted once it has its window back.
  m_pAttr = nullptr;
  return 0;
}
