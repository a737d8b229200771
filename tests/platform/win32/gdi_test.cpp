// Device contexts and GDI objects: drawing into a memory device context and
// reading the pixels back, and handle ownership through select and restore.
#include <gtest/gtest.h>

#include "tests/support/messagepump.h"
#include "tests/support/testtopwindow.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255);

// A memory device context with a bitmap of the screen's format selected.
class MemoryCanvas {
 public:
  // The steps depend on each other: without a device context no bitmap is made, and without a
  // bitmap nothing is selected or filled. The bitmap is made for the screen because a new memory
  // device context holds a 1x1 monochrome one, and a bitmap compatible with that would have no
  // colours.
  MemoryCanvas(int width, int height) {
    CClientDC screen(nullptr);
    m_ok = m_dc.CreateCompatibleDC(&screen) && m_bitmap.CreateCompatibleBitmap(&screen, width, height);
    if (m_ok) m_previous = m_dc.SelectObject(&m_bitmap);
    m_ok = m_ok && m_previous != nullptr;
    if (m_ok) m_dc.FillSolidRect(0, 0, width, height, kWhite);
  }
  // Members are destroyed in reverse order, m_bitmap before m_dc. The bitmap must therefore leave
  // the device context here, since GDI does not delete a bitmap properly while it is selected.
  ~MemoryCanvas() {
    if (m_previous != nullptr) m_dc.SelectObject(m_previous);
  }

  bool m_ok = false;
  CDC m_dc;
  CBitmap m_bitmap;
  // Not null while m_bitmap is selected. Code that deselects the bitmap itself must set this to
  // null, or the destructor selects the old one again.
  CBitmap* m_previous = nullptr;
};

TEST(DeviceContext, FillSolidRectAndBitBltArePixelExact) {
  MemoryCanvas source(40, 30);
  MemoryCanvas target(40, 30);
  ASSERT_TRUE(source.m_ok);
  ASSERT_TRUE(target.m_ok);

  const COLORREF background = source.m_dc.SetBkColor(kBlue);
  source.m_dc.FillSolidRect(CRect(10, 5, 20, 15), kRed);
  EXPECT_EQ(kBlue, source.m_dc.GetBkColor()) << "FillSolidRect leaves the background colour";
  source.m_dc.SetBkColor(background);
  // Right and bottom edges are exclusive: CRect(10, 5, 20, 15) fills x 10 to 19 and y 5 to 14. So
  // (19, 14) is the last red pixel, and x = 20 and x = 9 stay white.
  EXPECT_EQ(kRed, source.m_dc.GetPixel(10, 5));
  EXPECT_EQ(kRed, source.m_dc.GetPixel(19, 14));
  EXPECT_EQ(kWhite, source.m_dc.GetPixel(20, 14));
  EXPECT_EQ(kWhite, source.m_dc.GetPixel(9, 5));

  ASSERT_TRUE(target.m_dc.BitBlt(0, 0, 40, 30, &source.m_dc, 0, 0, SRCCOPY));
  EXPECT_EQ(kRed, target.m_dc.GetPixel(15, 10));
  EXPECT_EQ(kWhite, target.m_dc.GetPixel(25, 10));

  // Shifted by the source origin.
  target.m_dc.FillSolidRect(0, 0, 40, 30, kWhite);
  // Copies x 10 to 19 and y 5 to 14 of the source, exactly the red square, to the target's corner.
  // Column 10 is the first one not written.
  ASSERT_TRUE(target.m_dc.BitBlt(0, 0, 10, 10, &source.m_dc, 10, 5, SRCCOPY));
  EXPECT_EQ(kRed, target.m_dc.GetPixel(0, 0));
  EXPECT_EQ(kWhite, target.m_dc.GetPixel(10, 0));
}

