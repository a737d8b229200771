#include "lib/tabs/cctabstc.h"

#include <algorithm>

#include "lib/controls/ccstatic.h"

CCTabStatic::CCTabStatic(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* text,
                         short fontA, int language, COLORREF backColor, COLORREF textColor, int placement,
                         CCImage* picture, int valueA, int valueB, int itemId, BOOL reversedToolTip, short fontB)
    : CCTabItem(bank, left, top, right, bottom, nullptr, itemId, nullptr),
      m_bReversedToolTip(reversedToolTip ? TRUE : FALSE),
      m_pPicture(picture),
      m_nValueA(valueA),
      m_nValueB(valueB),
      m_nPlacement(placement) {
  m_clrBack = backColor;
  m_clrText = textColor;
  ChooseFonts(fontA, language, fontB);
  SetCanFocus(FALSE);  // a page never moves the focus to a label
  if (text) {
    m_bHasText = true;
    m_text = text;
    if (m_bReversedToolTip) {
      m_bHasReversed = true;
      m_reversed.assign(m_text.rbegin(), m_text.rend());
      SetToolTip(m_reversed.c_str());
    }
  }
}

CCTabStatic::~CCTabStatic() { SetToolTip(nullptr); }

void CCTabStatic::ChooseFonts(short fontA, int language, short fontB) {
  m_nLanguage = language;
  m_nPersianFont = language == 0 ? fontA : fontB;
  m_nEnglishFont = language == 0 ? fontB : fontA;
}

CCStatic* CCTabStatic::Label() const { return dynamic_cast<CCStatic*>(GetWnd()); }

BOOL CCTabStatic::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(this));
  return TRUE;
}

BOOL CCTabStatic::ReleaseWnd() {
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  ReturnWnd();
  return TRUE;
}

void CCTabStatic::SetColors(COLORREF backColor, COLORREF textColor) {
  m_clrBack = backColor;
  m_clrText = textColor;
  if (CCStatic* label = Label()) label->SetColors(backColor, textColor);
}

void CCTabStatic::SetAlignment(int placement) {
  m_nPlacement = placement;
  if (CCStatic* label = Label()) label->SetAlignment(placement);
}

void CCTabStatic::SetFonts(short fontA, int language, short fontB) {
  ChooseFonts(fontA, language, fontB);
  if (CCStatic* label = Label()) label->SetFonts(fontA, language, fontB);
}

void CCTabStatic::SetImage(CCImage* picture) {
  m_pPicture = picture;
  if (CCStatic* label = Label()) label->SetPicture(picture);
}

void CCTabStatic::SetText(const char* text) {
  if (m_bHasText) {
    m_bHasText = text != nullptr;
    m_text = text ? text : "";
    if (m_bReversedToolTip) {
      m_bHasReversed = m_bHasText;
      m_reversed = m_text;
      // An English text reads in its own order; Persian-script text is
      // stored in visual order, so its tooltip is reversed.
      if (m_nLanguage != 2) std::reverse(m_reversed.begin(), m_reversed.end());
      SetToolTip(m_bHasReversed ? m_reversed.c_str() : nullptr);
    }
  }
  if (CCStatic* label = Label()) label->SetText(text);
}
