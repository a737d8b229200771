// The library's file dialog run modally over folder trees the tests make:
// what it ends with, what it asks, and the folder it remembers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccbutton.h"
#include "lib/controls/ccedit.h"
#include "lib/controls/ccfdlist.h"
#include "lib/controls/ccfiledl.h"
#include "lib/foundation/ccstcclc.h"
#include "tests/support/modalsteps.h"
#include "tests/support/paneinput.h"
#include "tests/support/scratchprofile.h"
#include "tests/support/tempfolder.h"

namespace {

// Tests run the dialog through RunModalSteps, which takes a list of lambdas that act on it while
// its modal loop runs. What a step sees is carried out in locals or fixture fields and checked
// after the loop has ended. ScriptedFileDlg answers message boxes in place of a user and keeps a
// record of them. FileDlgTest supplies COM, a temporary folder and a profile to read the
// remembered folder from, and TypedNameTest adds known contents and a helper that types a name.
const UINT kEmptyTemplate = 102;

// The dialog with its questions answered by the test and recorded.
class ScriptedFileDlg : public CCFileDlg {
 public:
  // The last argument, "FileDlgTest", is the profile section in which the tests look for CurPath,
  // so the two must stay the same.
  ScriptedFileDlg(const char* folder, int openMode, CCSuperCollect* filters = nullptr)
      : CCFileDlg(nullptr, kEmptyTemplate, folder, filters, openMode, 2, nullptr, 0, 0, "Files", "FileDlgTest") {}

  // Overriding the box keeps a real one from blocking the modal loop. Null text is stored as an
  // empty string, because a std::string can't be built from null. Text and type are pushed
  // together, so asked[i] and types[i] belong to the same question.
  int MessageBox(const char* text, int type) override {
    asked.push_back(text ? text : "");
    types.push_back(type);
    return answer;
  }
  using CCFileDlg::m_pBackButton;
  using CCFileDlg::m_pNameEdit;
  using CCFileDlg::m_pTypeEdit;
  using CCFileDlg::m_pCancelButton;
  using CCFileDlg::m_pOkButton;

  std::vector<std::string> asked;
  std::vector<int> types;
  // With No as the default, a test that wants a file replaced has to set IDYES before the step
  // that raises the question.
  int answer = IDNO;
};

class FileDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::CoInitialize(nullptr);
    ASSERT_TRUE(m_folder.Created());
    // The trailing backslash lets a file name be appended directly, and it matches the form in
    // which GetPathName and CurPath give a folder.
    m_path = m_folder.Path() + "\\";
  }
  // The dialog is a local of the test body, so it is destroyed before COM is closed here.
  void TearDown() override { ::CoUninitialize(); }
  // Runs the dialog; steps run one after another inside its loop.
  static void Click(CCFileDlg& dialog, CCButton* button) {
    // The button's pointer in lParam tells the dialog which button was clicked. SendMessage
    // returns after the dialog has handled it, so a step can rely on the effect at once.
    dialog.SendMessage(CCWM_BUTTON_NOTIFY, beClick, reinterpret_cast<LPARAM>(button));
  }

  CScratchProfile m_profile;
  TempFolder m_folder;
  std::string m_path;
};

// A name that isn't listed is reported without ending the test, so the checks after the loop still
// run.
void OpenFile(CCFileDlg& dialog, const std::string& name) {
  EXPECT_TRUE(OpenPaneItem(dialog.GetFileList(), name, &dialog)) << name << " not listed";
}

TEST_F(FileDlgTest, OpenModeEndsWithTheChosenFileAndRemembersItsFolder) {
  ASSERT_TRUE(m_folder.Store("letter.txt", "x"));
  ScriptedFileDlg dialog(m_path.c_str(), 1);
  EXPECT_EQ(IDOK, RunModalSteps(dialog, {[&] { OpenFile(dialog, "letter.txt"); }}));
  char result[CCFileDlg::kResultSize];
  dialog.GetResultPath(result);
  EXPECT_EQ(m_path + "letter.txt", std::string(result));
  EXPECT_TRUE(dialog.asked.empty());
  char folder[MAX_PATH];
  dialog.GetPathName(folder);
  EXPECT_EQ(m_path, std::string(folder));
  // The folder must also have reached the profile, where a later dialog without an initial folder
  // finds it.
  EXPECT_EQ(m_path, m_profile.Read("FileDlgTest", "CurPath"));
}

