// Charts printed on the test printer: the document and its pages, the
// header, middle paragraph and label list, the page frame's mends, and the
// three renderers' pages. What only the printed pixels show is written down
// beside the program (chart-pages.txt, with each job's PostScript) for the
// check that renders the pages on the host afterwards
// (check_chart_pages.py); the rest is checked here.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchsdat.h"
#include "lib/charts/ccchtpag.h"
#include "lib/charts/cchbchrt.h"
#include "lib/charts/cchntwnd.h"
#include "lib/charts/cclblrun.h"
#include "lib/charts/ccvbchrt.h"
#include "lib/charts/ccgroup.h"
#include "lib/charts/ccprint.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccbitset.h"
#include "lib/foundation/ccfstrm.h"
#include "tests/charts/chartfixture.h"
#include "tests/support/diagcapture.h"
#include "tests/support/surface.h"
#include "tests/support/messagepump.h"
#include "tests/support/productfonts.h"
#include "tests/support/testprinter.h"
#include "tests/support/winepath.h"

extern const char* const g_apszChartPageWords[2];

namespace {

const int kPersian = 0;
const int kMargin = 1000;  // hundredths of a millimetre on every side
const char kTitleFace[] = "Tavo Press Title";

std::string Folder(const char* name) { return "/tmp/chartprint-" + std::to_string(::GetCurrentProcessId()) + name; }

// The printed page's geometry in device pixels, as the page frame works it
// out from the printer.
struct PageGeometry {
  int width = 0, height = 0, margin = 0;
};

// Items in groups by attribute 0, coloured by attribute 1 (twelve of the
// chart's fifteen series colours, over and over).
void FillGroups(CTestChartData& data, int groups, int perGroup) {
  for (int g = 0; g < groups; ++g)
    for (int i = 0; i < perGroup; ++i) data.Add(float(5 + (g * 7 + i * 3) % 20), 0, {g, i % 12});
}

// The Persian-script charts' labels are numbers alone, which print as the
// title face's digits.
void ByGroup(CCChart& chart) {
  CCBitSet group(2), colour(2);
  group.Set(0, TRUE);
  colour.Set(1, TRUE);
  if (chart.GetLanguage() == kEnglishLanguage)
    chart.SetLabelTemplates(&group, &colour, "Group %0", "Item %1 of group %0");
  else
    chart.SetLabelTemplates(&group, &colour, "%0", "%0 - %1");
}

// A paragraph of Persian text for the printer: Windows-1256 through the
// library's code and the screen glyphs to the printer face's code.
std::string PersianParagraph(const char* windows1256) {
  std::string text = windows1256;
  for (int type : {1, 52, 78}) {
    char out[256];
    if (g_Convert.Convert(text.c_str(), out, sizeof out, type, 0, 0, 0) < 0) out[0] = '\0';
    text = out;
  }
  return "\\fa0@\\fs12@\\ac" + text + "\\p}";
}

class ChartPrintTest : public ChartWindowTest {
 protected:
  static void SetUpTestSuite() { s_checks.clear(); }
  static void TearDownTestSuite() {
    std::ofstream list("chart-pages.txt");
    for (const std::string& line : s_checks) list << line << "\n";
  }

  void SetUp() override {
    ASSERT_TRUE(m_printer.IsReady());
    m_fonts.reset(new CProductFonts(FONT_DATA_DIR));
    // A caller of the chart's printing adds the printer fonts first.
    m_job.reset(new CCPrint(102, nullptr, 0, (WinePath(FONT_DATA_DIR) + "\\").c_str()));
    ASSERT_TRUE(m_job->AddPrinterFonts());
    HDC dc = PrinterDc();
    m_page.width = int(::GetDeviceCaps(dc, LOGPIXELSX) * ::GetDeviceCaps(dc, HORZSIZE) / 25.4);
    m_page.height = int(::GetDeviceCaps(dc, LOGPIXELSY) * ::GetDeviceCaps(dc, VERTSIZE) / 25.4);
    m_page.margin = ::GetDeviceCaps(dc, LOGPIXELSY) * kMargin / 2540;
    ::DeleteDC(dc);
  }
  void TearDown() override {
    m_chart.reset();
    m_job->RemovePrinterFonts();
    m_fonts.reset();
  }

  HDC PrinterDc() const { return ::CreateDCA("WINSPOOL", m_printer.Name().c_str(), nullptr, nullptr); }

  // Prints the chart made last on a context of the test printer and checks
  // that the context is gone afterwards; answers PrintChart's result.
  int Print(int widthCm, const char* header = nullptr, const char* middle = nullptr, int margin = kMargin) {
    m_printer.ResetOutput();
    HDC handle = PrinterDc();
    EXPECT_NE(handle, nullptr);
    CDC dc;
    dc.Attach(handle);
    const int result = m_chart->PrintChart(&dc, widthCm, margin, margin, margin, margin, header, middle);
    EXPECT_EQ(::GetObjectType(handle), 0u) << "the printer context outlived the print";
    return result;
  }

  // Draws on one page of a job of its own through the chart's page frame
  // in the title face's first size (10 points), and keeps the job.
  void PrintOnePage(const std::string& job, const std::function<void(CCChartPage&, CDC&)>& draw) {
    m_printer.ResetOutput();
    CDC dc;
    dc.Attach(PrinterDc());
    ASSERT_GT(dc.StartDoc(job.c_str()), 0);
    {
      CCChartPage page(m_chart.get(), &dc, kMargin, kMargin, kMargin, kMargin, nullptr);
      page.ChooseFont(1, 20, 100);
      draw(page, dc);
      page.EndLastPage();
    }
    EXPECT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();
    Keep(job);
  }