TEST(DeviceContext, Draw3dRectDrawsTheFrameEdges) {
  MemoryCanvas canvas(20, 20);
  ASSERT_TRUE(canvas.m_ok);
  // The frame covers x 2 to 11 and y 2 to 9. The second colour takes both corners that the edges
  // share, (11, 2) and (2, 9), so the red top edge ends at x = 10 and the red left edge at y = 8.
  canvas.m_dc.Draw3dRect(CRect(2, 2, 12, 10), kRed, kBlue);
  EXPECT_EQ(kRed, canvas.m_dc.GetPixel(2, 2));    // top-left corner
  EXPECT_EQ(kRed, canvas.m_dc.GetPixel(10, 2));   // top edge
  EXPECT_EQ(kRed, canvas.m_dc.GetPixel(2, 8));    // left edge
  EXPECT_EQ(kBlue, canvas.m_dc.GetPixel(11, 2));  // right edge
  EXPECT_EQ(kBlue, canvas.m_dc.GetPixel(2, 9));   // bottom edge
  EXPECT_EQ(kBlue, canvas.m_dc.GetPixel(11, 9));  // bottom-right corner
  EXPECT_EQ(kWhite, canvas.m_dc.GetPixel(6, 6));  // inside untouched
  EXPECT_EQ(kWhite, canvas.m_dc.GetPixel(12, 10));
}

TEST(DeviceContext, TextDrawsWithTheSelectedFontAndColour) {
  MemoryCanvas canvas(100, 40);
  ASSERT_TRUE(canvas.m_ok);
  CFont font;
  // The size is in tenths of a point, so 120 means 12 points; the device context supplies the
  // resolution for the conversion to pixels.
  ASSERT_TRUE(font.CreatePointFont(120, "Arial", &canvas.m_dc));
  CFont* previous = canvas.m_dc.SelectObject(&font);
  ASSERT_NE(nullptr, previous);
  canvas.m_dc.SetTextColor(kBlue);
  canvas.m_dc.SetBkMode(TRANSPARENT);
  CRect box(0, 0, 100, 40);
  EXPECT_GT(canvas.m_dc.DrawText(CString("MMMM"), &box, DT_LEFT | DT_TOP | DT_SINGLELINE), 0);
  const CSize extent = canvas.m_dc.GetTextExtent(CString("MMMM"));
  EXPECT_GT(extent.cx, 0);
  // Counts pure blue only. Smoothed glyph edges are mixed with white, so the test asks for more
  // than 10 pixels and not for an exact number.
  int bluePixels = 0;
  for (int y = 0; y < extent.cy; ++y)
    for (int x = 0; x < extent.cx; ++x)
      if (canvas.m_dc.GetPixel(x, y) == kBlue) ++bluePixels;
  EXPECT_GT(bluePixels, 10);
  // Five pixels past the measured end of the text. The point must stay inside the 100-pixel
  // canvas, because GetPixel returns CLR_INVALID outside it.
  EXPECT_EQ(kWhite, canvas.m_dc.GetPixel(extent.cx + 5, 5));
  // The font was declared after the canvas and is destroyed before it, so it has to leave the
  // device context first.
  canvas.m_dc.SelectObject(previous);
}

// Paints its client area green in OnPaint and erases nothing.
class CPaintingWindow : public CWnd {
 public:
  int m_paints = 0;

