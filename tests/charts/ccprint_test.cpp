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

TEST_F(PrintJob, ADocumentWithNoRoomForItsTextIsRefusedAndSaysSo) {
  DiagCapture diag;
  const std::string text = "\\he\\fe\\ho\\gs1400@%\\@@\\fo\\gs1400@%\\@@" + Document(1);
  EXPECT_EQ(PrintDocument(m_job, text), CCPrint::PRINT_NO_ROOM);
  EXPECT_EQ(m_job.pagesDrawn, 0);
  EXPECT_EQ(m_printer.PageCount(), 0);
  EXPECT_TRUE(diag.Contains("no room"));
  // The job is free for the next document.
  EXPECT_EQ(PrintDocument(m_job, Document(1)), CCPrint::PRINT_DONE);
}

TEST_F(PrintJob, ADocumentCutAtThePageLimitPrintsItsPagesAndSaysSo) {
  // Wine's PostScript driver sends a page's fonts again with every page
  // (80 ms a page here), so only the first pages and those round the limit
  // carry their numbers; the pages between are empty and print all the same.
  std::string text = "\\fa15@\\fs4@";
  for (int i = 0; i < 1010; ++i) {
    const bool numbered = i < 10 || i >= CCPageMng::MAX_PAGES - 10;
    text += "\\ff0@" + (numbered ? std::to_string(i) : std::string()) + "\\p}";
  }
  EXPECT_EQ(PrintDocument(m_job, text), CCPrint::PRINT_CUT);
  EXPECT_EQ(m_job.pagesDrawn, CCPageMng::MAX_PAGES - 1);
  EXPECT_EQ(m_printer.PageCount(), CCPageMng::MAX_PAGES - 1);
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
    // One line of 100 units each: the grey block (its band covers its line,
    // whose letters stand above the baseline), then the red line on its
    // baseline, then the picture's 300 rows, centred.
    const POINT grey = device(margins[CCPageMng::MARGIN_LEFT] + 100, y0 - 50);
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

// A corpus line that holds the alef with madda, which the printer faces draw
// as an alef and a mark of no width.
size_t LineWithMadda(size_t from) {
  for (size_t i = from; i < g_nPersianCorpus; ++i)
    for (const char16_t* c = g_aPersianCorpus[i].unicode; *c; ++c)
      if (*c == u'\u0622') return i;
  return from;
}

const char kEnglishText[] =
    "Printed pages are read more slowly than a screen, and a reader notices every fault: a line that "
    "runs into the footer, a number that reads as a box, a grey band that misses its words, or a "
    "ragged edge where the paragraph promised a straight one. This paragraph is long enough to fill "
    "several lines, so that each of its full lines must reach both edges of the column.";

// The document a user prints to look at: header and footer with page
// numbers, English and Persian text, a justified paragraph, a shaded one, a
// picture with text after it, a margin note, a poem and enough text to fill
// more than a page. Each element that the rendered check reads has a colour
// of its own: the footer blue (2), the justified paragraph maroon (21), the
// shaded paragraph's words dark green (23) on grey 20, the note orange (15).
std::string LookAtDocument(bool persian, const std::string& gif, int* pnNoteWords) {
  const std::string header = persian ? "\\ac\\fa0@\\fs5@%" : "\\ac\\fa13@\\fs4@% egaP";
  const std::string footer = persian ? "\\ac\\cf2@\\fa0@\\fs8@%" : "\\ac\\cf2@\\fa13@\\fs8@%";
  std::string text = "\\he\\fe\\ho" + header + "\\@@\\hv" + header + "\\@@\\fo" + footer + "\\@@\\fv" + footer + "\\@@";
  text += persian ? "\\fa0@\\fs5@\\gs60@\\af" : "\\fa13@\\fs4@\\gs60@\\af";
  auto body = [&](size_t from, size_t count) {
    return persian ? PrintedPersian(from, count) : "\\lr " + std::string(kEnglishText, 200 * count % 300 + 60);
  };
  text += body(LineWithMadda(0), 3) + "\\p}";
  text += "\\lr\\af\\fa13@\\cf21@" + std::string(kEnglishText) + "\\p}";
  text += "\\pt20@\\cf23@" + (persian ? PrintedPersian(LineWithMadda(20), 4) : "\\lr" + std::string(kEnglishText)) +
          "\\p}";
  text += "\\ig" + gif + "\\@@";
  text += body(30, 2) + "\\p}";
  // The note: the first three words of a Persian line, or an English one.
  std::string note = "A note beside the text";
  if (persian) {
    const std::string line = PrintedPersian(LineWithMadda(100), 1);
    size_t end = 0;
    for (int words = 0; words < 3 && end != std::string::npos; ++words) end = line.find(' ', end + 1);
    note = line.substr(0, end);
  }
  *pnNoteWords = 1;
  for (size_t i = 1; i < note.size(); ++i) *pnNoteWords += note[i] == ' ' && note[i - 1] != ' ';
  text += body(LineWithMadda(40), 2) + "\\pm" + (persian ? "\\fa0@\\fs6@\\cf15@" : "\\lr\\al\\fa13@\\fs6@\\cf15@") +
          note + "\\@@" + body(45, 2) + "\\p}";
  text += "\\pb \\p}";
  for (size_t i = 60; i < 64; ++i) text += "\\fa0@" + PrintedPersian(i, 1) + "\\p}";
  text += "\\pe";
  for (int i = 0; i < 40; ++i) text += body(70 + i, 2) + "\\p}";
  return text;
}

// The look-at document in both languages through the test printer; the
// rendered check (check_lookat.py) reads the pages' pixels afterwards with
// what it writes here: the body column and line height in device pixels,
// and how many words the margin note has.
TEST_F(PrintJob, LookAtDocumentForTheRenderedCheck) {
  const std::string gif = WriteTallGif(600, 300);
  ASSERT_FALSE(gif.empty());
  const std::string fonts = WinePath(FONT_DATA_DIR) + "\\";
  std::ofstream list("lookat-checks.txt");
  for (bool persian : {false, true}) {
    const char* name = persian ? "lookat-fa" : "lookat-en";
    int noteWords = 0;
    const std::string text = LookAtDocument(persian, gif, &noteWords);
    WatchedPrint job(fonts.c_str());
    job.Prepare();
    POINT columnLeft = {0, 0}, columnRight = {0, 0}, line = {0, 0};
    job.onPrepare = [&](HDC dc) {
      if (columnRight.x != 0) return;
      CCPageMng& pages = job.PageManager();
      int margins[4];
      pages.GetMargins(margins);
      POINT points[3] = {{margins[CCPageMng::MARGIN_LEFT], 0},
                         {pages.GetPageSize().cx - margins[CCPageMng::MARGIN_RIGHT], 0},
                         {0, -60}};
      ::LPtoDP(dc, points, 3);
      columnLeft = points[0];
      columnRight = points[1];
      line = {0, points[2].y - points[0].y};
    };
    m_printer.ResetOutput();
    EXPECT_EQ(PrintDocument(job, text), CCPrint::PRINT_DONE) << name;
    job.RemovePrinterFonts();
    const int pages = job.PageManager().GetPageCount();
    EXPECT_GE(pages, 2) << name;
    EXPECT_EQ(m_printer.PageCount(), pages) << name;
    std::ofstream((std::string(name) + ".ps").c_str(), std::ios::binary) << m_printer.Output();
    list << "job " << name << " " << pages << " " << columnLeft.x << " " << columnRight.x << " " << line.y << " "
         << noteWords << "\n";
  }
  ::DeleteFileA(gif.c_str());
}

// Draws text as one paragraph of the given width with a lone engine on a
// metafile page; inspect sees the engine before it goes.
emfpage::Page DrawOnMetafile(const std::string& text, int width,
                             const std::function<void(CCParaManager&)>& inspect) {
  emfpage::Recorder recorder;
  {
    CDC dc;
    dc.Attach(recorder.Dc());
    CCStream stream(reinterpret_cast<const BYTE*>(text.data()), (int)text.size());
    CCParaManager engine;
    engine.Attach(&dc, &stream, 20, 200, 200, 360, 2100, 2970, nullptr);
    engine.MeasureUnit();
    stream.Seek(0);
    engine.DrawParagraph(0, 500, 1, 1000, true, width);
    inspect(engine);
    dc.Detach();
  }
  return recorder.Finish();
}

TEST(PrinterFonts, AMissingGlyphIsMarkedAndJustifiedLinesStretch) {
  CCPrint job(kTemplate, nullptr, 0, (WinePath(FONT_DATA_DIR) + "\\").c_str());
  job.Prepare();
  // Byte 01 has no glyph in the printer fonts; the digits do not join, and
  // E, F, I and J do.
  std::string words;
  for (int i = 0; i < 80; ++i) words += "EFIJ ";
  const std::string text = "\\fa0@\\fs4@\\gs60@\\af12\x01" "3 " + words + "\\p}";
  std::vector<bool> needsElongation;
  const emfpage::Page page = DrawOnMetafile(text, 1000, [&](CCParaManager& engine) {
    // A full line whose leftover width is narrower than one elongation is
    // flush already and takes none.
    for (int i = 0; i + 1 < engine.GetLineCount(); ++i)
      needsElongation.push_back(engine.GetLine(i).nRemain > engine.Fonts().GetCharWidth(253));
  });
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
  ASSERT_EQ(needsElongation.size(), lineYs.size() - 1);
  EXPECT_EQ(elongations.count(*lineYs.begin()), 0u);  // the last line is the lowest
  // Every full line that has width left over takes elongations; from the
  // top down, y falling.
  int line = 0;
  for (auto y = lineYs.rbegin(); y != std::prev(lineYs.rend()); ++y, ++line)
    EXPECT_EQ(elongations.count(*y) == 1, (bool)needsElongation[line]) << "line " << line;
  EXPECT_GE(elongations.size(), 1u);
  job.RemovePrinterFonts();
}

// The printer glyph code's chart: which bytes are glyphs of the
// Persian-script printer faces and which hold none.
std::map<int, std::string> GlyphCodeRoles() {
  std::map<int, std::string> roles;
  std::ifstream chart(WinePath(CHART_DIR "/T.tsv").c_str());
  for (std::string line; std::getline(chart, line);) {
    if (line.empty() || line[0] == '#' || line.compare(0, 4, "byte") == 0) continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    roles[std::stoi(line.substr(0, tab), nullptr, 16)] = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
  }
  return roles;
}

TEST(PrinterFonts, EveryGlyphOfThePersianFacesPrintsInInkAndOnlyMissingOnesAreMarked) {
  const std::map<int, std::string> roles = GlyphCodeRoles();
  ASSERT_EQ(roles.size(), 256u);
  CCPrint job(kTemplate, nullptr, 0, (WinePath(FONT_DATA_DIR) + "\\").c_str());
  job.Prepare();
  int marks = 0;
  for (int face : {0, 1, 2, 3, 4, 6, 9, 10, 11}) {
    // Every byte from the space up once, right to left (where the engine
    // marks a missing glyph), on one long line.
    std::string text = "\\fa" + std::to_string(face) + "@\\fs4@\\gs60@\\ar";
    for (int c = 0x20; c < 0x100; ++c)
      if (c != '\\' && roles.at(c) != "control") text += (char)c;
    text += "\\p}";
    const emfpage::Page page = DrawOnMetafile(text, 40000, [&](CCParaManager& engine) {
      for (int c = 0x20; c < 0x100; ++c)
        if (roles.at(c) == "diacritic" && engine.Fonts().GetCharWidth(c) == 0) ++marks;
    });
    std::set<int> drawn;
    for (const emfpage::TextOut& t : page.texts) {
      ASSERT_FALSE(t.text.empty());
      const int c = (BYTE)t.text[0];
      drawn.insert(c);
      // The faces have no outline for the second glyph of the alef wasla
      // (F1): the font generator has no drawing for that mark, so the face
      // lacks it and the engine rightly marks it.
      const bool missing = roles.at(c) == "unused" || c == 0xF1;
      EXPECT_EQ(t.color == RGB(255, 0, 0), missing) << "face " << face << " byte " << std::hex << c;
      EXPECT_EQ(t.text.size(), missing ? 2u : 1u) << "face " << face << " byte " << std::hex << c;
    }
    EXPECT_EQ(drawn.size(), 0xE0u - 1) << "face " << face;  // every byte but the backslash
  }
  // The marks of no width are what the faces had been drawing in red.
  EXPECT_GT(marks, 0);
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
