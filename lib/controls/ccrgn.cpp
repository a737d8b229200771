/*
 * Builds GDI regions from bitmaps and text and measures rows of a region. Each CreateFrom method
 * ends in BitmapToRegion, which copies the bitmap into 32-bit memory, scans it row by row and
 * collects runs of opaque pixels as rectangles one pixel high. Text is first drawn black on white
 * into a bitmap and then goes the same way. CCRgn replaces its region only after a successful
 * build, so a failed one leaves the old region in place.
 */
#include "lib/controls/ccrgn.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/portable/diag.h"

namespace {

// Rectangles handed to ExtCreateRegion at one time: very long lists make
// region creation slow or fail, so partial regions are combined.
const size_t kRectsPerRegion = 2000;

// Collects one row run at a time and turns each full batch into a region
// ORed into the result.
class RegionBuilder {
 public:
  ~RegionBuilder() {
    if (m_result) ::DeleteObject(m_result);
  }
  // Answers false only when a full batch could not be turned into a region. The bounds start
  // inside out, so the first rectangle sets them.
  bool Add(LONG left, LONG top, LONG right, LONG bottom) {
    m_rects.push_back(RECT{left, top, right, bottom});
    m_bounds.left = std::min(m_bounds.left, left);
    m_bounds.top = std::min(m_bounds.top, top);
    m_bounds.right = std::max(m_bounds.right, right);
    m_bounds.bottom = std::max(m_bounds.bottom, bottom);
    return m_rects.size() < kRectsPerRegion || Flush();
  }
  // Has to be called once more before Take, or the last partial batch is lost: 4500 runs become
  // two batches of 2000 from Add and one of 500 from the final call.
  bool Flush() {
    if (m_rects.empty()) return true;
    std::vector<BYTE> block(sizeof(RGNDATAHEADER) + m_rects.size() * sizeof(RECT));
    RGNDATAHEADER header = {};
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = DWORD(m_rects.size());
    header.nRgnSize = DWORD(m_rects.size() * sizeof(RECT));
    header.rcBound = m_bounds;
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, m_rects.data(), m_rects.size() * sizeof(RECT));
    HRGN part = ::ExtCreateRegion(nullptr, DWORD(block.size()), reinterpret_cast<const RGNDATA*>(block.data()));
    m_rects.clear();
    m_bounds = RECT{MAXLONG, MAXLONG, 0, 0};
    if (!part) return false;
    if (!m_result) {
      m_result = part;
    } else {
      ::CombineRgn(m_result, m_result, part, RGN_OR);
      ::DeleteObject(part);
    }
    return true;
  }
  // The finished region, handed to the caller; an image with no opaque pixel
  // gives an empty region rather than none.
  HRGN Take() {
    if (!m_result) m_result = ::CreateRectRgn(0, 0, 0, 0);
    HRGN result = m_result;
    m_result = nullptr;
    return result;
  }

 private:
  std::vector<RECT> m_rects;
  RECT m_bounds = {MAXLONG, MAXLONG, 0, 0};
  HRGN m_result = nullptr;
};

}  // namespace

