/*
 * Holds the text format in force and changes it in two ways. The Set functions for font groups and
 * palette also record the row number, from which a paragraph's working copy is rebuilt. The Select
 * functions and SetColor first store what they replace in the caller's CCCurState, so that a
 * Restore call can undo them. FontRecord picks one of four font records by language and alternate
 * flag, and ActivateFont hands the one in force to the font manager. SaveBreak and RestoreBreak
 * keep the point from which a line is laid out again.
 */
#include "lib/textview/ccvstate.h"

#include "lib/foundation/ccfntman.h"
#include "lib/textview/ccvinfo.h"

namespace {

// Returns FALSE so that a setter can leave through it before storing anything. The text goes in as
// an argument of "%s", so a percent sign in it is printed as it stands.
BOOL RefuseFormat(const char* text) {
  REPORT_ERROR("%s", text);
  ASSERT(!"ccvstate: value out of range");
  return FALSE;
}

}  // namespace

// Only the pens are set here; the font records and the palette are first read from the tables by
// SetFontManager or the table setters.
CCVState::CCVState(CCVInfo* pInfo) : m_pInfo(pInfo) {
  SetUnderlinePen(RGB(0, 128, 64), 1, 0);
  SetFigurePen(1, 0);
}

CCVState::CCVState(CCVInfo* pInfo, const CCVState& other) : m_pInfo(pInfo) {
  m_bAbsolutePositions = other.m_bAbsolutePositions;
  m_bMarkCurrentParagraph = other.m_bMarkCurrentParagraph;
  m_bUnderline = other.m_bUnderline;
  m_bDoubleClickSelect = other.m_bDoubleClickSelect;
  m_bAltFont = other.m_bAltFont;
  m_bStaticSpacing = other.m_bStaticSpacing;
  m_nPoemMode = other.m_nPoemMode;
  m_nDynamicLineSpace = other.m_nDynamicLineSpace;
  m_nFirstLineIndent = other.m_nFirstLineIndent;
  m_nLeftMargin = other.m_nLeftMargin;
  m_nRightMargin = other.m_nRightMargin;
  m_nStaticLineSpace = other.m_nStaticLineSpace;
  m_nTabLength = other.m_nTabLength;
  m_nAlign = other.m_nAlign;
  m_nTopBorder = other.m_nTopBorder;
  m_nBottomBorder = other.m_nBottomBorder;
  m_nParagraphSpace = other.m_nParagraphSpace;
  m_nPoemMinWidth = other.m_nPoemMinWidth;
  m_osUnderlinePen = other.m_osUnderlinePen;
  // The copy starts in the base language, even if other was in the middle of a run in another
  // language.
  m_nRunLanguage = other.m_nBaseLanguage;
  m_nBaseLanguage = other.m_nBaseLanguage;
  m_szView = other.m_szView;
  m_pFontManager = other.m_pFontManager;
  // These calls read the tables through m_pInfo and store the row number only on success, so a
  // refused font group leaves the number at 0. Fonts or colours that other got from a Select
  // function or SetColor are not carried over, since only its row numbers are used.
  SetFontGroup(other.m_nPersianFontGroup, 0);
  SetFontGroup(other.m_nEnglishFontGroup, LANGUAGE_ENGLISH);
  SetPalette(other.m_nPaletteRow);
  SetFigurePen(other.m_osFigurePen.nWidth, other.m_osFigurePen.nStyle);
}

