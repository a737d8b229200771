/*
 * Turns a font number and a language into a created font with its advance widths, and keeps recent
 * ones in a fixed cache. AllocateFont drives the work: on a miss it takes over the least recently
 * used unlocked slot, adds the font file to Windows, creates the font, reads its mark placement
 * record and measures 256 codes. GetTextWidth and FitText go through it on each call and take no
 * lock. The diacritic files must be set before a font enters the cache, since its record is read
 * only then. FreeAllFonts must run before destruction, because the destructor does not remove
 * added font files.
 */
#include "lib/foundation/ccfntman.h"

#include <cstdio>
#include <cstring>

#include "lib/foundation/ccwinver.h"
#include "lib/foundation/cctxtmsr.h"
#include "platform/portable/cfile.h"
#include "platform/portable/cfileexception.h"
#include "platform/portable/cfilefind.h"
#include "platform/portable/diag.h"
#include "platform/win32/cfont.h"
#include "platform/win32/cwindowdc.h"

// The constructor and destructor leave this pointer alone, so whoever owns the manager sets and
// clears it.
CCFontManager* g_pFontManager = nullptr;

namespace {

const char* LanguageName(int nLanguage) { return nLanguage == CCFontManager::LANGUAGE_ENGLISH ? "English" : "Farsi"; }

// Copies a folder and gives it a trailing backslash; a folder too long for
// the buffer is cut (and reported) rather than overflowing it.
void CopyFolder(char* pszDest, size_t nSize, const char* pszFolder) {
  const char* folder = pszFolder != nullptr ? pszFolder : "";
  size_t length = strlen(folder);
  bool needsSlash = length > 0 && folder[length - 1] != '\\';
  // The test counts the added backslash and leaves room for the terminator: a buffer of 80 takes
  // 78 characters without a backslash or 79 with one. A longer folder becomes the empty string,
  // which makes the file paths relative.
  if (length + (needsSlash ? 1 : 0) >= nSize) {
    REPORT_ERROR("Font Error : Folder name is too long\nFolder : %s", folder);
    pszDest[0] = '\0';
    return;
  }
  snprintf(pszDest, nSize, "%s%s", folder, needsSlash ? "\\" : "");
}

bool FileExists(const char* pszPath) {
  CFileFind finder;
  return finder.FindFile(pszPath) != FALSE;
}

}  // namespace

CCFontManager::CCFontManager(const char* pszFontFolder, const char* pszErabFolder)
    : m_pMeasure(new CCTextMeasure) {
  m_szPath[0] = '\0';
  CopyFolder(m_szFontFolder, sizeof m_szFontFolder, pszFontFolder);
  CopyFolder(m_szErabFolder, sizeof m_szErabFolder, pszErabFolder);
  ChooseFontVariant();
}

// Removing font files asks the virtual path methods, and a call from here would no longer reach a
// derived class, so FreeAllFonts belongs before this point.
CCFontManager::~CCFontManager() { CloseErabFiles(); }

// Deletes only files the manager opened itself. Files lent through SetErabFiles stay open, and
// their pointers stay in use.
void CCFontManager::CloseErabFiles() {
  if (m_bErabOpen) {
    for (CFile*& file : m_pErabFiles) {
      delete file;  // its destructor closes it without throwing
      file = nullptr;
    }
  }
  m_bErabOpen = false;
}

void CCFontManager::ChooseFontVariant() {
  // The second set of Persian-script files serves the later NT systems, and
  // the others whose default language is written right to left.
  static const LANGID kRightToLeft[] = {0x0401, 0x0801, 0x0C01, 0x1001, 0x1401, 0x1801, 0x1C01,
                                        0x2001, 0x2401, 0x2801, 0x2C01, 0x3001, 0x3401, 0x3801,
                                        0x3C01, 0x4001, 0x040D, 0x0420, 0x0820, 0x0429};
  int osClass = GetOSClass();
  // The other system classes keep the first set whatever their language is; only OS_NT_N0 looks at
  // the default language.
  m_bScriptVariant = osClass == CCWinVersion::OS_NT_LATER;
  if (osClass == CCWinVersion::OS_NT_N0) {
    LANGID language = GetSystemDefaultLangID();
    for (LANGID id : kRightToLeft)
      if (id == language) m_bScriptVariant = true;
  }
}

