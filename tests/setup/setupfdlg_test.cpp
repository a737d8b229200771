// The setup's folder-browse dialog in the test's own process, on the
// wizard's skin read from the build's data files: its place, its folders,
// what OK and Cancel leave behind, and a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "lib/controls/ccbutton.h"
#include "lib/controls/ccfdlist.h"
#include "lib/foundation/ccfstrm.h"
#include "setup/setupargs.h"
#include "setup/setupfdlg.h"
#include "setup/setuplang.h"
#include "setup/setupskin.h"
#include "tests/setup/setupfolder.h"
#include "tests/support/modalsteps.h"
#include "tests/support/paneinput.h"
#include "tests/support/scratchprofile.h"
#include "tests/support/tempfolder.h"
#include "tests/support/windowshot.h"

// The program's globals that the wizard's sources read.
CSetupArgs g_SetupArgs;
CSetupLang g_SetupLang;

namespace {

// Opens up the dialog's protected buttons and file list, so a test can drive it with messages from
// inside its own modal loop instead of real mouse input.
class BrowseDlg : public CSetupFileDlg {
 public:
  BrowseDlg(const char* folder, CCImage* const* images) : CSetupFileDlg(nullptr, folder, images) {}
  // Sends the dialog the click notification with the button's pointer as its argument. SendMessage
  // returns only after the handler has run, so the next statement already sees the effect.
  void Press(CCButton* button) { SendMessage(CCWM_BUTTON_NOTIFY, beClick, reinterpret_cast<LPARAM>(button)); }
  void PressOk() { Press(m_pOkButton); }
  void PressCancel() { Press(m_pCancelButton); }
  // Reads column 0 of every row and sorts the names, so a comparison does not depend on the order
  // in which the list shows them.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    CListCtrl* list = GetFileList()->GetListCtrl();
    for (int i = 0; i < list->GetItemCount(); ++i) names.push_back(std::string(list->GetItemText(i, 0)));
    std::sort(names.begin(), names.end());
    return names;
  }
  // A failed open is recorded without ending the test, so the later step that closes the dialog
  // still gets its turn.
  void Open(const std::string& name) { EXPECT_TRUE(OpenPaneItem(GetFileList(), name, this)) << name; }
};

class BrowseDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::CoInitialize(nullptr);
    // The base folder is set before the skin is built, because the skin's pictures come from the
    // data files there.
    SetBaseFolder(SetupFolder().c_str());
    m_skin.Build(2);
    ASSERT_TRUE(m_folder.Created());
    ASSERT_TRUE(m_folder.MakeFolder("Alpha"));
    ASSERT_TRUE(m_folder.MakeFolder("Beta"));
    ASSERT_TRUE(m_folder.Store("notes.txt", "x"));
    // The closing backslash lets expected paths be made by appending, as in m_path + "Alpha\\".
    m_path = m_folder.Path() + "\\";
  }
  void TearDown() override { ::CoUninitialize(); }
  // The buffer starts empty, so a dialog that writes no path yields an empty string rather than
  // stray bytes.
  std::string PathName(const BrowseDlg& dialog) {
    char folder[MAX_PATH] = "";
    dialog.GetPathName(folder);
    return folder;
  }

  CScratchProfile m_profile;
  CSetupSkin m_skin;
  TempFolder m_folder;
  std::string m_path;
};

TEST_F(BrowseDlgTest, ChoosingAFolderAnswersItWithABackslash) {
  BrowseDlg dialog(m_path.c_str(), m_skin.PictureTable());
  CRect placed;
  std::vector<std::string> shown;
  bool barShown = true;
  // The steps run while the dialog is open. What needs a live window is copied into the locals
  // captured by reference and checked after the modal call has returned.
  const INT_PTR result = RunModalSteps(dialog, {[&] {
                                        dialog.GetWindowRect(&placed);
                                        barShown = dialog.GetDlgItem(115)->IsWindowVisible() != FALSE;
                                        shown = dialog.Shown();
                                        // Paints what is still pending, so that the next step's
                                        // screenshot shows a finished window.
                                        dialog.UpdateWindow();
                                      },
                                      [&] {
                                        SaveWindowBitmap(dialog.GetSafeHwnd(),
                                                         ProgramFolder() + "\\browse_dialog.bmp");
                                        dialog.Open("Alpha");
                                      },
                                      [&] { dialog.PressOk(); }});
  EXPECT_EQ(IDOK, result);
  EXPECT_EQ(m_path + "Alpha\\", PathName(dialog));
  EXPECT_EQ(m_path + "Alpha\\", m_profile.Read("StpFileDlg", "CurPath"));
  EXPECT_EQ((std::vector<std::string>{"Alpha", "Beta"}), shown);  // folders only
  EXPECT_FALSE(barShown);  // two folders fit
  EXPECT_EQ(800, placed.Width());
  EXPECT_EQ(600, placed.Height());
  // The dialog is centred with whole-number division: on a 1024 by 768 screen, left is 112 and top
  // is 84.
  EXPECT_EQ((::GetSystemMetrics(SM_CXSCREEN) - 800) / 2, placed.left);
  EXPECT_EQ((::GetSystemMetrics(SM_CYSCREEN) - 600) / 2, placed.top);
}

TEST_F(BrowseDlgTest, CancelAnswersNothingButTheFolderIsStillRemembered) {
  BrowseDlg dialog(m_path.c_str(), m_skin.PictureTable());
  // Beta is opened before Cancel, so the remembered path differs from the one the dialog started
  // with.
  EXPECT_EQ(IDCANCEL, RunModalSteps(dialog, {[&] { dialog.Open("Beta"); }, [&] { dialog.PressCancel(); }}));
  EXPECT_EQ(m_path + "Beta\\", m_profile.Read("StpFileDlg", "CurPath"));
}

TEST_F(BrowseDlgTest, FolderThatDoesNotExistYetShowsDriveC) {
  // The default install folder before the installation.
  BrowseDlg dialog((m_path + "Not\\There\\Yet").c_str(), m_skin.PictureTable());
  // OK is pressed without opening anything, so the answer is the folder the dialog fell back to by
  // itself.
  EXPECT_EQ(IDOK, RunModalSteps(dialog, {[&] { dialog.PressOk(); }}));
  EXPECT_EQ("C:\\", PathName(dialog));
}

TEST_F(BrowseDlgTest, AMoveThatChangesTheTopIsUndoneOneSidewaysStays) {
  BrowseDlg dialog(m_path.c_str(), m_skin.PictureTable());
  CRect start, afterDown, afterSide;
  RunModalSteps(dialog, {[&] {
                 dialog.GetWindowRect(&start);
                 dialog.SetWindowPos(nullptr, start.left, start.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                 dialog.GetWindowRect(&afterDown);
                 // Uses the original top again, so this move differs from the starting place only
                 // in its left edge, by 40 pixels.
                 dialog.SetWindowPos(nullptr, start.left + 40, start.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                 dialog.GetWindowRect(&afterSide);
                 dialog.PressCancel();
               }});
  EXPECT_EQ(start, afterDown);
  EXPECT_EQ(start.left + 40, afterSide.left);
  EXPECT_EQ(start.top, afterSide.top);
}

}  // namespace
