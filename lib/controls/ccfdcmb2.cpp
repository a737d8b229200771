/*
 * The window wraps one CComboBoxEx that fills it, and cuts its own height down to the closed field
 * on creation. A pick with the mouse arrives as CBN_SELENDOK and Enter is caught in
 * PreTranslateMessage; both end in OnChoose, which notifies the parent. The parent reads the
 * choice from the combo itself, as the message carries no data.
 */
#include "lib/controls/ccfdcmb2.h"

#include "lib/controls/ccinform.h"

BEGIN_MESSAGE_MAP(CCFDCombo2, CWnd)
  ON_WM_CREATE()
  ON_WM_CTLCOLOR()
  ON_CBN_SELENDOK(CCFDCombo2::kComboId, OnChoose)
END_MESSAGE_MAP()

CCFDCombo2::CCFDCombo2() : m_pCombo(new CComboBoxEx()) {}

CCFDCombo2::~CCFDCombo2() {
  if (m_pCombo->GetSafeHwnd()) m_pCombo->DestroyWindow();
  delete m_pCombo;
}

BOOL CCFDCombo2::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, "CCFDCombo2", style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CCFDCombo2::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  CRect client;
  GetClientRect(&client);
  if (!m_pCombo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, client, this, kComboId)) return -1;
  // The window keeps its place and width and takes the height of the
  // combo's closed field.
  CRect field;
  m_pCombo->GetClientRect(&field);
  MoveWindow(createStruct->x, createStruct->y, createStruct->cx, field.Height(), TRUE);
  return 0;
}

HBRUSH CCFDCombo2::OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) {
  HBRUSH brush = CWnd::OnCtlColor(dc, window, ctlColor);
  dc->SetTextColor(RGB(255, 0, 0));
  dc->SetBkMode(TRANSPARENT);
  return brush;
}

void CCFDCombo2::OnChoose() {
  // The list closes before the parent hears of the choice, because SendMessage returns only after
  // the parent's handler, which may refill the combo.
  m_pCombo->ShowDropDown(FALSE);
  if (CWnd* parent = GetParent()) parent->SendMessage(CCWM_FDCOMBO_NOTIFY, 0, 0);
}

int CCFDCombo2::AddItem(const char* name, LPITEMIDLIST idList, int icon, int level) {
  COMBOBOXEXITEMA item = {};
  item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT | CBEIF_LPARAM;
  // The current count as index puts the entry at the end.
  item.iItem = m_pCombo->GetCount();
  item.pszText = const_cast<LPSTR>(name ? name : "");
  item.iImage = icon;
  item.iSelectedImage = icon;
  item.iIndent = level & 0xFF;
  item.lParam = reinterpret_cast<LPARAM>(idList);
  return m_pCombo->InsertItem(&item);
}

BOOL CCFDCombo2::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && m_pCombo->GetSafeHwnd()) {
    const bool open = m_pCombo->GetDroppedState() != FALSE;
    switch (msg->wParam) {
      case VK_RETURN:
        // Enter counts as a choice even with the list closed, so the current entry can be chosen
        // again.
        OnChoose();
        return TRUE;
      case VK_ESCAPE:
        // With the list closed Escape is not used up here and goes on to the base class.
        if (!open) break;
        m_pCombo->ShowDropDown(FALSE);
        return TRUE;
      case VK_UP:
        // Swallowed, since the closed combo would otherwise change its selection without a
        // notification.
        if (open) break;
        return TRUE;
      case VK_DOWN:
        if (open) break;
        m_pCombo->ShowDropDown(TRUE);
        return TRUE;
      default:
        break;
    }
  }
  return CWnd::PreTranslateMessage(msg);
}
