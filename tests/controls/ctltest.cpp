/*
 * Supplies the process-wide objects that control tests run on and the helpers that make their
 * input and read back their output. The application object and the font manager are globals built
 * before main, and the scratch profile redirects the former's profile name for as long as it
 * lives. Pictures start as top-down colour lists, become bottom-up BMP bytes, and are then decoded
 * into an image or written to a file. In the other direction, drawing lands in a memory bitmap
 * whose bits are read directly, which is also how a window's client area gets saved.
 */
#include "tests/controls/ctltest.h"

#include <cstring>

#include "lib/foundation/ccfntman.h"

CCtlTestApp g_ctlTestApp;

namespace {
// The font manager of the tests: no product font files, so the platform
// substitutes a face for each font number.
class CTestFontManager : public CCFontManager {
 public:
  CTestFontManager() : CCFontManager("", "") {}
  const char* GetEnglishFontFile(int) override { return nullptr; }
  const char* GetFarsiFontFile(int) override { return nullptr; }
};
CTestFontManager g_testFontManager;
// Defined after the manager on purpose: objects in one source file are destroyed in reverse order,
// so the global pointer is cleared before the manager it points to goes away.
struct FontManagerPublisher {
  FontManagerPublisher() { g_pFontManager = &g_testFontManager; }
  ~FontManagerPublisher() { g_pFontManager = nullptr; }
} g_fontManagerPublisher;
}  // namespace

CCtlTestApp::CCtlTestApp() : CWinApp("ctltest") {}

CHostWindow::CHostWindow(int width, int height) {
  LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                            static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  // Topmost keeps other windows from covering pixels that tests read from the screen, and
  // WS_CLIPCHILDREN keeps the host's white background from being painted over its controls.
  CreateEx(WS_EX_TOPMOST, windowClass, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height, nullptr,
           nullptr);
  UpdateWindow();
}

CHostWindow::~CHostWindow() {
  if (m_hWnd) DestroyWindow();
}

CListenerWindow::CListenerWindow() {
  CreateEx(0, AfxRegisterWndClass(0), "listener", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
}

CListenerWindow::~CListenerWindow() {
  if (m_hWnd) DestroyWindow();
}

LRESULT CListenerWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Stops below 0xC000, where registered window messages begin; those go to CWnd like the system's
  // own. Recorded messages end here with result 0.
  if (message >= WM_USER && message < 0xC000) {
    heard.push_back(HeardMessage{message, wParam, lParam});
    if (onHeard) onHeard(heard.back());
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

std::vector<WPARAM> CListenerWindow::Codes(UINT message) const {
  std::vector<WPARAM> codes;
  for (const HeardMessage& m : heard)
    if (m.message == message) codes.push_back(m.wParam);
  return codes;
}

namespace {
void Put16(std::vector<BYTE>& b, size_t at, WORD v) {
  b[at] = BYTE(v);
  b[at + 1] = BYTE(v >> 8);
}
void Put32(std::vector<BYTE>& b, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) b[at + i] = BYTE(v >> (8 * i));
}
// Fields not written stay zero, which means uncompressed. The positive height marks the rows as
// bottom-up. With 256 colours the pixels start at 14 + 40 + 1024 = 1078, without a palette at 54.
std::vector<BYTE> BmpHeader(int width, int height, int bpp, int colors, size_t pixelBytes) {
  const size_t offset = 14 + 40 + size_t(colors) * 4;
  std::vector<BYTE> b(offset + pixelBytes, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, DWORD(b.size()));
  Put32(b, 10, DWORD(offset));
  Put32(b, 14, 40);
  Put32(b, 18, DWORD(width));
  Put32(b, 22, DWORD(height));
  Put16(b, 26, 1);
  Put16(b, 28, WORD(bpp));
  Put32(b, 34, DWORD(pixelBytes));
  Put32(b, 46, DWORD(colors));
  return b;
}
}  // namespace

std::vector<BYTE> MakeBmp8(int width, int height, const std::vector<COLORREF>& palette,
                           const std::vector<BYTE>& pixels) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 takes 8.
  const size_t row = (size_t(width) + 3) & ~size_t(3);
  std::vector<BYTE> b = BmpHeader(width, height, 8, 256, row * height);
  // Entries beyond 256 are dropped, and missing ones stay black because the buffer starts zeroed.
  for (size_t i = 0; i < palette.size() && i < 256; ++i) {
    b[54 + i * 4] = GetBValue(palette[i]);
    b[54 + i * 4 + 1] = GetGValue(palette[i]);
    b[54 + i * 4 + 2] = GetRValue(palette[i]);
  }
  const size_t offset = 54 + 256 * 4;
  // Turns the rows over: source row 0 goes to the last row of the file. The list must hold width *
  // height indexes.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b[offset + size_t(height - 1 - y) * row + x] = pixels[size_t(y) * width + x];
  return b;
}

