/*
 * Keeps the printer settings in m_pd, filled silently by GetDefaults or through the dialog by
 * DoModal, and opens a printer context from them. m_bOwnsHandles records whether the two global
 * handles in m_pd are freed here; both calls set it.
 */
#include "platform/win32/cprintdlg.h"

#include "platform/portable/diag.h"
#include "platform/win32/cwnd.h"

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : m_pd() {
  m_pd.lStructSize = sizeof(m_pd);
  m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
  m_pd.hwndOwner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
  m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog() {
  if (!m_bOwnsHandles) return;
  if (m_pd.hDevMode != nullptr) ::GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames != nullptr) ::GlobalFree(m_pd.hDevNames);
}

BOOL CPrintDialog::GetDefaults() {
  if (m_bOwnsHandles) {
    if (m_pd.hDevMode != nullptr) ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames != nullptr) ::GlobalFree(m_pd.hDevNames);
  }
  // PD_RETURNDEFAULT requires both handles to be null on entry. Handles not owned here are dropped
  // without being freed.
  m_pd.hDevMode = m_pd.hDevNames = nullptr;
  const DWORD flags = m_pd.Flags;
  m_pd.Flags = PD_RETURNDEFAULT;
  const BOOL found = ::PrintDlgA(&m_pd);
  // Puts the caller's flags back, so that a later DoModal shows the dialog instead of fetching
  // defaults again.
  m_pd.Flags = flags;
  m_bOwnsHandles = true;
  return found && m_pd.hDevNames != nullptr;
}

INT_PTR CPrintDialog::DoModal() {
  // The dialog may replace the handles it was given; whatever it leaves in
  // them is ours to free.
  m_bOwnsHandles = true;
  if (::PrintDlgA(&m_pd)) return IDOK;
  // Zero means the user cancelled, which is not reported.
  const DWORD error = ::CommDlgExtendedError();
  if (error != 0) REPORT_ERROR("CPrintDialog: the print dialog failed (error %lu)", error);
  return IDCANCEL;
}

HDC CPrintDialog::CreatePrinterDC() {
  if (m_pd.hDevNames == nullptr) return nullptr;
  const DEVNAMES* names = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
  if (names == nullptr) return nullptr;
  const char* base = reinterpret_cast<const char*>(names);
  const DEVMODEA* mode = m_pd.hDevMode != nullptr ? static_cast<const DEVMODEA*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
  // The offsets count characters from the start of the block, so they are added to a char pointer.
  // The names lie inside the locked memory and must stay locked until the report below is done.
  HDC dc = ::CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, base + names->wOutputOffset, mode);
  if (dc == nullptr) REPORT_ERROR("CPrintDialog: cannot make a context for the printer \"%s\"", base + names->wDeviceOffset);
  if (mode != nullptr) ::GlobalUnlock(m_pd.hDevMode);
  ::GlobalUnlock(m_pd.hDevNames);
  return dc;
}
