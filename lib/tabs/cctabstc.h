// The item of a one-line text label. It keeps the label's text, colours,
// picture, placement, language and fonts while its page is hidden, never
// takes the focus, and can show its own text reversed as its tooltip.
#pragma once

#include <windows.h>

#include <string>

#include "lib/controls/ccstcatr.h"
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

  const char* GetText() const { return m_attr.bHasText ? m_attr.text.c_str() : nullptr; }
  const char* GetReversedText() const { return m_bHasReversed ? m_reversed.c_str() : nullptr; }
  CCColor GetBackColor() const { return m_attr.clrBack; }
  CCColor GetTextColor() const { return m_attr.clrText; }
  CCImage* GetPicture() const { return m_attr.pPicture; }
  int GetLanguage() const { return m_attr.nLanguage; }
  int GetPlacement() const { return m_attr.nPlacement; }
  short GetPersianFont() const { return m_attr.nPersianFont; }
  short GetEnglishFont() const { return m_attr.nEnglishFont; }
  // What the label copies when it is attached.
  const CCStaticAttr& GetAttr() const { return m_attr; }

 private:
  CCStatic* Label() const;
  void ChooseFonts(short fontA, int language, short fontB);

  BYTE m_bReversedToolTip = FALSE;
  int m_nValueA = 0;
  int m_nValueB = 0;
  bool m_bHasReversed = false;
  std::string m_reversed;
  CCStaticAttr m_attr;
};