std::vector<BYTE> MakeBmp24(int width, int height, const std::vector<COLORREF>& pixels) {
  // Three bytes a pixel, then padding: a width of 5 needs 15 bytes and takes 16.
  const size_t row = (size_t(width) * 3 + 3) & ~size_t(3);
  std::vector<BYTE> b = BmpHeader(width, height, 24, 0, row * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      COLORREF c = pixels[size_t(y) * width + x];
      BYTE* p = &b[54 + size_t(height - 1 - y) * row + size_t(x) * 3];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  return b;
}

std::string WriteTempFile(const char* prefix, const std::vector<BYTE>& bytes) {
  char folder[MAX_PATH], path[MAX_PATH];
  ::GetTempPathA(MAX_PATH, folder);
  ::GetTempFileNameA(folder, prefix, 0, path);
  // GetTempFileName has already created an empty file to reserve the name, so this opens over it.
  // The file stays until the caller deletes it.
  HANDLE file = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  if (file != INVALID_HANDLE_VALUE) {
    ::WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
  }
  return path;
}

// The caller owns the image returned.
CCImage* MakeSolidImage(int width, int height, COLORREF colour) {
  std::vector<COLORREF> pixels(size_t(width) * height, colour);
  std::vector<BYTE> bmp = MakeBmp24(width, height, pixels);
  CCImage* image = new CCImage();
  image->Decode(bmp.data(), bmp.size(), IMAGE_TYPE_BMP);
  return image;
}

CSurface::CSurface(int width, int height, COLORREF fill) : m_width(width), m_height(height) {
  m_dc = ::CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, so m_bits starts with the top row. At 32 bits a
  // pixel no row needs padding; Pixel relies on both.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  m_bits = static_cast<BYTE*>(bits);
  // The previous bitmap is kept because the destructor must select it back before it can delete
  // ours.
  m_old = ::SelectObject(m_dc, m_bitmap);
  Fill(fill);
}

CSurface::~CSurface() {
  ::SelectObject(m_dc, m_old);
  ::DeleteObject(m_bitmap);
  ::DeleteDC(m_dc);
}

void CSurface::Fill(COLORREF colour) {
  RECT all = {0, 0, m_width, m_height};
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(m_dc, &all, brush);
  ::DeleteObject(brush);
  ::GdiFlush();
}

// Flushes first, since GDI may still hold batched drawing that the bits don't show. Points outside
// answer CLR_INVALID. Bytes lie as blue, green, red, unused: on a surface 10 wide, (3, 2) starts
// at (2 * 10 + 3) * 4 = 92.
COLORREF CSurface::Pixel(int x, int y) const {
  ::GdiFlush();
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
  const BYTE* p = m_bits + (size_t(y) * m_width + x) * 4;
  return RGB(p[2], p[1], p[0]);
}

// Copies from the window's DC, so the window must be visible and painted beforehand. Pixels are
// collected row by row from the top, the order MakeBmp24 expects.
bool SaveWindowBitmap(HWND window, const std::string& path) {
  RECT client;
  ::GetClientRect(window, &client);
  const int width = client.right, height = client.bottom;
  HDC windowDc = ::GetDC(window);
  std::vector<COLORREF> pixels;
  {
    CSurface surface(width, height, RGB(0, 0, 0));
    ::BitBlt(surface.Dc(), 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(surface.Pixel(x, y));
  }
  ::ReleaseDC(window, windowDc);
  std::vector<BYTE> bmp = MakeBmp24(width, height, pixels);
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = ::WriteFile(file, bmp.data(), DWORD(bmp.size()), &written, nullptr);
  ::CloseHandle(file);
  return ok && written == bmp.size();
}

std::string ProgramFolder() {
  // Starts empty so that a failed call finds no slash and the answer is ".".
  char path[MAX_PATH] = "";
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

CScratchProfile::CScratchProfile() {
  char folder[MAX_PATH], path[MAX_PATH];
  ::GetTempPathA(MAX_PATH, folder);
  ::GetTempFileNameA(folder, "prf", 0, path);
  m_path = path;
  ::DeleteFileA(path);
  m_previous = g_ctlTestApp.m_pszProfileName;
  // The application holds a bare pointer into m_path, so m_path must not change while this object
  // lives. Nested profiles must end in reverse order for the right name to come back.
  g_ctlTestApp.m_pszProfileName = m_path.c_str();
}

CScratchProfile::~CScratchProfile() {
  // Put back before m_path is destroyed, or the application would keep a dangling name.
  g_ctlTestApp.m_pszProfileName = m_previous;
  ::DeleteFileA(m_path.c_str());
}

void CScratchProfile::Write(const char* section, const char* key, const char* value) {
  ::WritePrivateProfileStringA(section, key, value, m_path.c_str());
}

// The default "<missing>" tells an absent key from an empty value. Values longer than 255
// characters are cut.
std::string CScratchProfile::Read(const char* section, const char* key) {
  char value[256];
  ::GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, m_path.c_str());
  return value;
}
