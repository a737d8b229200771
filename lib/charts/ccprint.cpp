/*
 * Runs one print job from a buffer of tagged text to the default printer. Prepare comes first: it
 * adds the fonts and sets the starting margins, and Print asserts that it ran. Print hands the
 * buffer to the page manager through m_stream, lets it paginate, then takes the pages in turn
 * through PrepareDC and PrintPage. AbortProc keeps the program's messages moving meanwhile, and
 * EndJob undoes what the job set up.
 */
#include "lib/charts/ccprint.h"

#include "platform/portable/diag.h"

namespace {

// The product's printer font files, in the order of their indexes; the
// program's data files beside it.
const int kFirstPrinterFontFile = 400;

CWnd* MainWindow() {
  CWinApp* app = AfxGetApp();
  return app != nullptr ? app->GetMainWnd() : nullptr;
}

}  // namespace

// The dialog stays the caller's: EndJob destroys its window but not the object, so it has to
// outlive the jobs printed here.
CCPrint::CCPrint(CCPrnAbort* pDialog, short nExtraFonts, const char* pszFontFolder)
    : m_nMode(0), m_bFitToWidth(0), m_bReady(0), m_bBusy(0), m_pDialog(pDialog),
      m_fontFolder(pszFontFolder != nullptr ? pszFontFolder : ""), m_pParent(nullptr), m_nExtraFonts(nExtraFonts),
      m_nFirstPage(1), m_nLastPage(1), m_nTemplateId(-1), m_anMargins{200, 200, 200, 250}, m_pageSize{0, 0} {
  ASSERT(pDialog != nullptr);
}

CCPrint::CCPrint(int nTemplateId, CWnd* pParent, short nExtraFonts, const char* pszFontFolder)
    : m_nMode(1), m_bFitToWidth(0), m_bReady(0), m_bBusy(0), m_pDialog(nullptr),
      m_fontFolder(pszFontFolder != nullptr ? pszFontFolder : ""), m_pParent(pParent), m_nExtraFonts(nExtraFonts),
      m_nFirstPage(1), m_nLastPage(1), m_nTemplateId((short)nTemplateId), m_anMargins{200, 200, 200, 250},
      m_pageSize{0, 0} {}

CCPrint::~CCPrint() {
  if (m_dc.GetSafeHdc() != nullptr) m_dc.DeleteDC();
}

// The folder and the name are joined as they stand, so a folder that is not empty must end with
// its separator. Index 0 gives Er00400.cdf and index 6 gives Er00406.cdf. A subclass that asks for
// extra fonts has to override this to name the files from index 7 on.
CString CCPrint::GetFontFile(int i) {
  if (i < 0 || i >= PRINTER_FONT_COUNT) {
    REPORT_ERROR("Printing: there is no printer font file %d", i);
    return CString();
  }
  CString path = m_fontFolder;
  CString name;
  name.Format("Er%05d.cdf", kFirstPrinterFontFile + i);
  path += name;
  return path;
}

// Stops at the first file that fails; the fonts added before it stay added until
// RemovePrinterFonts.
bool CCPrint::AddPrinterFonts() {
  for (int i = 0; i < PRINTER_FONT_COUNT + m_nExtraFonts; ++i) {
    const CString file = GetFontFile(i);
    if (file.IsEmpty() || ::AddFontResourceA(file) == 0) {
      REPORT_ERROR("Printing: cannot add the printer font \"%s\"", (const char*)file);
      return false;
    }
  }
  return true;
}

void CCPrint::RemovePrinterFonts() {
  for (int i = 0; i < PRINTER_FONT_COUNT + m_nExtraFonts; ++i) {
    const CString file = GetFontFile(i);
    if (!file.IsEmpty()) ::RemoveFontResourceA(file);
  }
}

// Resets the margins, so SetMargins takes effect only when called after this. A font failure goes
// to the ReportError hook and does not hold back m_bReady: the job may still print.
void CCPrint::Prepare() {
  if (!AddPrinterFonts()) ReportError(2, 0);
  m_anMargins[CCPageMng::MARGIN_BOTTOM] = 200;
  m_anMargins[CCPageMng::MARGIN_LEFT] = 200;
  m_anMargins[CCPageMng::MARGIN_RIGHT] = 200;
  m_anMargins[CCPageMng::MARGIN_TOP] = 250;
  m_bReady = 1;
}