  // The job has chartPages pages of a horizontal bar chart, then the hint
  // list's: the first chart page and the last have the frame's left edge
  // and the group labels at the area's left, the list's first page has
  // nothing there (its lines are centred).
  void CheckChartPages(const std::string& job, int chartPages) {
    const std::string left = Box(m_page.margin, m_page.height / 4, 300, m_page.height / 2);
    Check("ink " + job + " 1 " + left);
    Check("ink " + job + " " + std::to_string(chartPages) + " " + left);
    Check("blank " + job + " " + std::to_string(chartPages + 1) + " " + left);
  }
  // The font the chart made last prints its values in, as its printing
  // chooses it (by the page's height for vertical bars, by its width for
  // horizontal ones), and each text's width and the size of its glyphs'
  // ink (what prints darker than mid-grey) in that font.
  struct PrintedTexts {
    int fontHeight = 0;
    std::vector<int> widths;
    std::vector<CSize> inks;
  };
  PrintedTexts MeasurePrinted(bool vertical, const std::vector<std::string>& texts) {
    PrintedTexts result;
    m_printer.ResetOutput();
    CDC dc;
    dc.Attach(PrinterDc());
    if (dc.StartDoc("measure") <= 0) return result;
    {
      CCChartPage page(m_chart.get(), &dc, kMargin, kMargin, kMargin, kMargin, nullptr);
      CRect client;
      m_chart->GetClientRect(&client);
      const CRect area = page.Area();
      page.ChooseFont(vertical ? area.Height() : area.Width(), m_chart->FontHeight(),
                      vertical ? client.Height() : client.Width());
      result.fontHeight = page.FontHeight();
      HGDIOBJ font = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);
      for (const std::string& text : texts) {
        const std::string shown = page.NumberText(text.c_str());
        const CSize extent = page.Extent(shown);
        result.widths.push_back(extent.cx);
        const int pad = extent.cy;
        CSurface alone(extent.cx + 2 * pad, extent.cy + 2 * pad, RGB(255, 255, 255));
        HGDIOBJ old = ::SelectObject(alone.Dc(), font);
        ::SetBkMode(alone.Dc(), TRANSPARENT);
        ::SetTextColor(alone.Dc(), RGB(0, 0, 0));
        ::TextOutA(alone.Dc(), pad, pad, shown.c_str(), int(shown.size()));
        ::SelectObject(alone.Dc(), old);
        int left = alone.Width(), top = alone.Height(), right = -1, bottom = -1;
        for (int y = 0; y < alone.Height(); ++y)
          for (int x = 0; x < alone.Width(); ++x) {
            const COLORREF p = alone.Pixel(x, y);
            if (GetRValue(p) > 0x90 || GetGValue(p) > 0x90 || GetBValue(p) > 0x90) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
          }
        result.inks.push_back(right < 0 ? CSize(0, 0) : CSize(right - left + 1, bottom - top + 1));
      }
      page.EndLastPage();
    }
    dc.EndDoc();
    dc.DeleteDC();
    return result;
  }
  // Keeps the job for the rendered check under the name job.
  void Keep(const std::string& job) { std::ofstream(job + ".ps", std::ios::binary) << m_printer.Output(); }
  static void Check(const std::string& line) { s_checks.push_back(line); }
  static std::string Box(int x, int y, int w, int h) {
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
  }

  CCChart* MakePrintChart(CTestChartData* data, int kind, int language = kEnglishLanguage,
                          const std::function<void(CCChart&)>& setup = {}, const CRect& rect = CRect(10, 10, 410, 310)) {
    return MakeChart(data, kind, rect, language, [&](CCChart& c) {
      c.SetItemSize(kind == ckPie || kind == ckPie3D ? 60 : 20);
      ByGroup(c);
      if (setup) setup(c);
    });
  }

  CTestPrinter m_printer{Folder("-port")};
  std::unique_ptr<CCPrint> m_job;
  std::unique_ptr<CProductFonts> m_fonts;
  PageGeometry m_page;
  static std::vector<std::string> s_checks;
};

std::vector<std::string> ChartPrintTest::s_checks;

TEST_F(ChartPrintTest, EveryKindPrintsAsADocumentAndTheContextGoes) {
  for (int kind : {ckPie, ckPie3D, ckVBar, ckVBar3D, ckHBar, ckHBar3D, ckTable}) {
    CTestChartData data(2);
    FillGroups(data, 3, 3);
    ASSERT_NE(MakePrintChart(&data, kind), nullptr) << kind;
    EXPECT_NE(Print(20), 0) << kind;
    if (kind == ckTable) {
      // The table prints a document without pages.
      EXPECT_EQ(m_printer.PageCount(), 0);
    } else {
      // The chart's pages, then the page of the nine hint texts.
      EXPECT_GE(m_printer.PageCount(), 2) << kind;
      EXPECT_NE(m_printer.Output().find("ChartPrn"), std::string::npos) << kind;
    }
  }
}

TEST_F(ChartPrintTest, ANullContextPrintsNothing) {
  CTestChartData data(2);
  FillGroups(data, 1, 2);
  ASSERT_NE(MakePrintChart(&data, ckPie), nullptr);
  m_printer.ResetOutput();
  EXPECT_EQ(m_chart->PrintChart(nullptr, 1, kMargin, kMargin, kMargin, kMargin, nullptr, nullptr), 0);
  EXPECT_EQ(m_printer.Output(), "");
}

TEST_F(ChartPrintTest, APortInAMissingFolderFailsThePrint) {
  CTestPrinter missing(Folder("-missing/none"), false);
  ASSERT_TRUE(missing.IsReady());
  CTestChartData data(2);
  FillGroups(data, 2, 2);
  ASSERT_NE(MakePrintChart(&data, ckHBar3D), nullptr);
  DiagCapture diag;
  HDC handle = ::CreateDCA("WINSPOOL", missing.Name().c_str(), nullptr, nullptr);
  ASSERT_NE(handle, nullptr);
  CDC dc;
  dc.Attach(handle);
  EXPECT_EQ(m_chart->PrintChart(&dc, 1, kMargin, kMargin, kMargin, kMargin, nullptr, nullptr), 0);
  EXPECT_EQ(::GetObjectType(handle), 0u);
  EXPECT_GE(diag.Errors(), 1);
}

// Without a header the horizontal bars' frame closes at the top margin.
TEST_F(ChartPrintTest, WithoutAHeaderTheFrameStartsAtTheTopMargin) {
  CTestChartData data(2);
  FillGroups(data, 3, 2);
  ASSERT_NE(MakePrintChart(&data, ckHBar), nullptr);
  ASSERT_NE(Print(1), 0);
  Keep("no-header");
  const int m = m_page.margin;
  Check("firstink no-header 1 " + Box(m_page.width / 2, 0, 200, m_page.height / 2) + " " + std::to_string(m - 1) +
        " " + std::to_string(m + 1));
}

// A chart without items prints its header and frame: below the frame's top
// line nothing, and the header's two lines above it where its rectangle
// says.
TEST_F(ChartPrintTest, ATwoLineHeaderStandsOnTheTopMarginAboveTheFrame) {
  CTestChartData data(2);
  ASSERT_NE(MakePrintChart(&data, ckHBar), nullptr);
  std::string header = "\\fa13@\\fs10@\\lr\\al";
  for (int i = 0; i < 12; ++i) header += "HHHH ";
  header += "\\p}";
  ASSERT_NE(Print(1, header.c_str()), 0);
  Keep("header");
  const int m = m_page.margin;
  CRect drawn;
  m_chart->GetHeaderRect(&drawn);
  ASSERT_GT(drawn.Height(), 0);
  const int frameTop = m + drawn.Height(), secondBaseline = m + drawn.Height() / 2;
  // The capitals' feet on the first baseline, which is the top margin.
  Check("lastink header 1 " + Box(m, m - 80, 300, 82) + " " + std::to_string(m - 2) + " " + std::to_string(m + 1));
  // The second line's half way down the rectangle.
  Check("lastink header 1 " + Box(m, m + 3, 300, frameTop - m - 4) + " " + std::to_string(secondBaseline - 3) + " " +
        std::to_string(secondBaseline + 2));
  // Then the frame's top line and nothing of the header under it.
  Check("ink header 1 " + Box(m_page.width / 2, frameTop - 1, 200, 3));
  Check("blank header 1 " + Box(m + 20, frameTop + 2, 300, 200));
}

