// Shared pieces of the control and tab-framework tests: the application
// object (its profile points at a scratch file), a message pump, a host
// window, a listener that records the private messages it hears, skin
// pictures built in memory, and pixel read-back from a memory DC.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "lib/controls/ccimage.h"
#include "platform/gui.h"
#include "tests/support/messagepump.h"

class CCtlTestApp : public CWinApp {
 public:
  CCtlTestApp();
};
extern CCtlTestApp g_ctlTestApp;


// A visible borderless top-level window at the screen origin.
class CHostWindow : public CWnd {
 public:
  CHostWindow(int width = 420, int height = 320);
  ~CHostWindow() override;
};

// Records every message at or above WM_USER that reaches it.
struct HeardMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
class CListenerWindow : public CWnd {
 public:
  CListenerWindow();
  ~CListenerWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::vector<HeardMessage> heard;
  // Called for each message heard, after it was recorded.
  std::function<void(const HeardMessage&)> onHeard;
  std::vector<WPARAM> Codes(UINT message) const;
};

// A BMP file in memory: 8 bits with the given palette, or 24 bits; pixels
// given top-down as palette indexes (8-bit) or 0x00RRGGBB (24-bit).
std::vector<BYTE> MakeBmp8(int width, int height, const std::vector<COLORREF>& palette, const std::vector<BYTE>& pixels);
std::vector<BYTE> MakeBmp24(int width, int height, const std::vector<COLORREF>& pixels);
// Writes bytes to a fresh file in the temp folder and answers its path.
std::string WriteTempFile(const char* prefix, const std::vector<BYTE>& bytes);
// A solid 24-bit picture of the given colour.
CCImage* MakeSolidImage(int width, int height, COLORREF colour);

// A 24-bit memory surface to draw on and read back.
class CSurface {
 public:
  CSurface(int width, int height, COLORREF fill);
  ~CSurface();
  HDC Dc() const { return m_dc; }
  COLORREF Pixel(int x, int y) const;
  void Fill(COLORREF colour);
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  int m_width, m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  BYTE* m_bits = nullptr;
};

// Writes the client area of a window as a 24-bit BMP file.
bool SaveWindowBitmap(HWND window, const std::string& path);
// The folder of the running test program (inside the build tree).
std::string ProgramFolder();
// A fresh scratch profile for the application object; removed by the
// destructor.
class CScratchProfile {
 public:
  CScratchProfile();
  ~CScratchProfile();
  const std::string& Path() const { return m_path; }
  void Write(const char* section, const char* key, const char* value);
  std::string Read(const char* section, const char* key);

 private:
  std::string m_path;
  LPCTSTR m_previous;
};