void CCPrint::SetMargins(int nLeft, int nRight, int nTop, int nBottom) {
  m_anMargins[CCPageMng::MARGIN_BOTTOM] = nBottom;
  m_anMargins[CCPageMng::MARGIN_LEFT] = nLeft;
  m_anMargins[CCPageMng::MARGIN_RIGHT] = nRight;
  m_anMargins[CCPageMng::MARGIN_TOP] = nTop;
}

void CCPrint::GetMargins(int* panMargins) const {
  for (int i = 0; i < 4; ++i) panMargins[i] = m_anMargins[i];
}

void CCPrint::PrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextAlign(TA_BASELINE);
  pDC->SetMapMode(MM_LOMETRIC);
  // 0xFFFF is the CPrintInfo value for a page count that is not known. Print sets the real count,
  // so for a job of 3 pages the flag stays TRUE on each page.
  if (pInfo != nullptr) pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

void CCPrint::PrintPage(CDC* pDC, CPrintInfo* pInfo, void* /*pUserData*/) {
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextAlign(TA_BASELINE);
  pDC->SetMapMode(MM_LOMETRIC);
  // A page number past the last page leaves the sheet blank instead of asking the page manager for
  // a page it has not got.
  if ((int)pInfo->m_nCurPage <= m_pageMng.GetPageCount()) m_pageMng.PrintPage((int)pInfo->m_nCurPage);
}

// Shows no dialog: CPrintDialog serves here to hold the default printer's settings and make a
// context from them.
HDC CCPrint::GetDefaultPrinterDC() {
  CPrintDialog dialog(FALSE);
  CWinApp* app = AfxGetApp();
  const BOOL found = app != nullptr ? app->GetPrinterDeviceDefaults(&dialog.m_pd) : dialog.GetDefaults();
  return found ? dialog.CreatePrinterDC() : nullptr;
}

BOOL CALLBACK CCPrint::AbortProc(HDC, int) {
  MSG msg;
  // PM_NOREMOVE only looks; AfxPumpMessage then takes the message off the queue and dispatches it.
  // An empty queue ends the loop, so the job goes on without waiting for input.
  while (!AfxGetUserAbort() && ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!AfxPumpMessage(&msg)) {
      // The program is ending: the quit goes back on the queue for the
      // loop further out, as a modal dialog's loop does, or the program
      // would go on after its window closed.
      if (msg.message == WM_QUIT) ::PostQuitMessage((int)msg.wParam);
      return FALSE;
    }
  }
  return !AfxGetUserAbort();
}

// The common end of a job once the main window has been disabled, also when StartDoc failed, so
// that OnEndPrinting pairs with OnBeginPrinting. The main window is enabled before the dialog
// goes: Windows would otherwise activate another program's window.
void CCPrint::EndJob(CWnd* pMainWnd, void* pUserData) {
  if (pMainWnd != nullptr) pMainWnd->EnableWindow(TRUE);
  OnEndPrinting(&m_dc, &m_info, pUserData);
  if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd() != nullptr) m_pDialog->DestroyWindow();
  if (m_nMode == 1) {
    delete m_pDialog;
    m_pDialog = nullptr;
  }
  // The job made the context from the printer defaults; it goes with the job.
  if (m_dc.GetSafeHdc() != nullptr) m_dc.DeleteDC();
  m_bBusy = 0;
}

