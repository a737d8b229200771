// How a list box or combo box takes the owner-draw messages its parent
// reflects to it: through the virtual DrawItem, MeasureItem, CompareItem and
// DeleteItem of its class. The base versions decline, so that a class which
// does not override one leaves that message to the parent.
#pragma once

#include "platform/portable/wintypes.h"

template <class Control>
BOOL AfxOfferItemMessage(Control& control, bool& declined, UINT message, LPARAM lParam, LRESULT* pResult) {
  declined = false;
  LRESULT result = TRUE;
  switch (message) {
    case WM_DRAWITEM:
      control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      break;
    case WM_MEASUREITEM:
      control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      break;
    case WM_COMPAREITEM:
      result = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      break;
    case WM_DELETEITEM:
      control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
      break;
    default:
      return FALSE;
  }
  if (declined) return FALSE;
  *pResult = result;
  return TRUE;
}