const char* CCFontManager::ComposePath(const char* pszFormat, const char* pszFolder, int nVariant, int nFile,
                                       bool bErab) {
  int written = nVariant >= 0 ? snprintf(m_szPath, sizeof m_szPath, pszFormat, pszFolder, '0' + nVariant, nFile + 1)
                              : snprintf(m_szPath, sizeof m_szPath, pszFormat, pszFolder, nFile + 1);
  // snprintf returns the length the whole name needs, so a result of 80 or more means the name was
  // cut.
  if (written < 0 || written >= static_cast<int>(sizeof m_szPath))
    REPORT_ERROR("Font Error : File name is too long\nFilename : %s", m_szPath);
  // A missing file is only reported; the path is still returned, and the caller's own attempt to
  // open or add it then fails.
  if (!FileExists(m_szPath)) {
    if (bErab)
      REPORT_ERROR("Font Error : This erab data file not found\nFilename : %s", m_szPath);
    else
      REPORT_ERROR("Font Error : This font file not found\nFilename : %s", m_szPath);
  }
  return m_szPath;
}

const char* CCFontManager::GetEnglishFontFile(int nFile) {
  return ComposePath("%s0102XX%02d.Fon", m_szFontFolder, -1, nFile, false);
}

const char* CCFontManager::GetFarsiFontFile(int nFile) {
  return ComposePath("%s%c100XX%02d.Fon", m_szFontFolder, m_bScriptVariant ? 1 : 0, nFile, false);
}

const char* CCFontManager::GetErabFile(int nFile) {
  return ComposePath("%sErab%d.Dat", m_szErabFolder, -1, nFile, true);
}

// Takes both files or neither. Each opened file stays in a local owner until the second one is
// open, so an early return closes the first by itself.
bool CCFontManager::OpenErabFiles() {
  CloseErabFiles();
  std::unique_ptr<CFile> files[2];
  for (int i = 0; i < 2; ++i) {
    const char* path = GetErabFile(i);
    if (path == nullptr) {
      REPORT_ERROR("Font Error : There is no erab data file\nFile number : %d", i);
      return false;
    }
    std::unique_ptr<CFile> file(new CFile);
    CFileException error;
    if (!file->Open(path, CFile::modeRead | CFile::shareDenyNone, &error)) {
      // Without the files the program runs on: marks are drawn unplaced.
      REPORT_ERROR("Font Error : This erab data file can not be opened\nFilename : %s", path);
      return false;
    }
    files[i] = std::move(file);
  }
  // Ownership passes to the raw pointers here, and m_bErabOpen records that CloseErabFiles must
  // delete them.
  m_pErabFiles[0] = files[0].release();
  m_pErabFiles[1] = files[1].release();
  m_bErabOpen = true;
  return true;
}

// m_bErabOpen stays false, so these files are never deleted here. A null for either one turns
// record reading off, while records already read stay in memory.
void CCFontManager::SetErabFiles(CFile* pFirst, CFile* pSecond) {
  CloseErabFiles();
  m_pErabFiles[0] = pFirst;
  m_pErabFiles[1] = pSecond;
}

// Locks are ignored: a font record filled earlier must not use its pFont after this call. Fonts go
// before the files, so that no cached font still uses a face being removed.
void CCFontManager::FreeAllFonts() {
  for (CacheSlot& slot : m_aSlots) {
    slot.pFont.reset();
    slot.nLock = 0;
  }
  RemoveFontFiles();
}