 protected:
  // TRUE tells Windows that the background is done, so the colour found later comes from OnPaint
  // alone.
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnPaint() {
    // CPaintDC calls BeginPaint here and EndPaint in its destructor, which validates the window.
    // Without that pair Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    ++m_paints;
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(0, 128, 0));
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintingWindow, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(DeviceContext, PaintDeviceContextPaintsTheWindow) {
  CTestTopWindow parent(true);
  CPaintingWindow window;
  ASSERT_TRUE(window.Create(TestWindowClass(), "", WS_VISIBLE, CRect(10, 10, 60, 40), &parent, 5));
  window.Invalidate();
  window.UpdateWindow();
  ASSERT_TRUE(PumpUntil([&] { return window.m_paints > 0; }));
  // Validated by EndPaint: nothing left to paint.
  EXPECT_FALSE(::GetUpdateRect(window.m_hWnd, nullptr, FALSE));
  CClientDC dc(&window);
  // The middle of the window, which is 60 - 10 = 50 wide and 40 - 10 = 30 high.
  EXPECT_EQ(RGB(0, 128, 0), dc.GetPixel(25, 15));
}

TEST(GdiObjects, SelectAndRestoreKeepsEachHandleWithItsOwner) {
  CClientDC screen(nullptr);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  // Plain handles, declared outside the block, so that GDI can be asked about them after their
  // owners are gone.
  HGDIOBJ penHandle = nullptr;
  HGDIOBJ brushHandle = nullptr;
  HGDIOBJ bitmapHandle = nullptr;
  HGDIOBJ originalPen = nullptr;
  HGDIOBJ originalBitmap = nullptr;
  {
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kBlue);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 8, 8));
    penHandle = pen.m_hObject;
    brushHandle = brush.m_hObject;
    bitmapHandle = bitmap.m_hObject;

    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    ASSERT_NE(nullptr, oldPen);
    ASSERT_NE(nullptr, oldBrush);
    ASSERT_NE(nullptr, oldBitmap);
    // The returned wrappers are temporary and are deleted further down; the handle values have to
    // be copied out while the wrappers exist.
    originalPen = oldPen->m_hObject;
    originalBitmap = oldBitmap->m_hObject;
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(originalPen));

    // The pen of width 1 draws the outline, red at (0, 0), and the brush fills the inside, blue at
    // (4, 4).
    dc.Rectangle(0, 0, 8, 8);
    EXPECT_EQ(kRed, dc.GetPixel(0, 0));
    EXPECT_EQ(kBlue, dc.GetPixel(4, 4));

    // Restoring hands back wrappers of what was selected.
    EXPECT_EQ(bitmapHandle, dc.SelectObject(oldBitmap)->m_hObject);
    EXPECT_EQ(brushHandle, dc.SelectObject(oldBrush)->m_hObject);
    EXPECT_EQ(penHandle, dc.SelectObject(oldPen)->m_hObject);

    // Deleting the wrappers deletes no handle.
    AfxDeleteTemporaryObjects();
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(penHandle));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(bitmapHandle));
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(originalPen));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(originalBitmap));
  }
  // The owners deleted theirs when they went.
  EXPECT_EQ(0u, ::GetObjectType(penHandle));
  EXPECT_EQ(0u, ::GetObjectType(brushHandle));
  EXPECT_EQ(0u, ::GetObjectType(bitmapHandle));
  // The stock of the device context is unharmed: its first pen and bitmap are selected again and
  // still exist.
  EXPECT_EQ(originalPen, ::GetCurrentObject(dc.m_hDC, OBJ_PEN));
  EXPECT_EQ(originalBitmap, ::GetCurrentObject(dc.m_hDC, OBJ_BITMAP));

  // Copied because DeleteDC sets the member to null.
  HDC hDC = dc.m_hDC;
  EXPECT_TRUE(dc.DeleteDC());
  EXPECT_EQ(nullptr, dc.m_hDC);
  EXPECT_EQ(0u, ::GetObjectType(hDC));
}

TEST(GdiObjects, DetachedHandleOutlivesItsObject) {
  HGDIOBJ handle = nullptr;
  {
    CBrush brush;
    ASSERT_TRUE(brush.CreateSolidBrush(kRed));
    // Detach gives up ownership, so the brush's destructor has nothing to delete and the caller
    // must see to the handle.
    handle = brush.Detach();
  }
  EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), ::GetObjectType(handle));
  CBrush adopted;
  // Attach takes over the ownership, and DeleteObject then really deletes the handle.
  ASSERT_TRUE(adopted.Attach(handle));
  EXPECT_TRUE(adopted.DeleteObject());
  EXPECT_EQ(0u, ::GetObjectType(handle));
}

TEST(GdiObjects, RegionsCombineAndAnswerHitTests) {
  CRgn left;
  CRgn right;
  ASSERT_TRUE(left.CreateRectRgn(0, 0, 10, 10));
  ASSERT_TRUE(right.CreateRectRgnIndirect(CRect(5, 0, 20, 10)));
  CRgn both;  // empty: CombineRgn gives it a region
  // Both rectangles have the same height and overlap from x = 5 to 10, so their union is the
  // single rectangle 0 to 20. That is why the result is SIMPLEREGION and not COMPLEXREGION.
  EXPECT_EQ(SIMPLEREGION, both.CombineRgn(&left, &right, RGN_OR));
  CRect box;
  EXPECT_EQ(SIMPLEREGION, both.GetRgnBox(&box));
  EXPECT_EQ(CRect(0, 0, 20, 10), box);
  EXPECT_TRUE(both.PtInRegion(15, 5));
  // The right edge is exclusive: x = 19 would be the last column inside.
  EXPECT_FALSE(both.PtInRegion(20, 5));

  CRgn overlap;
  // The common part of x 0 to 10 and x 5 to 20 is 5 to 10. Moving it by 100 in both directions
  // later gives (105, 100, 110, 110).
  EXPECT_EQ(SIMPLEREGION, overlap.CombineRgn(&left, &right, RGN_AND));
  overlap.GetRgnBox(&box);
  EXPECT_EQ(CRect(5, 0, 10, 10), box);
  overlap.OffsetRgn(CPoint(100, 100));
  overlap.GetRgnBox(&box);
  EXPECT_EQ(CRect(105, 100, 110, 110), box);

  // The slanted side runs where x + y = 20. The point (2, 2) with sum 4 is inside, (18, 18) with
  // sum 36 is outside.
  const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
  CRgn polygon;
  ASSERT_TRUE(polygon.CreatePolygonRgn(triangle, 3, ALTERNATE));
  EXPECT_TRUE(polygon.PtInRegion(2, 2));
  EXPECT_FALSE(polygon.PtInRegion(18, 18));
  CRgn copy;
  EXPECT_NE(ERROR, copy.CopyRgn(&polygon));
  EXPECT_TRUE(copy.EqualRgn(&polygon));
  copy.SetRectRgn(0, 0, 1, 1);
  EXPECT_FALSE(copy.EqualRgn(&polygon));
}