// A pie's member list longer than a page goes on over further pages, each
// from the area's top (the top margin without a header).
TEST_F(ChartPrintTest, ALongLabelListGoesOnOverPagesFromTheAreasTop) {
  CTestChartData data(2);
  FillGroups(data, 1, 150);
  ASSERT_NE(MakePrintChart(&data, ckPie), nullptr);
  ASSERT_NE(Print(1), 0);
  const int pages = m_printer.PageCount();
  ASSERT_GE(pages, 3);
  Keep("label-list");
  const int m = m_page.margin;
  for (int page = 2; page <= pages; ++page)
    Check("firstink label-list " + std::to_string(page) + " " + Box(m, 0, m_page.width - 2 * m, m_page.height / 2) +
          " " + std::to_string(m - 1) + " " + std::to_string(m + 30));
}

// The bars keep the thickness of their size on the screen and take the
// pages they need.
TEST_F(ChartPrintTest, HorizontalBarsRunOverThePagesTheyNeedWithTheMiddleParagraph) {
  const char middle[] = "\\fa13@\\fs10@\\lr\\acMMMMMMMM\\p}";
  struct Case {
    int perGroup;
    int chartPages;
    int middlePage;  // 0: none
  } const cases[] = {{12, 1, 0}, {30, 2, 1}, {40, 3, 2}};
  for (const Case& c : cases) {
    CTestChartData data(2);
    FillGroups(data, 3, c.perGroup);
    ASSERT_NE(MakePrintChart(&data, ckHBar3D, kEnglishLanguage, [](CCChart& ch) { ch.SetShowGrid(TRUE); }),
              nullptr);
    ASSERT_NE(Print(200, nullptr, middle), 0);
    // The chart's pages, then the hint list's.
    EXPECT_GT(m_printer.PageCount(), c.chartPages) << c.perGroup;
    const std::string job = "middle-" + std::to_string(c.chartPages);
    Keep(job);
    CheckChartPages(job, c.chartPages);
    // The middle paragraph's capitals stand on the top margin, above the
    // frame.
    for (int page = 1; page <= c.chartPages; ++page)
      Check(std::string(page == c.middlePage ? "ink " : "blank ") + job + " " + std::to_string(page) + " " +
            Box(m_page.width / 2 - 150, m_page.margin - 30, 300, 25));
  }
}

// A printed length shorter than the bars need narrows them to fit it.
TEST_F(ChartPrintTest, APrintedLengthShorterThanTheBarsNeedNarrowsThem) {
  for (int lengthCm : {100, 20}) {
    CTestChartData data(2);
    FillGroups(data, 3, 12);
    ASSERT_NE(MakePrintChart(&data, ckHBar3D, kEnglishLanguage, [](CCChart& ch) { ch.SetItemSize(40); }), nullptr);
    ASSERT_NE(Print(lengthCm), 0);
    const std::string job = "narrowed-" + std::to_string(lengthCm);
    Keep(job);
    CheckChartPages(job, lengthCm == 20 ? 1 : 2);
  }
}

TEST_F(ChartPrintTest, WithoutTheGridNoScaleNumbersOrTicksArePrinted) {
  for (BOOL grid : {TRUE, FALSE}) {
    CTestChartData data(2);
    FillGroups(data, 3, 2);
    ASSERT_NE(MakePrintChart(&data, ckHBar, kEnglishLanguage,
                             [&](CCChart& ch) {
                               ch.SetShowGrid(grid);
                               ch.SetLabels(FALSE, FALSE);
                             }),
              nullptr);
    ASSERT_NE(Print(1), 0);
    const std::string job = grid ? "grid" : "no-grid";
    Keep(job);
    // The scale's numbers stand on the line above the page number's, some
    // 45 pixels high each at 10 points.
    const int bottom = m_page.height - m_page.margin;
    Check(std::string(grid ? "ink " : "blank ") + job + " 1 " +
          Box(m_page.margin + 60, bottom - 80, m_page.width - 2 * m_page.margin - 120, 20));
  }
}

// Values near the largest float print their bars with the scale's
// numbers, written by their power of ten, in both languages.
TEST_F(ChartPrintTest, HugeValuesPrintTheirScaleNumbers) {
  for (int kind : {ckHBar, ckVBar3D})
    for (int language : {kEnglishLanguage, kPersian}) {
      const std::string job = "huge-" + std::to_string(kind) + "-" + std::to_string(language);
      SCOPED_TRACE(job);
      CTestChartData data(1);
      const float values[] = {3.0e38f, 1, 1e30f};
      for (int i = 0; i < 3; ++i) data.Add(values[i], 0, {i});
      ASSERT_NE(MakePrintChart(&data, kind, language,
                               [](CCChart& ch) {
                                 ch.SetShowGrid(TRUE);
                                 ch.SetLabels(FALSE, FALSE);
                               }),
                nullptr);
      ASSERT_NE(Print(1), 0);
      Keep(job);
      const int bottom = m_page.height - m_page.margin;
      // The numbers' line under the box (the Persian face's line is lower
      // than the Latin one's), in the page's left third, clear of the 0 at
      // the wall and of the page number in the middle.
      if (kind == ckHBar)
        Check("ink " + job + " 1 " + Box(m_page.margin + 60, bottom - 110, m_page.width / 3, 45));
      else
        Check("ink " + job + " 1 " + Box(language == kPersian ? m_page.width - m_page.margin - 100 : m_page.margin,
                                         m_page.margin, 100, bottom - 2 * m_page.margin));
    }
}

TEST_F(ChartPrintTest, ABreakInsideAGroupLabelsBothParts) {
  CTestChartData data(2);
  FillGroups(data, 4, 30);
  ASSERT_NE(MakePrintChart(&data, ckHBar3D), nullptr);
  ASSERT_NE(Print(200), 0);
  // Two pages of bars, the third group cut between them, and the list.
  ASSERT_GE(m_printer.PageCount(), 3);
  Keep("group-break");
  // The label of the group cut at page 1's top, at the page's top-left
  // corner.
  Check("ink group-break 1 " + Box(m_page.margin, m_page.margin, 40, 60));
}

TEST_F(ChartPrintTest, VerticalBarsRunAcrossPagesAndACutGroupIsLabelledUnderBothParts) {
  CTestChartData data(2);
  FillGroups(data, 1, 40);
  // A window as high as the host keeps the title font at 10 points.
  ASSERT_NE(MakePrintChart(&data, ckVBar, kEnglishLanguage, {}, CRect(0, 0, 800, 600)), nullptr);
  ASSERT_NE(Print(30), 0);
  Keep("vbar-cut");
  ASSERT_EQ(m_printer.PageCount(), 3);
  // The group labels' line is the last above the page number's, under the
  // floor.
  const int bottom = m_page.height - m_page.margin;
  for (int page : {1, 2})
    Check("ink vbar-cut " + std::to_string(page) + " " +
          Box(m_page.margin, bottom - 40, m_page.width - 2 * m_page.margin, 25));
}

