// Screenshots of a window under test, saved beside the test program for a
// person to look at.
#pragma once

#include <windows.h>

#include <string>

// Writes the client area of a window as a 24-bit BMP file.
bool SaveWindowBitmap(HWND window, const std::string& path);
// The folder of the running test program (inside the build tree).
std::string ProgramFolder();