// Unlike the working-copy constructor, this takes the font records and palette as they are,
// without a table lookup, so temporary selections and the run language come along.
CCVState& CCVState::operator=(const CCVState& other) {
  if (this == &other) return *this;
  m_bAbsolutePositions = other.m_bAbsolutePositions;
  m_bMarkCurrentParagraph = other.m_bMarkCurrentParagraph;
  m_bUnderline = other.m_bUnderline;
  m_bDoubleClickSelect = other.m_bDoubleClickSelect;
  m_bAltFont = other.m_bAltFont;
  m_bStaticSpacing = other.m_bStaticSpacing;
  m_nPoemMode = other.m_nPoemMode;
  m_nBottomBorder = other.m_nBottomBorder;
  m_nDynamicLineSpace = other.m_nDynamicLineSpace;
  m_nEnglishFontGroup = other.m_nEnglishFontGroup;
  m_nPersianFontGroup = other.m_nPersianFontGroup;
  m_nFirstLineIndent = other.m_nFirstLineIndent;
  m_nLeftMargin = other.m_nLeftMargin;
  m_nPoemMinWidth = other.m_nPoemMinWidth;
  m_nPaletteRow = other.m_nPaletteRow;
  m_nParagraphSpace = other.m_nParagraphSpace;
  m_nRightMargin = other.m_nRightMargin;
  m_nStaticLineSpace = other.m_nStaticLineSpace;
  m_nTabLength = other.m_nTabLength;
  m_nTopBorder = other.m_nTopBorder;
  m_nAlign = other.m_nAlign;
  m_osEnglishAltFont = other.m_osEnglishAltFont;
  m_osEnglishFont = other.m_osEnglishFont;
  m_osPersianAltFont = other.m_osPersianAltFont;
  m_osPersianFont = other.m_osPersianFont;
  m_pInfo = other.m_pInfo;
  m_nRunLanguage = other.m_nRunLanguage;
  m_nBaseLanguage = other.m_nBaseLanguage;
  m_aPalette = other.m_aPalette;
  m_osUnderlinePen = other.m_osUnderlinePen;
  m_osFigurePen = other.m_osFigurePen;
  return *this;
}

BOOL CCVState::SetDynamicLineSpace(int n) {
  if (n < 0 || n > 50) return RefuseFormat("Format Error( 2nd Type) : Dynamic space between lines is out of range");
  m_nDynamicLineSpace = n;
  return TRUE;
}

BOOL CCVState::SetParagraphSpace(int n) {
  if (n < 0 || n > 100) return RefuseFormat("Format Error( 2nd Type) : Space between paragraphs is out of range");
  m_nParagraphSpace = n;
  return TRUE;
}

BOOL CCVState::SetStaticLineSpace(int n) {
  if (n < 10 || n > 100) return RefuseFormat("Format Error( 2nd Type) : Static space between Lines is out of range");
  m_nStaticLineSpace = n;
  return TRUE;
}

BOOL CCVState::SetTabLength(int n) {
  if (n < 2) return RefuseFormat("Format Error( 2nd Type) : Tab length is out of range");
  m_nTabLength = n;
  return TRUE;
}

void CCVState::SetLanguage(int n) {
  if (!IsLanguage(n)) n = 0;
  m_nRunLanguage = n;
  m_nBaseLanguage = n;
  // Languages 0 and 1 leave the alignment alone, so after English it stays ALIGN_LEFT until
  // SetAlign changes it.
  if (n == LANGUAGE_ENGLISH) m_nAlign = ALIGN_LEFT;
}

void CCVState::SetPoemMinWidth(int n) {
  m_nPoemMinWidth = n;
  ASSERT(n > 0);
}

void CCVState::SetUnderlinePen(COLORREF color, int nWidth, int nStyle) {
  m_osUnderlinePen.clrColor = color;
  // Widths above 2 all become 3, so 7 gives 3 while 2 stays 2.
  m_osUnderlinePen.nWidth = nWidth > 2 ? 3 : nWidth;
  m_osUnderlinePen.nStyle = nStyle;
}

void CCVState::SetFigurePen(int nWidth, int nStyle) {
  m_osFigurePen.nWidth = nWidth;
  m_osFigurePen.nStyle = nStyle;
}