// Three products over four quarters, grouped by product: on paper too every
// group shows its quarters in the data's order and the same colours, the
// vertical bars from the left, the horizontal ones from the foot up.
TEST_F(ChartPrintTest, EveryGroupPrintsItsSeriesInOneOrder) {
  for (int kind : {ckVBar, ckHBar}) {
    CTestChartData data(2, {0});
    AddSales(data);
    ASSERT_NE(MakePrintChart(&data, kind, kEnglishLanguage,
                             [](CCChart& c) {
                               CCBitSet product(2), quarter(2);
                               product.Set(0, TRUE);
                               quarter.Set(1, TRUE);
                               c.SetLabelTemplates(&product, &quarter, "%0", "%0 Q%1");
                             },
                             CRect(0, 0, 800, 600)),
              nullptr);
    ASSERT_NE(Print(1), 0);
    const std::string job = kind == ckVBar ? "series-vbars" : "series-hbars";
    Keep(job);
    std::string colours;
    for (int product = 0; product < 3; ++product)
      for (int quarter = 0; quarter < 4; ++quarter) {
        const COLORREF c = m_chart->GetColour(kind == ckVBar ? quarter : 3 - quarter);
        char hex[8];
        std::snprintf(hex, sizeof hex, " %02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
        colours += hex;
      }
    const int m = m_page.margin, bottom = m_page.height - m;
    if (kind == ckVBar)
      Check("series " + job + " 1 " + Box(m, bottom - 400, m_page.width - 2 * m, 300) + " rows" + colours);
    else
      Check("series " + job + " 1 " + Box(m, m, 500, bottom - m) + " columns" + colours);
    Check("keep " + job);
  }
}

// Margins of 9 cm leave a page some 200 pixels wide, where 200 bars of a
// page's length would be fitted to no width at all.
TEST_F(ChartPrintTest, TwoHundredVerticalBarsOnANarrowPageAreAPixelWideAtLeast) {
  CTestChartData data(2);
  FillGroups(data, 1, 200);
  ASSERT_NE(MakePrintChart(&data, ckVBar, kEnglishLanguage, [](CCChart& ch) { ch.SetLabels(FALSE, FALSE); }), nullptr);
  const int margin = 9000;
  ASSERT_NE(Print(1, nullptr, nullptr, margin), 0);
  EXPECT_GE(m_printer.PageCount(), 3);
  Keep("thin-bars");
  const int m = ::MulDiv(300, margin, 2540), bottom = m_page.height - m;
  // Just above the floor, coloured bars on both pages.
  for (int page : {1, 2}) Check("colour thin-bars " + std::to_string(page) + " " + Box(m + 70, bottom - 250, 120, 150));
}

TEST_F(ChartPrintTest, FivePiesOverTwoPagesAreNeverCut) {
  CTestChartData data(2);
  FillGroups(data, 5, 3);
  ASSERT_NE(MakePrintChart(&data, ckPie), nullptr);
  // Two pages' widths: some 18 cm each between the margins.
  ASSERT_NE(Print(30), 0);
  Keep("pies");
  EXPECT_EQ(m_printer.PageCount(), 3);
  // Nothing at the area's right edge on either page: no pie passes it.
  for (int page : {1, 2}) {
    Check("blank pies " + std::to_string(page) + " " + Box(m_page.width - m_page.margin - 3, m_page.margin, 3, m_page.height / 2));
    Check("colour pies " + std::to_string(page) + " " + Box(m_page.margin, m_page.margin, m_page.width - 2 * m_page.margin, m_page.height / 3));
  }
}

TEST_F(ChartPrintTest, AnOversizePieIsPrintedOnceAndThePrintEnds) {
  CTestChartData data(2);
  FillGroups(data, 2, 2);
  // A window of a few lines grows the title font until a pie's labels
  // alone are wider than the page.
  ASSERT_NE(MakePrintChart(&data, ckPie, kEnglishLanguage, {}, CRect(10, 10, 410, 80)), nullptr);
  EXPECT_NE(Print(1), 0);
  EXPECT_EQ(m_printer.PageCount(), 3);
}

TEST_F(ChartPrintTest, HardLayoutsPrintWithoutAFault) {
  std::string tallHeader;
  for (int i = 0; i < 120; ++i) tallHeader += "\\fa13@\\fs10@\\lr\\alLine\\p}";
  struct Case {
    const char* name;
    int kind;
    int items;
    CRect window;
    const char* header;
  } const cases[] = {
      {"no items pie", ckPie3D, 0, CRect(10, 10, 410, 310), nullptr},
      {"no items vbars", ckVBar3D, 0, CRect(10, 10, 410, 310), nullptr},
      {"no items hbars", ckHBar3D, 0, CRect(10, 10, 410, 310), nullptr},
      {"tall header pie", ckPie, 3, CRect(10, 10, 410, 310), tallHeader.c_str()},
      {"tall header vbars", ckVBar3D, 3, CRect(10, 10, 410, 310), tallHeader.c_str()},
      {"tall header hbars", ckHBar3D, 3, CRect(10, 10, 410, 310), tallHeader.c_str()},
  };
  for (const Case& c : cases) {
    CTestChartData data(2);
    FillGroups(data, c.items ? 1 : 0, c.items);
    ASSERT_NE(MakePrintChart(&data, c.kind, kEnglishLanguage, {}, c.window), nullptr) << c.name;
    EXPECT_NE(Print(30, c.header), 0) << c.name;
    EXPECT_GE(m_printer.PageCount(), 1) << c.name;
  }
}

// A window of no size gives the title font no proportion to grow to: it
// keeps its first 10 points.
TEST_F(ChartPrintTest, AWindowOfNoSizeKeepsTheTenPointTitleFont) {
  CTestChartData data(2);
  FillGroups(data, 1, 2);
  ASSERT_NE(MakePrintChart(&data, ckPie), nullptr);
  m_printer.ResetOutput();
  CDC dc;
  dc.Attach(PrinterDc());
  ASSERT_GT(dc.StartDoc("frame"), 0);
  int tenPoints = 0, grown = 0, none = 0;
  {
    CCChartPage page(m_chart.get(), &dc, kMargin, kMargin, kMargin, kMargin, nullptr);
    page.ChooseFont(3000, 20, 100);
    grown = page.FontHeight();
    page.ChooseFont(3000, 20, 0);
    none = page.FontHeight();
    page.ChooseFont(1, 20, 100);
    tenPoints = page.FontHeight();
    page.EndLastPage();
  }
  EXPECT_GT(dc.EndDoc(), 0);
  EXPECT_GE(2 * grown, 3000 * 20 / 100);
  EXPECT_EQ(none, tenPoints);
  // 10 points at 300 dpi: some 42 pixels from the top of the accents to
  // the foot of the descenders.
  EXPECT_GT(tenPoints, 30);
  EXPECT_LT(tenPoints, 70);
}

// Numbers, values and the page word of a Persian-script chart come out as
// glyphs of the title face: none is missing from it.
TEST_F(ChartPrintTest, PersianNumbersAndThePageWordAreGlyphsOfTheTitleFace) {
  CTestChartData data(2);
  FillGroups(data, 1, 2);
  ASSERT_NE(MakePrintChart(&data, ckHBar, kPersian), nullptr);
  HDC dc = PrinterDc();
  CDC printer;
  printer.Attach(dc);
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, kTitleFace, &printer));
  CFont* old = printer.SelectObject(&font);
  char face[LF_FACESIZE] = "";
  ::GetTextFaceA(dc, sizeof face, face);
  EXPECT_STREQ(face, kTitleFace);
  for (const std::string& text : {m_chart->PreparePrintText(" 12.5", true),
                                  m_chart->PreparePrintText((std::string("3 ") + g_apszChartPageWords[0]).c_str(), true),
                                  m_chart->PreparePrintText("1234567890", true)}) {
    ASSERT_FALSE(text.empty());
    std::vector<WORD> glyphs(text.size());
    ASSERT_EQ(::GetGlyphIndicesA(dc, text.c_str(), int(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
              DWORD(text.size()));
    for (size_t i = 0; i < text.size(); ++i) {
      EXPECT_NE(glyphs[i], 0xFFFF) << "byte " << int(BYTE(text[i])) << " of \"" << text << "\"";
      // And it draws something: a glyph of no outline (a decimal point
      // printed as nothing) turns 30.0 into three hundred.
      if (text[i] == ' ') continue;
      GLYPHMETRICS metrics = {};
      const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
      const DWORD size = ::GetGlyphOutlineA(dc, UINT(BYTE(text[i])), GGO_BITMAP, &metrics, 0, nullptr, &identity);
      EXPECT_TRUE(size != GDI_ERROR && size > 0)
          << "byte " << int(BYTE(text[i])) << " of \"" << text << "\" draws nothing";
    }
  }
  printer.SelectObject(old);
}

// A printed value keeps its decimal separator: "30.0" prints as one more
// glyph than "300", the same digits without it, printed the same way.
TEST_F(ChartPrintTest, APrintedPersianValueKeepsItsDecimalSeparator) {
  CTestChartData data(2);
  FillGroups(data, 1, 2);
  ASSERT_NE(MakePrintChart(&data, ckHBar, kPersian), nullptr);
  const int m = m_page.margin;
  PrintOnePage("separator", [&](CCChartPage& page, CDC&) {
    page.Text(m, m + 100, page.NumberText("30.0"));
    page.Text(m, m + 300, page.NumberText("300"));
  });
  Check("glyphs separator 1 " + Box(m - 10, m + 90, 400, 100) + " 4");
  Check("glyphs separator 1 " + Box(m - 10, m + 290, 400, 100) + " 3");
}

// With a header and two pages the middle paragraph, due on page 1, goes to
// the top of page 2: the header (at the left) has page 1's top to itself.
TEST_F(ChartPrintTest, TheMiddleParagraphOfTwoPagesNeverStandsOnTheHeader) {
  CTestChartData data(2);
  FillGroups(data, 3, 30);
  ASSERT_NE(MakePrintChart(&data, ckHBar3D), nullptr);
  const char header[] = "\\fa13@\\fs10@\\lr\\alHH\\p}";
  const char middle[] = "\\fa13@\\fs10@\\lr\\acMMMMMMMM\\p}";
  ASSERT_NE(Print(200, header, middle), 0);
  // Two pages of bars, then the list's.
  ASSERT_GE(m_printer.PageCount(), 3);
  Keep("middle-header");
  const int m = m_page.margin;
  Check("ink middle-header 1 " + Box(m, m - 30, 100, 25));
  Check("blank middle-header 1 " + Box(m_page.width / 2 - 150, m - 30, 300, 25));
  Check("ink middle-header 2 " + Box(m_page.width / 2 - 150, m - 30, 300, 25));
}

// A printed pie with depth is no taller than it is wide, wall and all.
TEST_F(ChartPrintTest, APrintedPieWithDepthIsNoTallerThanWide) {
  CTestChartData data(2);
  FillGroups(data, 1, 4);
  ASSERT_NE(MakePrintChart(&data, ckPie3D), nullptr);
  ASSERT_NE(Print(1), 0);
  Keep("pie-3d");
  Check("flat pie-3d 1 " + Box(0, 0, m_page.width, m_page.height));
}

TEST_F(ChartPrintTest, APersianChartsPagesAreNumberedWithTheWord) {
  CTestChartData data(2);
  FillGroups(data, 3, 40);
  ASSERT_NE(MakePrintChart(&data, ckHBar3D, kPersian, [](CCChart& ch) { ch.SetShowGrid(TRUE); }), nullptr);
  // "Sales of the year".
  const std::string header = PersianParagraph("\xdd\xd1\xe6\xd4 \xd3\xc7\xe1");
  const char middle[] = "\\fa13@\\fs10@\\lr\\acMiddle paragraph\\p}";
  ASSERT_NE(Print(200, header.c_str(), middle), 0);
  EXPECT_GE(m_printer.PageCount(), 4);
  Keep("shot-hbars-fa");
  Check("keep shot-hbars-fa");
}

// The first group's label and what it was expanded from, kept past the
// chart that built it.
CCGroupNode FirstLabel(CCChart& chart) {
  CCGroupNode label = {};
  const CCGroupNode* first = chart.GetGroupList() ? chart.GetGroupList()->next : nullptr;
  if (first) {
    std::memcpy(label.text, first->text, sizeof label.text);
    std::memcpy(label.source, first->source, sizeof label.source);
  }
  return label;
}

// A Persian chart's label under a Latin template prints its Latin word in
// Latin letters, as the Latin title face prints the word alone, and its
// Persian word as the label of that word alone prints.
TEST_F(ChartPrintTest, ALatinWordOfAPersianLabelPrintsInLatinLetters) {
  // "Poems".
  const std::string word = PersianWord("\xd4\xda\xd1");
  ASSERT_FALSE(word.empty());
  auto label = [&](const char* groupTemplate) {
    CTestChartData data(1, {0});
    data.Add(5, 0, {0}, {word});
    EXPECT_NE(MakeChart(&data, ckPie, CRect(10, 10, 410, 310), kPersian, [&](CCChart& c) {
      CCBitSet none(1);
      c.SetLabelTemplates(&none, &none, groupTemplate, "h");
    }), nullptr);
    return FirstLabel(*m_chart);
  };
  const CCGroupNode alone = label("%0");
  const CCGroupNode mixed = label("Group %0");
  const int m = m_page.margin;
  PrintOnePage("latin-label", [&](CCChartPage& page, CDC& dc) {
    page.Label(&mixed, m, m + 100, 1500);
    page.Label(&alone, m, m + 300, 1500);
    // The word alone in the Latin title face at the same size.
    LOGFONT latin = {};
    latin.lfHeight = 100;
    latin.lfWeight = FW_BOLD;
    latin.lfCharSet = ANSI_CHARSET;
    lstrcpynA(latin.lfFaceName, "Tavo Press Serif", LF_FACESIZE);
    CFont font;
    ASSERT_TRUE(font.CreatePointFontIndirect(&latin, &dc));
    CFont* old = dc.SelectObject(&font);
    dc.TextOut(m, m + 500, "Group", 5);
    dc.SelectObject(old);
  });
  Check("split latin-label 1 " + Box(m - 10, m + 80, 1600, 120) + " " + Box(m - 10, m + 480, 1600, 120) + " " +
        Box(m - 10, m + 280, 1600, 120));
}

// Printed bars with depth read against their scale inside their box, as
// on the screen: the rendered check reads each job's frame, grid, numbers
// and bars (the frame's lines in blue, the bars in three bright colours).
TEST_F(ChartPrintTest, PrintedBarsWithDepthReadAgainstTheirScaleInsideTheirBox) {
  const COLORREF colours[] = {RGB(250, 170, 60), RGB(120, 220, 120), RGB(230, 130, 230)};
  const float values[] = {30, 10, 20};
  m_lineColour = RGB(0, 0, 255);
  for (int kind : {ckHBar3D, ckVBar3D})
    for (int direction : {0, 1})
      for (int language : {kEnglishLanguage, kPersian}) {
        const std::string job = "box-" + std::to_string(kind) + "-" + std::to_string(direction) + "-" +
                                std::to_string(language);
        SCOPED_TRACE(job);
        CTestChartData data(1);
        for (int i = 0; i < 3; ++i) data.Add(values[i], 0, {i});
        ASSERT_NE(MakeChart(&data, kind, CRect(10, 10, 410, 310), language,
                            [&](CCChart& c) {
                              c.SetDirection(direction);
                              c.SetShowGrid(TRUE);
                              c.SetItemSize(30);
                              for (int i = 0; i < 3; ++i) c.SetColour(i, colours[i]);
                              CCBitSet none(1), all(1);
                              all.SetAll();
                              c.SetLabelTemplates(&none, &all, "Group", "hint %0");
                            }),
                  nullptr);
        const int step = kind == ckHBar3D ? m_chart->GetHBar()->GetStepValue() : m_chart->GetVBar()->GetStepValue();
        ASSERT_EQ(0, 10 % step);
        ASSERT_NE(Print(1), 0);
        Keep(job);
        std::string line = "box3d " + job + " 1 " + (kind == ckHBar3D ? "h " : "v ") + std::to_string(direction) +
                           " " + std::to_string(step);
        for (CCGroupNode* node = m_chart->GetGroupList()->next; node; node = node->next)
          for (CCGroupMember* m = node->members->next; m; m = m->next)
            line += " " + std::to_string(GetRValue(m->colour)) + "," + std::to_string(GetGValue(m->colour)) + "," +
                    std::to_string(GetBValue(m->colour)) + "=" + std::to_string(int(data.m_items[size_t(m->item)].value));
        Check(line);
        if (kind == ckHBar3D) Check("labelgap " + job + " 1 8");
      }
}

// Printed value labels read as the screen's do: each label stands by its
// own bar, no glyph of a label lies on or within a printer pixel of
// another bar, a label on a bar lies on its front face alone, and a bar
// prints no label only where its label has no room (the rendered check
// reads the bars by their faces' colours and the labels by their ink, and
// says why each bar without a label has none). Bars that alternate tall
// and short at the narrowest size the screen accepts, in values of tens,
// from a thousandth to a thousand, and near the largest float; three
// groups of four at a size a user picks; and values drawn at random
// (fixed seeds).
TEST_F(ChartPrintTest, PrintedValueLabelsWithRoomStandByTheirOwnBarsAndClearOfEveryOtherBar) {
  const COLORREF colours[] = {RGB(250, 170, 60),  RGB(120, 220, 120), RGB(230, 130, 230), RGB(120, 200, 250),
                              RGB(250, 230, 90),  RGB(250, 140, 140), RGB(160, 160, 250), RGB(150, 230, 210),
                              RGB(210, 190, 150), RGB(200, 240, 110), RGB(240, 200, 200), RGB(200, 200, 240)};
  const CRect narrow(10, 10, 530, 390), wide(10, 10, 610, 410);
  struct ValueSet {
    std::string name;
    std::vector<float> values;
    // Bars a group (0: one group), the bar size asked for (1: the
    // narrowest) and the chart's window.
    int perGroup, itemSize;
    CRect rect;
    // The labels printed at the least.
    int least;
  };
  std::vector<ValueSet> sets = {
      {"", {30, 6, 29, 12, 27, 8, 25, 11, 23, 4}, 0, 1, narrow, 5},
      {"-wide", {1000, 0.001f, 300, 1.5f, 700, 0.4f}, 0, 1, narrow, 1},
      {"-huge", {3.4e38f, 12, 3.3e38f}, 0, 1, narrow, 0},
      {"-groups", {14, 18, 9, 22, 6, 11, 17, 21, 30, 15, 25, 8}, 4, 24, wide, 12},
  };
  for (unsigned seed : {1u, 2u})
    sets.push_back({"-random" + std::to_string(seed), RandomChartValues(seed, 12, seed == 2 ? 400.0f : 40.0f), 4,
                    seed == 2 ? 1 : 24, wide, 0});
  m_lineColour = RGB(0, 0, 255);
  for (const ValueSet& set : sets)
    for (int kind : {ckHBar, ckHBar3D, ckVBar, ckVBar3D})
      for (int direction : {0, 1})
        for (int language : {kEnglishLanguage, kPersian}) {
          const std::string job = "labels" + set.name + "-" + std::to_string(kind) + "-" +
                                  std::to_string(direction) + "-" + std::to_string(language);
          SCOPED_TRACE(job);
          const int bars = int(set.values.size());
          ASSERT_LE(bars, int(sizeof colours / sizeof colours[0]));
          // Attribute 0 the group, attribute 1 the bar's own colour.
          CTestChartData data(2);
          // As many glyphs as the longest label has: more side by side are
          // two labels that read as one.
          size_t glyphs = 0;
          for (int i = 0; i < bars; ++i) {
            data.Add(set.values[size_t(i)], 0, {set.perGroup ? i / set.perGroup : 0, i});
            const std::string text = CCChartSuperData::FormatValue(set.values[size_t(i)]);
            glyphs = std::max(glyphs, size_t(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; })));
          }
          ASSERT_NE(MakeChart(&data, kind, set.rect, language,
                              [&](CCChart& c) {
                                c.SetDirection(direction);
                                c.SetShowGrid(TRUE);
                                c.SetLabels(TRUE, TRUE);
                                c.SetItemSize(set.itemSize);
                                for (int i = 0; i < bars; ++i) c.SetColour(i, colours[i]);
                                CCBitSet group(2), colour(2);
                                group.Set(0, TRUE);
                                colour.Set(1, TRUE);
                                c.SetLabelTemplates(&group, &colour, "G%0", "hint %1");
                              }),
                    nullptr);
          ASSERT_NE(Print(1), 0);
          Keep(job);
          // Pictures of the chosen sets for a person to look at.
          if (set.name.find("-random") == std::string::npos) Check("keep " + job);
          const bool vertical = kind == ckVBar || kind == ckVBar3D;
          // Each bar by its faces, its label's width and its glyphs' size.
          std::vector<std::string> texts;
          std::vector<COLORREF> fronts;
          for (CCGroupNode* node = m_chart->GetGroupList()->next; node; node = node->next)
            for (CCGroupMember* m = node->members->next; m; m = m->next) {
              texts.push_back(CCChartSuperData::FormatValue(data.m_items[size_t(m->item)].value));
              fronts.push_back(m->colour);
            }
          const PrintedTexts printed = MeasurePrinted(vertical, texts);
          ASSERT_EQ(texts.size(), printed.widths.size());
          std::string line = "labels " + job + " 1 " + std::to_string(set.least) + " " + std::to_string(glyphs) +
                             (vertical ? " v " : " h ") + std::to_string(printed.fontHeight);
          for (size_t i = 0; i < fronts.size(); ++i) {
            line += " ";
            for (float percent : {0.0f, 20.0f, 40.0f}) {
              const COLORREF face = percent > 0 ? Darker(fronts[i], percent) : fronts[i];
              line += (percent > 0 ? "/" : "") + std::to_string(GetRValue(face)) + "," +
                      std::to_string(GetGValue(face)) + "," + std::to_string(GetBValue(face));
            }
            line += "=" + std::to_string(printed.widths[i]) + "," + std::to_string(printed.inks[i].cx) + "," +
                    std::to_string(printed.inks[i].cy);
          }
          Check(line);
          if (kind == ckHBar3D) Check("labelgap " + job + " 1 8");
        }
}

