// The font manager: adds the product's font files to Windows the first time a
// font of them is needed and removes them at the end, creates the fonts named
// by a font number and a language, keeps their advance widths in a cache of
// 20 fonts with lock counts, and holds the diacritic (Erab) placement data of
// the Persian-script fonts read from two data files. One instance runs in a
// program, published through g_pFontManager.
#pragma once

#include <memory>
#include <vector>

#include "lib/foundation/ccfacetb.h"
#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccrect.h"
#include "platform/portable/wintypes.h"

class CFile;
class CFont;
class CCTextMeasure;

class CCFontManager {
 public:
  enum { CACHE_SLOTS = 20, PATH_SIZE = 80, LANGUAGE_ENGLISH = 2 };

  CCFontManager(const char* pszFontFolder, const char* pszErabFolder);
  CCFontManager(const CCFontManager&) = delete;
  CCFontManager& operator=(const CCFontManager&) = delete;

  // Full paths of the font and diacritic files. A derived class may name its
  // own; null means the file number has no file (nothing is added then). The
  // text stays valid until the next call of any of the three.
  virtual const char* GetEnglishFontFile(int nFile);
  virtual const char* GetFarsiFontFile(int nFile);
  virtual ~CCFontManager();
  virtual const char* GetErabFile(int nFile);

  // Opens the two diacritic files. A missing or unreadable file is reported
  // and the manager runs without diacritic placement; false then.
  bool OpenErabFiles();
  // Uses two files the caller keeps owning (they must outlive the manager or
  // be replaced); files the manager opened itself are closed first.
  void SetErabFiles(CFile* pFirst, CFile* pSecond);
  bool AreErabFilesOpen() const { return m_pErabFiles[0] != nullptr && m_pErabFiles[1] != nullptr; }

  // Destroys every cached font and removes every added font file.
  void FreeAllFonts();

  bool AllocateFont(int nFontNumber, CCFontInfo* pInfo, bool bLock, int nLanguage);
  bool ReleaseFont(int nFontNumber, int nLanguage);
  void UnlockAll(bool bDeleteFonts);
  // The lock count of a cached font, 0 when the font is not cached: lets a
  // test see that whoever locked a font released it.
  int GetLockCount(int nFontNumber, int nLanguage) const;
  bool GetFontInfo(int nFontNumber, CCFontInfo* pInfo, int nLanguage);
  bool IsValidFontNumber(int nFontNumber, int nLanguage) const {
    return CCFaceTable::IsValidFontNumber(nFontNumber, nLanguage);
  }

  bool IsZeroWidthChar(BYTE ch, int nFontNumber, int nLanguage) const {
    return CCFaceTable::IsZeroWidthChar(ch, nFontNumber, nLanguage);
  }
  bool IsFillChar(BYTE ch, int nFontNumber, int nLanguage) const {
    return CCFaceTable::IsFillChar(ch, nFontNumber, nLanguage);
  }
  bool IsInMarkRange(BYTE ch, int nFontNumber) const { return CCFaceTable::IsInMarkRange(ch, nFontNumber); }
  bool IsErabMark(BYTE ch) const { return CCFaceTable::IsErabMark(ch); }
  int GetErabRecordOf(int nFontNumber, int nLanguage, int* pnRecord) const {
    return CCFaceTable::GetErabRecordOf(nFontNumber, nLanguage, pnRecord);
  }
  // 0 when the font has no diacritic data.
  int GetMarkClass(BYTE chMark, int nFontNumber) const;
  void GetMarkOffsets(int nMarkFont, int nBaseFont, BYTE chMark, BYTE chBase, int* pnMarkWidth, int* pnMarkHeight,
                      int* pnClass, int* pnOffsetX, int* pnOffsetY) const;

  // Text measuring (the font is allocated unlocked on every call).
  int GetTextWidth(const char* pszText, int nFontNumber, int nLanguage);
  CCRect GetTextExtent(const char* pszText, int nFontNumber, int nLanguage);
  bool FitText(int nMaxWidth, const char* pszText, int nFontNumber, int nLanguage, int* pnCount, int* pnWidth);
  char* PadToWidth(int nWidth, CCFontInfo* pInfo, const char* pszText, char* pszBuffer, int nBufferSize);

  // The script variant: the character after the folder in Persian-script
  // font file names.
  bool GetScriptVariant() const { return m_bScriptVariant; }

 protected:
  char m_szPath[PATH_SIZE];

 private:
  struct CacheSlot {
    int anWidths[256] = {};
    int nAge = 0;
    int nFontNumber = 0;
    int nLock = 0;
    int nLanguage = 0;
    std::unique_ptr<CFont> pFont;
  };

  int FindCachedFont(int nFontNumber, int nLanguage) const;
  std::unique_ptr<CFont> CreateFont(int nFontNumber, int nLanguage);
  void AddFontFile(int nFontNumber, int nLanguage);
  void RemoveFontFiles();
  void ReadErabRecord(int nFontNumber);
  void ChooseFontVariant();
  const char* ComposePath(const char* pszFormat, const char* pszFolder, int nVariant, int nFile, bool bErab);
  const BYTE* ErabRecord(int nFontNumber) const;
  void CloseErabFiles();

  CFile* m_pErabFiles[2] = {nullptr, nullptr};
  bool m_abFarsiAdded[CCFaceTable::FARSI_FONT_FILES] = {};
  bool m_abEnglishAdded[CCFaceTable::ENGLISH_FONT_FILES] = {};
  bool m_bErabOpen = false;  // the two files are the manager's own
  CacheSlot m_aSlots[CACHE_SLOTS];
  std::vector<BYTE> m_aErabRecords[CCFaceTable::FARSI_FONTS];
  bool m_bScriptVariant = false;
  char m_szFontFolder[PATH_SIZE];
  char m_szErabFolder[PATH_SIZE];
  std::unique_ptr<CCTextMeasure> m_pMeasure;
};

extern CCFontManager* g_pFontManager;
