// Cuts a tagged-text document into pages for a device context and draws one
// page at a time: the body with its own paragraph engine, and the page
// number header, the running text and the footer each with an engine of its
// own. Pagination records where every page starts: a page begins in the
// unit at one entry's position, after that entry's line, and ends at the
// next entry.
#pragma once

#include <string>
#include <vector>

#include "lib/charts/ccparmng.h"

class CCPageMng {
 public:
  enum { MAX_PAGES = 1000, TEMPLATE_SIZE = 1000 };
  enum { MARGIN_BOTTOM = 0, MARGIN_LEFT = 1, MARGIN_RIGHT = 2, MARGIN_TOP = 3 };
  // What Paginate answers.
  enum {
    PAGINATE_DONE = 0,
    PAGINATE_CUT = 1,       // the pages up to the limit were made; the rest of the text has none
    PAGINATE_NO_ROOM = -1,  // the margins, header and footer leave the body no height: no pages
  };

  struct PageEntry {
    int nPosition;
    int nLine;
    int nLineAgain;
  };

  CCPageMng();
  ~CCPageMng();
  CCPageMng(const CCPageMng&) = delete;
  CCPageMng& operator=(const CCPageMng&) = delete;

  // panMargins: {bottom, left, right, top}, or null for the defaults; the
  // margins in effect are written back into it. pPageSize null takes the
  // device's size.
  void Begin(CDC* pDC, CCStream* pStream, int* panMargins, const SIZE* pPageSize);
  int Paginate();
  // The last Paginate stopped at the page limit.
  bool IsCut() const { return m_bPageLimitReported; }
  void PrintPage(int n);
  bool AddPage(int nPosition, int nLine);
  void PageBreak(int n);
  void SuppressHeader();
  void SetRunningTexts(const char* pszOdd, const char* pszEven);
  void SetHeaderTemplates(const char* pszOdd, const char* pszEven);
  void SetFooterTemplates(const char* pszOdd, const char* pszEven);
  void SetHeaderEnabled(bool bEnabled) { m_bHeaderEnabled = bEnabled; }
  void SetFooterEnabled(bool bEnabled) { m_bFooterEnabled = bEnabled; }
  int GetPageIndex() const { return m_nPageIndex; }
  int GetPageCount() const { return m_nPageCount; }
  SIZE GetPageSize() const { return {m_nPageWidth, m_nPageHeight}; }
  void GetMargins(int* panMargins) const;
  int GetPageEntryCount() const { return (int)m_pages.size(); }
  const PageEntry& GetPageEntry(int i) const { return m_pages[i]; }
  const std::vector<CCParaInf>& GetUnits() const { return m_units; }

  void GetDefaultFormat(CCParaFormat* pFormat) const { m_body.GetDefaultFormat(pFormat); }
  void SetDefaultFormat(const CCParaFormat& format) { m_body.SetDefaultFormat(format); }
  void SetBaseScale(int nScale) { m_body.SetBaseScale(nScale); }
  void SetFitToWidth(bool bFit) { m_body.SetFitToWidth(bFit); }
  CCParaManager& Body() { return m_body; }

  int FindUnit(int* pnPoemLine, int* pnWidth) const;
  int HeaderHeight(int n);
  int FooterHeight(int n);
  int DrawHeader(int n);
  int DrawRunningText(int n);
  int DrawFooter(int n);
  void DrawTextAreaFrame();
  int PageHook(int /*n*/) { return 0; }

 private:
  void ReadDocumentHeader();
  // Ends the page before the unit at nStart for the FF met while measuring it.
  void BreakBefore(int nStart);
  // The template of page n with its number in place of the first "%".
  std::string HeaderText(int n) const;
  std::string FooterText(int n) const;
  // A template's text in the code of the faces that print it (below).
  std::string ForPrinterFaces(const char* pszTemplate, const std::string& number, bool bFooter) const;
  // Lays text out with the header engine; returns its height.
  int MeasureWith(CCParaManager& manager, CCStream& stream, const std::string& text);
  static void CopyTemplate(char* pszTarget, const char* pszSource, const char* pszWhat);
  int BodyWidth() const { return m_nPageWidth - m_anMargins[MARGIN_LEFT] - m_anMargins[MARGIN_RIGHT]; }

  bool m_bActive;
  bool m_bHeaderSuppressed;
  bool m_bPaginating;
  char m_szHeaderOdd[TEMPLATE_SIZE];
  char m_szHeaderEven[TEMPLATE_SIZE];
  char m_szRunningOdd[TEMPLATE_SIZE];
  char m_szRunningEven[TEMPLATE_SIZE];
  char m_szFooterOdd[TEMPLATE_SIZE];
  char m_szFooterEven[TEMPLATE_SIZE];
  std::vector<CCParaInf> m_units;
  int m_anMargins[4];
  std::vector<PageEntry> m_pages;
  CCParaManager m_body;
  CCParaManager m_footer;
  CCParaManager m_header;
  bool m_bFooterEnabled;
  bool m_bHeaderEnabled;
  bool m_bLayoutAid;
  bool m_bPageLimitReported;
  CCStream* m_pStream;
  CDC* m_pDC;
  int m_nPageWidth;
  int m_nPageHeight;
  int m_nSpace;
  int m_nPageIndex;
  int m_nPageCount;
  int m_nBodyHeight;
  int m_nBodyWidth;
  int m_nPendingBreak;  // FF's number, -1 for none
};
