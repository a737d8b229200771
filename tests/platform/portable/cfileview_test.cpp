/*
 * Checks that a file view exposes a file's bytes from Open until Close, and how it behaves for
 * empty and missing files. Data is null in three states: after Close, for an empty file and after
 * a failed Open. The result of Open is therefore what tells an empty file from a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/portable/cfileview.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

TEST(CFileView, ShowsTheWholeFileUntilClosed) {
  TempFolder folder;
  std::string content(70000, 'x');
  // Distinct first and last bytes make a shifted or shortened view fail the comparison.
  content[0] = 'B';
  content[69999] = 'M';
  ASSERT_TRUE(folder.Store("big.bin", content));
  CFileView view;
  ASSERT_TRUE(view.Open(folder.Join("big.bin").c_str()));
  ASSERT_EQ(content.size(), view.Size());
  EXPECT_EQ(content, std::string(reinterpret_cast<const char*>(view.Data()), view.Size()));
  view.Close();
  EXPECT_EQ(nullptr, view.Data());
  EXPECT_EQ(0u, view.Size());
}

TEST(CFileView, AnEmptyFileGivesAnEmptyViewAndAMissingOneAReport) {
  TempFolder folder;
  ASSERT_TRUE(folder.Store("empty.bin", ""));
  CFileView view;
  {
    DiagCapture diagnostics;
    EXPECT_TRUE(view.Open(folder.Join("empty.bin").c_str()));
    EXPECT_EQ(0, diagnostics.Failures());
  }
  EXPECT_EQ(nullptr, view.Data());
  EXPECT_EQ(0u, view.Size());

  DiagCapture diagnostics;
  EXPECT_FALSE(view.Open(folder.Join("missing.bin").c_str()));
  EXPECT_EQ(1, diagnostics.Errors());
  EXPECT_EQ(nullptr, view.Data());
}

}  // namespace
