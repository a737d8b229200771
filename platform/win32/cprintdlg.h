// The printer choice of a print job: the settings in m_pd (filled by
// GetDefaults, or by the application's GetPrinterDeviceDefaults), from which
// CreatePrinterDC makes the printer's device context. The device-mode and
// device-name handles belong to whoever filled them in.
#pragma once

#include "platform/portable/wintypes.h"

class CWnd;

class CPrintDialog {
 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  ~CPrintDialog();
  CPrintDialog(const CPrintDialog&) = delete;
  CPrintDialog& operator=(const CPrintDialog&) = delete;

  // The default printer's settings, without showing the dialog; the handles
  // then belong to this object. FALSE when there is no printer.
  BOOL GetDefaults();
  // Shows the dialog: IDOK when the user printed, IDCANCEL otherwise (a
  // failure of the dialog itself reported).
  INT_PTR DoModal();
  // A device context of the printer that m_pd names (the caller owns it), or
  // null (reported) when m_pd names none or it cannot be made.
  HDC CreatePrinterDC();

  PRINTDLGA m_pd;

 private:
  bool m_bOwnsHandles = false;
};
