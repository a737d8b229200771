/*
 * Keeps a radio group's choice and looks while its window comes and goes. The choice is read from
 * the profile at construction and written back at destruction; in between, CreateWnd lends the
 * record to a borrowed group window and ReleaseWnd takes it away. A change made while hidden is
 * flagged and reported at the next attach.
 */
#include "lib/tabs/cctabrad.h"

#include "lib/controls/ccradbtn.h"

CCTabRadioBtn::CCTabRadioBtn(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                             CCImage* picture, CCImage* focusPicture, short notifyValue, short count, short rows,
                             short columns, BOOL rightToLeft, short fontNumber, int itemId, BOOL switchMode,
                             BOOL animated, const char* tooltip, short defaultChoice)
    : CCTabItem(bank, left, top, right, bottom, name, itemId, tooltip), m_nNotifyValue(notifyValue) {
  m_attr.bAnimated = animated;
  m_attr.bRightToLeft = rightToLeft;
  m_attr.bSwitchMode = switchMode;
  m_attr.pPicture = picture;
  m_attr.pFocusPicture = focusPicture;
  m_attr.nColumns = columns;
  m_attr.nCount = count;
  m_attr.nRows = rows;
  m_attr.nFontNumber = fontNumber;
  m_attr.pSink = this;
  m_attr.nCurSel = short(ReadProfileInt("CurItem", defaultChoice));
  SetCanFocus(FALSE);
}

CCTabRadioBtn::~CCTabRadioBtn() { WriteProfileInt("CurItem", m_attr.nCurSel); }

// Null while the item has no window, which is how SetCurSel tells a hidden group from a shown one.
CCRadioBtn* CCTabRadioBtn::Group() const { return dynamic_cast<CCRadioBtn*>(m_pWnd); }

BOOL CCTabRadioBtn::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  m_attr.rect = GetRect();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  // Cleared after the attach, since the group must still see the flag to report a change made
  // while hidden, and must not report it again at the next showing.
  m_attr.bNotifyPending = FALSE;
  return TRUE;
}

BOOL CCTabRadioBtn::ReleaseWnd() {
  // The group has nothing to write back, but it must stop using this
  // item's record before the item can go.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  ReturnWnd();
  return TRUE;
}

void CCTabRadioBtn::SetColors(COLORREF selectedColor, COLORREF textColor) {
  m_attr.clrSelected = selectedColor;
  m_attr.clrText = textColor;
}

short CCTabRadioBtn::SetCurSel(short index) {
  // The return value does not tell whether anything changed: with a count of 4, index 4 is
  // answered with 4 and the choice stays.
  if (index == m_attr.nCurSel || index < 0 || index >= m_attr.nCount) return index;
  m_attr.nCurSel = index;
  if (CCRadioBtn* group = Group()) return group->SetCurSel(index, true);
  m_attr.bNotifyPending = TRUE;
  return index;
}

void CCTabRadioBtn::Inform(UINT) {
  // The choice is taken from the record, so it must be stored there before Inform is called.
  m_listeners.Send(CCWM_RADIO_NOTIFY, WORD(m_attr.nCurSel), LPARAM(LONG(m_nNotifyValue)), false);
}
