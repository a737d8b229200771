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
  WatchedPrint() : CCPrint(kTemplate, nullptr, 0, "") {}
  std::function<void(int)> onPage;
  void PrintPage(CDC* pDC, CPrintInfo* pInfo, void* pUserData) override {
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
};

TEST_F(PrintJob, EveryPageReachesThePrinter) {
  const std::string text = Document(3);
  EXPECT_EQ(PrintDocument(m_job, text), CCPrint::PRINT_DONE);
  EXPECT_EQ(m_job.PageManager().GetPageCount(), 3);
  EXPECT_EQ(m_printer.PageCount(), 3);
  EXPECT_EQ(m_job.pagesDrawn, 3);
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
  char name[256];
  DWORD size = sizeof name;
  if (::GetDefaultPrinterA(name, &size)) GTEST_SKIP() << "this prefix has a default printer: " << name;
  DiagCapture diag;
  WatchedPrint job;
  job.Prepare();
  EXPECT_EQ(PrintDocument(job, Document(1)), CCPrint::PRINT_NO_PRINTER);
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
