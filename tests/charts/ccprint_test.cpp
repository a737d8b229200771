// Print jobs on Wine's PostScript driver, with a test printer whose port is
// a scratch file: the pages that reach it, cancelling from the progress
// dialog, a program that quits while it prints, and the failures.
#include "lib/charts/ccprint.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gui.h"
#include "tests/support/diagcapture.h"
#include "tests/support/testprinter.h"
#include "tests/support/winepath.h"
#include "tests/support/persiancorpus.h"
#include "tests/charts/tallgif.h"
#include "tests/charts/emfpage.h"
#include "lib/charts/ccparmng.h"
#include "lib/conversion/ccconvrt.h"
#include <fstream>
#include <map>
#include <set>
#include <vector>
#include "lib/charts/ccpfnmng.h"

namespace {

const int kTemplate = 102;

std::string Folder(const char* name) { return "/tmp/ccprint-" + std::to_string(::GetCurrentProcessId()) + name; }

// A document of the given number of pages: 40 lines of 60 units a page.
std::string Document(int pages) {
  std::string text = "\\fa15@\\fs4@\\gs60@";
  for (int i = 0; i < pages * 40; ++i) text += "line " + std::to_string(i) + "\\p}";
  return text;
}

// A job whose page drawing a test can watch.
class WatchedPrint : public CCPrint {
 public:
  explicit WatchedPrint(const char* pszFontFolder = "") : CCPrint(kTemplate, nullptr, 0, pszFontFolder) {}
  std::function<void(int)> onPage;
  std::function<void(HDC)> onPrepare;
  void PrintPage(CDC* pDC, CPrintInfo* pInfo, void* pUserData) override {
    if (onPrepare) onPrepare(pDC->GetSafeHdc());
    CCPrint::PrintPage(pDC, pInfo, pUserData);
    ++pagesDrawn;
    if (onPage) onPage((int)pInfo->m_nCurPage);
  }
  int pagesDrawn = 0;
};

short PrintDocument(CCPrint& job, const std::string& text) {
  return job.Print(reinterpret_cast<const BYTE*>(text.data()), (int)text.size(), 0, nullptr);
}

class PrintJob : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_printer.IsReady());
    m_printer.ResetOutput();
    m_job.Prepare();  // the printer fonts may be missing here: reported, and the job goes on
  }
  CTestPrinter m_printer{Folder("-port")};
  WatchedPrint m_job;
  HDC m_printerDc = nullptr;
};

TEST_F(PrintJob, EveryPageReachesThePrinter) {
  const std::string text = Document(3);
  EXPECT_EQ(PrintDocument(m_job, text), CCPrint::PRINT_DONE);
  EXPECT_EQ(m_job.PageManager().GetPageCount(), 3);
  EXPECT_EQ(m_printer.PageCount(), 3);
  EXPECT_EQ(m_job.pagesDrawn, 3);
}

TEST_F(PrintJob, AnEmptyDocumentPrintsNoPage) {
  EXPECT_EQ(PrintDocument(m_job, ""), CCPrint::PRINT_DONE);
  EXPECT_EQ(m_job.pagesDrawn, 0);
  EXPECT_EQ(m_printer.PageCount(), 0);
}

