/*
 * Wraps a GDI device context: CDC keeps the handle in m_hDC and passes drawing, attribute,
 * clipping, text and printing calls on to GDI with it. Attach, CreateCompatibleDC and CreateDC
 * fill an empty object and refuse one that already holds a handle. DeleteDC, also run by the
 * destructor, deletes the handle unless Detach has taken it out before. Selecting pens, brushes,
 * fonts and bitmaps goes through SelectHandle, which reports failures and returns the previous
 * object so that the caller can select it back.
 */
#include "platform/win32/cdc.h"

#include "platform/portable/diag.h"
#include "platform/win32/cbitmap.h"
#include "platform/win32/cbrush.h"
#include "platform/win32/cfont.h"
#include "platform/win32/chandlemap.h"
#include "platform/win32/cpalette.h"
#include "platform/win32/cpen.h"
#include "platform/win32/crgn.h"
#include "platform/win32/cwnd.h"

namespace {

// Tells the handle map how to put a context into a CDC wrapper and take it out again. Unbind
// clears the handle without deleting it, so the destructor of an unbound wrapper finds null and
// leaves the context alone.
struct DcWrapperTraits {
  typedef CDC Object;
  typedef HDC Handle;
  static void Bind(CDC& dc, HDC hDC) { dc.m_hDC = hDC; }
  static void Unbind(CDC& dc) { dc.m_hDC = nullptr; }
};

// Folds a null wrapper and an empty one into the same null handle, so callers need a single test.
HGDIOBJ HandleOf(const CGdiObject* object) { return object != nullptr ? object->m_hObject : nullptr; }

}  // namespace

// Suits contexts that were created. A derived class whose context came from GetDC must release it
// and call Detach in its own destructor, as CClientDC does.
CDC::~CDC() { DeleteDC(); }

// May be called through a null pointer. The attribute stops the compiler from assuming that this
// is not null and dropping the test below.
__attribute__((optimize("no-delete-null-pointer-checks"))) HDC CDC::GetSafeHdc() const {
  const CDC* self = this;
  return self == nullptr ? nullptr : m_hDC;
}

CDC* CDC::FromHandle(HDC hDC) {
  if (hDC == nullptr) return nullptr;
  // The wrapper comes from the map of the calling thread; a thread without a map gets null, as for
  // a null handle.
  CHandleMap* map = CHandleMap::ForCurrentThread();
  return map != nullptr ? map->Temporary<DcWrapperTraits>(hDC) : nullptr;
}

void CDC::DeleteTempMap() { AfxDeleteTemporaryObjects(); }

BOOL CDC::Attach(HDC hDC) {
  if (hDC == nullptr) return FALSE;
  // Overwriting the handle would lose it without deleting it. Even attaching the same handle again
  // is refused; call Detach or DeleteDC first.
  if (m_hDC != nullptr) {
    REPORT_ERROR("CDC::Attach: the object already owns device context %p", static_cast<void*>(m_hDC));
    return FALSE;
  }
  m_hDC = hDC;
  return TRUE;
}

// The caller takes over the handle and must delete or release it; the destructor then has nothing
// to do.
HDC CDC::Detach() {
  HDC hDC = m_hDC;
  m_hDC = nullptr;
  return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  if (m_hDC != nullptr) {
    REPORT_ERROR("CDC::CreateCompatibleDC: the object already owns device context %p", static_cast<void*>(m_hDC));
    return FALSE;
  }
  // Without a source context the new one matches the screen. It starts with a monochrome bitmap of
  // one pixel, so a real bitmap must be selected before drawing.
  m_hDC = ::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr);
  if (m_hDC == nullptr) REPORT_ERROR("CDC::CreateCompatibleDC failed (error %lu)", ::GetLastError());
  return m_hDC != nullptr;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData) {
  if (m_hDC != nullptr) {
    REPORT_ERROR("CDC::CreateDC: the object already owns device context %p", static_cast<void*>(m_hDC));
    return FALSE;
  }
  // The init data is taken to be the ANSI structure, DEVMODEA, to match CreateDCA.
  m_hDC = ::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEA*>(lpInitData));
  if (m_hDC == nullptr)
    REPORT_ERROR("CDC::CreateDC failed for device %s (error %lu)",
                 lpszDeviceName != nullptr ? lpszDeviceName : "(none)", ::GetLastError());
  return m_hDC != nullptr;
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  // Detach empties the object before the handle is deleted, so a second call, or the destructor,
  // returns early.
  return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
// A positive nSavedDC is a number returned by SaveDC; a negative one counts back from the latest
// state, so -1 undoes the last SaveDC.
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }

// ---------------------------------------------------------------------------
// Objects