// Answers a region the caller owns, or null on failure. The bitmap must not be selected into
// another device context, because GDI allows a bitmap in only one at a time. Copying it into a
// 32-bit section lets one scan serve every colour depth.
HRGN BitmapToRegion(HBITMAP bitmap, COLORREF transparent, COLORREF tolerance) {
  if (!bitmap) return nullptr;
  BITMAP description = {};
  if (::GetObjectA(bitmap, sizeof description, &description) != sizeof description) return nullptr;
  const int width = description.bmWidth;
  const int height = description.bmHeight;
  if (width <= 0 || height <= 0) return nullptr;

  HDC memory = ::CreateCompatibleDC(nullptr);
  if (!memory) return nullptr;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib || !bits) {
    if (dib) ::DeleteObject(dib);
    ::DeleteDC(memory);
    return nullptr;
  }
  HGDIOBJ oldDib = ::SelectObject(memory, dib);
  HDC source = ::CreateCompatibleDC(memory);
  HRGN result = nullptr;
  if (source) {
    HGDIOBJ oldSource = ::SelectObject(source, bitmap);
    ::BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    ::SelectObject(source, oldSource);
    ::DeleteDC(source);
    ::GdiFlush();

    // Bytes of the COLORREF (red, green, blue) are compared with the stored
    // bytes (blue, green, red) in memory order; the grey colours passed in
    // practice are unaffected by the crossing.
    BYTE low[3], high[3];
    // The tolerance widens the range upwards only: 200 with 16 matches 200 to 216, while 255 stays
    // 255 because the sum is capped.
    for (int k = 0; k < 3; ++k) {
      low[k] = BYTE(transparent >> (8 * k));
      high[k] = BYTE(std::min(255, low[k] + int(BYTE(tolerance >> (8 * k)))));
    }
    const size_t rowBytes = size_t(width) * 4;
    const BYTE* pixels = static_cast<const BYTE*>(bits);
    auto isTransparent = [&](const BYTE* p) {
      for (int k = 0; k < 3; ++k)
        if (p[k] < low[k] || p[k] > high[k]) return false;
      return true;
    };
    RegionBuilder builder;
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
      // A positive biHeight stores the bottom row first, so row 0 of a picture 10 high is at index
      // 9. Rows of 4-byte pixels need no padding.
      const BYTE* row = pixels + size_t(height - 1 - y) * rowBytes;
      for (int x = 0; x < width && ok; ++x) {
        // The inner loop stops on a transparent pixel, which the outer ++x then steps over. Opaque
        // pixels at 0, 1 and 3 give the runs 0 to 2 and 3 to 4, far ends exclusive.
        const int start = x;
        while (x < width && !isTransparent(row + size_t(x) * 4)) ++x;
        if (x > start) ok = builder.Add(start, y, x, y + 1);
      }
    }
    // On failure the partial region stays in the builder, whose destructor deletes it.
    if (ok && builder.Flush()) result = builder.Take();
  }
  ::SelectObject(memory, oldDib);
  ::DeleteObject(dib);
  ::DeleteDC(memory);
  return result;
}

BOOL CCRgn::TakeRegion(HRGN region) {
  if (!region) return FALSE;
  DeleteObject();
  return Attach(region);
}

BOOL CCRgn::CreateFromBitmap(HBITMAP bitmap, COLORREF transparent, COLORREF tolerance) {
  return TakeRegion(BitmapToRegion(bitmap, transparent, tolerance));
}

