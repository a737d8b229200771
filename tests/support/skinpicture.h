// Skin pictures for the control tests: a solid image made in memory, and a
// scratch file holding a picture's bytes for code that loads from a file.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "lib/controls/ccimage.h"

// Writes bytes to a fresh file in the temporary folder and answers its path.
std::string WriteTempFile(const char* prefix, const std::vector<BYTE>& bytes);
// A solid 24-bit picture of the given colour; the caller owns it.
CCImage* MakeSolidImage(int width, int height, COLORREF colour);
