// Prints a tagged-text document on the default printer: adds the product's
// printer fonts, paginates with its page manager and runs the job page by
// page, with a progress dialog whose Cancel button works while pages print
// (the abort procedure pumps the program's messages). A subclass may draw
// the pages itself and hook the job's start and end.
#pragma once

#include <memory>

#include "lib/charts/ccpgmng.h"
#include "lib/charts/ccprnabr.h"
#include "platform/gui.h"

class CCPrint {
 public:
  enum { PRINTER_FONT_COUNT = 7 };
  // What Print answers.
  enum {
    PRINT_CUT = 1,  // printed up to the page limit; the rest of the document has no pages
    PRINT_DONE = 0,
    PRINT_CANCELLED = -1,  // by the user, or ending a page or the document failed
    PRINT_NO_PRINTER = -2,
    PRINT_START_FAILED = -3,
    PRINT_PAGE_FAILED = -4,
    PRINT_NO_ROOM = -5  // nothing printed: the margins, header and footer leave the text no room
  };

  // Mode 0: the caller's progress dialog, which must not be null.
  CCPrint(CCPrnAbort* pDialog, short nExtraFonts, const char* pszFontFolder);
  // Mode 1: a progress dialog made for each print from the template.
  CCPrint(int nTemplateId, CWnd* pParent, short nExtraFonts, const char* pszFontFolder);
  virtual ~CCPrint();
  CCPrint(const CCPrint&) = delete;
  CCPrint& operator=(const CCPrint&) = delete;

  virtual void OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/, void* /*pUserData*/) {}
  virtual void OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/, void* /*pUserData*/) {}
  virtual void RemovePrinterFonts();
  // The path of printer font i; empty (reported) past the product's seven.
  virtual CString GetFontFile(int i);
  virtual void PrintPage(CDC* pDC, CPrintInfo* pInfo, void* pUserData);

  void Prepare();
  bool AddPrinterFonts();
  virtual void ReportError(int /*nCode*/, int /*nValue*/) {}
  void SetMargins(int nLeft, int nRight, int nTop, int nBottom);
  void GetMargins(int* panMargins) const;  // {bottom, left, right, top}
  void SetPageRange(short nFirst, short nLast) {
    m_nFirstPage = nFirst;
    m_nLastPage = nLast;
  }
  void SetPageSize(int nWidth, int nHeight) { m_pageSize = {nWidth, nHeight}; }
  void SetFitToWidth(BOOL bFit) { m_bFitToWidth = bFit ? 1 : 0; }
  BOOL IsFitToWidth() const { return m_bFitToWidth; }
  CCPrnAbort* GetProgressDialog() const { return m_pDialog; }
  void GetDefaultFormat(CCParaFormat* pFormat) const { m_pageMng.GetDefaultFormat(pFormat); }
  void SetDefaultFormat(const CCParaFormat& format) { m_pageMng.SetDefaultFormat(format); }
  void SetBaseScale(int nScale) { m_pageMng.SetBaseScale(nScale); }
  void PrepareDC(CDC* pDC, CPrintInfo* pInfo);
  short Print(const BYTE* pData, int nLength, int nReserved, void* pUserData);
  // A context of the default printer (the caller deletes it), or null.
  HDC GetDefaultPrinterDC();
  CCPageMng& PageManager() { return m_pageMng; }

 private:
  static BOOL CALLBACK AbortProc(HDC hDC, int nCode);
  void EndJob(CWnd* pMainWnd, void* pUserData);

  BYTE m_nMode;
  BYTE m_bFitToWidth;
  BYTE m_bReady;
  BYTE m_bBusy;
  CCPageMng m_pageMng;
  CCPrnAbort* m_pDialog;
  CCStream m_stream;
  CDC m_dc;
  CPrintInfo m_info;
  CString m_fontFolder;
  CWnd* m_pParent;
  short m_nExtraFonts;
  short m_nFirstPage;
  short m_nLastPage;
  int m_nTemplateId;
  int m_anMargins[4];
  SIZE m_pageSize;
};