// Languages are compared through the face table, so two language values that share a font also
// share a slot. Slots without a font are passed over, since their old number and language remain
// after a font is deleted.
int CCFontManager::FindCachedFont(int nFontNumber, int nLanguage) const {
  for (int i = 0; i < CACHE_SLOTS; ++i) {
    const CacheSlot& slot = m_aSlots[i];
    if (slot.pFont && slot.nFontNumber == nFontNumber && CCFaceTable::IsSameFontLanguage(slot.nLanguage, nLanguage))
      return i;
  }
  return -1;
}

// Fills the record with pointers into a cache slot, not copies. An unlocked slot may be taken over
// by a later allocation, which destroys the font and overwrites the widths behind those pointers,
// so a caller that keeps a record must lock it and later call ReleaseFont.
bool CCFontManager::AllocateFont(int nFontNumber, CCFontInfo* pInfo, bool bLock, int nLanguage) {
  if (!IsValidFontNumber(nFontNumber, nLanguage)) {
    REPORT_ERROR("Font Error : Font is not correct\nFont number : %d\nLanguage : %s", nFontNumber,
                 LanguageName(nLanguage));
    return false;
  }
  if (pInfo == nullptr) {
    REPORT_ERROR("Font Error : No font record to fill\nFont number : %d", nFontNumber);
    return false;
  }
  int used = FindCachedFont(nFontNumber, nLanguage);
  if (used < 0) {
    // Starting at -1 lets a slot of age 0 qualify, and the strict comparison keeps the first of
    // equal ages. In a new cache the first font takes slot 0; the other slots are then older, so
    // the second takes slot 1.
    int oldest = -1;
    for (int i = 0; i < CACHE_SLOTS; ++i) {
      if (m_aSlots[i].nLock == 0 && m_aSlots[i].nAge > oldest) {
        oldest = m_aSlots[i].nAge;
        used = i;
      }
    }
    // This happens only when all the slots are locked.
    if (used < 0) {
      REPORT_ERROR("Font Error : There is not enough font for allocate\nFont number : %d\nLanguage : %s",
                   nFontNumber, LanguageName(nLanguage));
      return false;
    }
    CacheSlot& slot = m_aSlots[used];
    slot.pFont.reset();
    slot.pFont = CreateFont(nFontNumber, nLanguage);
    slot.nFontNumber = nFontNumber;
    slot.nLanguage = nLanguage;
    slot.nLock = 0;
    // Any language other than English counts as Persian-script, the only kind with mark placement
    // data.
    if (nLanguage != LANGUAGE_ENGLISH) ReadErabRecord(nFontNumber);
    CWindowDC dc(nullptr);
    CFont* previous = dc.SelectObject(slot.pFont.get());
    // Clearing first means a failed measurement leaves zero widths, not those of the slot's
    // previous font.
    memset(slot.anWidths, 0, sizeof slot.anWidths);
    dc.GetCharWidth(0, 255, slot.anWidths);
    // A font must not stay selected in a device context when it is deleted, so the earlier one is
    // put back.
    if (previous != nullptr) dc.SelectObject(previous);
  }
  CacheSlot& slot = m_aSlots[used];
  if (bLock) ++slot.nLock;
  pInfo->pFont = slot.pFont.get();
  pInfo->pWidths = slot.anWidths;
  // Cannot fail here, as the number and the record were checked above. The record's excluded code
  // range is left as the caller set it.
  GetFontInfo(nFontNumber, pInfo, nLanguage);
  // A slot's age is the number of successful allocations since its last use. The reset must follow
  // the loop, or the slot just used would end at 1.
  for (CacheSlot& each : m_aSlots) ++each.nAge;
  slot.nAge = 0;
  return true;
}