// A chart over three pages: every page has the scale's numbers on the line
// above its number, and its number; the hint list's pages their numbers.
TEST_F(ChartPrintTest, EveryPageOfAChartOverThreePagesHasItsScaleAndItsNumber) {
  // The frame in blue, for the group labels' gap to it.
  m_lineColour = RGB(0, 0, 255);
  CTestChartData data(2);
  FillGroups(data, 3, 40);
  ASSERT_NE(MakePrintChart(&data, ckHBar3D, kEnglishLanguage, [](CCChart& ch) { ch.SetShowGrid(TRUE); }), nullptr);
  ASSERT_NE(Print(200), 0);
  const int pages = m_printer.PageCount();
  ASSERT_GE(pages, 4);
  Keep("three-pages");
  Check("keep three-pages");
  const int m = m_page.margin, bottom = m_page.height - m;
  for (int page = 1; page <= pages; ++page) {
    // The number, centred on the last line.
    Check("ink three-pages " + std::to_string(page) + " " + Box(m_page.width / 2 - 150, bottom - 40, 300, 38));
    // The scale's numbers on the line above it, left of the middle.
    if (page <= 3) Check("ink three-pages " + std::to_string(page) + " " + Box(m + 200, bottom - 110, 800, 50));
    // The group labels, a cut one at the page's corner too, keep their gap
    // to the box as on the screen (4 screen pixels).
    if (page <= 3) Check("labelgap three-pages " + std::to_string(page) + " 8");
  }
}

