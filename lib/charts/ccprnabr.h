// The progress dialog of a print job: "Page n of m", a percentage, a progress
// bar and a Cancel button, made in code on a dialog template that the caller
// names. Cancel sets the print-abort flag, which the job's abort procedure
// reads between pages.
#pragma once

#include <memory>

#include "platform/gui.h"

class CCPrnAbort : public CDialog {
 public:
  enum { CONTROL_PROGRESS = 0x1, CONTROL_CANCEL = 0x2, CONTROL_PERCENT = 0x4, CONTROL_PAGE = 0x8 };
  enum { ID_CANCEL = 1000, ID_PROGRESS = 1001, ID_PAGE = 1002, ID_PERCENT = 1003 };

  CCPrnAbort(int nTemplateId, CWnd* pParent, short nControlFlags);
  ~CCPrnAbort() override;

  void SetParentWindow(CWnd* pParent) { m_pParentWindow = pParent; }
  // Makes the window from the template, hidden. FALSE when it cannot.
  BOOL Create();
  BOOL OnInitDialog() override;
  virtual void CreateControls();
  virtual void SetupWindow();
  virtual void SetPageCount(int nFirst, int nCount);
  virtual void SetPage(int n);
  BOOL IsCreated() const { return m_bCreated; }

 protected:
  void OnCancel() override;

  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bCreated;
  BOOL m_bPageCountSet;
  std::unique_ptr<CButton> m_pCancel;
  CFont m_font;
  std::unique_ptr<CProgressCtrl> m_pProgress;
  std::unique_ptr<CStatic> m_pPageText;
  std::unique_ptr<CStatic> m_pPercentText;
  CWnd* m_pParentWindow;
  int m_nPageCount;
  short m_nControlFlags;
  int m_nTemplateId;
};
