/*
 * Keeps a label's text, colours, fonts and picture while its window comes and goes. Setters update
 * the record and pass the change on to the label if it is shown; CreateWnd gives the record to a
 * freshly borrowed window. On request the item also keeps a reversed copy of the text as its
 * tooltip.
 */
#include "lib/tabs/cctabstc.h"

#include <algorithm>

#include "lib/controls/ccstatic.h"

CCTabStatic::CCTabStatic(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* text,
                         short fontA, int language, COLORREF backColor, COLORREF textColor, int placement,
                         CCImage* picture, int valueA, int valueB, int itemId, BOOL reversedToolTip, short fontB)
    : CCTabItem(bank, left, top, right, bottom, nullptr, itemId, nullptr),
      m_bReversedToolTip(reversedToolTip ? TRUE : FALSE),
      m_nValueA(valueA),
      m_nValueB(valueB) {
  m_attr.pPicture = picture;
  m_attr.nPlacement = placement;
  m_attr.clrBack = backColor;
  m_attr.clrText = textColor;
  ChooseFonts(fontA, language, fontB);
  SetCanFocus(FALSE);  // a page never moves the focus to a label
  if (text) {
    m_attr.bHasText = true;
    m_attr.text = text;
    if (m_bReversedToolTip) {
      m_bHasReversed = true;
      // Reversed char by char, so "abc" becomes "cba". The copy is a member because the tooltip is
      // given a pointer into it.
      m_reversed.assign(m_attr.text.rbegin(), m_attr.text.rend());
      SetToolTip(m_reversed.c_str());
    }
  }
}

// m_reversed is destroyed before the base class, so the base must not be left with a pointer into
// it.
CCTabStatic::~CCTabStatic() { SetToolTip(nullptr); }

void CCTabStatic::ChooseFonts(short fontA, int language, short fontB) {
  m_attr.nLanguage = language;
  // fontA belongs to the script of the chosen language and fontB to the other. With fonts 3 and 7,
  // language 0 gives Persian 3 and English 7; another language swaps them.
  m_attr.nPersianFont = language == 0 ? fontA : fontB;
  m_attr.nEnglishFont = language == 0 ? fontB : fontA;
}

CCStatic* CCTabStatic::Label() const { return dynamic_cast<CCStatic*>(GetWnd()); }

BOOL CCTabStatic::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  m_attr.rect = GetRect();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  return TRUE;
}

BOOL CCTabStatic::ReleaseWnd() {
  // The label must let go of this item's record before its window is returned for other use.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  ReturnWnd();
  return TRUE;
}

void CCTabStatic::SetColors(COLORREF backColor, COLORREF textColor) {
  m_attr.clrBack = backColor;
  m_attr.clrText = textColor;
  if (CCStatic* label = Label()) label->SetColors(backColor, textColor);
}

void CCTabStatic::SetAlignment(int placement) {
  m_attr.nPlacement = placement;
  if (CCStatic* label = Label()) label->SetAlignment(placement);
}

void CCTabStatic::SetFonts(short fontA, int language, short fontB) {
  ChooseFonts(fontA, language, fontB);
  // The label receives the arguments as given, not the pair chosen above.
  if (CCStatic* label = Label()) label->SetFonts(fontA, language, fontB);
}

void CCTabStatic::SetImage(CCImage* picture) {
  m_attr.pPicture = picture;
  if (CCStatic* label = Label()) label->SetPicture(picture);
}

void CCTabStatic::SetText(const char* text) {
  if (m_attr.bHasText) {
    m_attr.bHasText = text != nullptr;
    m_attr.text = text ? text : "";
    if (m_bReversedToolTip) {
      m_bHasReversed = m_attr.bHasText;
      m_reversed = m_attr.text;
      // An English text reads in its own order; Persian-script text is
      // stored in visual order, so its tooltip is reversed.
      if (m_attr.nLanguage != 2) std::reverse(m_reversed.begin(), m_reversed.end());
      // Set again after the copy has changed, since assigning to m_reversed may move its buffer;
      // without a text the tooltip is removed.
      SetToolTip(m_bHasReversed ? m_reversed.c_str() : nullptr);
    }
  }
  if (CCStatic* label = Label()) label->SetText(text);
}
