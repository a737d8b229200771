// The editor text buffer's values in the application profile (Windows: the
// profile is the application object's private profile file).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/editor/cceditbf.h"
#include "lib/editor/cctmpfil.h"
#include "platform/gui.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

// Checks that an editor buffer takes its state from a profile section when it is constructed, and
// what that section holds once the buffer is gone. Each test seeds entries in a private profile
// file, constructs a buffer on the same section, and then looks at the buffer's getters or at the
// file. The application object below is shared by the tests: the fixture points its profile name
// at a file in a scratch folder and puts the old name back afterwards.
CWinApp g_testApp("editor_profile_test");

namespace {

const char kSection[] = "NoteBuffer";

class EditBufferProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.Created());
    m_profilePath = m_folder.Join("profile.ini");
    m_previousProfile = g_testApp.m_pszProfileName;
    // The application borrows this pointer, so m_profilePath must stay unchanged until TearDown
    // restores the earlier name.
    g_testApp.m_pszProfileName = m_profilePath.c_str();
    m_manager.reset(new CCTempFiles(m_folder.Path().c_str(), "edp"));
    g_pTempFiles = m_manager.get();
  }
  void TearDown() override {
    // The global is cleared before the manager is destroyed, so it never points at a dead object.
    g_pTempFiles = nullptr;
    m_manager.reset();
    g_testApp.m_pszProfileName = m_previousProfile;
  }

  // Call it before constructing the buffer. A failed assertion here returns from this helper only,
  // so the test body still runs on.
  void Write(const char* entry, const std::string& value) {
    ASSERT_TRUE(WritePrivateProfileStringA(kSection, entry, value.c_str(), m_profilePath.c_str()));
  }
  std::string Read(const char* entry) const {
    char value[1024];
    // The default text tells an absent entry from one stored empty.
    GetPrivateProfileStringA(kSection, entry, "<missing>", value, sizeof value, m_profilePath.c_str());
    return value;
  }

  TempFolder m_folder;
  std::string m_profilePath;
  LPCTSTR m_previousProfile = nullptr;
  std::unique_ptr<CCTempFiles> m_manager;
};

TEST_F(EditBufferProfileTest, EmptyProfileGivesTheDefaults) {
  CCEditBuffer buffer(kSection, 1);
  EXPECT_EQ(CCEditBuffer::FORMAT_LIBRARY, buffer.GetFormat());
  EXPECT_EQ(-1, buffer.GetSelStart());
  EXPECT_EQ(-1, buffer.GetSelEnd());
  EXPECT_EQ(0, buffer.GetStartLine());
  EXPECT_EQ(0, buffer.GetReverseLines());
  // The length counts the closing NUL, so an empty text gives 1.
  EXPECT_EQ(1, buffer.GetTextLength());
  char name[32];
  buffer.GetFullName(name);
  EXPECT_STREQ("Untitled", name);
}

TEST_F(EditBufferProfileTest, StoredValuesComeBackAndTheNameIsNotKept) {
  Write("Format", "4100");
  Write("EndSelPtr", "7");
  Write("nStartSelPtr", "3");
  Write("StartLine", "12");
  Write("Revers", "1");
  Write("LastPrevLeter", "200");
  {
    // The inner scope destroys the buffer before the profile is read back below.
    CCEditBuffer buffer(kSection, 0);
    EXPECT_EQ(4100, buffer.GetFormat());
    EXPECT_EQ(7, buffer.GetSelEnd());
    EXPECT_EQ(3, buffer.GetSelStart());
    EXPECT_EQ(12, buffer.GetStartLine());
    EXPECT_EQ(1, buffer.GetReverseLines());
    EXPECT_EQ(200, buffer.GetLastPrevLetter());
    EXPECT_EQ(0, buffer.GetCaretOffset());
    ASSERT_EQ(1, buffer.InsertText("x", 0));  // clears the selection, unsaved
    // Format 4097 and unreversed lines replace the stored 4100 and 1, while the start line and
    // last letter stay as seeded.
    ASSERT_EQ(1, buffer.SaveAs(m_folder.Join("doc.txt").c_str(), 4097, 0));
  }
  EXPECT_EQ("1", Read("FileSave"));
  EXPECT_EQ("Untitled", Read("EditorFileName"));
  EXPECT_EQ("-1", Read("EndSelPtr"));
  EXPECT_EQ("-1", Read("nStartSelPtr"));
  EXPECT_EQ("4097", Read("Format"));
  EXPECT_EQ("0", Read("Revers"));
  EXPECT_EQ("200", Read("LastPrevLeter"));
  EXPECT_EQ("12", Read("StartLine"));
}

TEST_F(EditBufferProfileTest, NegativeValuesComeBackSigned) {
  Write("EndSelPtr", "-1");
  Write("nStartSelPtr", "-5");
  CCEditBuffer buffer(kSection, 1);
  EXPECT_EQ(-1, buffer.GetSelEnd());
  EXPECT_EQ(-5, buffer.GetSelStart());
}

TEST_F(EditBufferProfileTest, NamedDocumentLoadsAtConstruction) {
  ASSERT_TRUE(m_folder.Store("doc.txt", "stored text"));
  Write("EditorFileName", m_folder.Join("doc.txt"));
  CCEditBuffer buffer(kSection, 1);
  EXPECT_STREQ("stored text", buffer.GetText());
  // A loaded text gets a whole block, however short it is.
  EXPECT_EQ(CCEditBuffer::BLOCK_SIZE, buffer.GetCapacity());
  EXPECT_EQ(1, buffer.IsSaved());
}

TEST_F(EditBufferProfileTest, NamedDocumentWithoutAManagerStaysUnloaded) {
  ASSERT_TRUE(m_folder.Store("doc.txt", "stored text"));
  Write("EditorFileName", m_folder.Join("doc.txt"));
  // Cleared after SetUp installed it, so the load during construction finds no manager.
  g_pTempFiles = nullptr;
  DiagCapture diag;
  CCEditBuffer buffer(kSection, 1);
  EXPECT_STREQ("", buffer.GetText());
  EXPECT_TRUE(diag.Contains("No temporary-file manager"));
  char name[CCEditBuffer::FILE_NAME_SIZE];
  buffer.GetFullName(name);
  // The name survives the failed load; only the text stays empty.
  EXPECT_EQ(m_folder.Join("doc.txt"), name);
}

TEST_F(EditBufferProfileTest, OverlongNameInTheProfileIsRefused) {
  Write("EditorFileName", std::string(600, 'n'));
  DiagCapture diag;
  CCEditBuffer buffer(kSection, 1);
  char name[32];
  buffer.GetFullName(name);
  EXPECT_STREQ("Untitled", name);
  EXPECT_TRUE(diag.Contains("too long"));
}

}  // namespace
