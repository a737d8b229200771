/*
 * Connects the library to Windows in four areas: the clipboard, device-context drawing, screen
 * placement, and system and web calls. Clipboard text passes between UTF-16 and code page 1256,
 * and pasted text then runs through ConvertText. The frame functions end in the Draw3dFrame
 * overload that takes a RECT reference, and both HTTP entry points end in RunHttpGet. Small scope
 * objects hold the open clipboard, the selected pen, the WinINet handles and the wait cursor, so
 * that an early return still releases them. Failures are mostly reported through REPORT_ERROR and
 * then returned as a plain value such as FALSE, -1 or an empty heap string.
 */
#include "lib/foundation/ccwinutl.h"

#include <windows.h>
#include <shellapi.h>
#include <urlmon.h>
#include <wininet.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/cccolor.h"
#include "platform/portable/diag.h"

namespace {

const UINT ARABIC_CODE_PAGE = 1256;

// Turns a null window object into a null handle, so the functions that take an optional CWnd need
// no check of their own.
HWND SafeHwnd(CWnd* pWnd) { return pWnd ? pWnd->GetSafeHwnd() : nullptr; }

// The clipboard stays open exactly as long as this object lives, on every
// path out of a function.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) : m_open(::OpenClipboard(owner) != FALSE) {}
  ~OpenClipboardScope() {
    // Closing is owed only after a successful open; when the open failed, another window may be
    // holding the clipboard.
    if (m_open) ::CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  // Must be checked before any other clipboard call, because the constructor cannot signal a
  // failed open.
  bool IsOpen() const { return m_open; }

 private:
  bool m_open;
};

}  // namespace

// Clipboard -------------------------------------------------------------------

BOOL CopyTextToClipboard(CWnd* pWnd, const char* text) {
  if (!text) return FALSE;
  OpenClipboardScope clipboard(SafeHwnd(pWnd));
  if (!clipboard.IsOpen()) {
    REPORT_ERROR("Clipboard: cannot open the clipboard (error %lu)", GetLastError());
    return FALSE;
  }
  int length = static_cast<int>(std::strlen(text));
  int wideCount = 0;
  if (length > 0) {
    // This first call only measures. Because the length is passed explicitly, the count leaves out
    // the terminator, which is why one more character is allocated and written by hand below. An
    // empty text skips the call, since the API rejects a length of 0.
    wideCount = MultiByteToWideChar(ARABIC_CODE_PAGE, MB_PRECOMPOSED, text, length, nullptr, 0);
    if (wideCount <= 0) {
      REPORT_ERROR("Clipboard: the text cannot be converted from code page 1256");
      return FALSE;
    }
  }
  // Emptied only after the text has proved convertible, so a refused text leaves the previous
  // clipboard contents in place.
  EmptyClipboard();
  // The clipboard requires a movable global block. A text of 5 characters takes (5 + 1) * 2 = 12
  // bytes.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, (static_cast<SIZE_T>(wideCount) + 1) * sizeof(WCHAR));
  if (!block) {
    REPORT_ERROR("Clipboard: cannot allocate %d characters", wideCount + 1);
    return FALSE;
  }
  WCHAR* wide = static_cast<WCHAR*>(GlobalLock(block));
  if (!wide) {
    GlobalFree(block);
    REPORT_ERROR("Clipboard: cannot lock the text block");
    return FALSE;
  }
  if (wideCount > 0) MultiByteToWideChar(ARABIC_CODE_PAGE, MB_PRECOMPOSED, text, length, wide, wideCount);
  wide[wideCount] = 0;
  // The block must be unlocked before it is handed to the clipboard.
  GlobalUnlock(block);
  // Once the clipboard accepts the block it owns it; until then we do.
  if (!SetClipboardData(CF_UNICODETEXT, block)) {
    GlobalFree(block);
    REPORT_ERROR("Clipboard: the clipboard refused the text (error %lu)", GetLastError());
    return FALSE;
  }
  return TRUE;
}