TEST(ImageList, DrawsItsImagesWithTheMaskColourTransparent) {
  // Two 8x8 images side by side: red, and blue with a magenta (mask) hole.
  MemoryCanvas strip(16, 8);
  ASSERT_TRUE(strip.m_ok);
  const COLORREF kMagenta = RGB(255, 0, 255);
  strip.m_dc.FillSolidRect(0, 0, 8, 8, kRed);
  strip.m_dc.FillSolidRect(8, 0, 8, 8, kBlue);
  // Covers x 10 to 13 and y 2 to 5 of the strip. The second image begins at x = 8, so within it
  // the hole spans 2 to 5 both ways.
  strip.m_dc.FillSolidRect(10, 2, 4, 4, kMagenta);
  strip.m_dc.SelectObject(strip.m_previous);  // an added bitmap must not be selected
  // Tells the canvas destructor that the bitmap is already deselected.
  strip.m_previous = nullptr;

  CImageList images;
  ASSERT_TRUE(images.Create(8, 8, ILC_COLOR24 | ILC_MASK, 2, 2));
  // Add returns the index of the first new image, 0. The strip is cut by the image width: 16 / 8 =
  // 2 images.
  EXPECT_EQ(0, images.Add(&strip.m_bitmap, kMagenta));
  EXPECT_EQ(2, images.GetImageCount());

  MemoryCanvas canvas(20, 10);
  ASSERT_TRUE(canvas.m_ok);
  EXPECT_TRUE(images.Draw(&canvas.m_dc, 0, CPoint(0, 0), ILD_TRANSPARENT));
  EXPECT_TRUE(images.Draw(&canvas.m_dc, 1, CPoint(10, 0), ILD_TRANSPARENT));
  EXPECT_EQ(kRed, canvas.m_dc.GetPixel(4, 4));
  EXPECT_EQ(kBlue, canvas.m_dc.GetPixel(10, 0));
  // Image 1 is drawn at x = 10, so (13, 3) is its pixel (3, 3), inside the hole.
  EXPECT_EQ(kWhite, canvas.m_dc.GetPixel(13, 3));  // the hole shows the background

  EXPECT_TRUE(images.DeleteImageList());
  EXPECT_EQ(nullptr, images.m_hImageList);
  // The wrapper must answer 0 for a list that no longer exists.
  EXPECT_EQ(0, images.GetImageCount());
}

TEST(GdiObjects, FontDescribesItself) {
  CFont font;
  ASSERT_TRUE(font.CreateFont(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial"));
  LOGFONT logFont;
  ASSERT_NE(0, font.GetLogFont(&logFont));
  // A negative height asks for the character height instead of the cell height, and GetLogFont
  // returns it with its sign as requested.
  EXPECT_EQ(-20, logFont.lfHeight);
  EXPECT_EQ(FW_BOLD, logFont.lfWeight);
  EXPECT_STREQ("Arial", logFont.lfFaceName);
  CFont* wrapper = CFont::FromHandle(font);
  ASSERT_NE(nullptr, wrapper);
  EXPECT_EQ(font.m_hObject, wrapper->m_hObject);
  // FromHandle returns a separate wrapper even though a CFont already owns the handle, so code
  // must not expect to get its own object back.
  EXPECT_NE(&font, wrapper);
}

}  // namespace