TEST_F(FileDlgTest, SaveModeAsksBeforeReplacingAndNoKeepsTheDialogOpen) {
  ASSERT_TRUE(m_folder.Store("letter.txt", "x"));
  ScriptedFileDlg dialog(m_path.c_str(), 0);
  bool stillOpen = false;
  // The first step answers No and must leave the dialog up; the second opens the same file again
  // and answers Yes, which gives the IDOK.
  EXPECT_EQ(IDOK, RunModalSteps(dialog, {[&] {
                                 dialog.answer = IDNO;
                                 OpenFile(dialog, "letter.txt");
                               },
                               [&] {
                                 stillOpen = ::IsWindowVisible(dialog.GetSafeHwnd()) != FALSE;
                                 dialog.answer = IDYES;
                                 OpenFile(dialog, "letter.txt");
                               }}));
  EXPECT_TRUE(stillOpen);
  // Two attempts give two questions. The count is asserted because the next lines index the
  // vector.
  ASSERT_EQ(2u, dialog.asked.size());
  EXPECT_EQ("This file already exists. Replace existing file?", dialog.asked[0]);
  EXPECT_EQ(1, dialog.types[0]);  // Yes and No
  char result[CCFileDlg::kResultSize];
  dialog.GetResultPath(result);
  EXPECT_EQ(m_path + "letter.txt", std::string(result));
}

TEST_F(FileDlgTest, InitialFolderThatDoesNotParseFallsBackToDriveC) {
  // "::{" starts a shell namespace name, which needs a GUID in the braces; "bad" is none, so the
  // shell can't resolve the path.
  ScriptedFileDlg dialog("::{bad}\\nowhere", 1);
  EXPECT_EQ(IDCANCEL, RunModalSteps(dialog, {[&] { Click(dialog, dialog.m_pCancelButton); }}));
  char folder[MAX_PATH];
  dialog.GetPathName(folder);
  EXPECT_STREQ("C:\\", folder);
  // The fallback folder is remembered even though the dialog was cancelled.
  EXPECT_EQ("C:\\", m_profile.Read("FileDlgTest", "CurPath"));
}

TEST_F(FileDlgTest, WithoutAnInitialFolderTheRememberedOneIsShown) {
  ASSERT_TRUE(m_folder.MakeFolder("Kept"));
  // The path has to be in the profile before the dialog is created, and the folder is really made
  // so that the path leads somewhere.
  m_profile.Write("FileDlgTest", "CurPath", (m_path + "Kept\\").c_str());
  ScriptedFileDlg dialog(nullptr, 1);
  EXPECT_EQ(IDCANCEL, RunModalSteps(dialog, {[&] { dialog.EndDialog(IDCANCEL); }}));
  char folder[MAX_PATH];
  dialog.GetPathName(folder);
  EXPECT_EQ(m_path + "Kept\\", std::string(folder));
}

TEST_F(FileDlgTest, BackButtonWaitsForTheFirstFolderLeftAndOkEntersTheSelectedFolder) {
  ASSERT_TRUE(m_folder.MakeFolder("Inner"));
  ScriptedFileDlg dialog(m_path.c_str(), 1);
  // Both flags start as the opposite of what is expected, so a step that never runs makes the test
  // fail.
  bool backAtStart = true, backAfter = false;
  std::string entered;
  RunModalSteps(dialog, {[&] {
                 backAtStart = dialog.m_pBackButton->IsWindowEnabled() != FALSE;
                 CListCtrl* list = dialog.GetFileList()->GetListCtrl();
                 // Inner is the sole entry of the temporary folder, so item 0 is that folder.
                 list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                 Click(dialog, dialog.m_pOkButton);  // no name typed: the folder is entered
               },
               [&] {
                 backAfter = dialog.m_pBackButton->IsWindowEnabled() != FALSE;
                 char folder[MAX_PATH];
                 dialog.GetPathName(folder);
                 entered = folder;
                 dialog.EndDialog(IDCANCEL);
               }});
  EXPECT_FALSE(backAtStart);
  EXPECT_TRUE(backAfter);
  EXPECT_EQ(m_path + "Inner\\", entered);
}