// The count never drops below 0, and true means only that the font was found. The font stays
// cached and merely becomes free for reuse once its count is 0.
bool CCFontManager::ReleaseFont(int nFontNumber, int nLanguage) {
  for (CacheSlot& slot : m_aSlots) {
    if (slot.pFont && slot.nFontNumber == nFontNumber && slot.nLanguage == nLanguage) {
      if (slot.nLock > 0) --slot.nLock;
      return true;
    }
  }
  return false;
}

int CCFontManager::GetLockCount(int nFontNumber, int nLanguage) const {
  for (const CacheSlot& slot : m_aSlots)
    if (slot.pFont && slot.nFontNumber == nFontNumber && slot.nLanguage == nLanguage) return slot.nLock;
  return 0;
}

// Unlike FreeAllFonts, this leaves the font files added to Windows even when the fonts are
// deleted.
void CCFontManager::UnlockAll(bool bDeleteFonts) {
  for (CacheSlot& slot : m_aSlots) {
    slot.nLock = 0;
    if (bDeleteFonts) slot.pFont.reset();
  }
}

// Fills only the number and the face row's metrics. Nothing is created, and pFont and pWidths stay
// as they were, so a fresh record still measures every code as 0.
bool CCFontManager::GetFontInfo(int nFontNumber, CCFontInfo* pInfo, int nLanguage) {
  if (!IsValidFontNumber(nFontNumber, nLanguage)) {
    REPORT_ERROR("Font Error : Font is not correct\nFont number : %d\nLanguage : %s", nFontNumber,
                 LanguageName(nLanguage));
    return false;
  }
  if (pInfo == nullptr) return false;
  pInfo->nFontNumber = nFontNumber;
  if (nLanguage == LANGUAGE_ENGLISH) {
    const CCEnglishFaceRow* row = CCFaceTable::English(nFontNumber);
    pInfo->nSize = row->nSize;
    pInfo->nHeight = row->nHeight;
    pInfo->nOverhangA = row->nOverhangA;
    pInfo->nOverhangB = row->nOverhangB;
  } else {
    const CCFarsiFaceRow* row = CCFaceTable::Farsi(nFontNumber);
    pInfo->nSize = row->nSize;
    pInfo->nHeight = row->nHeight;
    pInfo->nOverhangA = row->nOverhangA;
    pInfo->nOverhangB = row->nOverhangB;
  }
  return true;
}

std::unique_ptr<CFont> CCFontManager::CreateFont(int nFontNumber, int nLanguage) {
  // The file must be added before the font is created, because Windows looks the face up by name
  // and would otherwise substitute another.
  AddFontFile(nFontNumber, nLanguage);
  LOGFONT font;
  memset(&font, 0, sizeof font);
  const char* face;
  if (nLanguage == LANGUAGE_ENGLISH) {
    const CCEnglishFaceRow* row = CCFaceTable::English(nFontNumber);
    font.lfHeight = row->nHeight;
    face = row->pszFace;
  } else {
    const CCFarsiFaceRow* row = CCFaceTable::Farsi(nFontNumber);
    font.lfHeight = row->nHeight;
    face = row->pszFace;
  }
  font.lfCharSet = DEFAULT_CHARSET;
  snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", face);
  std::unique_ptr<CFont> result(new CFont);
  // The object is returned even when creation fails, so the slot counts as filled and the font is
  // not tried again until it leaves the cache.
  if (!result->CreateFontIndirect(&font))
    REPORT_ERROR("Font Error : The font can not be created\nFace : %s", face);
  return result;
}

