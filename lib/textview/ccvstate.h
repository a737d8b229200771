// The text format in force at one point of a view: language, the four font
// records, palette, alignment, margins, spacing, borders, tab length, poem
// settings, the two pens and six on/off options, with the break snapshot
// from which the layout restarts a line. A view keeps one as its defaults;
// layout and drawing work on a copy per paragraph that the paragraph's
// format tokens change. Numbered fonts and colours come from the view's
// resource tables and the font manager; refused values are reported and
// leave the state as it was.
#pragma once

#include "lib/foundation/ccfntinf.h"
#include "lib/textview/ccpalrow.h"
#include "lib/textview/ccpeninf.h"
#include "lib/textview/cccurst.h"
#include "lib/textview/ccstack.h"
#include "platform/core.h"

class CCFontManager;
class CCVInfo;

class CCVState {
 public:
  enum { LANGUAGE_ENGLISH = 2, FONT_KIND_ALTERNATE = 1, FONT_KIND_NORMAL = 2 };
  enum { ALIGN_RIGHT = 0, ALIGN_LEFT = 1, ALIGN_CENTER = 2, ALIGN_JUSTIFY = 3 };

  explicit CCVState(CCVInfo* pInfo);
  // The working copy for one paragraph: other's settings, both languages at
  // other's base language, the fonts and palette taken again from pInfo's
  // rows that other last took.
  CCVState(CCVInfo* pInfo, const CCVState& other);
  CCVState(const CCVState& other) = default;
  // Copies the format; the break snapshot, view size and font manager stay.
  CCVState& operator=(const CCVState& other);
  // The same, and the state stays bound to its own tables: a view takes an
  // item's format this way without being bound to the item's tables.
  void CopyFormat(const CCVState& other) {
    CCVInfo* info = m_pInfo;
    *this = other;
    m_pInfo = info;
  }
  virtual ~CCVState() = default;

  // Options.
  void SetAbsolutePositions(BYTE b) { m_bAbsolutePositions = b; }
  void SetMarkCurrentParagraph(BYTE b) { m_bMarkCurrentParagraph = b; }
  void SetUnderline(BYTE b) { m_bUnderline = b; }
  void SetDoubleClickSelect(BYTE b) { m_bDoubleClickSelect = b; }
  void SetAltFont(BYTE b) { m_bAltFont = b; }
  void SetStaticSpacing(BYTE b) { m_bStaticSpacing = b; }
  BYTE GetAbsolutePositions() const { return m_bAbsolutePositions; }
  BYTE GetMarkCurrentParagraph() const { return m_bMarkCurrentParagraph; }
  BYTE GetUnderline() const { return m_bUnderline; }
  BYTE GetDoubleClickSelect() const { return m_bDoubleClickSelect; }
  BYTE GetAltFont() const { return m_bAltFont; }
  BYTE GetStaticSpacing() const { return m_bStaticSpacing; }

  // Range-tested: FALSE after a report, the value unchanged.
  BOOL SetDynamicLineSpace(int n);  // 0..50
  BOOL SetParagraphSpace(int n);    // 0..100
  BOOL SetStaticLineSpace(int n);   // 10..100
  BOOL SetTabLength(int n);         // 2 and above

  void SetAlign(int n) { m_nAlign = (n >= ALIGN_RIGHT && n <= ALIGN_JUSTIFY) ? n : ALIGN_RIGHT; }
  // Run and base language; English also aligns left.
  void SetLanguage(int n);
  void SetRunLanguage(int n) { m_nRunLanguage = IsLanguage(n) ? n : 0; }
  BOOL SetFirstLineIndent(int n) {
    m_nFirstLineIndent = n;
    return TRUE;
  }
  BOOL SetMargins(int nRight, int nLeft) {
    m_nRightMargin = nRight;
    m_nLeftMargin = nLeft;
    return TRUE;
  }
  BOOL SetBorders(int nTop, int nBottom) {
    m_nTopBorder = nTop;
    m_nBottomBorder = nBottom;
    return TRUE;
  }
  BOOL SetViewSize(int nWidth, int nHeight) {
    m_szView = CSize(nWidth, nHeight);
    return TRUE;
  }
  void SetPoemMode(int n) { m_nPoemMode = n; }
  void SetPoemMinWidth(int n);
  void SetUnderlinePen(COLORREF color, int nWidth, int nStyle);
  void SetFigurePen(int nWidth, int nStyle);
  // Attaches the manager and takes Font_Group row 0 of both groups and the
  // palette row again; the palette's result.
  BOOL SetFontManager(CCFontManager* pFontManager);

  // Table selections.
  BOOL SetFontGroup(int n, int nLanguage);
  BOOL SetPalette(int n);
  BOOL SetFontNumber(int nNumber, int nKind, int nLanguage);
  BOOL ActivateFont();

