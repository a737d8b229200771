// What a user does in the file dialog's file pane: select an item by its
// text and press Enter, the key going through the pre-translation of the
// windows up to stop as the dialog's own loop sends it.
#pragma once

#include <string>

#include "lib/controls/ccfdlist.h"

// False when no item has that text.
inline bool OpenPaneItem(CCFDList* pane, const std::string& name, CWnd* stop) {
  CListCtrl* list = pane->GetListCtrl();
  for (int i = 0; i < list->GetItemCount(); ++i) {
    if (std::string(list->GetItemText(i, 0)) != name) continue;
    list->SetFocus();
    list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    MSG enter = {list->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    CWnd::WalkPreTranslateTree(stop->GetSafeHwnd(), &enter);
    return true;
  }
  return false;
}