// What a name typed into the name box leads to, in a folder holding
// letter.txt and the folder Inner.
class TypedNameTest : public FileDlgTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because it starts COM, checks the temporary folder and fills
    // m_path.
    FileDlgTest::SetUp();
    ASSERT_TRUE(m_folder.Store("letter.txt", "x"));
    ASSERT_TRUE(m_folder.MakeFolder("Inner"));
  }
  // Types the name, then closes the dialog if it is still open; the result
  // of DoModal.
  INT_PTR Type(ScriptedFileDlg& dialog, const std::string& typed) {
    return RunModalSteps(dialog, {[&] {
                                    // Typed into the name box, then Enter.
                                    dialog.m_pNameEdit->SetText(typed.c_str());
                                    // The key message below is addressed to whatever GetFocus
                                    // returns, so the name box must have the focus first.
                                    dialog.m_pNameEdit->SetFocus();
                                    MSG enter = {::GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
                                    // Offers the key to PreTranslateMessage of the focused window
                                    // and then of its parents up to the dialog, as the message
                                    // loop does. A plain SendMessage would skip that stage.
                                    CWnd::WalkPreTranslateTree(dialog.GetSafeHwnd(), &enter);
                                  },
                                  [&] {
                                    stillOpen = true;
                                    char folder[MAX_PATH];
                                    dialog.GetPathName(folder);
                                    shownFolder = folder;
                                    dialog.EndDialog(IDCANCEL);
                                  }});
  }
  // The returned string is a copy, so it outlives the local buffer.
  std::string Result(const ScriptedFileDlg& dialog) {
    char result[CCFileDlg::kResultSize];
    dialog.GetResultPath(result);
    return result;
  }
  // Set by the second step of Type, it tells that the typed name didn't end the dialog. Nothing
  // clears it between runs, so a test that calls Type repeatedly must do so.
  bool stillOpen = false;
  std::string shownFolder;
};

TEST_F(TypedNameTest, OpenModeNameThatLeadsNowhereIsABadPathAndTheDialogStays) {
  ScriptedFileDlg dialog(m_path.c_str(), 1);
  EXPECT_EQ(IDCANCEL, Type(dialog, "missing.txt"));
  EXPECT_TRUE(stillOpen);
  // Comparing the whole vector also proves that the box came up exactly once.
  EXPECT_EQ((std::vector<std::string>{"Bad File or Path"}), dialog.asked);
  EXPECT_EQ((std::vector<int>{3}), dialog.types);  // OK alone
}

TEST_F(TypedNameTest, OpenModeExistingFileEndsTheDialogWithIt) {
  ScriptedFileDlg dialog(m_path.c_str(), 1);
  EXPECT_EQ(IDOK, Type(dialog, "letter.txt"));
  EXPECT_EQ(m_path + "letter.txt", Result(dialog));
  EXPECT_TRUE(dialog.asked.empty());
}

// The file doesn't exist yet, so there is nothing to replace and the result is simply folder plus
// name.
TEST_F(TypedNameTest, SaveModeNewNameEndsWithTheCurrentFolderAndTheNameUnasked) {
  ScriptedFileDlg dialog(m_path.c_str(), 0);
  EXPECT_EQ(IDOK, Type(dialog, "fresh.txt"));
  EXPECT_EQ(m_path + "fresh.txt", Result(dialog));
  EXPECT_TRUE(dialog.asked.empty());
}

TEST_F(TypedNameTest, SaveModeExistingNameAsksAndNoKeepsTheDialogOpen) {
  ScriptedFileDlg dialog(m_path.c_str(), 0);
  dialog.answer = IDNO;
  EXPECT_EQ(IDCANCEL, Type(dialog, "letter.txt"));
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ((std::vector<std::string>{"This file already exists. Replace existing file?"}), dialog.asked);
}

