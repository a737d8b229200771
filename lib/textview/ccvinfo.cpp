/*
 * Keeps the tables as fixed arrays filled from the front, each with the index of its last used
 * row, so an add is a bounds check and a step of that index, and emptying one only moves the index
 * back. Font_Color rows hold no fonts or colours, only the numbers of a Font_Group row and a
 * palette row, so those two must be added first. SelectFontColor follows the numbers at each
 * lookup through SelectFontGroup and GetPalette, which is why a changed palette row shows up in
 * each Font_Color row that names it.
 */
#include "lib/textview/ccvinfo.h"

#include "lib/foundation/ccfntman.h"

namespace {

// Reports a refused add: a full table or a bad row is the owner's fault.
int RefuseAdd(const char* text) {
  // The text goes in as an argument, so a percent sign in it is not read as a format.
  REPORT_ERROR("%s", text);
  ASSERT(!"ccvinfo: row refused");
  return -1;
}

// The result is false in every case, which lets the BOOL getters report and choose their return
// value in one expression; the picture getters ignore it and return null.
bool NotFound(const char* table, int n) {
  REPORT_ERROR("Format Error : %s index not found\nIndex number : %d", table, n);
  ASSERT(!"ccvinfo: index not found");
  return false;
}

}  // namespace

// With -1 as the last used index, the first add steps to row 0.
CCVInfo::CCVInfo()
    : m_nBitmaps(-1),
      m_nEnglishColors(-1),
      m_nEnglishGroups(-1),
      m_nPersianColors(-1),
      m_nPersianGroups(-1),
      m_nIcons(-1),
      m_nPalettes(-1) {}

// Meant for a fresh object: the adds append, so only on empty tables do these rows get number 0.
// Group 0 stands for the Persian-script tables, as does any value but GROUP_ENGLISH.
void CCVInfo::SetDefaults(CCFontManager* pFontManager) {
  m_pFontManager = pFontManager;
  AddPalette(RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0),
             RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(128, 128, 128),
             RGB(0, 128, 0));
  AddFontGroup(3, 3, 0);
  AddFontGroup(3, 3, GROUP_ENGLISH);
}

int CCVInfo::AddBitmap(CCImage* pImage) {
  // The test looks at the row about to be used: with 64 rows and last index 63, 64 >= 64 refuses
  // and the table stays as it was.
  if (m_nBitmaps + 1 >= BITMAP_ROWS) return RefuseAdd("Add to table Error : Bitmap table is full");
  m_apBitmaps[++m_nBitmaps] = pImage;
  return m_nBitmaps;
}

int CCVInfo::AddIcon(CCImage* pImage, CCImage* pPressed) {
  if (m_nIcons + 1 >= TABLE_ROWS) return RefuseAdd("Add to table Error : Icon table is full");
  ++m_nIcons;
  m_aIcons[m_nIcons].pImage = pImage;
  m_aIcons[m_nIcons].pPressed = pPressed;
  return m_nIcons;
}

// Columns are set by name, so the order of the parameters does not have to match the order of the
// row's enum. AddPalette and ChangePalette both pass through here and so agree on the mapping.
void CCVInfo::FillRow(CCPaletteRow& row, COLORREF otherText, COLORREF background, COLORREF otherMarks,
                      COLORREF text, COLORREF currentBackground, COLORREF marks, COLORREF selectedText,
                      COLORREF selectionBackground, COLORREF selectedMarks, COLORREF linkText, COLORREF figures,
                      COLORREF activeLinkText) {
  row[CCPaletteRow::OTHER_TEXT] = otherText;
  row[CCPaletteRow::BACKGROUND] = background;
  row[CCPaletteRow::OTHER_MARKS] = otherMarks;
  row[CCPaletteRow::TEXT] = text;
  row[CCPaletteRow::CURRENT_BACKGROUND] = currentBackground;
  row[CCPaletteRow::MARKS] = marks;
  row[CCPaletteRow::SELECTED_TEXT] = selectedText;
  row[CCPaletteRow::SELECTION_BACKGROUND] = selectionBackground;
  row[CCPaletteRow::SELECTED_MARKS] = selectedMarks;
  row[CCPaletteRow::LINK_TEXT] = linkText;
  row[CCPaletteRow::FIGURES] = figures;
  row[CCPaletteRow::ACTIVE_LINK_TEXT] = activeLinkText;
}

int CCVInfo::AddPalette(COLORREF otherText, COLORREF background, COLORREF otherMarks, COLORREF text,
                        COLORREF currentBackground, COLORREF marks, COLORREF selectedText,
                        COLORREF selectionBackground, COLORREF selectedMarks, COLORREF linkText, COLORREF figures,
                        COLORREF activeLinkText) {
  if (m_nPalettes + 1 >= TABLE_ROWS) return RefuseAdd("Add to table Error : Palette table is full");
  ++m_nPalettes;
  FillRow(m_aPalettes[m_nPalettes], otherText, background, otherMarks, text, currentBackground, marks, selectedText,
          selectionBackground, selectedMarks, linkText, figures, activeLinkText);
  return m_nPalettes;
}

