// The product's own font files, built beside the setup (the build's
// font_data target), under the setup's file numbers. Screenshots of Persian
// text need them: the test font manager substitutes faces that have no
// glyphs for the screen glyph code. While it lives it is the program's font
// manager (g_pFontManager), with its diacritic files open; the one before it
// comes back when it goes.
#pragma once

#include <string>

#include "lib/foundation/ccfntman.h"

class CProductFonts : public CCFontManager {
 public:
  // folder: the build's folder of the data files, as a Linux path.
  explicit CProductFonts(const char* folder);
  ~CProductFonts() override;

  const char* GetEnglishFontFile(int file) override;
  const char* GetFarsiFontFile(int file) override;
  const char* GetErabFile(int file) override;

 private:
  // The path of data file number, null for 0; valid until the next call.
  const char* Path(int number);

  CCFontManager* m_pPrevious = nullptr;
  std::string m_folder;
  std::string m_path;
};