TEST_F(TypedNameTest, FoldersPatternsAndTheParentAreShownNotChosen) {
  struct {
    const char* typed;
    // The folder the dialog should show afterwards. For ".." it is cut from m_path: in
    // "C:\T\run\", 9 characters long, the search starts at index 7, just before the final
    // backslash, finds the one at index 4 and keeps "C:\T\".
    std::string folder;
  } cases[] = {
      {"Inner", m_path + "Inner\\"},
      {"*.txt", m_path},
      {"..", m_path.substr(0, m_path.rfind('\\', m_path.size() - 2) + 1)},
      {"C:", "C:\\"},
  };
  for (const auto& c : cases) {
    // Every case gets a new dialog starting at m_path, so one case's move doesn't shift the next.
    ScriptedFileDlg dialog(m_path.c_str(), 1);
    // Without this reset, the value left by the previous case would hide a dialog that closed by
    // itself.
    stillOpen = false;
    EXPECT_EQ(IDCANCEL, Type(dialog, c.typed)) << c.typed;
    EXPECT_TRUE(stillOpen) << c.typed;
    EXPECT_EQ(c.folder, shownFolder) << c.typed;
    EXPECT_TRUE(dialog.asked.empty()) << c.typed;
  }
}

TEST_F(TypedNameTest, SelectingAFileShowsItsNameInTheNameBox) {
  ScriptedFileDlg dialog(m_path.c_str(), 1);
  std::string shown;
  RunModalSteps(dialog, {[&] {
    CListCtrl* list = dialog.GetFileList()->GetListCtrl();
    // The folder Inner is listed too, so the file is found by its text and not by an assumed
    // position.
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (std::string(list->GetItemText(i, 0)) == "letter.txt") list->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    // The list control notifies its parent during SetItemState, so the name box can be read
    // straight away.
    shown = dialog.m_pNameEdit->GetText();
    dialog.EndDialog(IDCANCEL);
  }});
  EXPECT_EQ("letter.txt", shown);
}

TEST_F(TypedNameTest, TheTypeBoxsEntryIsTheFilter) {
  ASSERT_TRUE(m_folder.Store("picture.bmp", "x"));
  // Declared before the dialog, which is handed its address, so the filters are destroyed after
  // it.
  CCStaticCollect filters(2, 0, nullptr);
  filters.AddString("Text (*.txt)");
  filters.AddString("All Files( *.* )");
  ScriptedFileDlg dialog(m_path.c_str(), 1, &filters);
  int before = -1, after = -1;
  RunModalSteps(dialog, {[&] {
    before = dialog.GetFileList()->GetListCtrl()->GetItemCount();
    // No entry is picked here: the notification makes the dialog apply the one in the type box,
    // and the counts show that it is the first, "*.txt". Folders pass the filter, so Inner stays.
    dialog.SendMessage(CCWM_EDIT_NOTIFY, 1, reinterpret_cast<LPARAM>(dialog.m_pTypeEdit));
    after = dialog.GetFileList()->GetListCtrl()->GetItemCount();
    dialog.EndDialog(IDCANCEL);
  }});
  EXPECT_EQ(3, before);  // Inner, letter.txt, picture.bmp
  EXPECT_EQ(2, after);   // the text filter hides the picture
}

TEST_F(FileDlgTest, EnterInALabelEditRenamesAndLeavesTheDialogOpen) {
  ASSERT_TRUE(m_folder.Store("old.txt", "x"));
  ScriptedFileDlg dialog(m_path.c_str(), 1);
  bool stillOpen = false;
  RunModalSteps(dialog, {[&] {
                           CListCtrl* list = dialog.GetFileList()->GetListCtrl();
                           // A list control needs the focus before EditLabel can open its edit
                           // box.
                           list->SetFocus();
                           CWnd* label = list->EditLabel(0);
                           // A failed assertion in a lambda leaves just that lambda; the next step
                           // can still close the dialog.
                           ASSERT_NE(nullptr, label);
                           label->SetWindowText("new.txt");
                           // The key is addressed to the label's edit box, so the walk starts
                           // there and reaches the dialog last. If the dialog took Enter as OK, it
                           // would close instead of finishing the rename.
                           MSG enter = {label->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
                           CWnd::WalkPreTranslateTree(dialog.GetSafeHwnd(), &enter);
                         },
                         [&] {
                           stillOpen = ::IsWindowVisible(dialog.GetSafeHwnd()) != FALSE;
                           dialog.EndDialog(IDCANCEL);
                         }});
  EXPECT_TRUE(stillOpen);
  // The new name is checked on disk, not just in the list.
  EXPECT_TRUE(m_folder.Exists("new.txt"));
}

}  // namespace