// Rewrites an existing row in place and never extends the table. Unlike the getters, it refuses a
// bad row number without a report.
BOOL CCVInfo::ChangePalette(int nRow, COLORREF otherText, COLORREF background, COLORREF otherMarks, COLORREF text,
                            COLORREF currentBackground, COLORREF marks, COLORREF selectedText,
                            COLORREF selectionBackground, COLORREF selectedMarks, COLORREF linkText,
                            COLORREF figures, COLORREF activeLinkText) {
  if (nRow < 0 || nRow > m_nPalettes) return FALSE;
  FillRow(m_aPalettes[nRow], otherText, background, otherMarks, text, currentBackground, marks, selectedText,
          selectionBackground, selectedMarks, linkText, figures, activeLinkText);
  return TRUE;
}

int CCVInfo::AddFontGroup(int nNormalFont, int nAltFont, int nGroup) {
  // Reduces every group number to one of the two languages that the font check is asked about.
  const int language = IsEnglish(nGroup) ? GROUP_ENGLISH : 0;
  // A reference, so that stepping it below moves the member of the chosen group.
  int& last = IsEnglish(nGroup) ? m_nEnglishGroups : m_nPersianGroups;
  if (last + 1 >= TABLE_ROWS || !CCFaceTable::IsValidFontNumber(nNormalFont, language) ||
      !CCFaceTable::IsValidFontNumber(nAltFont, language)) {
    return RefuseAdd("Add to table Error : Font_Group table is full or one of fonts is not correct");
  }
  // The index moves only after all checks have passed, so a refused add leaves no half-filled row.
  FontGroupRow& row = (IsEnglish(nGroup) ? m_aEnglishGroups : m_aPersianGroups)[++last];
  row.nNormal = nNormalFont;
  row.nAlternate = nAltFont;
  return last;
}

// The Font_Group row is looked up in the same language group as the new row. Straight after
// SetDefaults only row 0 of each exists: (0, 0, 2) returns 0, while (1, 0, 2) is refused because 1
// > 0.
int CCVInfo::AddFontColor(int nFontGroupRow, int nPaletteRow, int nGroup) {
  int& last = IsEnglish(nGroup) ? m_nEnglishColors : m_nPersianColors;
  if (last + 1 >= TABLE_ROWS || nFontGroupRow > GetLastFontGroup(nGroup)) {
    return RefuseAdd("Add to table Error : Font_Color table is full");
  }
  if (nPaletteRow > m_nPalettes) return RefuseAdd("Add to table Error : Palette index of Font_Color is out of range");
  FontColorRow& row = (IsEnglish(nGroup) ? m_aEnglishColors : m_aPersianColors)[++last];
  row.nFontGroup = nFontGroupRow;
  row.nPalette = nPaletteRow;
  return last;
}

void CCVInfo::ClearFontColors(int nGroup) { (IsEnglish(nGroup) ? m_nEnglishColors : m_nPersianColors) = -1; }

// Font_Color rows are left alone. One that names group row 3 makes SelectFontGroup report until
// row 3 has been added again.
void CCVInfo::ClearFontGroups(int nGroup) { (IsEnglish(nGroup) ? m_nEnglishGroups : m_nPersianGroups) = 0; }

CCImage* CCVInfo::GetBitmap(int n) const {
  if (n < 0 || n > m_nBitmaps) {
    NotFound("Bitmap", n);
    return nullptr;
  }
  return m_apBitmaps[n];
}

CCImage* CCVInfo::GetIcon(int n, bool bPressed) const {
  if (n < 0 || n > m_nIcons) {
    NotFound("Icon", n);
    return nullptr;
  }
  return bPressed ? m_aIcons[n].pPressed : m_aIcons[n].pImage;
}

// On a refusal out is not written, so the caller keeps the palette it had.
BOOL CCVInfo::GetPalette(int n, CCPaletteRow& out) const {
  if (n < 0 || n > m_nPalettes) return NotFound("Palette", n) ? TRUE : FALSE;
  out = m_aPalettes[n];
  return TRUE;
}

BOOL CCVInfo::SelectFontGroup(int n, CCFontInfo& normal, CCFontInfo& alternate, int nGroup) const {
  if (n < 0 || n > GetLastFontGroup(nGroup)) return NotFound("Font_Group", n) ? TRUE : FALSE;
  const FontGroupRow& row = (IsEnglish(nGroup) ? m_aEnglishGroups : m_aPersianGroups)[n];
  // The numbers are set before the manager is asked, so they are valid even when none is attached;
  // the other fields then keep their old values.
  normal.nFontNumber = row.nNormal;
  alternate.nFontNumber = row.nAlternate;
  if (m_pFontManager != nullptr) {
    const int language = IsEnglish(nGroup) ? GROUP_ENGLISH : 0;
    m_pFontManager->GetFontInfo(row.nNormal, &normal, language);
    m_pFontManager->GetFontInfo(row.nAlternate, &alternate, language);
  }
  return TRUE;
}

BOOL CCVInfo::SelectFontColor(int n, CCFontInfo& normal, CCFontInfo& alternate, CCPaletteRow& palette,
                              int nGroup) const {
  if (n < 0 || n > GetLastFontColor(nGroup)) return NotFound("Font_Color", n) ? TRUE : FALSE;
  const FontColorRow& row = (IsEnglish(nGroup) ? m_aEnglishColors : m_aPersianColors)[n];
  // Both results are dropped on purpose of the contract: TRUE speaks only for row n. If the group
  // or palette row it names is gone, that lookup reports and its output stays unchanged.
  SelectFontGroup(row.nFontGroup, normal, alternate, IsEnglish(nGroup) ? GROUP_ENGLISH : 0);
  GetPalette(row.nPalette, palette);
  return TRUE;
}
