/*
 * Maps font file numbers to paths of numbered data files, and stands in as the global font manager
 * from construction to destruction.
 */
#include "tests/support/productfonts.h"

#include <cstdio>

#include "tests/support/winepath.h"

CProductFonts::CProductFonts(const char* folder) : CCFontManager("", ""), m_folder(WinePath(folder)) {
  OpenErabFiles();
  m_pPrevious = g_pFontManager;
  g_pFontManager = this;
}

CProductFonts::~CProductFonts() {
  FreeAllFonts();
  // Restores only while this is still the current manager, so one installed later stays in place.
  if (g_pFontManager == this) g_pFontManager = m_pPrevious;
}

const char* CProductFonts::GetEnglishFontFile(int file) {
  return Path(file >= 0 && file <= 3 ? 296 + file : file == 11 ? 300 : 0);
}

const char* CProductFonts::GetFarsiFontFile(int file) {
  // File 12 gives 305 + 12 - 11 = 306, so the path ends in \Er00306.cdf; an unlisted number gives
  // null.
  return Path(file >= 0 && file <= 3 ? 301 + file : file >= 11 && file <= 15 ? 305 + file - 11 : 0);
}

const char* CProductFonts::GetErabFile(int file) { return Path(file == 0 ? 310 : file == 1 ? 311 : 0); }

const char* CProductFonts::Path(int number) {
  if (number == 0) return nullptr;
  char name[16];
  std::snprintf(name, sizeof name, "\\Er%05d.cdf", number);
  m_path = m_folder + name;
  return m_path.c_str();
}
