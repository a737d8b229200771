/*
 * Fills the list box's column records with fonts and colours and changes the bit sets that hold
 * one bit for each row. Both font methods go through one helper, which rebuilds a record from its
 * number, and both colour methods write whole colour sets.
 */
#include "lib/controls/cclbxatr.h"

#include <cstdio>

#include "lib/foundation/ccfntman.h"

namespace {

const int kPersianLanguage = 0;
const int kEnglishLanguage = 2;

// The number must come by value: RetakeFonts passes the field of the very record that is reset
// here, and a reference would read the reset value.
void TakeFont(CCFontInfo& info, int number, int language, bool lock) {
  info = CCFontInfo();
  info.nFontNumber = number;
  if (g_pFontManager) g_pFontManager->AllocateFont(number, &info, lock, language);
}

}  // namespace

CCListColors::CCListColors() {
  clrBack = ::GetSysColor(COLOR_WINDOW);
  clrText = g_clrBlack;
  clrDiacritic = g_clrRed;
}

CCListColors::CCListColors(COLORREF back, COLORREF text, COLORREF diacritic) {
  clrBack = back;
  clrText = text;
  clrDiacritic = diacritic;
}

void CCListColumn::TakeFonts(short firstNumber, short secondNumber, bool lock) {
  // The column's nLanguage decides which number goes where, so it must be set before this call.
  const bool english = nLanguage == kEnglishLanguage;
  TakeFont(englishFont, english ? firstNumber : secondNumber, kEnglishLanguage, lock);
  TakeFont(persianFont, english ? secondNumber : firstNumber, kPersianLanguage, lock);
}

void CCListColumn::RetakeFonts(bool lock) {
  TakeFont(englishFont, englishFont.nFontNumber, kEnglishLanguage, lock);
  TakeFont(persianFont, persianFont.nFontNumber, kPersianLanguage, lock);
}

void CopyListSeparator(char (&target)[CCListBoxAttr::kSeparatorSize], const char* source) {
  // Longer text is cut to 19 characters and a terminator; null gives an empty string.
  snprintf(target, sizeof target, "%s", source ? source : "");
}

void CCListColumn::SetColorSets(const COLORREF colors[kColorSets * 3]) {
  // Set 2, for example, takes values 6, 7 and 8, so the caller must supply twelve.
  for (int set = 0; set < kColorSets; ++set)
    this->colors[set] = CCListColors(colors[set * 3], colors[set * 3 + 1], colors[set * 3 + 2]);
}

void CCListColumn::SetDefaultColorSets(COLORREF back, COLORREF text) {
  colors[kUnselected] = CCListColors(back, text, g_clrRed);
  colors[kSelectedNoFocus] = CCListColors(::GetSysColor(COLOR_MENU), ::GetSysColor(COLOR_BTNTEXT), g_clrYellow);
  colors[kSelectedFocus] =
      CCListColors(::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHTTEXT), g_clrYellow);
}

void SetRowBit(CCBitSet& bits, int row, int mode) {
  if (mode == 0 || mode == 1)
    bits.Set(row, mode == 1);
  else if (mode == 3)
    bits.Set(row, !bits.IsSet(row));
}

void SetAllRowBits(CCBitSet& bits, int mode) {
  if (mode == 0)
    bits.ClearAll();
  else if (mode == 1)
    bits.SetAll();
  else if (mode == 3)
    bits.Invert();
}

void ResizeRowBits(CCBitSet& bits, int count, bool startSet, bool keepCommon) {
  CCBitSet resized(count);
  if (startSet) resized.SetAll();
  if (keepCommon) resized.CopyCommon(bits);
  // Assigning into the caller's object keeps pointers to the set valid. Growing from 3 to 5 rows
  // with both flags keeps bits 0 to 2 and leaves 3 and 4 set.
  bits = resized;
}