namespace {

// The clipboard's text in code page 1256; false when there is none or it
// cannot be read.
bool ReadClipboardText(HWND owner, std::string& text) {
  // Needs no open clipboard, so the common case of no text ends here without an error report.
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return false;
  OpenClipboardScope clipboard(owner);
  if (!clipboard.IsOpen()) {
    REPORT_ERROR("Clipboard: cannot open the clipboard (error %lu)", GetLastError());
    return false;
  }
  // The handle stays the clipboard's property: it is locked and unlocked here but must not be
  // freed, and it may be used only while the clipboard is open.
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return false;
  const WCHAR* wide = static_cast<const WCHAR*>(GlobalLock(data));
  if (!wide) return false;
  // Another program's block need not be terminated: never read past its size.
  size_t capacity = GlobalSize(data) / sizeof(WCHAR);
  size_t count = 0;
  while (count < capacity && wide[count]) ++count;
  text.clear();
  if (count > 0) {
    // Measures first, then fills a string of exactly that size. A character that code page 1256
    // lacks does not stop the conversion; Windows substitutes a similar or default character.
    int bytes = WideCharToMultiByte(ARABIC_CODE_PAGE, 0, wide, static_cast<int>(count), nullptr, 0, nullptr, nullptr);
    if (bytes > 0) {
      text.resize(static_cast<size_t>(bytes));
      WideCharToMultiByte(ARABIC_CODE_PAGE, 0, wide, static_cast<int>(count), &text[0], bytes, nullptr, nullptr);
    }
  }
  GlobalUnlock(data);
  return true;
}

}  // namespace

// Reads the clipboard, converts the text, filters it by mode and only then cuts it to maxLength,
// so removed bytes do not count against the limit. The caller's pointer is assigned last, which
// keeps it untouched on every failing path.
BOOL PasteTextFromClipboard(CWnd* pWnd, char** ppText, int maxLength, int mode, BOOL keepAll) {
  if (!ppText || maxLength < 0) {
    REPORT_ERROR("Clipboard: paste without %s", ppText ? "a valid length" : "a receiver");
    return FALSE;
  }
  std::string windowsText;
  if (!ReadClipboardText(SafeHwnd(pWnd), windowsText)) return FALSE;

  std::optional<std::string> converted = ConvertText(windowsText, 1);
  // The second conversion works on the output of the first, so it runs only if that one succeeded;
  // either one failing ends the paste below.
  if (converted && mode == 1) converted = ConvertText(*converted, 52, 1);
  if (!converted) return FALSE;
  std::string& text = *converted;
  if (!keepAll) {
    auto dropped = [mode](char ch) {
      // Without the cast, bytes from 128 up would be negative where char is signed, and the
      // comparisons with 24, 190 and 222 would go wrong.
      const BYTE c = static_cast<BYTE>(ch);
      if (mode == 0) return !(c >= 24 || c == '\r' || c == '\n');
      if (mode == 1) return !(c < 190 || c > 222);
      return true;
    };
    text.erase(std::remove_if(text.begin(), text.end(), dropped), text.end());
  }
  const size_t length = std::min(text.size(), static_cast<size_t>(maxLength));
  // The buffer is sized by maxLength and not by the text, as the header promises. With maxLength 4
  // and a text of 10 bytes, 5 bytes are allocated, 4 are copied and the terminator lands at index
  // 4. Widening before adding 1 keeps the largest int from overflowing.
  char* result = new char[static_cast<size_t>(maxLength) + 1];
  std::memcpy(result, text.data(), length);
  result[length] = '\0';
  *ppText = result;
  return TRUE;
}

// Drawing ---------------------------------------------------------------------

namespace {

// Selects a one-pixel solid pen of the colour for the scope's life and puts
// the previous one back.
class PenScope {
 public:
  PenScope(CDC* pDC, COLORREF color) : m_pDC(pDC), m_pen(PS_SOLID, 1, color) {
    m_previous = m_pDC->SelectObject(static_cast<HGDIOBJ>(m_pen));
  }
  ~PenScope() {
    // The pen must leave the device context before it is deleted. This body runs before m_pen is
    // destroyed, which gives that order.
    if (m_previous) m_pDC->SelectObject(m_previous);
  }
  PenScope(const PenScope&) = delete;
  PenScope& operator=(const PenScope&) = delete;

 private:
  CDC* m_pDC;
  CPen m_pen;
  HGDIOBJ m_previous = nullptr;
};

// Guards the drawing functions before they build a PenScope, whose constructor uses the device
// context unchecked. The second argument names the operation in the report.
bool CheckDC(CDC* pDC, const char* what) {
  if (pDC && pDC->GetSafeHdc()) return true;
  REPORT_ERROR("%s: no device context", what);
  return false;
}

}  // namespace