TEST_F(PrintJob, CancelFinishesThePageAndLeavesNoOutput) {
  m_job.onPage = [&](int page) {
    if (page != 2) return;
    CCPrnAbort* dialog = m_job.GetProgressDialog();
    ASSERT_NE(dialog, nullptr);
    CWnd* cancel = dialog->GetDlgItem(CCPrnAbort::ID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    // The click arrives through the queue, which the abort procedure pumps.
    cancel->PostMessage(BM_CLICK, 0, 0);
  };
  EXPECT_EQ(PrintDocument(m_job, Document(5)), CCPrint::PRINT_CANCELLED);
  EXPECT_EQ(m_job.pagesDrawn, 2);
  EXPECT_EQ(m_printer.PageCount(), 0);
  EXPECT_EQ(::GetFileAttributesA(m_printer.OutputPath().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PrintJob, AQuitDuringThePrintEndsItAndStaysForTheLoopOutside) {
  m_job.onPage = [&](int page) {
    if (page == 1) ::PostQuitMessage(7);
  };
  EXPECT_EQ(PrintDocument(m_job, Document(3)), CCPrint::PRINT_CANCELLED);
  MSG msg;
  ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(PrintJob, APrintDuringAPrintIsRefused) {
  short nested = 99;
  m_job.onPage = [&](int page) {
    if (page == 1) nested = PrintDocument(m_job, Document(1));
  };
  EXPECT_EQ(PrintDocument(m_job, Document(2)), CCPrint::PRINT_DONE);
  EXPECT_EQ(nested, CCPrint::PRINT_DONE);
  EXPECT_EQ(m_job.pagesDrawn, 2);
}

TEST(PrintJobFailures, APortInAMissingFolderFailsTheJob) {
  CTestPrinter printer(Folder("-missing/none"), false);
  ASSERT_TRUE(printer.IsReady());
  DiagCapture diag;
  WatchedPrint job;
  job.Prepare();
  EXPECT_EQ(PrintDocument(job, Document(1)), CCPrint::PRINT_CANCELLED);
}

TEST(PrintJobFailures, NoPrinter) {
  std::string name;
  if (CTestPrinter::DefaultPrinter(&name)) GTEST_SKIP() << "this prefix has a default printer: " << name;
  DiagCapture diag;
  WatchedPrint job;
  job.Prepare();
  EXPECT_EQ(PrintDocument(job, Document(1)), CCPrint::PRINT_NO_PRINTER);
}

TEST_F(PrintJob, PrinterFontsGiveEveryFaceOfTheTable) {
  CCPrint job(kTemplate, nullptr, 0, (WinePath(FONT_DATA_DIR) + "\\").c_str());
  DiagCapture diag;
  job.Prepare();
  EXPECT_EQ(diag.Errors(), 0);
  HDC printer = job.GetDefaultPrinterDC();
  ASSERT_NE(printer, nullptr);
  const int rows[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13};
  for (int row : rows) {
    const CCParaFaceRow* face = CCParaFontMng::GetFaceRow(row);
    LOGFONTA logFont = {};
    logFont.lfHeight = 40;
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(logFont.lfFaceName, face->pszFace, LF_FACESIZE);
    HFONT font = ::CreateFontIndirectA(&logFont);
    HGDIOBJ old = ::SelectObject(printer, font);
    char name[LF_FACESIZE] = "";
    ::GetTextFaceA(printer, sizeof name, name);
    EXPECT_STREQ(name, face->pszFace) << row;
    INT width = 0;
    ::GetCharWidth32A(printer, 253, 253, &width);
    if (face->bElongating) {
      EXPECT_GT(width, 0) << face->pszFace;
    }
    ::SelectObject(printer, old);
    ::DeleteObject(font);
  }
  ::DeleteDC(printer);
  job.RemovePrinterFonts();
}

// Persian lines as printing takes them: Windows-1256 through the library's
// code and the screen glyphs to the TrueType glyph code.
std::string PrintedPersian(size_t from, size_t count) {
  std::string text;
  for (size_t i = from; i < from + count && i < g_nPersianCorpus; ++i) {
    std::string line = g_aPersianCorpus[i].windows1256;
    for (int type : {1, 52, 78}) {
      std::vector<char> out(line.size() * 4 + 16);
      g_Convert.Convert(line.c_str(), out.data(), (int)out.size(), type, 0, 0, 0);
      line = out.data();
    }
    text += line + " ";
  }
  return text;
}

// A printed document for the rendered check that runs after this program
// (check_printed.py): it leaves the job's PostScript and the device pixels
// to read in the test's folder, with what each must show.
TEST_F(PrintJob, ShowcaseForTheRenderedCheck) {
  const std::string gif = WriteTallGif(60, 300);
  ASSERT_FALSE(gif.empty());
  std::string text = "\\he\\fe\\ho\\ac\\fa13@\\fs4@% egaP\\@@\\fa0@\\fs4@\\gs70@\\af";
  text += "\\pt50@\\gs100@                    \\p}";                  // a grey block
  text += "\\gs100@\\fs8@\\cf4@\\lr\\al\\fa15@HHHHHHHHHHHHHHHH\\p}";  // red
  text += "\\ig" + gif + "\\@@";                                       // a picture
  text += PrintedPersian(0, 6) + "\\pmExtra\\@@\\p}";                 // with a margin note
  text += "\\ff0@\\lr\\al\\fa13@An English paragraph among the Persian ones, left aligned.\\p}";
  text += "\\pb \\p}" + PrintedPersian(40, 1) + "\\p}" + PrintedPersian(41, 1) + "\\p}\\pe";
  for (int i = 0; i < 3; ++i) text += "\\pt20@" + PrintedPersian(60 + i * 10, 4) + "\\p}";
  text += "\\ff0@\\cf2@" + PrintedPersian(200, 8) + "\\p}";

  const std::string fonts = WinePath(FONT_DATA_DIR) + "\\";
  WatchedPrint job(fonts.c_str());
  job.Prepare();
  std::vector<std::string> checks;
  job.onPage = [&](int page) {
    if (page != 1) return;
    // Where the first three units are on the device.
    CCPageMng& pages = job.PageManager();
    int margins[4];
    pages.GetMargins(margins);
    const int y0 = margins[CCPageMng::MARGIN_TOP] + pages.HeaderHeight(1);
    auto device = [&](int x, int y) {
      POINT p = {x, -y};
      ::LPtoDP(m_printerDc, &p, 1);
      return p;
    };
    // One line of 100 units each: the grey block, then the red line on its
    // baseline, then the picture's 300 rows, centred.
    const POINT grey = device(margins[CCPageMng::MARGIN_LEFT] + 100, y0 + 50);
    const POINT redTop = device(margins[CCPageMng::MARGIN_LEFT], y0 + 100 - 70);
    const POINT redBottom = device(margins[CCPageMng::MARGIN_LEFT] + 600, y0 + 100);
    const POINT picture = device(pages.GetPageSize().cx / 2, y0 + 200 + 150);
    char line[128];
    std::snprintf(line, sizeof line, "all %ld %ld 1 1 128 128 128", grey.x, grey.y);
    checks.push_back(line);
    std::snprintf(line, sizeof line, "any %ld %ld %ld %ld 255 0 0", redTop.x, redTop.y, redBottom.x - redTop.x,
                  redBottom.y - redTop.y);
    checks.push_back(line);
    std::snprintf(line, sizeof line, "all %ld %ld 1 1 32 64 192", picture.x, picture.y);
    checks.push_back(line);
  };
  m_printerDc = nullptr;
  job.onPrepare = [&](HDC dc) { m_printerDc = dc; };
  const short result = PrintDocument(job, text);
  job.RemovePrinterFonts();
  ::DeleteFileA(gif.c_str());
  EXPECT_EQ(result, CCPrint::PRINT_DONE);
  EXPECT_EQ(m_printer.PageCount(), 3);
  EXPECT_EQ(m_printer.PageCount(), job.PageManager().GetPageCount());
  ASSERT_EQ(checks.size(), 3u);
  // Beside the test program, where the rendered check finds them.
  std::ofstream("printed.ps", std::ios::binary) << m_printer.Output();
  std::ofstream list("printed-pixels.txt");
  for (const std::string& check : checks) list << check << "\n";
}

TEST(PrinterFonts, AMissingGlyphIsMarkedAndJustifiedLinesStretch) {
  CCPrint job(kTemplate, nullptr, 0, (WinePath(FONT_DATA_DIR) + "\\").c_str());
  job.Prepare();
  // Byte 01 has no glyph in the printer fonts; the digits do not join, and
  // E, F, I and J do.
  std::string words;
  for (int i = 0; i < 80; ++i) words += "EFIJ ";
  const std::string text = "\\fa0@\\fs4@\\gs60@\\af12\x01" "3 " + words + "\\p}";
  emfpage::Recorder recorder;
  {
    CDC dc;
    dc.Attach(recorder.Dc());
    CCStream stream(reinterpret_cast<const BYTE*>(text.data()), (int)text.size());
    CCParaManager engine;
    engine.Attach(&dc, &stream, 20, 200, 200, 360, 2100, 2970, nullptr);
    engine.MeasureUnit();
    stream.Seek(0);
    engine.DrawParagraph(0, 500, 1, 1000, true, 1000);
    dc.Detach();
  }
  const emfpage::Page page = recorder.Finish();
  ASSERT_GE(page.texts.size(), 3u);
  EXPECT_EQ(page.texts[0].text, "1");
  EXPECT_EQ(page.texts[1].text, "2");
  EXPECT_EQ(page.texts[2].text, std::string("\x01 "));
  EXPECT_EQ(page.texts[2].color, RGB(255, 0, 0));  // colour 6 of the colour palette
  EXPECT_EQ(page.texts[3].text, "3");
  EXPECT_EQ(page.texts[3].color, RGB(0, 0, 0));
  // Elongations in every line but the last.
  std::map<int, int> elongations;
  std::set<int> lineYs;
  for (const emfpage::TextOut& t : page.texts) {
    lineYs.insert(t.y);
    if (t.text == std::string(1, (char)253)) ++elongations[t.y];
  }
  ASSERT_GE(lineYs.size(), 3u);
  EXPECT_EQ(elongations.count(*lineYs.begin()), 0u);  // the last line is the lowest
  EXPECT_EQ(elongations.size(), lineYs.size() - 1);
  job.RemovePrinterFonts();
}

TEST(PrintProgress, PageAndPercent) {
  CCPrnAbort dialog(kTemplate, nullptr, 0xF);
  ASSERT_TRUE(dialog.Create());
  dialog.SetPageCount(1, 5);
  dialog.SetPage(3);
  CString page, percent;
  dialog.GetDlgItem(CCPrnAbort::ID_PAGE)->GetWindowText(page);
  dialog.GetDlgItem(CCPrnAbort::ID_PERCENT)->GetWindowText(percent);
  EXPECT_STREQ(page, "Page  3  of  5");
  EXPECT_STREQ(percent, "60%");
  CString caption;
  dialog.GetWindowText(caption);
  EXPECT_STREQ(caption, "Print Progress");

  // The Cancel button alone.
  CCPrnAbort cancelOnly(kTemplate, nullptr, CCPrnAbort::CONTROL_CANCEL);
  ASSERT_TRUE(cancelOnly.Create());
  EXPECT_NE(cancelOnly.GetDlgItem(CCPrnAbort::ID_CANCEL), nullptr);
  EXPECT_EQ(cancelOnly.GetDlgItem(CCPrnAbort::ID_PAGE), nullptr);
  EXPECT_EQ(cancelOnly.GetDlgItem(CCPrnAbort::ID_PROGRESS), nullptr);
}

}  // namespace
