// The destination checks on folders the test makes in the prefix's
// temporary folder: what they accept, and that they leave the disk as they
// found it, whatever the answer.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "setup/setupargs.h"
#include "setup/setupdlg.h"
#include "setup/setuplang.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

// The wizard's sources name the program's argument record and language
// texts, which the program itself defines.
CSetupArgs g_SetupArgs;
CSetupLang g_SetupLang;

namespace {

TEST(FolderCheck, PathsWithoutAFolderUnderTheDriveAreRefused) {
  for (const char* path : {"", "C:", "C:\\", "Apps", "D:Apps"}) EXPECT_FALSE(CSetupDlg::IsFolderWritable(path)) << path;
  EXPECT_FALSE(CSetupDlg::IsFolderWritable(nullptr));
}

TEST(FolderCheck, MissingFoldersAreMadeForTheTestAndRemovedAgain) {
  TempFolder temp;
  for (const std::string& path : {temp.Join("A"), temp.Join("A\\B\\"), temp.Join("A\\B\\C")}) {
    EXPECT_TRUE(CSetupDlg::IsFolderWritable(path.c_str())) << path;
    EXPECT_FALSE(temp.Exists("A")) << path;
  }
  // An existing folder is used as it is and stays.
  ASSERT_TRUE(temp.MakeFolder("Kept"));
  EXPECT_TRUE(CSetupDlg::IsFolderWritable(temp.Join("Kept\\New").c_str()));
  EXPECT_TRUE(temp.Exists("Kept"));
  EXPECT_FALSE(temp.Exists("Kept\\New"));
}

TEST(FolderCheck, AFileOnTheWayIsRefusedBeforeAnythingIsMade) {
  TempFolder temp;
  ASSERT_TRUE(temp.Store("notes.txt", "x"));
  EXPECT_FALSE(CSetupDlg::IsFolderWritable(temp.Join("notes.txt\\X\\Y").c_str()));
  EXPECT_EQ(temp.Load("notes.txt"), "x");
  EXPECT_FALSE(CSetupDlg::IsFolderWritable(temp.Join("notes.txt").c_str()));
}

// A folder that cannot be made half-way leaves none of those made before it.
TEST(FolderCheck, AFailureHalfWayRemovesWhatWasMade) {
  TempFolder temp;
  EXPECT_FALSE(CSetupDlg::IsFolderWritable(temp.Join("A\\B\\bad<name>\\C").c_str()));
  EXPECT_FALSE(temp.Exists("A"));
  EXPECT_FALSE(CSetupDlg::IsFolderWritable("Q:\\NoSuchDrive\\X"));
}

// The test file's name may be taken by a file of the user's, which is
// neither emptied nor deleted.
TEST(FolderCheck, AFileOfTheUsersNamedLikeTheTestFileIsLeftAlone) {
  TempFolder temp;
  ASSERT_TRUE(temp.Store("AAA.dat", "the user's data"));
  EXPECT_TRUE(CSetupDlg::IsFolderWritable(temp.Path().c_str()));
  EXPECT_EQ(temp.Load("AAA.dat"), "the user's data");
  EXPECT_TRUE(CSetupDlg::IsFolderWritable((temp.Path() + "\\").c_str()));
  EXPECT_FALSE(temp.Exists("AAA1.dat"));
}

TEST(FolderCheck, APathLongerThanItsBuffersIsRefusedAndReported) {
  TempFolder temp;
  DiagCapture diag;
  const std::string path = temp.Join(std::string(120, 'a') + "\\" + std::string(120, 'b'));
  EXPECT_FALSE(CSetupDlg::IsFolderWritable(path.c_str()));
  EXPECT_TRUE(diag.Contains("too long"));
  EXPECT_FALSE(temp.Exists(std::string(120, 'a')));
}

TEST(DriveSpace, TheDriveOfAFolderAndADriveThatIsNotThere) {
  EXPECT_GT(CSetupDlg::GetFreeBytesOfDrive("C:\\Program Files\\Tavo"), 0u);
  DiagCapture diag;
  EXPECT_EQ(CSetupDlg::GetFreeBytesOfDrive("Q:\\Apps"), 0u);
  EXPECT_TRUE(diag.Contains("free space"));
}

TEST(DecimalText, OneDigitAfterThePoint) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{12.34, "12.3"}, {12.0, "12.0"}, {-2.5, "-2.5"}, {0.5, "0.5"},
               {0.0, "0.000"}, {0.000009, "0.000"}, {-0.000009, "0.000"}, {1048576.0, "1048576.0"}};
  for (const auto& c : cases) EXPECT_STREQ(CSetupDlg::FormatDecimal(c.value), c.text) << c.value;
}

}  // namespace
