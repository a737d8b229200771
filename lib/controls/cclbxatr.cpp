#include "lib/controls/cclbxatr.h"

#include <cstdio>

#include "lib/foundation/ccfntman.h"

namespace {

const int kPersianLanguage = 0;
const int kEnglishLanguage = 2;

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
  const bool english = nLanguage == kEnglishLanguage;
  TakeFont(englishFont, english ? firstNumber : secondNumber, kEnglishLanguage, lock);
  TakeFont(persianFont, english ? secondNumber : firstNumber, kPersianLanguage, lock);
}

void CCListColumn::RetakeFonts(bool lock) {
  TakeFont(englishFont, englishFont.nFontNumber, kEnglishLanguage, lock);
  TakeFont(persianFont, persianFont.nFontNumber, kPersianLanguage, lock);
}

void CopyListSeparator(char (&target)[CCListBoxAttr::kSeparatorSize], const char* source) {
  snprintf(target, sizeof target, "%s", source ? source : "");
}