// A label from a path prints its backslashes: as wide as the same label
// with slashes but for the two glyphs, printed as the path alone prints in
// the face that prints it (the English title face, or the Latin title face
// of a Persian chart), and nothing is reported.
TEST_F(ChartPrintTest, ALabelPrintsItsBackslashesWhereTheSameLabelPrintsSlashes) {
  DiagCapture diag;
  const std::string path = "C:\\Program Files\\x", slashes = "C:/Program Files/x";
  for (int language : {kEnglishLanguage, kPersian}) {
    SCOPED_TRACE(language);
    auto label = [&](const std::string& text) {
      CTestChartData data(1, {0});
      data.Add(5, 0, {0}, {text});
      EXPECT_NE(MakeChart(&data, ckPie, CRect(10, 10, 410, 310), language, [&](CCChart& c) {
        CCBitSet none(1);
        c.SetLabelTemplates(&none, &none, "%0", "h");
      }), nullptr);
      return FirstLabel(*m_chart);
    };
    const CCGroupNode slashLabel = label(slashes);
    const CCGroupNode pathLabel = label(path);
    const std::string job = language == kEnglishLanguage ? "path-label-en" : "path-label-fa";
    const int m = m_page.margin;
    PrintOnePage(job, [&](CCChartPage& page, CDC& dc) {
      // A Persian chart prints its Latin runs in the Latin title face at
      // the title face's size, an English one in its title face.
      CFont latin;
      CFont* old = nullptr;
      if (language != kEnglishLanguage) {
        LOGFONT face = {};
        face.lfHeight = 100;
        face.lfWeight = FW_BOLD;
        face.lfCharSet = ANSI_CHARSET;
        lstrcpynA(face.lfFaceName, "Tavo Press Serif", LF_FACESIZE);
        ASSERT_TRUE(latin.CreatePointFontIndirect(&face, &dc));
      }
      auto width = [&](const char* text) {
        if (latin.GetSafeHandle()) old = dc.SelectObject(&latin);
        const int cx = int(dc.GetTextExtent(text, int(std::strlen(text))).cx);
        if (old) dc.SelectObject(old);
        return cx;
      };
      EXPECT_EQ(page.LabelWidth(&slashLabel) + 2 * (width("\\") - width("/")), page.LabelWidth(&pathLabel));
      EXPECT_EQ(width(path.c_str()), page.LabelWidth(&pathLabel));
      page.Label(&pathLabel, m, m + 100, 1500);
      if (latin.GetSafeHandle()) old = dc.SelectObject(&latin);
      dc.TextOut(m, m + 300, path.c_str(), int(path.size()));
      if (old) dc.SelectObject(old);
    });
    Check("same " + job + " 1 " + Box(m - 10, m + 80, 1600, 120) + " " + Box(m - 10, m + 280, 1600, 120));
  }
  EXPECT_EQ(0, diag.Count(DIAG_ERROR) + diag.Count(DIAG_ASSERT));
}