// Draws one continuous path in two colours. LineTo leaves out its end point, so the corner pixels
// (right, top) and (right, bottom) get the second colour, while (left, bottom) and (left, top) get
// the first. The right and bottom edges are painted on, not excluded: a rectangle 0, 0, 9, 9
// covers 10 by 10 pixels.
void Draw3dFrame(CDC* pDC, const RECT& rect, COLORREF first, COLORREF second) {
  if (!CheckDC(pDC, "Frame")) return;
  RECT r = rect;
  {
    // The inner block restores the old pen before the next one is selected. The current position
    // survives the change of pens, so the first colour goes on from (left, bottom) without a
    // MoveTo.
    PenScope pen(pDC, second);
    pDC->MoveTo(r.right, r.top);
    pDC->LineTo(r.right, r.bottom);
    pDC->LineTo(r.left, r.bottom);
  }
  PenScope pen(pDC, first);
  pDC->LineTo(r.left, r.top);
  pDC->LineTo(r.right, r.top);
}

void Draw3dFrame(CDC* pDC, LPCRECT pRect, COLORREF first, COLORREF second) {
  if (!pRect) {
    REPORT_ERROR("Frame: no rectangle");
    return;
  }
  Draw3dFrame(pDC, *pRect, first, second);
}

namespace {

void DrawTwoFrames(CDC* pDC, CRect& rect, COLORREF outerFirst, COLORREF outerSecond, COLORREF innerFirst,
                   COLORREF innerSecond) {
  if (!CheckDC(pDC, "Frame")) return;
  // Draw3dFrame paints on the right and bottom edges, so they move in by one to stay inside an
  // ordinary exclusive rectangle. From 0, 0, 20, 10 the outer frame runs on 0, 0, 19, 9 and the
  // inner one on 1, 1, 18, 8. The caller's rectangle keeps 19, 9.
  rect.right -= 1;
  rect.bottom -= 1;
  Draw3dFrame(pDC, rect, outerFirst, outerSecond);
  CRect inner(rect);
  inner.DeflateRect(1, 1);
  Draw3dFrame(pDC, inner, innerFirst, innerSecond);
}

}  // namespace

void DrawSunkenFrame(CDC* pDC, CRect& rect) {
  // The first colour of each pair goes to the left and top edges. Dark there and light at the
  // right and bottom makes the area look pressed in.
  DrawTwoFrames(pDC, rect, g_clrGray, g_clrWhite, g_clrBlack, g_clrSilver);
}

void DrawRaisedFrame(CDC* pDC, CRect& rect) {
  DrawTwoFrames(pDC, rect, g_clrSilver, g_clrBlack, g_clrWhite, g_clrGray);
}

void DrawDownTriangle(CDC* pDC, int left, int top, int width, int height, COLORREF color) {
  if (!CheckDC(pDC, "Triangle")) return;
  PenScope pen(pDC, color);
  if (height <= 0) {
    // A flat triangle is its base row alone.
    pDC->MoveTo(left, top);
    pDC->LineTo(left + width, top);
    return;
  }
  // Each side has to cover half the width over the height. With width 8 and height 8 the step is
  // 0.5, so x moves every second row and the row lengths are 8, 8, 6, 6, 4, 4, 2, 2 and 0.
  const double step = width / 2.0 / height;
  double accumulator = 0;
  int x = left;
  for (int y = top; y <= top + height; ++y) {
    int length = width - 2 * (x - left);
    // A row whose sides have met or crossed is not drawn, so LineTo never runs backwards.
    if (length > 0) {
      pDC->MoveTo(x, y);
      pDC->LineTo(x + length, y);
    }
    accumulator += step;
    if (accumulator >= 1.0) {
      // Keeps only the fraction for later rows. However large the step, x advances by a single
      // pixel a row.
      accumulator -= std::floor(accumulator);
      ++x;
    }
  }
}

void DrawDownTriangle(CDC* pDC, const RECT& rect, COLORREF color) {
  DrawDownTriangle(pDC, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, color);
}

void FillRectOpaque(CDC* pDC, const RECT& rect) {
  if (!CheckDC(pDC, "Fill")) return;
  // With no characters to print, ETO_OPAQUE just paints the rectangle in the current background
  // colour, so no brush has to be created.
  pDC->ExtTextOut(0, 0, ETO_OPAQUE, &rect, "", 0, nullptr);
}