// Returns before the main window is disabled clean up by themselves; later ones go through EndJob.
// The buffer is not copied by this method and must stay valid until it returns.
short CCPrint::Print(const BYTE* pData, int nLength, int /*nReserved*/, void* pUserData) {
  // AbortProc dispatches messages during a job, so a handler can call Print again. Such a call
  // prints nothing and still answers PRINT_DONE.
  if (m_bBusy) return PRINT_DONE;
  m_bBusy = 1;
  ASSERT(m_nMode != 0 || m_pDialog != nullptr);
  ASSERT(m_bReady);
  m_stream.SetBuffer(pData, nLength);

  if (m_dc.GetSafeHdc() == nullptr) {
    HDC printer = GetDefaultPrinterDC();
    if (printer != nullptr) m_dc.Attach(printer);
  }
  if (m_dc.GetSafeHdc() == nullptr) {
    m_bBusy = 0;
    return PRINT_NO_PRINTER;
  }

  m_dc.m_bPrinting = TRUE;
  m_pageMng.SetFitToWidth(m_bFitToWidth != 0);
  // Unless both sides are positive, a null size is passed and the page manager settles the page
  // size, which is read back below and kept for the next job.
  const SIZE* size = m_pageSize.cx > 0 && m_pageSize.cy > 0 ? &m_pageSize : nullptr;
  m_pageMng.Begin(&m_dc, &m_stream, m_anMargins, size);
  m_pageSize = m_pageMng.GetPageSize();
  if (m_pageMng.Paginate() == CCPageMng::PAGINATE_NO_ROOM) {
    // Reported by the page manager; the caller hears it too, where a job
    // of no pages would have looked like an empty document printed.
    m_dc.m_bPrinting = FALSE;
    m_dc.DeleteDC();
    m_bBusy = 0;
    return PRINT_NO_ROOM;
  }
  const int pages = m_pageMng.GetPageCount();
  m_info = CPrintInfo();
  m_info.SetMaxPage((UINT)pages);
  m_nFirstPage = 1;
  m_nLastPage = (short)pages;
  m_info.m_nCurPage = 1;

  // Set before StartDoc, so that the procedure is in place for the whole document.
  m_dc.SetAbortProc(&CCPrint::AbortProc);
  CWnd* mainWnd = MainWindow();
  if (mainWnd != nullptr && mainWnd->GetSafeHwnd() == nullptr) mainWnd = nullptr;
  // The messages pumped during the job would otherwise let the user work in the main window while
  // it prints.
  if (mainWnd != nullptr) mainWnd->EnableWindow(FALSE);

  if (m_nMode == 1) {
    m_pDialog = new CCPrnAbort(m_nTemplateId, m_pParent,
                               CCPrnAbort::CONTROL_PROGRESS | CCPrnAbort::CONTROL_CANCEL |
                                   CCPrnAbort::CONTROL_PERCENT | CCPrnAbort::CONTROL_PAGE);
  }
  // A dialog that already has a window is left as it is. When creation fails the job prints
  // without progress, since the later uses test the window handle.
  if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd() == nullptr && m_pDialog->Create()) {
    m_pDialog->ShowWindow(SW_SHOW);
    m_pDialog->UpdateWindow();
  }

  OnBeginPrinting(&m_dc, &m_info, pUserData);
  if (m_dc.StartDoc("PrintDoc") <= 0) {
    REPORT_ERROR("Printing: the printer refused to start the document");
    EndJob(mainWnd, pUserData);
    return PRINT_START_FAILED;
  }

  const int step = m_nLastPage >= m_nFirstPage ? 1 : -1;
  if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd() != nullptr) m_pDialog->SetPageCount(m_nFirstPage, pages);
  // Clears a Cancel left over from an earlier job, which would stop this one after its first page.
  AfxSetUserAbort(FALSE);
  short result = PRINT_DONE;
  // Three pages run as 1, 2, 3. With no pages m_nLastPage is 0 and the body does not run.
  for (int page = m_nFirstPage; page <= m_nLastPage; page += step) {
    m_info.m_nCurPage = (UINT)page;
    if (!m_info.m_bContinuePrinting) break;
    if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd() != nullptr) m_pDialog->SetPage(page);
    if (m_dc.StartPage() <= 0) {
      result = PRINT_PAGE_FAILED;
      break;
    }
    // Done after StartPage for each page, so that no page depends on the context state that
    // drawing the one before left behind.
    PrepareDC(&m_dc, &m_info);
    PrintPage(&m_dc, &m_info, pUserData);
    // AbortProc is also called directly, so that a click on Cancel is dispatched and seen between
    // pages even if the system did not call it.
    if (m_dc.EndPage() <= 0 || !AbortProc(m_dc.GetSafeHdc(), 0)) {
      result = PRINT_CANCELLED;
      break;
    }
  }
  if (result == PRINT_DONE) {
    // Ending the document is where a printer that cannot write its output
    // says so: that job printed nothing.
    if (m_dc.EndDoc() <= 0) {
      REPORT_ERROR("Printing: the printer could not end the document");
      result = PRINT_CANCELLED;
    }
  } else {
    // Drops the unfinished document instead of closing it with EndDoc.
    m_dc.AbortDoc();
  }
  // A document longer than the page limit printed its first pages: the
  // caller is told, so that the user knows the rest is missing.
  if (result == PRINT_DONE && m_pageMng.IsCut()) result = PRINT_CUT;
  m_dc.m_bPrinting = FALSE;
  EndJob(mainWnd, pUserData);
  return result;
}