TEST_F(ChartPrintTest, ShowcasePages) {
  // Every bar kind beside its twin with depth.
  for (int kind : {ckHBar, ckHBar3D, ckVBar, ckVBar3D}) {
    CTestChartData data(2);
    FillGroups(data, 3, 5);
    ASSERT_NE(MakePrintChart(&data, kind, kEnglishLanguage, [](CCChart& ch) { ch.SetShowGrid(TRUE); }), nullptr);
    ASSERT_NE(Print(1, "\\fa13@\\fs10@\\lr\\acSales by group\\p}"), 0);
    const std::string job = std::string("shot-twin-") + (kind == ckHBar || kind == ckHBar3D ? "hbars" : "vbars") +
                            (kind == ckHBar3D || kind == ckVBar3D ? "-3d" : "") + "-en";
    Keep(job);
    Check("keep " + job);
  }
  {
    CTestChartData data(2);
    FillGroups(data, 3, 5);
    ASSERT_NE(MakePrintChart(&data, ckVBar, kEnglishLanguage, [](CCChart& ch) { ch.SetShowGrid(TRUE); }), nullptr);
    ASSERT_NE(Print(15, "\\fa13@\\fs10@\\lr\\acSales by group\\p}"), 0);
    Keep("shot-vbars-en");
    Check("keep shot-vbars-en");
  }
  {
    CTestChartData data(2);
    FillGroups(data, 2, 4);
    ASSERT_NE(MakePrintChart(&data, ckPie3D), nullptr);
    // A pie a page: the wall is a fifth of the page's height deep.
    ASSERT_NE(Print(40, "\\fa13@\\fs10@\\lr\\acShares by group\\p}"), 0);
    Keep("shot-pies-en");
    Check("keep shot-pies-en");
  }
}

