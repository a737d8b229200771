/*
 * Turns the library's file numbers into paths of the setup's data files and has the font files
 * checked. Each Get method looks up a data file number and passes it to DataFilePath, which writes
 * the path into one buffer that all three share. A returned path therefore lasts only until the
 * next call that finds a file.
 */
#include "setup/setupfont.h"

#include <cstdio>

#include "setup/setupargs.h"
#include "setup/setupfilecheck.h"

CSetupFontManager::CSetupFontManager(const char* pszFontFolder, const char* pszErabFolder)
    : CCFontManager(pszFontFolder, pszErabFolder) {
  m_szDataPath[0] = '\0';
}

CSetupFontManager::~CSetupFontManager() = default;

int CSetupFontManager::EnglishDataFile(int nFile) {
  switch (nFile) {
    case 0: return 296;
    case 1: return 297;
    case 2: return 298;
    case 3: return 299;
    case 11: return 300;
    default: return 0;
  }
}

int CSetupFontManager::FarsiDataFile(int nFile) {
  // The two runs adjoin: 3 gives 304, 11 gives 305 and 15 gives 309.
  if (nFile >= 0 && nFile <= 3) return 301 + nFile;
  if (nFile >= 11 && nFile <= 15) return 305 + (nFile - 11);
  return 0;
}

void CSetupFontManager::CheckFontFiles(CSetupFileCheck& check) {
  // The library's file numbers that have a data file here.
  const int fileNumbers[] = {0, 1, 2, 3, 11, 12, 13, 14, 15};
  for (int file : fileNumbers) {
    // Number 11 is checked as both 300 and 305, 12 to 15 only as Farsi files.
    if (const int english = EnglishDataFile(file)) check.CheckFont(english);
    if (const int farsi = FarsiDataFile(file)) check.CheckFont(farsi);
  }
}

int CSetupFontManager::ErabDataFile(int nFile) { return nFile == 0 ? 310 : nFile == 1 ? 311 : 0; }

const char* CSetupFontManager::DataFilePath(int nDataFile) {
  // The buffer keeps its earlier path here.
  if (nDataFile == 0) return nullptr;
  snprintf(m_szDataPath, sizeof m_szDataPath, "%s", g_SetupArgs.GetDataFilePath(nDataFile));
  return m_szDataPath;
}

const char* CSetupFontManager::GetEnglishFontFile(int nFile) { return DataFilePath(EnglishDataFile(nFile)); }
const char* CSetupFontManager::GetFarsiFontFile(int nFile) { return DataFilePath(FarsiDataFile(nFile)); }
const char* CSetupFontManager::GetErabFile(int nFile) { return DataFilePath(ErabDataFile(nFile)); }