  // Format groups.
  void SaveFonts(CCCurState& cur) const;
  void RestoreFonts(const CCCurState& cur);
  void RestorePalette(const CCCurState& cur) { m_aPalette = cur.aPalette; }
  void RestoreGroup(const CCCurState& cur) {
    RestorePalette(cur);
    RestoreFonts(cur);
  }
  BOOL SelectFontColor(int n, CCCurState& cur);
  BOOL SelectFontGroup(int n, CCCurState& cur);
  BOOL SelectPalette(int n, CCCurState& cur);
  void SetColor(int nRed, int nGreen, int nBlue, int nKind, CCCurState& cur);

  // Break snapshot.
  void SaveBreak(const CCStack<CCCurState>& stack);
  void RestoreBreak(CCStack<CCCurState>& stack);

  // Getters.
  int GetPoemMode() const { return m_nPoemMode; }
  int GetBottomBorder() const { return m_nBottomBorder; }
  int GetTopBorder() const { return m_nTopBorder; }
  int GetDynamicLineSpace() const { return m_nDynamicLineSpace; }
  int GetFontGroup(int nLanguage) const;
  int GetFirstLineIndent() const { return m_nFirstLineIndent; }
  int GetLeftMargin() const { return m_nLeftMargin; }
  int GetRightMargin() const { return m_nRightMargin; }
  int GetPoemMinWidth() const { return m_nPoemMinWidth; }
  int GetPaletteRow() const { return m_nPaletteRow; }
  int GetParagraphSpace() const { return m_nParagraphSpace; }
  int GetStaticLineSpace() const { return m_nStaticLineSpace; }
  int GetTabLength() const { return m_nTabLength; }
  int GetAlign() const { return m_nAlign; }
  int GetRunLanguage() const { return m_nRunLanguage; }
  int GetBaseLanguage() const { return m_nBaseLanguage; }
  const CCPaletteRow& GetPalette() const { return m_aPalette; }
  // The record in force: chosen by the run language and the alternate flag.
  CCFontInfo& GetCurrentFont() { return FontRecord(m_nRunLanguage, m_bAltFont != 0); }
  const CCFontInfo& GetFont(int nLanguage, bool bAlternate) const {
    return const_cast<CCVState*>(this)->FontRecord(nLanguage, bAlternate);
  }
  const CCPenInfo& GetUnderlinePen() const { return m_osUnderlinePen; }
  const CCPenInfo& GetFigurePen() const { return m_osFigurePen; }
  CSize GetViewSize() const { return m_szView; }
  CCVInfo* GetInfo() const { return m_pInfo; }
  CCFontManager* GetFontManager() const { return m_pFontManager; }

 private:
  static bool IsLanguage(int n) { return n >= 0 && n <= LANGUAGE_ENGLISH; }
  static int GroupOf(int nLanguage) { return nLanguage == LANGUAGE_ENGLISH ? LANGUAGE_ENGLISH : 0; }
  CCFontInfo& FontRecord(int nLanguage, bool bAlternate);
  bool HasInfo(const char* operation) const;

  BYTE m_bAbsolutePositions = 0;
  BYTE m_bMarkCurrentParagraph = 1;
  BYTE m_bUnderline = 0;
  BYTE m_bDoubleClickSelect = 0;
  BYTE m_bAltFont = 0;
  BYTE m_bStaticSpacing = 0;
  int m_nPoemMode = 2;
  int m_nBottomBorder = 20;
  int m_nDynamicLineSpace = 0;
  int m_nEnglishFontGroup = 0;
  int m_nPersianFontGroup = 0;
  int m_nFirstLineIndent = 0;
  int m_nLeftMargin = 20;
  int m_nPoemMinWidth = -1;
  int m_nPaletteRow = 0;
  int m_nParagraphSpace = 0;
  int m_nRightMargin = 20;
  int m_nStaticLineSpace = 30;
  int m_nTabLength = 8;
  int m_nTopBorder = 20;
  int m_nAlign = ALIGN_RIGHT;
  CCFontInfo m_osEnglishAltFont;
  CCFontInfo m_osEnglishFont;
  CCFontInfo m_osPersianAltFont;
  CCFontInfo m_osPersianFont;
  CCVInfo* m_pInfo;
  int m_nRunLanguage = 0;
  int m_nBaseLanguage = 0;
  CCPaletteRow m_aPalette;
  CCPenInfo m_osUnderlinePen;
  CCPenInfo m_osFigurePen;
  // The break snapshot.
  BYTE m_bBreakAltFont = 0;
  CCFontInfo m_osBreakFont;
  int m_nBreakRunLanguage = 0;
  CCStack<CCCurState> m_ocBreakStack;
  CSize m_szView{0, 0};
  CCFontManager* m_pFontManager = nullptr;
};