// Persian charts whose group template has a Latin word, every printed
// kind, kept to be looked at.
TEST_F(ChartPrintTest, PersianShowcasePagesWithALatinGroupTemplate) {
  // "Notes", "Atlas", "Poems".
  const std::string words[] = {PersianWord("\xed\xc7\xcf\xcf\xc7\xd4\xca"), PersianWord("\xc7\xd8\xe1\xd3"),
                               PersianWord("\xd4\xda\xd1")};
  const struct {
    const char* job;
    int kind;
    int widthCm;
  } shots[] = {{"shot-pies-3d-fa-mixed", ckPie3D, 40}, {"shot-vbars-fa-mixed", ckVBar, 15},
               {"shot-hbars-3d-fa-mixed", ckHBar3D, 15}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.job);
    CTestChartData data(2, {0});
    for (int g = 0; g < 3; ++g)
      for (int i = 0; i < 4; ++i) data.Add(float(5 + (g * 7 + i * 3) % 20), 0, {g, i}, {words[g]});
    ASSERT_NE(MakePrintChart(&data, shot.kind, kPersian,
                             [](CCChart& c) {
                               c.SetShowGrid(TRUE);
                               CCBitSet group(2), colour(2);
                               group.Set(0, TRUE);
                               colour.Set(1, TRUE);
                               c.SetLabelTemplates(&group, &colour, "Group %0", "%0 Q%1");
                             }),
              nullptr);
    ASSERT_NE(Print(shot.widthCm), 0);
    Keep(shot.job);
    Check(std::string("keep ") + shot.job);
  }
}

// One hint template reads in one order on the screen and on paper: in a
// Persian chart from the right, in the template's order, the word first,
// then its Latin letters and number, then the value.
TEST_F(ChartPrintTest, APersianHintShowsAndPrintsItsRunsInTheTemplatesOrderFromTheRight) {
  // "Poems".
  const std::string word = PersianWord("\xd4\xda\xd1");
  CTestChartData data(2, {0});
  data.Add(11, 0, {0, 2}, {word});
  ASSERT_NE(MakePrintChart(&data, ckVBar, kPersian,
                           [](CCChart& c) {
                             CCBitSet group(2), colour(2);
                             group.Set(0, TRUE);
                             colour.Set(1, TRUE);
                             c.SetLabelTemplates(&group, &colour, "%0", "%0 Q%1: %F");
                           }),
            nullptr);
  const char* hint = m_chart->GetGroupList()->next->members->next->text;
  CCHintWnd* box = m_chart->GetHint();
  ASSERT_TRUE(box && box->GetSafeHwnd());
  box->ShowHint(20, 100, hint, CRect(0, 0, 400, 300), 0);
  const std::vector<CCLabelRuns::Run> screen = box->GetRuns().Runs();
  std::vector<CCLabelRuns::Run> paper;
  PrintOnePage("hint-order-fa", [&](CCChartPage& page, CDC&) {
    const CCLabelRuns runs = page.HintRuns(hint);
    paper = runs.Runs();
    page.PrintRuns(runs, 300, 400);
  });
  ASSERT_EQ(screen.size(), paper.size());
  for (size_t i = 0; i < screen.size(); ++i) {
    EXPECT_EQ(screen[i].latin, paper[i].latin) << i;
    if (screen[i].latin) {
      EXPECT_EQ(screen[i].text, paper[i].text) << i;
    }
  }
  // From the left: the value, the Latin letter of "Q2", and the word at
  // the right, where a right-to-left reader starts.
  ASSERT_GE(screen.size(), 3u);
  const std::string shownWord = CCLabelRuns::Hint(word.c_str(), false).Runs().front().text;
  const std::string& last = screen.back().text;
  EXPECT_EQ(shownWord, last.substr(last.size() - std::min(last.size(), shownWord.size())));
  EXPECT_TRUE(screen[screen.size() - 2].latin);
  EXPECT_EQ("Q", screen[screen.size() - 2].text);
  EXPECT_FALSE(screen.front().latin);
  Check("keep hint-order-fa");
}

// Answers the common dialog that shows on this thread with a key, as a
// user at the keyboard does; notes that one showed.
class DialogAnswer {
 public:
  explicit DialogAnswer(WPARAM key) {
    s_key = key;
    s_seen = false;
    m_timer = ::SetTimer(nullptr, 0, 50, &DialogAnswer::Tick);
  }
  ~DialogAnswer() { ::KillTimer(nullptr, m_timer); }
  static bool Seen() { return s_seen; }

 private:
  static BOOL CALLBACK Find(HWND window, LPARAM found) {
    char name[16] = "";
    ::GetClassNameA(window, name, sizeof name);
    if (std::string(name) != "#32770" || !::IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &DialogAnswer::Find, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog || s_seen) return;
    s_seen = true;
    HWND focus = ::GetFocus();
    ::PostMessageA(focus ? focus : dialog, WM_KEYDOWN, s_key, 0);
    ::PostMessageA(focus ? focus : dialog, WM_KEYUP, s_key, 0);
  }
  UINT_PTR m_timer;
  static WPARAM s_key;
  static bool s_seen;
};
WPARAM DialogAnswer::s_key = 0;
bool DialogAnswer::s_seen = false;

TEST_F(ChartPrintTest, ThePrintDialogGivesTheChosenPrinterOrNothing) {
  CCChart chart;
  {
    DialogAnswer enter(VK_RETURN);
    HDC dc = chart.GetPrinterDC();
    EXPECT_TRUE(DialogAnswer::Seen());
    ASSERT_NE(dc, nullptr);
    // A context of the test printer: its A4 page at 300 dpi.
    EXPECT_EQ(::GetDeviceCaps(dc, LOGPIXELSY), 300);
    EXPECT_EQ(::GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    ::DeleteDC(dc);
  }
  {
    DialogAnswer escape(VK_ESCAPE);
    EXPECT_EQ(chart.GetPrinterDC(), nullptr);
    EXPECT_TRUE(DialogAnswer::Seen());
  }
}

TEST(ChartPrinterChoice, WithoutAPrinterThereIsNoDialog) {
  std::string name;
  if (CTestPrinter::DefaultPrinter(&name)) GTEST_SKIP() << "this prefix has a default printer: " << name;
  DiagCapture diag;
  CCChart chart;
  DialogAnswer escape(VK_ESCAPE);
  EXPECT_EQ(chart.GetPrinterDC(), nullptr);
  EXPECT_FALSE(DialogAnswer::Seen());
}

}  // namespace
