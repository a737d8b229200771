// The list box's record types: the colours and fonts of a column, the
// check-box layout, and the settings a pooled list box copies when an item
// attaches it. The item keeps its columns in the same types, so the list box
// takes them as they are; it shares the item's check and selection bits in
// place and writes its current row, top row and auto-select flag back into
// the record when the item detaches it.
#pragma once

#include <windows.h>

#include "lib/foundation/ccbitset.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccrect.h"

class CCEventSink;
class CCImagePart;
class CCProgress;
class CCRgn;
class CCSuperList;

// Background, text and the colour of Persian diacritics.
struct CCListColors {
  CCListColors();
  CCListColors(COLORREF back, COLORREF text, COLORREF diacritic);
  CCColor clrBack;
  CCColor clrText;
  CCColor clrDiacritic;
};

struct CCListColumn {
  enum { kUnselected = 0, kSelectedNoFocus = 1, kSelectedFocus = 2, kSelectedAlternative = 3, kColorSets = 4 };
  enum { kCentre = 0, kLeft = 1, kRight = 2 };

  CCListColors colors[kColorSets];
  CCFontInfo persianFont;  // languages 0 and 1
  CCFontInfo englishFont;  // language 2
  int nAlignment = kLeft;
  short nWidth = 0;
  int nLanguage = 0;

  // The font of the column's own language.
  const CCFontInfo& OwnFont() const { return nLanguage == 2 ? englishFont : persianFont; }
  // The two fonts from the font manager: in an English column the first
  // number is the English font and the second the Persian-script one, in
  // any other the reverse. A record keeps its number even when the font
  // cannot be had, so that it can be asked for again.
  void TakeFonts(short firstNumber, short secondNumber, bool lock);
  // Both fonts again from the numbers the records hold.
  void RetakeFonts(bool lock);
  // Four sets of background, text and diacritic colour, set 0 first.
  void SetColorSets(const COLORREF colors[kColorSets * 3]);
  // The sets of a column nobody added: the given colours with red
  // diacritics, the system's menu and highlight colours with yellow ones
  // for the selected rows, and the alternative set left at its default.
  void SetDefaultColorSets(COLORREF back, COLORREF text);
};

// Where check boxes sit and what they look like.
struct CCListBoxSettings {
  CCImagePart* pChecked = nullptr;    // null: the system's check box
  CCImagePart* pUnchecked = nullptr;  // null: the system's check box
  int nReserved1 = 0;
  int nReserved2 = 0;
  short nMargin = 2;       // pixels left and right of the box in its cell
  short nCheckColumn = 0;  // the column whose space holds the check cell
  // 1: the cell comes before the column's text area and adds its width;
  // otherwise it takes the right end of the column.
  int bCheckOnLeft = 1;
};

// The scroll bar of an attached list box: the item's scroll-bar item, which
// keeps range, page and position while its own window is away, so the list
// box never needs the bar's window to exist.
class CCListScroller {
 public:
  virtual int GetScrollPos() = 0;
  // Moves the bar, which reports the move to its listeners.
  virtual void SetScrollPos(int position) = 0;
  virtual void SetScrollRange(int min, int max, BOOL reset) = 0;
  virtual void SetScrollPage(int page) = 0;
  // A key the list box does not use itself, for the bar to act on.
  virtual void PostScrollKey(UINT key, UINT repeat, UINT flags) = 0;

 protected:
  ~CCListScroller() = default;
};

struct CCListBoxAttr {
  enum { kMaxColumns = 9, kSeparatorSize = 20 };

  // Check boxes and selection. The two bit sets are the item's; the list
  // box resizes them in place when the row count changes.
  CCListBoxSettings checkLayout;
  BOOL bCheckBoxes = FALSE;
  CCBitSet* pCheckBits = nullptr;
  int nSelectStyle = 0;  // 0 single, 1 Ctrl and Shift, 2 a click toggles
  BOOL bAllowEmptySelection = FALSE;
  CCBitSet* pSelectionBits = nullptr;
  BOOL bCentreCurrent = FALSE;
  BOOL bAutoSelect = FALSE;  // written back

  // Copying rows to the clipboard.
  BOOL bCopyEnabled = TRUE;
  char szRowSeparator[kSeparatorSize] = "\r\n";
  char szColumnSeparator[kSeparatorSize] = "       ";

  int nSearchEditKind = 1;
  CCSuperList* pSource = nullptr;  // the caller's
  int nReservedValue = 0;
  int nReservedOption = 1;
  BOOL bPerCharacter = TRUE;
  BOOL bTips = TRUE;
  BOOL bTipsAlways = FALSE;
  BOOL bFillOverPicture = FALSE;
  BOOL bHorizontalGrid = FALSE;
  BOOL bVerticalGrid = FALSE;
  BOOL bSenseAreas = FALSE;
  BOOL bAlternativeSelectedColors = FALSE;
  HCURSOR hSenseCursor = nullptr;
  // The caller's; null for none.
  CCRgn* pRegion = nullptr;
  CCImagePart* pBackPicture = nullptr;
  CCProgress* pProgress = nullptr;

  int nLanguage = 0;
  CCColor clrBack;
  CCColor clrText;
  short nFontNumber = 0;  // the list font
  CCListColumn columns[kMaxColumns + 1];
  short nColumnCount = 0;
  short nRowHeight = -1;
  short nTallestFontHeight = -1;
  short nTallestFontSize = 0;

  // Given to the list box on attach and written back on detach.
  int nCurrentRow = 0;
  int nTopRow = 0;

  CCRect rect;  // where the list box goes in its parent
  CCListScroller* pScroller = nullptr;
  // Receives the list box's events while attached.
  CCEventSink* pSink = nullptr;
};

// A separator of the clipboard copy, cut to what the record holds.
void CopyListSeparator(char (&target)[CCListBoxAttr::kSeparatorSize], const char* source);

// A row's bit in a check or selection set by a mode: 0 clear, 1 set,
// 2 keep, 3 toggle; other modes change nothing.
void SetRowBit(CCBitSet& bits, int row, int mode);
// Every bit of the set by the same modes.
void SetAllRowBits(CCBitSet& bits, int mode);
// The set made anew with count bits, all set or all clear, keeping the bits
// both sizes have when asked.
void ResizeRowBits(CCBitSet& bits, int count, bool startSet, bool keepCommon);
