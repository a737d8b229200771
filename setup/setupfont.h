// The setup's font manager: every font file and diacritic file of the setup
// is a numbered data file next to the program; this maps the library's file
// numbers to them. A file number without a data file gives no path, so that
// no file is added for it.
#pragma once

#include "lib/foundation/ccfntman.h"

class CSetupFileCheck;

class CSetupFontManager : public CCFontManager {
 public:
  enum { PATH_BUFFER_SIZE = 260 };

  CSetupFontManager(const char* pszFontFolder, const char* pszErabFolder);
  ~CSetupFontManager() override;

  const char* GetEnglishFontFile(int nFile) override;
  const char* GetFarsiFontFile(int nFile) override;
  const char* GetErabFile(int nFile) override;

  // Whether every font file of the setup is there and taken by the system
  // as a font; the first that is not goes into the check. The diacritic
  // files are not needed: without them marks are drawn unplaced.
  static void CheckFontFiles(CSetupFileCheck& check);

  // The data file of a library file number, or 0 for none.
  static int EnglishDataFile(int nFile);
  static int FarsiDataFile(int nFile);
  static int ErabDataFile(int nFile);

 private:
  const char* DataFilePath(int nDataFile);

  char m_szDataPath[PATH_BUFFER_SIZE];
};
