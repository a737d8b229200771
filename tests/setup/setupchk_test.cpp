// The destination checks on folders the test makes in the prefix's
// temporary folder: what they accept, and that they leave the disk as they
// found it, whatever the answer.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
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

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FolderCheck, PathsWithoutAFolderUnderTheDriveAreRefused) {
  for (const char* path : {"", "C:", "C:\\", "Apps", "D:Apps"}) EXPECT_FALSE(CSetupDlg::IsFolderWritable(path)) << path;
  EXPECT_FALSE(CSetupDlg::IsFolderWritable(nullptr));
}

TEST(FolderCheck, MissingFoldersAreMadeForTheTestAndRemovedAgain) {
  TempFolder temp;
  for (const std::string& path : {temp.Join("A"), temp.Join("A\\B\\"), temp.Join("A\\B\\C")}) {
    EXPECT_TRUE(CSetupDlg::IsFolderWritable(path.c_str())) << path;
    EXPECT_FALSE(Exists(temp.Join("A"))) << path;
  }
  // An existing folder is used as it is and stays.
  ASSERT_TRUE(::CreateDirectoryA(temp.Join("Kept").c_str(), nullptr));
  EXPECT_TRUE(CSetupDlg::IsFolderWritable(temp.Join("Kept\\New").c_str()));
  EXPECT_TRUE(Exists(temp.Join("Kept")));
  EXPECT_FALSE(Exists(temp.Join("Kept\\New")));
}

TEST(FolderCheck, AFileOnTheWayIsRefusedBeforeAnythingIsMade) {
  TempFolder temp;
  std::ofstream(temp.Join("notes.txt")) << "x";
  EXPECT_FALSE(CSetupDlg::IsFolderWritable(temp.Join("notes.txt\\X\\Y").c_str()));
  EXPECT_EQ(ReadAll(temp.Join("notes.txt")), "x");
  EXPECT_FALSE(CSetupDlg::IsFolderWritable(temp.Join("notes.txt").c_str()));
}

// A folder that cannot be made half-way leaves none of those made before it.
TEST(FolderCheck, AFailureHalfWayRemovesWhatWasMade) {
  TempFolder temp;
  EXPECT_FALSE(CSetupDlg::IsFolderWritable(temp.Join("A\\B\\bad<name>\\C").c_str()));
  EXPECT_FALSE(Exists(temp.Join("A")));
  EXPECT_FALSE(CSetupDlg::IsFolderWritable("Q:\\NoSuchDrive\\X"));
}

// The test file's name may be taken by a file of the user's, which is
// neither emptied nor deleted.
TEST(FolderCheck, AFileOfTheUsersNamedLikeTheTestFileIsLeftAlone) {
  TempFolder temp;
  std::ofstream(temp.Join("AAA.dat"), std::ios::binary) << "the user's data";
  EXPECT_TRUE(CSetupDlg::IsFolderWritable(temp.Path().c_str()));
  EXPECT_EQ(ReadAll(temp.Join("AAA.dat")), "the user's data");
  EXPECT_TRUE(CSetupDlg::IsFolderWritable((temp.Path() + "\\").c_str()));
  EXPECT_FALSE(Exists(temp.Join("AAA1.dat")));
}

TEST(FolderCheck, APathLongerThanItsBuffersIsRefusedAndReported) {
  TempFolder temp;
  DiagCapture diag;
  const std::string path = temp.Join(std::string(120, 'a') + "\\" + std::string(120, 'b'));
  EXPECT_FALSE(CSetupDlg::IsFolderWritable(path.c_str()));
  EXPECT_TRUE(diag.Contains("too long"));
  EXPECT_FALSE(Exists(temp.Join(std::string(120, 'a'))));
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