void CCFontManager::AddFontFile(int nFontNumber, int nLanguage) {
  int file = CCFaceTable::FontFileOf(nFontNumber, nLanguage);
  if (file < 0) return;
  bool english = nLanguage == LANGUAGE_ENGLISH;
  // The flag belongs to the file, so fonts that share one add it once. The reference lets the
  // assignment below reach the right array.
  bool& added = english ? m_abEnglishAdded[file] : m_abFarsiAdded[file];
  if (added) return;
  added = true;  // tried once, whether it works or not
  const char* path = english ? GetEnglishFontFile(file) : GetFarsiFontFile(file);
  if (path == nullptr) {
    // No file holds this font here: the platform substitutes a face.
    REPORT_ERROR("Font Error : There is no font file for this font\nFont number : %d\nLanguage : %s", nFontNumber,
                 LanguageName(nLanguage));
    return;
  }
  // The call returns the number of fonts added, so 0 means failure.
  if (AddFontResourceA(path) == 0) {
    path = english ? GetEnglishFontFile(file) : GetFarsiFontFile(file);
    if (english)
      REPORT_ERROR("Font Error : This font file can not added to system\nFilename : %s", path);
    else
      REPORT_ERROR("Font Error : This font file can not be added to system\nFilename : %s", path);
  }
}

void CCFontManager::RemoveFontFiles() {
  for (int pass = 0; pass < 2; ++pass) {
    bool english = pass == 1;
    int count = english ? CCFaceTable::ENGLISH_FONT_FILES : CCFaceTable::FARSI_FONT_FILES;
    bool* flags = english ? m_abEnglishAdded : m_abFarsiAdded;
    for (int file = 0; file < count; ++file) {
      if (!flags[file]) continue;
      // Clearing the flag lets a later AllocateFont add the file again.
      flags[file] = false;
      // The path is built anew, not remembered, so a derived class must give the same name as when
      // the file was added. Null means that nothing was added.
      const char* path = english ? GetEnglishFontFile(file) : GetFarsiFontFile(file);
      if (path == nullptr) continue;
      if (!RemoveFontResourceA(path))
        REPORT_ERROR("Font Error : This font file can not remove from system\nFilename : %s", path);
    }
  }
}

// Runs once per font: a record that is already held is kept, even after the font leaves the cache.
// The font number must be valid, since it indexes the array directly.
void CCFontManager::ReadErabRecord(int nFontNumber) {
  if (!AreErabFilesOpen() || !m_aErabRecords[nFontNumber].empty()) return;
  int record = -1;
  int file = CCFaceTable::GetErabRecordOf(nFontNumber, 0, &record);
  if (file == 0) return;
  int size = CCFaceTable::GetErabRecordSize(file);
  // Zero-filled in advance, so a short read or an exception leaves usable zeros.
  std::vector<BYTE> data(static_cast<size_t>(size), 0);
  try {
    CFile* source = m_pErabFiles[file - 1];
    // Records have one size per file: with 2100 bytes each, record 3 would start at 6300.
    source->Seek(static_cast<LONGLONG>(record) * size, CFile::begin);
    UINT read = source->Read(data.data(), static_cast<UINT>(size));
    if (read != static_cast<UINT>(size)) {
      // A short file leaves the rest of the record zero: marks unplaced.
      REPORT_ERROR("Font Error : Erab data file is too short\nFont number : %d", nFontNumber);
    }
  } catch (const CFileException&) {
    REPORT_ERROR("Font Error : Erab data can not be read\nFont number : %d", nFontNumber);
  }
  // Stored even after a failed read, which keeps the same failure from being repeated and reported
  // at each allocation.
  m_aErabRecords[nFontNumber] = std::move(data);
}

const BYTE* CCFontManager::ErabRecord(int nFontNumber) const {
  if (nFontNumber < 0 || nFontNumber >= CCFaceTable::FARSI_FONTS) return nullptr;
  const std::vector<BYTE>& record = m_aErabRecords[nFontNumber];
  return record.empty() ? nullptr : record.data();
}

int CCFontManager::GetMarkClass(BYTE chMark, int nFontNumber) const {
  return CCFaceTable::GetMarkClass(chMark, nFontNumber);
}