void FillRectOpaque(CDC* pDC, const RECT& rect, COLORREF color) {
  if (!CheckDC(pDC, "Fill")) return;
  pDC->SetBkColor(color);
  FillRectOpaque(pDC, rect);
}

void FillRectOpaque(CDC* pDC, int left, int top, int right, int bottom, COLORREF color) {
  RECT rect = {left, top, right, bottom};
  FillRectOpaque(pDC, rect, color);
}

void FillRectOpaque(CDC* pDC, int left, int top, int right, int bottom) {
  RECT rect = {left, top, right, bottom};
  FillRectOpaque(pDC, rect);
}

// Screen and windows ----------------------------------------------------------

CCRect CenterRectOnScreen(WORD width, WORD height, CWnd* pWnd) {
  // A size larger than the screen gives a negative left or top; nothing is clamped here. On a
  // screen 1920 wide, a width of 400 gives 760 to 1160.
  int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  CCRect result(left, top, left + width, top + height);
  HWND window = SafeHwnd(pWnd);
  if (window) {
    RECT windowRect;
    // Only the position shifts, the size stays. If the window starts at x = 100, a left edge of
    // 760 becomes 660. Should GetWindowRect fail, the screen coordinates are returned as they are.
    if (GetWindowRect(window, &windowRect)) result.Offset(-windowRect.left, -windowRect.top);
  }
  return result;
}

CCRect CenterRect(const CRgn* pRegion, const CRect& inner) {
  CRect box(0, 0, 0, 0);
  if (!pRegion || !pRegion->GetSafeHandle() || pRegion->GetRgnBox(&box) == ERROR) {
    REPORT_ERROR("CenterRect: no region");
    // Without a usable region the inner rectangle comes back unmoved.
    return CCRect(inner);
  }
  return CenterRect(box, inner);
}

CPoint CenterSpanOnScreen(int a, int b, int width) {
  int margin = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  // The point carries two x positions, not an x and a y. On a screen 1920 wide with width 400 the
  // margin is 760, so the result is (a + 760, b + 1160).
  return CPoint(a + margin, b + margin + width);
}

CPoint CenterSpanOnScreen(short a, short b, short width) {
  return CenterSpanOnScreen(static_cast<int>(a), static_cast<int>(b), static_cast<int>(width));
}