BOOL CCVState::SetFontManager(CCFontManager* pFontManager) {
  m_pFontManager = pFontManager;
  SetFontGroup(0, 0);
  SetFontGroup(0, LANGUAGE_ENGLISH);
  return SetPalette(m_nPaletteRow);
}

// Languages 0 and 1 share the Persian records, and so does any number other than LANGUAGE_ENGLISH;
// callers that must refuse a bad language test IsLanguage first.
CCFontInfo& CCVState::FontRecord(int nLanguage, bool bAlternate) {
  if (nLanguage == LANGUAGE_ENGLISH) return bAlternate ? m_osEnglishAltFont : m_osEnglishFont;
  return bAlternate ? m_osPersianAltFont : m_osPersianFont;
}

bool CCVState::HasInfo(const char* operation) const {
  if (m_pInfo != nullptr) return true;
  REPORT_ERROR("Format Error : No resource tables for %s", operation);
  return false;
}

BOOL CCVState::SetFontGroup(int n, int nLanguage) {
  if (!IsLanguage(nLanguage) || !HasInfo("a Font_Group")) return FALSE;
  // The lookup works on copies, so a refused row cannot leave one record changed and the other
  // not.
  CCFontInfo normal = FontRecord(nLanguage, false);
  CCFontInfo alternate = FontRecord(nLanguage, true);
  if (!m_pInfo->SelectFontGroup(n, normal, alternate, GroupOf(nLanguage))) return FALSE;
  FontRecord(nLanguage, false) = normal;
  FontRecord(nLanguage, true) = alternate;
  (nLanguage == LANGUAGE_ENGLISH ? m_nEnglishFontGroup : m_nPersianFontGroup) = n;
  return TRUE;
}

BOOL CCVState::SetPalette(int n) {
  if (!HasInfo("a palette") || !m_pInfo->GetPalette(n, m_aPalette)) return FALSE;
  m_nPaletteRow = n;
  return TRUE;
}

BOOL CCVState::SetFontNumber(int nNumber, int nKind, int nLanguage) {
  if (!IsLanguage(nLanguage) || !CCFaceTable::IsValidFontNumber(nNumber, GroupOf(nLanguage)) ||
      (nKind != FONT_KIND_NORMAL && nKind != FONT_KIND_ALTERNATE)) {
    REPORT_ERROR("Font Error : Font is not correct\nFont number : %d\nLanguage : %s", nNumber,
                 nLanguage == 0 ? "Farsi" : "English");
    ASSERT(!"ccvstate: font refused");
    return FALSE;
  }
  // Only the number is stored; the font itself is requested by the next ActivateFont. Language 1
  // with kind 1, for example, writes m_osPersianAltFont.
  FontRecord(nLanguage, nKind == FONT_KIND_ALTERNATE).nFontNumber = nNumber;
  return TRUE;
}

BOOL CCVState::ActivateFont() {
  if (!IsLanguage(m_nRunLanguage)) {
    REPORT_ERROR("Font Error : Can not activate Font");
    ASSERT(!"ccvstate: run language out of range");
    return FALSE;
  }
  if (m_pFontManager == nullptr) {
    REPORT_ERROR("Font Error : Can not activate Font (no font manager)");
    return FALSE;
  }
  CCFontInfo& current = GetCurrentFont();
  // The manager gets the record in force itself, not a copy, and GroupOf passes languages 0 and 1
  // both as group 0.
  return m_pFontManager->AllocateFont(current.nFontNumber, &current, false, GroupOf(m_nRunLanguage)) ? TRUE : FALSE;
}

void CCVState::SaveFonts(CCCurState& cur) const {
  if (!IsLanguage(m_nRunLanguage)) return;
  cur.osFont = GetFont(m_nRunLanguage, false);
  cur.osAltFont = GetFont(m_nRunLanguage, true);
}

