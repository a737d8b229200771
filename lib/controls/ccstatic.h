// A one-line text label drawn with the product's fonts. Each backslash in
// the text switches between a Persian-script run (drawn right to left) and
// an English run (left to right), each in its own font. A text wider than
// the label is cut and ends in an ellipsis; the cut is stored, so the part
// cut off is gone.
#pragma once

#include <windows.h>

#include <string>

#include "lib/controls/ccstcatr.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntinf.h"
#include "platform/gui.h"

class CCImage;

class CCStatic : public CWnd {
 public:
  enum Placement { kCentre = 0, kLeft = 1, kRight = 2 };
  enum { kEnglish = 2 };

  // Settings arrive later with CCWM_ATTACH_ITEM (window pool).
  CCStatic();
  // The text is copied and fitted once the window exists; the picture is not
  // owned; the two unnamed values are accepted for the callers that pass them.
  CCStatic(const char* text, short fontA, int language, COLORREF backColor, COLORREF textColor, int placement,
           CCImage* picture, int, int, short fontB);
  ~CCStatic() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Labels are made only with the four-argument Create.
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  // Does nothing on a label that has no text.
  void SetText(const char* text);
  void SetFonts(short fontA, int language, short fontB);
  void SetColors(COLORREF backColor, COLORREF textColor);
  void SetAlignment(int placement);
  void SetPicture(CCImage* picture);

  // The stored (fitted) text, or null.
  const char* GetText() const { return m_bHasText ? m_text.c_str() : nullptr; }
  short GetTextWidth() const { return m_nTextWidth; }
  int GetPersianFont() const { return m_nPersianFont; }
  int GetEnglishFont() const { return m_nEnglishFont; }
  int GetLanguage() const { return m_nLanguage; }
  // The settings of the item that attached the label; null while detached.
  const CCStaticAttr* GetAttr() const { return m_pAttr; }
  // The ellipsis a cut text of that starting language ends in.
  static const char* Ellipsis(int language);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnPaint();
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void ChooseFonts(short fontA, int language, short fontB);
  int FontOf(int runLanguage) const { return runLanguage == kEnglish ? m_nEnglishFont : m_nPersianFont; }
  bool Allocate(int runLanguage, CCFontInfo* info) const;
  void Fit();
  void Paint();

  CCColor m_clrBack = CCColor(255, 255, 255);
  CCColor m_clrText;
  CCImage* m_pPicture = nullptr;  // not owned
  int m_nLanguage = 0;
  int m_nPlacement = kRight;
  const CCStaticAttr* m_pAttr = nullptr;
  int m_nPersianFont = 1;
  int m_nEnglishFont = 13;
  short m_nTextWidth = 0;
  bool m_bHasText = false;
  std::string m_text;
};