BOOL CCRgn::CreateFromBitmapFile(const char* fileName, COLORREF transparent, COLORREF tolerance) {
  if (!fileName) return FALSE;
  HBITMAP bitmap = static_cast<HBITMAP>(
      ::LoadImageA(::GetModuleHandleA(nullptr), fileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!bitmap) return FALSE;
  BOOL result = CreateFromBitmap(bitmap, transparent, tolerance);
  ::DeleteObject(bitmap);
  return result;
}

BOOL CCRgn::CreateFromBitmapResource(UINT id, COLORREF transparent, COLORREF tolerance) {
  return CreateFromBitmapResource(MAKEINTRESOURCEA(id), transparent, tolerance);
}

BOOL CCRgn::CreateFromBitmapResource(const char* name, COLORREF transparent, COLORREF tolerance) {
  HBITMAP bitmap = ::LoadBitmapA(::GetModuleHandleA(nullptr), name);
  if (!bitmap) return FALSE;
  BOOL result = CreateFromBitmap(bitmap, transparent, tolerance);
  ::DeleteObject(bitmap);
  return result;
}

// The region's coordinates start at 0, 0 whatever the corner of rect. With DT_CALCRECT the
// caller's rect is first fitted to the text, and the flag is then cleared because with it
// DrawTextEx measures without drawing. An empty rectangle gives no bitmap and answers FALSE.
BOOL CCRgn::CreateFromText(const char* text, RECT* rect, UINT format, CFont* font, DRAWTEXTPARAMS* params) {
  ASSERT(rect != nullptr);
  if (!rect || !text) return FALSE;
  HDC memory = ::CreateCompatibleDC(nullptr);
  if (!memory) return FALSE;
  HGDIOBJ oldFont = font && font->GetSafeHandle() ? ::SelectObject(memory, font->GetSafeHandle()) : nullptr;
  // DrawTextEx may write into the text; it gets a copy of its own.
  std::vector<char> copy(text, text + std::strlen(text) + 1);
  if (format & DT_CALCRECT) {
    ::DrawTextExA(memory, copy.data(), -1, rect, format, params);
    format &= ~UINT(DT_CALCRECT);
  }
  const int width = rect->right - rect->left;
  const int height = rect->bottom - rect->top;
  HBITMAP bitmap = width > 0 && height > 0 ? ::CreateBitmap(width, height, 1, 1, nullptr) : nullptr;
  HGDIOBJ oldBitmap = bitmap ? ::SelectObject(memory, bitmap) : nullptr;
  ASSERT(oldBitmap != nullptr);
  BOOL result = FALSE;
  if (oldBitmap) {
    ::SetTextColor(memory, RGB(0, 0, 0));
    ::SetBkColor(memory, RGB(255, 255, 255));
    RECT local = {0, 0, width, height};
    ::FillRect(memory, &local, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    std::vector<char> drawCopy(text, text + std::strlen(text) + 1);
    // The bitmap starts at the rectangle's corner, so the text is drawn in
    // the bitmap's own coordinates.
    ::DrawTextExA(memory, drawCopy.data(), -1, &local, format, params);
    ::SelectObject(memory, oldBitmap);
  }
  if (oldFont) ::SelectObject(memory, oldFont);
  // The bitmap is deselected by now, as it must be before BitmapToRegion selects it into a context
  // of its own. With one bit a pixel, the text is pure black and everything else pure white.
  if (oldBitmap) result = CreateFromBitmap(bitmap, RGB(255, 255, 255), RGB(16, 16, 16));
  if (bitmap) ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  return result;
}

BOOL CCRgn::CreateFromTextResource(UINT stringId, RECT* rect, UINT format, CFont* font, DRAWTEXTPARAMS* params) {
  char text[1024] = "";
  // A missing or empty string answers FALSE; a longer one is cut to fit the buffer.
  if (::LoadStringA(::GetModuleHandleA(nullptr), stringId, text, int(sizeof text)) <= 0) return FALSE;
  return CreateFromText(text, rect, format, font, params);
}

// Scans inwards from both sides of the region's box. The answer is the distance between the
// outermost inside pixels, so columns 5 and 9 give 4. On a row with none inside, left ends up
// greater than right.
int CCRgn::GetLineExtent(int y, int* left, int* right) {
  RECT box = {0, 0, 400, 0};
  const bool valid = GetSafeHandle() != nullptr;
  if (valid) GetRgnBox(&box);
  const int row = y + m_rowOffset;
  auto inside = [&](int x) { return valid && PtInRegion(x, row); };
  int l = box.left;
  while (l <= box.right && !inside(l)) ++l;
  int r = box.right;
  while (r >= box.left && !inside(r)) --r;
  if (left) *left = l;
  if (right) *right = r;
  return std::abs(r - l);
}

// Both ends are inclusive and, unlike in GetLineExtent, y is taken without m_rowOffset. Over 0 to
// 4, inside pixels at 0, 1 and 3 give the lengths 2 and 1 and the answer 2. With a null lengths
// the runs are only counted; otherwise it needs room for (xTo - xFrom + 2) / 2 entries, the most
// that alternating pixels can make.
int CCRgn::GetRowRuns(int y, int xFrom, int xTo, int* lengths) {
  int runs = 0;
  int length = 0;
  const bool valid = GetSafeHandle() != nullptr;
  for (int x = xFrom; x <= xTo; ++x) {
    if (valid && PtInRegion(x, y)) {
      ++length;
    } else if (length) {
      if (lengths) lengths[runs] = length;
      ++runs;
      length = 0;
    }
  }
  // A run that reaches xTo has met no outside pixel to close it.
  if (length) {
    if (lengths) lengths[runs] = length;
    ++runs;
  }
  m_runCount = runs;
  return runs;
}
