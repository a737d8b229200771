// The page frame that every chart renderer prints in: it starts the first
// page of a chart, turns the margins into device pixels, prints the header
// paragraph, works out the print area, chooses the title font the whole
// chart prints with, numbers the pages and moves from page to page. The
// renderers lay their pictures out inside it; what they draw goes through
// its text and line helpers, which prepare texts for the printer face.
//
// While it lives the title font is selected into the device context; it
// gives the context its first font back and deletes the title font when it
// goes. Pages that fail are noted in the chart (CCChart::IsPrintFailed):
// from then on the frame starts no page and the renderers stop.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/gui.h"

class CCChart;
class CCLabelRuns;
struct CCGroupNode;

class CCChartPage {
 public:
  // Margins in hundredths of a millimetre. Starts page 1 and prints the
  // header on it; a header that leaves no room for a chart keeps its page
  // to itself and the chart starts at the top margin of the next.
  CCChartPage(CCChart* chart, CDC* dc, int left, int top, int right, int bottom, const char* header);
  ~CCChartPage();
  CCChartPage(const CCChartPage&) = delete;
  CCChartPage& operator=(const CCChartPage&) = delete;

  bool Failed() const;
  CDC* Dc() const { return m_pDC; }
  int PageWidth() const { return m_pageSize.cx; }
  int PageHeight() const { return m_pageSize.cy; }
  int DpiX() const { return m_nDpiX; }
  int DpiY() const { return m_nDpiY; }
  // The margins in device pixels.
  const CRect& Margins() const { return m_margins; }
  int HeaderHeight() const { return m_nHeaderHeight; }
  // (left margin, top margin + header, page width - right margin, page
  // height - bottom margin).
  const CRect& Area() const { return m_area; }

  // The title font: 10 points, grown a point at a time until twice its
  // height is at least extent * screenFontHeight / screenExtent (a window
  // of no size keeps the 10 points). Selected into the context.
  void ChooseFont(int extent, int screenFontHeight, int screenExtent);
  int FontHeight() const { return m_nFontHeight; }

  int Page() const { return m_nPage; }
  // The chart's first page: 2 when the header took the first to itself.
  int FirstPage() const { return m_nFirstPage; }
  bool IsFirstPage() const { return m_nPage == m_nFirstPage; }
  bool IsLastPage(int pages) const { return m_nPage == m_nFirstPage + pages - 1; }
  // Where page numbers stand (the top of their line), centred between the
  // area's sides; the current page's number is printed at once.
  void SetNumberLine(int y);
  // Prints the middle paragraph when the page being finished is the middle
  // one of pages (or, when that is the first page and the header stands on
  // it, at the top of the next), ends it and starts the next with its
  // number. False once printing failed.
  bool NextPage(const char* middle, int pages);
  // Ends the chart's last page.
  void EndLastPage();
  // A page of the chart's list after its last: numbered on, as every page
  // of the chart is. False once printing failed.
  bool StartListPage();
  void EndListPage();

  // Narrows the bars, or first the gaps while they are wider than the
  // bars, until the layout (which answers the pages it needs) needs no
  // more than pages or the bars are down to least; answers the pages the
  // layout then needs.
  static int FitBars(int pages, int* thick, int* gap, int least, const std::function<int()>& layout);

  // A group label as the page prints it: in a Persian-script chart its
  // Latin words in the Latin title face beside the title face (which has
  // no Latin letters), the rest in the title face. Label centres it in
  // width from left, cut at its visual start with "..." when wider; its
  // top at top.
  int LabelWidth(const CCGroupNode* node);
  void Label(const CCGroupNode* node, int left, int top, int width);
  // A hint text (the library's code, seen from the left) in the runs the
  // page prints it in, as the screen's hint shows it; measured and printed
  // whole with its left at left.
  CCLabelRuns HintRuns(const char* hint) const;
  int RunsWidth(const CCLabelRuns& runs);
  void PrintRuns(const CCLabelRuns& runs, int left, int top);

  // Numbers and values, and group labels, as the printer face draws them.
  std::string NumberText(const char* text) const;
  std::string LabelText(const char* text) const;
  CSize Extent(const std::string& text) const;
  void Text(int x, int y, const std::string& text);
  void Line(int x1, int y1, int x2, int y2);
  // The dotted pen for the lines that follow until SolidLines.
  void DottedLines();
  void SolidLines();
  // The pens themselves, for drawing that selects its own.
  CPen* SolidPen() { return &m_solidPen; }
  CPen* DottedPen() { return &m_dottedPen; }

 private:
  void PrintNumber();
  CCLabelRuns LabelRuns(const CCGroupNode* node) const;

  CCChart* m_pChart;
  CDC* m_pDC;
  CSize m_pageSize;
  int m_nDpiX = 0;
  int m_nDpiY = 0;
  CRect m_margins;
  CRect m_area;
  int m_nHeaderHeight = 0;
  int m_nFontHeight = 0;
  int m_nPage = 1;
  int m_nFirstPage = 1;
  int m_nNumberLine = -1;
  bool m_bPageOpen = false;
  std::unique_ptr<CFont> m_pFont;
  // The Latin title face at the title font's size, for the Latin words of a
  // Persian-script chart's labels; none in English.
  std::unique_ptr<CFont> m_pLatinFont;
  CFont* m_pOldFont = nullptr;
  CPen m_solidPen;
  CPen m_dottedPen;
  CPen* m_pOldPen = nullptr;
  COLORREF m_oldTextColour = 0;
  int m_nOldBkMode = 0;
};
