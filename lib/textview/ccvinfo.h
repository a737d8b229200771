// A text view's resource tables: the pictures, palette rows, Font_Group and
// Font_Color rows that the markup names by number (B, W, P, Q and i
// tokens). Font_Group and Font_Color rows exist once for the English group
// (2) and once for the Persian-script group (every other value). Pictures
// stay their owner's. A number outside a table is reported and refused, and
// the token that named it has no effect.
#pragma once

#include "lib/foundation/ccfntinf.h"
#include "lib/textview/ccpalrow.h"
#include "platform/core.h"

class CCFontManager;
class CCImage;

class CCVInfo {
 public:
  enum { BITMAP_ROWS = 64, TABLE_ROWS = 32, GROUP_ENGLISH = 2 };

  CCVInfo();
  CCVInfo(const CCVInfo& other) = default;
  CCVInfo& operator=(const CCVInfo& other) = default;
  virtual ~CCVInfo() = default;

  // Attaches the font manager and adds palette row 0 and Font_Group row 0
  // (fonts 3 and 3) of both groups.
  void SetDefaults(CCFontManager* pFontManager);
  CCFontManager* GetFontManager() const { return m_pFontManager; }

  // Each add returns the new row's index, or -1 after a report.
  int AddBitmap(CCImage* pImage);
  int AddIcon(CCImage* pImage, CCImage* pPressed);
  // The colours in the order the owner names them, which is not the row's:
  // other paragraphs' text, background, other paragraphs' marks, text,
  // current-paragraph background, marks, selected text, selection
  // background, selected marks, link text, figures, active link text.
  int AddPalette(COLORREF otherText, COLORREF background, COLORREF otherMarks, COLORREF text,
                 COLORREF currentBackground, COLORREF marks, COLORREF selectedText, COLORREF selectionBackground,
                 COLORREF selectedMarks, COLORREF linkText, COLORREF figures, COLORREF activeLinkText);
  BOOL ChangePalette(int nRow, COLORREF otherText, COLORREF background, COLORREF otherMarks, COLORREF text,
                     COLORREF currentBackground, COLORREF marks, COLORREF selectedText, COLORREF selectionBackground,
                     COLORREF selectedMarks, COLORREF linkText, COLORREF figures, COLORREF activeLinkText);
  int AddFontGroup(int nNormalFont, int nAltFont, int nGroup);
  int AddFontColor(int nFontGroupRow, int nPaletteRow, int nGroup);

  void ClearBitmaps() { m_nBitmaps = -1; }
  void ClearIcons() { m_nIcons = -1; }
  void ClearFontColors(int nGroup);
  // Row 0, the default, stays.
  void ClearFontGroups(int nGroup);
  void ClearPalettes() { m_nPalettes = 0; }

  CCImage* GetBitmap(int n) const;
  CCImage* GetIcon(int n, bool bPressed) const;
  BOOL GetPalette(int n, CCPaletteRow& out) const;
  // The row's font numbers into both records and the records' metrics from
  // the font manager (no font object is made).
  BOOL SelectFontGroup(int n, CCFontInfo& normal, CCFontInfo& alternate, int nGroup) const;
  // Font_Group and palette rows of Font_Color row n; TRUE once row n exists.
  BOOL SelectFontColor(int n, CCFontInfo& normal, CCFontInfo& alternate, CCPaletteRow& palette, int nGroup) const;

  // The highest used index of each table; -1 when it is empty.
  int GetLastBitmap() const { return m_nBitmaps; }
  int GetLastIcon() const { return m_nIcons; }
  int GetLastPalette() const { return m_nPalettes; }
  int GetLastFontGroup(int nGroup) const { return IsEnglish(nGroup) ? m_nEnglishGroups : m_nPersianGroups; }
  int GetLastFontColor(int nGroup) const { return IsEnglish(nGroup) ? m_nEnglishColors : m_nPersianColors; }

 private:
  struct FontColorRow {
    int nFontGroup = 0;
    int nPalette = 0;
  };
  struct FontGroupRow {
    int nNormal = 0;
    int nAlternate = 0;
  };
  struct IconRow {
    CCImage* pImage = nullptr;
    CCImage* pPressed = nullptr;
  };

  static bool IsEnglish(int nGroup) { return nGroup == GROUP_ENGLISH; }
  static void FillRow(CCPaletteRow& row, COLORREF otherText, COLORREF background, COLORREF otherMarks,
                      COLORREF text, COLORREF currentBackground, COLORREF marks, COLORREF selectedText,
                      COLORREF selectionBackground, COLORREF selectedMarks, COLORREF linkText, COLORREF figures,
                      COLORREF activeLinkText);

  int m_nBitmaps;
  int m_nEnglishColors;
  int m_nEnglishGroups;
  int m_nPersianColors;
  int m_nPersianGroups;
  int m_nIcons;
  int m_nPalettes;
  CCFontManager* m_pFontManager = nullptr;
  CCImage* m_apBitmaps[BITMAP_ROWS] = {};
  FontColorRow m_aEnglishColors[TABLE_ROWS];
  FontColorRow m_aPersianColors[TABLE_ROWS];
  FontGroupRow m_aPersianGroups[TABLE_ROWS];
  FontGroupRow m_aEnglishGroups[TABLE_ROWS];
  IconRow m_aIcons[TABLE_ROWS];
  CCPaletteRow m_aPalettes[TABLE_ROWS];
};
