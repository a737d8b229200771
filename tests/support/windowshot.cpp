/*
 * Copies a window's client area from its device context into a memory surface and saves that, and
 * finds the program's folder from its module path.
 */
#include "tests/support/windowshot.h"

#include "tests/support/surface.h"

bool SaveWindowBitmap(HWND window, const std::string& path) {
  RECT client;
  ::GetClientRect(window, &client);
  // A client rectangle starts at 0, 0, so right and bottom are its size.
  CSurface surface(client.right, client.bottom, RGB(0, 0, 0));
  HDC windowDc = ::GetDC(window);
  ::BitBlt(surface.Dc(), 0, 0, client.right, client.bottom, windowDc, 0, 0, SRCCOPY);
  ::ReleaseDC(window, windowDc);
  return surface.SaveBmp(path);
}

std::string ProgramFolder() {
  char path[MAX_PATH] = "";
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}