HGDIOBJ CDC::SelectHandle(HGDIOBJ hObject, const char* what) {
  // Checks both handles and reports which one is missing, with what naming the kind of object. The
  // result is the object selected before, or null after any failure, so null means that the
  // selection did not change.
  if (m_hDC == nullptr || hObject == nullptr) {
    REPORT_ERROR("CDC::SelectObject: no %s", m_hDC == nullptr ? "device context" : what);
    return nullptr;
  }
  HGDIOBJ previous = ::SelectObject(m_hDC, hObject);
  if (previous == nullptr || previous == HGDI_ERROR) {
    REPORT_ERROR("CDC::SelectObject: %s %p not selected", what, hObject);
    return nullptr;
  }
  return previous;
}

// Select the returned pen back before deleting pPen: GDI objects must not be deleted while
// selected in a context. The same holds for the brush, font and bitmap overloads.
CPen* CDC::SelectObject(CPen* pPen) { return CPen::FromHandle(static_cast<HPEN>(SelectHandle(HandleOf(pPen), "pen"))); }

CBrush* CDC::SelectObject(CBrush* pBrush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(SelectHandle(HandleOf(pBrush), "brush")));
}

CFont* CDC::SelectObject(CFont* pFont) {
  return CFont::FromHandle(static_cast<HFONT>(SelectHandle(HandleOf(pFont), "font")));
}

// GDI accepts bitmaps in memory contexts only, and one bitmap in one context at a time.
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return CBitmap::FromHandle(static_cast<HBITMAP>(SelectHandle(HandleOf(pBitmap), "bitmap")));
}

// Bypasses SelectHandle because for a region GDI returns a code such as SIMPLEREGION, not the
// previous handle. GDI selects a copy of the region, so pRgn may be deleted afterwards.
int CDC::SelectObject(CRgn* pRgn) {
  if (m_hDC == nullptr || HandleOf(pRgn) == nullptr) return ERROR;
  return (int)(INT_PTR)::SelectObject(m_hDC, pRgn->m_hObject);
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  return CGdiObject::FromHandle(SelectHandle(HandleOf(pObject), "object"));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return SelectHandle(hObject, "object"); }

CGdiObject* CDC::SelectStockObject(int nIndex) {
  return CGdiObject::FromHandle(SelectHandle(::GetStockObject(nIndex), "stock object"));
}

// Palettes need their own GDI call, since SelectObject does not take them. Unlike SelectHandle,
// this gives null for missing handles without a report. RealizePalette must follow for the colours
// to take effect.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  if (m_hDC == nullptr || HandleOf(pPalette) == nullptr) return nullptr;
  return CPalette::FromHandle(::SelectPalette(m_hDC, static_cast<HPALETTE>(pPalette->m_hObject), bForceBackground));
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }

CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// ---------------------------------------------------------------------------
// Attributes

COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hDC); }
int CDC::SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
int CDC::GetROP2() const { return ::GetROP2(m_hDC); }
int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }

CPoint CDC::SetViewportOrg(int x, int y) {
  // Starts at zero so that a failed call returns (0, 0) and not stray values. The other origin,
  // extent and position methods do the same, which means a zero result does not prove success.
  POINT previous = {0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &previous);
  return CPoint(previous);
}

CPoint CDC::SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }

CPoint CDC::GetViewportOrg() const {
  POINT origin = {0, 0};
  ::GetViewportOrgEx(m_hDC, &origin);
  return CPoint(origin);
}

// Moves the origin relative to where it is: from (10, 5), an offset of (3, -2) gives (13, 3) and
// returns (10, 5).
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  POINT previous = {0, 0};
  ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &previous);
  return CPoint(previous);
}

// Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC, so call SetMapMode first. For
// MM_ISOTROPIC, set the window extent before this one, because GDI adjusts the viewport to keep
// the units square.
CSize CDC::SetViewportExt(int cx, int cy) {
  SIZE previous = {0, 0};
  ::SetViewportExtEx(m_hDC, cx, cy, &previous);
  return CSize(previous);
}

CSize CDC::GetViewportExt() const {
  SIZE extent = {0, 0};
  ::GetViewportExtEx(m_hDC, &extent);
  return CSize(extent);
}

// Names the logical point that falls on the viewport origin. In MM_TEXT with the viewport origin
// at (0, 0), a window origin of (100, 50) puts logical (100, 50) at device (0, 0).
CPoint CDC::SetWindowOrg(int x, int y) {
  POINT previous = {0, 0};
  ::SetWindowOrgEx(m_hDC, x, y, &previous);
  return CPoint(previous);
}

CPoint CDC::SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }

CPoint CDC::GetWindowOrg() const {
  POINT origin = {0, 0};
  ::GetWindowOrgEx(m_hDC, &origin);
  return CPoint(origin);
}

CSize CDC::SetWindowExt(int cx, int cy) {
  SIZE previous = {0, 0};
  ::SetWindowExtEx(m_hDC, cx, cy, &previous);
  return CSize(previous);
}

CSize CDC::GetWindowExt() const {
  SIZE extent = {0, 0};
  ::GetWindowExtEx(m_hDC, &extent);
  return CSize(extent);
}

CPoint CDC::SetBrushOrg(int x, int y) {
  POINT previous = {0, 0};
  ::SetBrushOrgEx(m_hDC, x, y, &previous);
  return CPoint(previous);
}

CPoint CDC::SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const {
  if (lpPoints != nullptr && nCount > 0) ::LPtoDP(m_hDC, lpPoints, nCount);
}

// A RECT is laid out as two POINTs, left-top and right-bottom, so it converts as an array of two.
// The point overload checks for null.
void CDC::LPtoDP(LPRECT lpRect) const { LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2); }

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const {
  if (lpPoints != nullptr && nCount > 0) ::DPtoLP(m_hDC, lpPoints, nCount);
}

void CDC::DPtoLP(LPRECT lpRect) const { DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2); }

int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

// ---------------------------------------------------------------------------
// Clipping

int CDC::SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, static_cast<HRGN>(HandleOf(pRgn))); }

// A null or empty pRgn is meant for RGN_COPY, where it removes the clipping region.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
  return ::ExtSelectClipRgn(m_hDC, static_cast<HRGN>(HandleOf(pRgn)), nMode);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }

int CDC::IntersectClipRect(LPCRECT lpRect) {
  if (lpRect == nullptr) return ERROR;
  return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }

int CDC::ExcludeClipRect(LPCRECT lpRect) {
  if (lpRect == nullptr) return ERROR;
  return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::GetClipBox(LPRECT lpRect) const { return lpRect != nullptr ? ::GetClipBox(m_hDC, lpRect) : ERROR; }

BOOL CDC::RectVisible(LPCRECT lpRect) const { return lpRect != nullptr && ::RectVisible(m_hDC, lpRect); }

// ---------------------------------------------------------------------------
// Text

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
  // The count is in characters and the text needs no terminator. A negative count is refused here,
  // while DrawText takes -1 for a terminated string.
  if (lpszString == nullptr || nCount < 0) return FALSE;
  return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths) {
  // With no text the count is forced to 0, so GDI reads nothing. The call is still useful: with
  // ETO_OPAQUE it fills lpRect with the background colour.
  return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, lpszString != nullptr ? nCount : 0, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
  return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), (UINT)str.GetLength(), lpDxWidths);
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  if (lpszString == nullptr || lpRect == nullptr) return 0;
  // With this flag DrawText writes the shortened text back into the buffer, which is const here.
  // Clearing the flag keeps the drawing and gives up the write-back.
  if (nFormat & DT_MODIFYSTRING) {
    REPORT_ERROR("CDC::DrawText: DT_MODIFYSTRING needs a writable buffer; drawn without it");
    nFormat &= ~(UINT)DT_MODIFYSTRING;
  }
  // DrawText only reads the text without DT_MODIFYSTRING.
  return ::DrawTextA(m_hDC, const_cast<LPSTR>(lpszString), nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
  return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  SIZE size = {0, 0};
  // Empty text measures (0, 0), height included; take the height of a blank line from
  // GetTextMetrics.
  if (lpszString != nullptr && nCount > 0) ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
  return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }

// A CDC has a single handle, so measuring for output is the same as measuring for attributes.
CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const { return GetTextExtent(lpszString, nCount); }

CSize CDC::GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const {
  return lpMetrics != nullptr && ::GetTextMetricsA(m_hDC, lpMetrics);
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return GetTextMetrics(lpMetrics); }

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const {
  // lpBuffer must hold nLastChar - nFirstChar + 1 values: 26 for 'A' to 'Z'.
  if (lpBuffer == nullptr || nLastChar < nFirstChar) return FALSE;
  return ::GetCharWidthA(m_hDC, nFirstChar, nLastChar, lpBuffer);
}

// ---------------------------------------------------------------------------
// Lines and shapes

CPoint CDC::MoveTo(int x, int y) {
  POINT previous = {0, 0};
  ::MoveToEx(m_hDC, x, y, &previous);
  return CPoint(previous);
}

CPoint CDC::MoveTo(POINT point) { return MoveTo(point.x, point.y); }
// Draws from the current position up to, but not including, the given point, which then becomes
// the current position.
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::LineTo(POINT point) { return LineTo(point.x, point.y); }

