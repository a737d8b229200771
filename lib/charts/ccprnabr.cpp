/*
 * Shows the progress of a print job and takes the user's Cancel. Create makes the window, and
 * OnInitDialog fills it with the controls chosen by the flags. The job calls SetPageCount once and
 * then SetPage for each page. Cancel travels back through the framework's print-abort flag, not
 * through a call to the job.
 */
#include "lib/charts/ccprnabr.h"

#include <cstdio>

#include "platform/portable/diag.h"

// The button made in code has its own ID 1000, not the standard IDCANCEL, so it needs this entry
// to reach OnCancel.
BEGIN_MESSAGE_MAP(CCPrnAbort, CDialog)
  ON_COMMAND(ID_CANCEL, OnCancel)
END_MESSAGE_MAP()

CCPrnAbort::CCPrnAbort(int nTemplateId, CWnd* pParent, short nControlFlags)
    : m_bCreated(FALSE), m_bPageCountSet(FALSE), m_pParentWindow(pParent), m_nPageCount(0),
      m_nControlFlags(nControlFlags), m_nTemplateId(nTemplateId) {
  AfxSetUserAbort(FALSE);
  // 8 points on the screen.
  HDC screen = ::GetDC(nullptr);
  // A negative height asks for the character height without internal leading. At 96 dots per inch,
  // 8 * 96 / 72 = 10.67 rounds to -11.
  const int height = -::MulDiv(8, screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96, 72);
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  m_font.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
}

// The window goes while m_font and the control objects it uses still exist.
CCPrnAbort::~CCPrnAbort() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

BOOL CCPrnAbort::Create() {
  if (m_nTemplateId < 0) {
    REPORT_ERROR("Print progress: no dialog template (%d)", m_nTemplateId);
    return FALSE;
  }
  // OnInitDialog runs inside this call, so the controls exist when it returns.
  if (!CDialog::Create((UINT)m_nTemplateId, m_pParentWindow)) {
    REPORT_ERROR("Print progress: cannot create the dialog from template %d", m_nTemplateId);
    return FALSE;
  }
  // SetupWindow adds WS_VISIBLE; the caller decides when to show the window.
  ShowWindow(SW_HIDE);
  m_bCreated = TRUE;
  return TRUE;
}

BOOL CCPrnAbort::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateControls();
  SetupWindow();
  return TRUE;
}

// A control whose flag is missing keeps a null pointer, which SetPage and SetPageCount test.
void CCPrnAbort::CreateControls() {
  if (m_nControlFlags & CONTROL_PROGRESS) {
    m_pProgress.reset(new CProgressCtrl);
    m_pProgress->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(15, 33, 225, 49), this, ID_PROGRESS);
  }
  if (m_nControlFlags & CONTROL_PAGE) {
    m_pPageText.reset(new CStatic);
    m_pPageText->Create("Page 1 of ...", WS_CHILD | WS_VISIBLE, CRect(15, 16, 171, 33), this, ID_PAGE);
    m_pPageText->SetFont(&m_font);
  }
  if (m_nControlFlags & CONTROL_PERCENT) {
    m_pPercentText.reset(new CStatic);
    m_pPercentText->Create("0%", WS_CHILD | WS_VISIBLE | SS_RIGHT, CRect(187, 16, 225, 33), this, ID_PERCENT);
    m_pPercentText->SetFont(&m_font);
  }
  if (m_nControlFlags & CONTROL_CANCEL) {
    m_pCancel.reset(new CButton);
    m_pCancel->Create("&Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(81, 66, 154, 90), this, ID_CANCEL);
    m_pCancel->SetFont(&m_font);
  }
}

void CCPrnAbort::SetupWindow() {
  ModifyStyle(0, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_CONTEXTHELP | DS_MODALFRAME | DS_3DLOOK);
  SetWindowText("Print Progress");
  CenterWindow();
  Invalidate();
  // Paints at once, without waiting for the message loop.
  UpdateWindow();
}

void CCPrnAbort::SetPageCount(int nFirst, int nCount) {
  if (m_pProgress) m_pProgress->SetRange32(nFirst, nCount);
  m_nPageCount = nCount;
  m_bPageCountSet = TRUE;
}

// SetPageCount must come first. The percentage is cut to a whole number: page 2 of 3 gives 200 / 3
// = 66. A count of 0 shows 0%.
void CCPrnAbort::SetPage(int n) {
  ASSERT(m_bPageCountSet);
  if (!m_bPageCountSet) return;
  if (m_pProgress) m_pProgress->SetPos(n);
  char text[64];
  if (m_pPageText) {
    std::snprintf(text, sizeof text, "Page  %d  of  %d", n, m_nPageCount);
    m_pPageText->SetWindowText(text);
  }
  if (m_pPercentText) {
    std::snprintf(text, sizeof text, "%d%%", m_nPageCount > 0 ? n * 100 / m_nPageCount : 0);
    m_pPercentText->SetWindowText(text);
  }
}

// CDialog::OnCancel is not called, so the window stays until the job ends.
void CCPrnAbort::OnCancel() { AfxSetUserAbort(TRUE); }