// Combines the mark's size from its own font with its position from the base letter's font, which
// may differ. A record holds n widths, n heights, then for each of four classes 256 x and 256 y
// offsets indexed by base code. Missing data gives zeros.
void CCFontManager::GetMarkOffsets(int nMarkFont, int nBaseFont, BYTE chMark, BYTE chBase, int* pnMarkWidth,
                                   int* pnMarkHeight, int* pnClass, int* pnOffsetX, int* pnOffsetY) const {
  int width = 0, height = 0;
  const CCFarsiFaceRow* markRow = CCFaceTable::Farsi(nMarkFont);
  const BYTE* markRecord = ErabRecord(nMarkFont);
  if (markRow != nullptr && markRecord != nullptr && CCFaceTable::IsInMarkRange(chMark, nMarkFont)) {
    // For a mark range of 200 to 209, n is 10, and mark 203 has its width at byte 3 and its height
    // at byte 13.
    int n = markRow->nZeroLast - markRow->nZeroFirst + 1;
    width = markRecord[chMark - markRow->nZeroFirst];
    height = markRecord[n + chMark - markRow->nZeroFirst];
  }
  int markClass = GetMarkClass(chMark, nMarkFont);
  if (pnMarkWidth != nullptr) *pnMarkWidth = width;
  if (pnMarkHeight != nullptr) *pnMarkHeight = height;
  if (pnClass != nullptr) *pnClass = markClass;
  // The offsets are not written on this path, so the caller must set them beforehand or check the
  // class.
  if (markClass < 1 || markClass > 4) return;
  const CCFarsiFaceRow* baseRow = CCFaceTable::Farsi(nBaseFont);
  const BYTE* baseRecord = ErabRecord(nBaseFont);
  int x = 0, y = 0;
  if (baseRow != nullptr && baseRecord != nullptr && baseRow->nZeroFirst >= 0) {
    int n = baseRow->nZeroLast - baseRow->nZeroFirst + 1;
    // With n 10 and class 2 this is 20 + 512 = 532, so base code 65 finds x at 597 and y at 853.
    int at = 2 * n + 512 * (markClass - 1);
    x = baseRecord[at + chBase];
    y = baseRecord[at + 256 + chBase];
  }
  if (pnOffsetX != nullptr) *pnOffsetX = x;
  if (pnOffsetY != nullptr) *pnOffsetY = y;
}

// Returns -1 when the font cannot be allocated, which a caller must tell apart from the width of
// an empty text.
int CCFontManager::GetTextWidth(const char* pszText, int nFontNumber, int nLanguage) {
  CCFontInfo info;
  if (!AllocateFont(nFontNumber, &info, false, nLanguage)) return -1;
  return m_pMeasure->GetMarkupWidth(pszText, info, nLanguage);
}

// The height is the face row's, whatever the text holds. A refused font number passes on a width
// of -1 and a height of 0.
CCRect CCFontManager::GetTextExtent(const char* pszText, int nFontNumber, int nLanguage) {
  CCFontInfo info;
  GetFontInfo(nFontNumber, &info, nLanguage);
  return CCRect(0, 0, GetTextWidth(pszText, nFontNumber, nLanguage), info.nHeight);
}

// On false, neither output is written.
bool CCFontManager::FitText(int nMaxWidth, const char* pszText, int nFontNumber, int nLanguage, int* pnCount,
                            int* pnWidth) {
  CCFontInfo info;
  if (!AllocateFont(nFontNumber, &info, false, nLanguage)) return false;
  info.FitText(nMaxWidth, pszText, nLanguage, pnCount, pnWidth);
  return true;
}

// Allocates nothing, so the record must be filled already; without widths the text is copied with
// no blanks.
char* CCFontManager::PadToWidth(int nWidth, CCFontInfo* pInfo, const char* pszText, char* pszBuffer,
                                int nBufferSize) {
  if (pInfo == nullptr) {
    REPORT_ERROR("Font Error : No font record to pad with");
    return pszBuffer;
  }
  return pInfo->PadToWidth(nWidth, pszText, pszBuffer, nBufferSize);
}
