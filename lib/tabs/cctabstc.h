// The item of a one-line text label. It keeps the label's text, colours,
// picture, placement, language and fonts while its page is hidden, never
// takes the focus, and can show its own text reversed as its tooltip.
#pragma once

#include <windows.h>

#include <string>

#include "lib/foundation/cccolor.h"
#include "lib/tabs/cctabitm.h"

class CCImage;
class CCStatic;

class CCTabStatic : public CCTabItem {
 public:
  // The rectangle is inclusive. valueA and valueB are kept for the callers
  // that pass them and read by nothing.
  CCTabStatic(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* text, short fontA,
              int language, COLORREF backColor, COLORREF textColor, int placement, CCImage* picture, int valueA,
              int valueB, int itemId, BOOL reversedToolTip, short fontB);
  ~CCTabStatic() override;

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 13; }  // ikStatic

  void SetColors(COLORREF backColor, COLORREF textColor);
  void SetAlignment(int placement);
  void SetFonts(short fontA, int language, short fontB);
  void SetImage(CCImage* picture);
  // An item without a text keeps none; the attached label follows always.
  void SetText(const char* text);

  const char* GetText() const { return m_bHasText ? m_text.c_str() : nullptr; }
  const char* GetReversedText() const { return m_bHasReversed ? m_reversed.c_str() : nullptr; }
  CCColor GetBackColor() const { return m_clrBack; }
  CCColor GetTextColor() const { return m_clrText; }
  CCImage* GetPicture() const { return m_pPicture; }
  int GetLanguage() const { return m_nLanguage; }
  int GetPlacement() const { return m_nPlacement; }
  short GetPersianFont() const { return m_nPersianFont; }
  short GetEnglishFont() const { return m_nEnglishFont; }

 private:
  CCStatic* Label() const;
  void ChooseFonts(short fontA, int language, short fontB);

  BYTE m_bReversedToolTip = FALSE;
  CCColor m_clrBack;
  CCColor m_clrText;
  CCImage* m_pPicture = nullptr;  // not owned
  int m_nLanguage = 0;
  int m_nValueA = 0;
  int m_nValueB = 0;
  int m_nPlacement = 0;
  short m_nPersianFont = 1;
  short m_nEnglishFont = 13;
  bool m_bHasReversed = false;
  std::string m_reversed;
  bool m_bHasText = false;
  std::string m_text;
};