CPoint CDC::GetCurrentPosition() const {
  POINT position = {0, 0};
  ::GetCurrentPositionEx(m_hDC, &position);
  return CPoint(position);
}

// Outlines with the current pen and fills with the current brush. The right and bottom edges are
// left out: (0, 0, 10, 10) covers pixels 0 to 9 each way.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }

BOOL CDC::Rectangle(LPCRECT lpRect) {
  return lpRect != nullptr && Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// x3 and y3 are the width and height of the ellipse that rounds the corners, not a point.
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point) {
  return lpRect != nullptr && RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }

BOOL CDC::Ellipse(LPCRECT lpRect) {
  return lpRect != nullptr && Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// GDI joins the last point to the first and fills the shape; Polyline does neither.
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
  return lpPoints != nullptr && nCount > 0 && ::Polygon(m_hDC, lpPoints, nCount);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
  return lpPoints != nullptr && nCount > 0 && ::Polyline(m_hDC, lpPoints, nCount);
}

// (x3, y3) and (x4, y4) need not lie on the curve: GDI uses the lines from the centre through them
// as the start and end.
BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd) {
  return lpRect != nullptr &&
         Pie(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd) {
  return lpRect != nullptr &&
         Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

// ---------------------------------------------------------------------------
// Rectangles

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  if (lpRect != nullptr && HandleOf(pBrush) != nullptr)
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  if (lpRect == nullptr) return;
  // Fills without creating a brush: ExtTextOut with ETO_OPAQUE and no text paints the rectangle in
  // the background colour, which is then put back.
  const COLORREF previous = ::SetBkColor(m_hDC, clr);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, previous);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  // Turns a size into edges, with right and bottom left out: x 10 and cx 5 give right 15 and fill
  // columns 10 to 14.
  const RECT rect = {x, y, x + cx, y + cy};
  FillSolidRect(&rect, clr);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
  if (lpRect != nullptr && HandleOf(pBrush) != nullptr)
    ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

// Inverting the same rectangle a second time restores the pixels.
void CDC::InvertRect(LPCRECT lpRect) {
  if (lpRect != nullptr) ::InvertRect(m_hDC, lpRect);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  if (lpRect == nullptr) return;
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
             clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  // The later strips own the shared corners. For a 10 by 5 box at (0, 0), the top strip covers
  // columns 0 to 8 and the left one rows 0 to 3; the right column 9 and the bottom row 4 run full
  // length, so the top-right and bottom-left corners take clrBottomRight.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

// The rectangle is not const because BF_ADJUST makes GDI shrink it to the area inside the edge.
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
  return lpRect != nullptr && ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
  return lpRect != nullptr && ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

// Drawn by XOR, so a second call with the same rectangle erases it.
void CDC::DrawFocusRect(LPCRECT lpRect) {
  if (lpRect != nullptr) ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return hIcon != nullptr && ::DrawIcon(m_hDC, x, y, hIcon); }
BOOL CDC::DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }

// ---------------------------------------------------------------------------
// Bitmaps and pixels

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  // A null source is passed on because raster operations such as BLACKNESS or PATCOPY read no
  // source.
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
  return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, nSrcWidth,
                      nSrcHeight, dwRop);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
  // The colour test needs source pixels, so unlike BitBlt this refuses a missing source.
  if (pSrcDC == nullptr || pSrcDC->m_hDC == nullptr) return FALSE;
  return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth,
                          nSrcHeight, clrTransparent);
}

// Combines the current brush with the destination, so dwRop must be an operation that uses no
// source.
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

// Gives CLR_INVALID for a point outside the clipping region.
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
COLORREF CDC::SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }

// ---------------------------------------------------------------------------
// Printing

int CDC::StartDoc(LPDOCINFO lpDocInfo) { return lpDocInfo != nullptr ? ::StartDocA(m_hDC, lpDocInfo) : SP_ERROR; }

int CDC::StartDoc(LPCTSTR lpszDocName) {
  // Zeroed so that the output name and data type stay null, and the job goes to the device of this
  // context.
  DOCINFOA info = {};
  info.cbSize = sizeof(info);
  info.lpszDocName = lpszDocName;
  return ::StartDocA(m_hDC, &info);
}

// Closes the job begun by StartDoc, after each page has been put between StartPage and EndPage.
// AbortDoc ends the job instead when it is to be dropped.
int CDC::EndDoc() { return ::EndDoc(m_hDC); }
int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }
int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }
int CDC::SetAbortProc(BOOL(CALLBACK* lpfn)(HDC, int)) { return ::SetAbortProc(m_hDC, lpfn); }
