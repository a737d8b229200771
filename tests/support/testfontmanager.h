// The font manager of the window test programs. There are no product font
// files, so the platform substitutes a face for each font number. While it
// lives it is the program's font manager (g_pFontManager), as the setup's own
// is: the controls under test find their fonts through it.
#pragma once

#include "lib/foundation/ccfntman.h"

class CTestFontManager : public CCFontManager {
 public:
  CTestFontManager();
  ~CTestFontManager() override;

  const char* GetEnglishFontFile(int) override { return nullptr; }
  const char* GetFarsiFontFile(int) override { return nullptr; }
};

extern CTestFontManager g_testFontManager;