// The records go to the run language in force now, not the one at SaveFonts, so both calls must
// run under the same language group.
void CCVState::RestoreFonts(const CCCurState& cur) {
  if (!IsLanguage(m_nRunLanguage)) return;
  FontRecord(m_nRunLanguage, false) = cur.osFont;
  FontRecord(m_nRunLanguage, true) = cur.osAltFont;
}

BOOL CCVState::SelectFontColor(int n, CCCurState& cur) {
  // Palette and fonts are both saved before the table test, so RestoreGroup is valid even when the
  // selection fails.
  cur.aPalette = m_aPalette;
  SaveFonts(cur);
  if (!HasInfo("a Font_Color")) return FALSE;
  return m_pInfo->SelectFontColor(n, FontRecord(m_nRunLanguage, false), FontRecord(m_nRunLanguage, true),
                                  m_aPalette, GroupOf(m_nRunLanguage));
}

BOOL CCVState::SelectFontGroup(int n, CCCurState& cur) {
  // Only the fonts are saved, and cur.aPalette stays as the caller had it. The group number is not
  // changed either, so GetFontGroup still names the row set by SetFontGroup.
  SaveFonts(cur);
  if (!HasInfo("a Font_Group")) return FALSE;
  return m_pInfo->SelectFontGroup(n, FontRecord(m_nRunLanguage, false), FontRecord(m_nRunLanguage, true),
                                  GroupOf(m_nRunLanguage));
}

BOOL CCVState::SelectPalette(int n, CCCurState& cur) {
  cur.aPalette = m_aPalette;
  if (!HasInfo("a palette")) return FALSE;
  // m_nPaletteRow keeps its old value, so a working copy made from this state goes back to the row
  // last taken by SetPalette.
  return m_pInfo->GetPalette(n, m_aPalette);
}

void CCVState::SetColor(int nRed, int nGreen, int nBlue, int nKind, CCCurState& cur) {
  // Saved for an unknown kind too, which changes no colour, so the caller can restore the palette
  // whatever the kind was.
  cur.aPalette = m_aPalette;
  const CCColor c((BYTE)nRed, (BYTE)nGreen, (BYTE)nBlue);
  switch (nKind) {
    case 1:
      m_aPalette[CCPaletteRow::TEXT] = c;
      m_aPalette[CCPaletteRow::OTHER_TEXT] = c;
      break;
    case 2:
      m_aPalette[CCPaletteRow::CURRENT_BACKGROUND] = c;
      m_aPalette[CCPaletteRow::BACKGROUND] = c;
      break;
    case 3:
      m_aPalette[CCPaletteRow::OTHER_MARKS] = c;
      break;
    case 4:
      m_aPalette[CCPaletteRow::LINK_TEXT] = c;
      break;
    case 5:
      m_aPalette[CCPaletteRow::FIGURES] = c;
      break;
    default:
      break;
  }
}

void CCVState::SaveBreak(const CCStack<CCCurState>& stack) {
  m_bBreakAltFont = m_bAltFont;
  m_nBreakRunLanguage = m_nRunLanguage;
  m_ocBreakStack = stack;
  // Only the record in force is kept; the other three are not part of the snapshot.
  m_osBreakFont = GetCurrentFont();
}

void CCVState::RestoreBreak(CCStack<CCCurState>& stack) {
  m_bAltFont = m_bBreakAltFont;
  m_nRunLanguage = m_nBreakRunLanguage;
  stack = m_ocBreakStack;
  // The saved language and flag choose the record, so language 2 with the flag set writes
  // m_osEnglishAltFont. Both were put back above, so ActivateFont then works on this same record.
  FontRecord(m_nBreakRunLanguage, m_bBreakAltFont != 0) = m_osBreakFont;
  ActivateFont();
}

int CCVState::GetFontGroup(int nLanguage) const {
  if (nLanguage == 0 || nLanguage == 1) return m_nPersianFontGroup;
  if (nLanguage == LANGUAGE_ENGLISH) return m_nEnglishFontGroup;
  return nLanguage;
}