CCRect ClampRectToScreen(CRect& rect) {
  return ClampRectToArea(rect, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

void FitWindowToScreen(CWnd* pWnd, BOOL captionOutside) {
  HWND window = SafeHwnd(pWnd);
  if (!window) {
    REPORT_ERROR("FitWindowToScreen: no window");
    return;
  }
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  if (!captionOutside) {
    MoveWindow(window, 0, 0, width, height, TRUE);
    return;
  }
  int frameX = GetSystemMetrics(SM_CXDLGFRAME);
  int frameY = GetSystemMetrics(SM_CYDLGFRAME);
  int caption = GetSystemMetrics(SM_CYCAPTION);
  // Shifts the window up and left by its decoration and enlarges it by the same amounts, so the
  // client area fills the screen. With a frame of 3 and a caption of 22, the top is -25 and the
  // height grows by 28, which leaves 3 pixels of frame below the screen.
  MoveWindow(window, -frameX, -(caption + frameY), width + 2 * frameX, height + caption + 2 * frameY, TRUE);
}

DWORD GetScreenColorCount() {
  HDC screen = GetDC(nullptr);
  if (!screen) {
    REPORT_ERROR("Screen: no device context");
    return 0;
  }
  int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  if (bits <= 0) return 0;
  // Shifting a 32-bit value by 32 or more is undefined, so these depths must be caught before the
  // shift. A depth of 24 gives 16777216.
  if (bits >= 32) return 0xFFFFFFFFu;
  return static_cast<DWORD>(1) << bits;
}

// System ----------------------------------------------------------------------

int ParseSwitches(char** table, const char* letters, BOOL caseSensitive) {
  return ParseSwitchesIn(GetCommandLineA(), table, letters, caseSensitive);
}

char* FindDriveByLabel(const char* label) {
  // A volume label has at most MAX_PATH characters; a longer one matches nothing.
  if (!label || std::strlen(label) >= MAX_PATH) {
    REPORT_ERROR("Drive: %s", label ? "the label is longer than a volume label can be" : "null label");
    return DupString("");
  }
  // Sized from the system's answer, so that many drives are never cut off.
  DWORD needed = GetLogicalDriveStringsA(0, nullptr);
  if (needed == 0) return DupString("");
  // The list is a run of terminated roots closed by an empty string. Two drives, C and D, need 4 +
  // 4 + 1 = 9 bytes, and the second call then returns 8, without the last zero. The spare zero
  // byte makes sure the walk below finds its end.
  std::vector<char> roots(needed + 1, '\0');
  DWORD written = GetLogicalDriveStringsA(needed, roots.data());
  if (written == 0 || written > needed) {
    REPORT_ERROR("Drive: the list of drives changed while it was read");
    return DupString("");
  }
  for (const char* root = roots.data(); *root; root += std::strlen(root) + 1) {
    char volume[MAX_PATH + 1] = "";
    // A drive whose volume cannot be read, such as a CD drive without a disc, is passed over
    // without a report.
    if (!GetVolumeInformationA(root, volume, sizeof volume, nullptr, nullptr, nullptr, nullptr, 0)) continue;
    if (std::strcmp(volume, label) != 0) continue;
    UINT type = GetDriveTypeA(root);
    if (type == DRIVE_FIXED || type == DRIVE_REMOVABLE || type == DRIVE_REMOTE || type == DRIVE_RAMDISK) continue;
    size_t length = std::strlen(root);
    // Turns the root "E:\" of length 3 into "E:" of length 2.
    if (length > 0 && root[length - 1] == '\\') --length;
    return DupStringN(root, static_cast<int>(length));
  }
  return DupString("");
}

// Web and mail ----------------------------------------------------------------

HRESULT NavigateToUrl(const char* address) {
  if (!address) {
    REPORT_ERROR("Web: null address");
    return E_INVALIDARG;
  }
  WCHAR wide[WEB_ADDRESS_SIZE];
  // The length -1 includes the terminator in the conversion, so 199 characters and the zero just
  // fill the buffer. The API returns 0 rather than cutting a longer address.
  if (!MultiByteToWideChar(CP_ACP, 0, address, -1, wide, WEB_ADDRESS_SIZE)) {
    REPORT_ERROR("Web: the address is longer than %d characters", WEB_ADDRESS_SIZE - 1);
    return E_INVALIDARG;
  }
  return HlinkSimpleNavigateToString(wide, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0);
}

HINSTANCE OpenMailLink(const char* address, const char* subject) {
  char link[MAIL_LINK_SIZE];
  // ShellExecute signals failure with values up to 32, so an error code cast to the handle type
  // lets the caller test both failures the same way.
  if (!BuildMailLink(address, subject, link, sizeof link))
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(ERROR_BAD_FORMAT));
  return ShellExecuteA(nullptr, "open", link, nullptr, nullptr, SW_HIDE);
}

namespace {

// One WinINet handle with one owner.
class InternetHandle {
 public:
  explicit InternetHandle(HINTERNET handle = nullptr) : m_handle(handle) {}
  ~InternetHandle() {
    if (m_handle) InternetCloseHandle(m_handle);
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
  // Lets the object stand in for the raw handle in WinINet calls and in the null tests. Ownership
  // stays here, so the returned handle must not be closed by the user.
  operator HINTERNET() const { return m_handle; }

 private:
  HINTERNET m_handle;
};

// Shows the wait cursor while a request runs and puts the previous one back.
class WaitCursorScope {
 public:
  WaitCursorScope() : m_previous(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursorScope() { SetCursor(m_previous); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;

 private:
  HCURSOR m_previous;
};

// Runs one GET request; reads at most size bytes of the body when buffer is
// given. Returns the bytes read (0 without a buffer) or -1 on any failure.
int RunHttpGet(const char* address, char* buffer, int size) {
  if (!address) {
    REPORT_ERROR("HTTP: null address");
    return -1;
  }
  WaitCursorScope waitCursor;

  char host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = "";
  char path[INTERNET_MAX_PATH_LENGTH + 1] = "";
  char extra[INTERNET_MAX_PATH_LENGTH + 1] = "";
  // WinINet copies a component only where both a buffer and its length are given. The structure
  // size must be set before the call, and the fields left at zero are not returned.
  URL_COMPONENTSA parts = {};
  parts.dwStructSize = sizeof parts;
  parts.lpszHostName = host;
  parts.dwHostNameLength = sizeof host;
  parts.lpszUrlPath = path;
  parts.dwUrlPathLength = sizeof path;
  parts.lpszExtraInfo = extra;
  parts.dwExtraInfoLength = sizeof extra;
  if (!InternetCrackUrlA(address, 0, 0, &parts)) {
    REPORT_ERROR("HTTP: cannot parse the address \"%.100s\" (error %lu)", address, GetLastError());
    return -1;
  }
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) {
    REPORT_ERROR("HTTP: \"%.100s\" is not an HTTP address", address);
    return -1;
  }
  std::string object = std::string(path[0] ? path : "/") + extra;

  // The session, connection and request are each opened from the one before. As locals they are
  // destroyed in reverse order, so the request closes first and the session last.
  InternetHandle session(InternetOpenA("", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) {
    REPORT_ERROR("HTTP: cannot open an internet session (error %lu)", GetLastError());
    return -1;
  }
  InternetHandle connection(
      InternetConnectA(session, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1));
  if (!connection) {
    REPORT_ERROR("HTTP: cannot connect to %s:%u (error %lu)", host, parts.nPort, GetLastError());
    return -1;
  }
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT;
  if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
  InternetHandle request(HttpOpenRequestA(connection, "GET", object.c_str(), nullptr, nullptr, nullptr, flags, 1));
  if (!request) {
    REPORT_ERROR("HTTP: cannot open the request for %.100s (error %lu)", address, GetLastError());
    return -1;
  }
  HttpAddRequestHeadersA(request, "Accept: text/*\r\n", static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD_IF_NEW);
  if (!HttpSendRequestA(request, nullptr, 0, nullptr, 0)) {
    REPORT_ERROR("HTTP: the request for %.100s failed (error %lu)", address, GetLastError());
    return -1;
  }
  DWORD status = 0;
  DWORD statusSize = sizeof status;
  // HTTP_QUERY_FLAG_NUMBER delivers the status as a DWORD instead of text, so it can be compared
  // directly.
  if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &statusSize, nullptr)) {
    REPORT_ERROR("HTTP: no status code for %.100s (error %lu)", address, GetLastError());
    return -1;
  }
  if (status >= 400 && status <= 600) {
    REPORT_ERROR("Error, Status Code is : %ld", static_cast<long>(status));
    return -1;
  }
  // HttpGet passes no buffer and ends here: the status has been checked and the body stays unread.
  if (!buffer || size <= 0) return 0;

  int total = 0;
  // One call may deliver only part of the body, so reading goes on until the buffer is full or a
  // successful read returns 0 bytes, which marks the end. A failure midway returns -1, although
  // the buffer may already hold some bytes.
  while (total < size) {
    DWORD read = 0;
    if (!InternetReadFile(request, buffer + total, static_cast<DWORD>(size - total), &read)) {
      REPORT_ERROR("HTTP: reading the reply of %.100s failed (error %lu)", address, GetLastError());
      return -1;
    }
    if (read == 0) break;
    total += static_cast<int>(read);
  }
  return total;
}

}  // namespace

// A size of 0 is accepted: the request is still sent and 0 is returned.
int HttpGetToBuffer(const char* address, char* buffer, int size) {
  if (!buffer || size < 0) {
    REPORT_ERROR("HTTP: no buffer for the reply");
    return -1;
  }
  return RunHttpGet(address, buffer, size);
}

// Success without a buffer is 0, so the test must be for not negative instead of positive.
BOOL HttpGet(const char* address) { return RunHttpGet(address, nullptr, 0) >= 0 ? TRUE : FALSE; }

// The service text begins the address itself, so it must be a full HTTP or HTTPS address or
// RunHttpGet refuses it. A result of 0 can mean a failure, an empty reply or a reply of 0.
long QueryRelation(const char* service, const char* key, long number) {
  char query[RELATION_QUERY_SIZE];
  if (!BuildRelationQuery(service, key, number, query, sizeof query)) return 0;
  char reply[RELATION_REPLY_DIGITS + 1] = "";
  int read = HttpGetToBuffer(query, reply, RELATION_REPLY_DIGITS + 1);
  if (read <= 0) return 0;
  // A full read of 10 bytes leaves no terminator in reply, so the length goes along. A reply of
  // "42" and a line end arrives as 4 bytes and gives 42.
  return ParseRelationReply(reply, read);
}
