// The file dialog's file pane and folder pane over folder trees the tests
// make in the prefix's temporary folder, in real windows: the wildcard rule
// and the filter, navigation and its events, new folders, the external
// scroll bars and the folder list of the combo.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccbutton.h"
#include "lib/controls/ccfdcmb2.h"
#include "lib/controls/ccfdcomb.h"
#include "lib/controls/ccfdlist.h"
#include "lib/controls/ccscrbar.h"
#include "lib/controls/ccwildcd.h"
#include "tests/support/diagcapture.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/tempfolder.h"

namespace {

using Names = std::vector<std::string>;

// Hears the file pane, whose message lies below WM_USER.
class PaneListener : public CListenerWindow {
 public:
  // Puts the pane's message into the same record the base class uses, so that Codes finds it, and
  // answers 0 without passing it on.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CCWM_FDLIST_NOTIFY) {
      heard.push_back(HeardMessage{message, wParam, lParam});
      return 0;
    }
    return CListenerWindow::WindowProc(message, wParam, lParam);
  }
};

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

// A star halts at the next dot: "*.TXT" takes the A of "A.B.TXT" and then finds ".B.TXT" where
// ".TXT" is needed. A star that begins right on a dot may pass it, which is why "A*B" matches
// "A.B" and "*B" does not. A question mark needs a character, so "A?C" fails on "AC", while a
// closing dot in the pattern also matches the end of a name without one.
const WildcardCase kWildcardCases[] = {
    {"*.TXT", "README.TXT", true}, {"*.TXT", "A.B.TXT", false},    {"*.TXT", ".TXT", true},
    {"*.", "README", true},        {"*.", "A.B", false},           {"A.", "A", true},
    {"*X", "A.X", false},          {"*B", "A.B", false},           {"A*B", "A.B", true},
    {"A?C", "ABC", true},          {"A?C", "AC", false},           {"??", "A", false},
    {"*.DO?", "X.DOC", true},      {"*.DO?", "X.DO", false},       {"*.DOC", "X.DOCX", false},
    {"*.JP*G", "X.JPEG", true},    {"DOC*", "DOCUMENT.TXT", false}, {"DOC*.TXT", "DOCUMENT.TXT", true},
    {"B*A", "BANANA", true},       {"*A*", "BNN", false},          {"*?", "AB.C", false},
};

TEST(WildcardTest, StarStopsAtTheNextDotUnlessTheRestMatchesEarlier) {
  for (const WildcardCase& c : kWildcardCases)
    EXPECT_EQ(c.matches, WildcardMatch(c.pattern, c.name)) << c.pattern << " against " << c.name;
}

// Gives a test its own temporary folder and a file pane in a host window. Make creates the pane,
// Open moves it to a path, OpenItem acts as the user would, and Shown, Events and CurrentPath read
// back the result.
class FileListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::CoInitialize(nullptr);
    ASSERT_TRUE(m_folder.Created());
    m_path = m_folder.Path() + "\\";
  }
  void TearDown() override {
    // The window goes first, then the object, and COM is closed last, so that it is still up while
    // the pane is being destroyed.
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    m_pane.reset();
    ::CoUninitialize();
  }
  void Make(int showFiles = 1, RECT rect = RECT{10, 10, 410, 300}, CCSuperScrollBar* h = nullptr,
            CCSuperScrollBar* v = nullptr, int viewMode = CCFDList::vmList) {
    m_pane.reset(new CCFDList(showFiles, viewMode, h, v, RGB(255, 255, 255), RGB(0, 0, 0)));
    // The listener joins before Create, so it also hears reports made during creation. Tests that
    // compare the exact list of events therefore clear the record first.
    m_pane->AddInform(&m_listener);
    ASSERT_TRUE(m_pane->Create(WS_CHILD | WS_VISIBLE, rect, &m_host, 113));
  }
  void Open(const std::string& path) { ASSERT_EQ(1, m_pane->GoToPath(path.c_str(), TRUE)) << path; }
  Names Shown() const {
    Names names;
    CListCtrl* list = m_pane->GetListCtrl();
    for (int i = 0; i < list->GetItemCount(); ++i) names.push_back(std::string(list->GetItemText(i, 0)));
    // Sorting makes the result independent of the pane's own order. It compares bytes, so capitals
    // come before small letters, and the expected lists must be written in that order.
    std::sort(names.begin(), names.end());
    return names;
  }
  int IndexOf(const std::string& name) const {
    CListCtrl* list = m_pane->GetListCtrl();
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (std::string(list->GetItemText(i, 0)) == name) return i;
    return -1;
  }
  // Selects the item and presses Enter in the list, as the user does.
  void OpenItem(const std::string& name) {
    const int index = IndexOf(name);
    ASSERT_GE(index, 0) << name;
    CListCtrl* list = m_pane->GetListCtrl();
    list->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The key is posted rather than sent, so it passes through the message pump like a real one.
    list->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
    PumpPending();
  }
  std::vector<WPARAM> Events() const { return m_listener.Codes(CCWM_FDLIST_NOTIFY); }
  std::string CurrentPath() const {
    char path[CCFDList::kPathSize];
    m_pane->GetCurrentPath(path);
    return path;
  }

  TempFolder m_folder;
  std::string m_path;
  CHostWindow m_host{640, 480};
  PaneListener m_listener;
  std::unique_ptr<CCFDList> m_pane;
};

TEST_F(FileListTest, DescriptionsGiveThePatternsInTheirParentheses) {
  Make();
  // One pair of parentheses gives one pattern, and a semicolon inside does not split it. "*.*" and
  // "*" give an empty list, which means no filtering, whereas "()" gives one empty pattern, which
  // no file in the next test matches. An unclosed parenthesis gives nothing.
  struct {
    const char* text;
    BOOL fromDescription;
    Names patterns;
  } cases[] = {
      {"All Files( *.* )", TRUE, {}},
      {"Text (*.txt)", TRUE, {"*.txt"}},
      {"Text (*.txt;*.doc)", TRUE, {"*.txt;*.doc"}},
      {"Images (*.bmp) (*.jpg)", TRUE, {"*.bmp", "*.jpg"}},
      {"Broken (*.bmp", TRUE, {}},
      {"No parentheses", TRUE, {}},
      {"()", TRUE, {""}},
      {"*.txt", FALSE, {"*.txt"}},
      {"*", FALSE, {}},
  };
  for (const auto& c : cases) {
    m_pane->SetFilter(c.text, c.fromDescription);
    EXPECT_EQ(c.patterns, m_pane->GetPatterns()) << c.text;
  }
}

TEST_F(FileListTest, FilterShowsMatchingFilesAndAlwaysTheFolders) {
  for (const char* name : {"README.TXT", "A.B.TXT", "README", "DOCUMENT.TXT", "BANANA", "AC"})
    ASSERT_TRUE(m_folder.Store(name, "x"));
  ASSERT_TRUE(m_folder.MakeFolder("Sub.TXT.d"));
  Make();
  Open(m_path);
  // The folder appears in each result although its name does not fit the patterns. "A.B.TXT" is
  // missing under "*.TXT" because the star stops at its first dot, and "AC" is missing under "A?C"
  // because the question mark needs a character.
  struct {
    const char* filter;
    BOOL fromDescription;
    Names shown;
  } cases[] = {
      {"*.TXT", FALSE, {"DOCUMENT.TXT", "README.TXT", "Sub.TXT.d"}},
      {"*.", FALSE, {"AC", "BANANA", "README", "Sub.TXT.d"}},
      {"A?C", FALSE, {"Sub.TXT.d"}},
      {"DOC*", FALSE, {"Sub.TXT.d"}},
      {"B*A", FALSE, {"BANANA", "Sub.TXT.d"}},
      {"Text (*.txt)", TRUE, {"DOCUMENT.TXT", "README.TXT", "Sub.TXT.d"}},
      {"All Files( *.* )", TRUE, {"A.B.TXT", "AC", "BANANA", "DOCUMENT.TXT", "README", "README.TXT", "Sub.TXT.d"}},
      {"()", TRUE, {"Sub.TXT.d"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(1, m_pane->SetFilter(c.filter, c.fromDescription));
    EXPECT_EQ(c.shown, Shown()) << c.filter;
  }
}

TEST_F(FileListTest, FoldersOnlyPaneKeepsListingFoldersAfterAFilterChange) {
  ASSERT_TRUE(m_folder.Store("file.txt", "x"));
  ASSERT_TRUE(m_folder.MakeFolder("Inner"));
  Make(0);
  Open(m_path);
  EXPECT_EQ((Names{"Inner"}), Shown());
  // Changing the filter fills the list again. Even a filter that admits all files must not bring
  // file.txt into a pane made for folders.
  m_pane->SetFilter("All Files( *.* )", TRUE);
  EXPECT_EQ((Names{"Inner"}), Shown());
}

TEST_F(FileListTest, FillEndsWithThePathAndABackslashAndTellsWhetherThereIsAParent) {
  Make();
  m_listener.heard.clear();
  // This path has no closing backslash, yet the pane reports it with one. The single event is
  // fdUpOn, since the temporary folder has a parent.
  Open(m_folder.Path());
  EXPECT_EQ(m_path, CurrentPath());
  EXPECT_EQ((std::vector<WPARAM>{fdUpOn}), Events());
  EXPECT_FALSE(m_pane->IsAtDesktop());
}

TEST_F(FileListTest, OpeningAFolderPushesTheHistoryAndGoingBackEmptiesIt) {
  ASSERT_TRUE(m_folder.MakeFolder("Inner"));
  ASSERT_TRUE(m_folder.Store("Inner\\deep.txt", "x"));
  Make();
  Open(m_path);
  m_listener.heard.clear();
  OpenItem("Inner");
  // Opening from the list stores the folder being left, so the depth goes from 0 to 1 and fdBackOn
  // comes before fdUpOn. GoToPath in Open had stored nothing.
  EXPECT_EQ((std::vector<WPARAM>{fdBackOn, fdUpOn}), Events());
  EXPECT_EQ(m_path + "Inner\\", CurrentPath());
  EXPECT_EQ((Names{"deep.txt"}), Shown());
  EXPECT_EQ(1u, m_pane->GetHistoryDepth());

  m_listener.heard.clear();
  EXPECT_EQ(1, m_pane->GoBack());
  // Going back takes out the one stored folder, so fdBackOff follows and a second GoBack has
  // nowhere to go and returns 0.
  EXPECT_EQ((std::vector<WPARAM>{fdUpOn, fdBackOff}), Events());
  EXPECT_EQ(m_path, CurrentPath());
  EXPECT_EQ(0, m_pane->GoBack());

  m_pane->GoUp();
  EXPECT_EQ(0u, m_pane->GetHistoryDepth());  // going up pushes nothing
  // The pane now shows the parent, so the temporary folder must be listed there under the last
  // part of its path.
  EXPECT_GE(IndexOf(m_folder.Path().substr(m_folder.Path().rfind('\\') + 1)), 0);
}

TEST_F(FileListTest, OpeningAFileReportsItsFullPath) {
  ASSERT_TRUE(m_folder.Store("letter.txt", "x"));
  Make();
  Open(m_path);
  m_listener.heard.clear();
  // Enter on a file reports it and leaves the pane where it is; the listener fetches the path
  // separately with GetChosenPath.
  OpenItem("letter.txt");
  EXPECT_EQ((std::vector<WPARAM>{fdFileChosen}), Events());
  char chosen[CCFDList::kPathSize];
  m_pane->GetChosenPath(chosen);
  EXPECT_EQ(m_path + "letter.txt", std::string(chosen));
  EXPECT_EQ(0u, m_pane->GetHistoryDepth());
}

TEST_F(FileListTest, PathThatParsesOnlyInPartStopsAtTheLastFolderReached) {
  ASSERT_TRUE(m_folder.Store("here.txt", "x"));
  Make();
  // Open expects the result 1, so a path that is followed in part still counts as a success.
  Open(m_path + "NoSuchFolder");
  EXPECT_EQ(m_path, CurrentPath());
  EXPECT_EQ((Names{"here.txt"}), Shown());
}

TEST_F(FileListTest, PathThatDoesNotParseOrIsTooLongChangesNothing) {
  ASSERT_TRUE(m_folder.Store("kept.txt", "x"));
  Make();
  Open(m_path);
  EXPECT_EQ(0, m_pane->GoToPath("::{bad}\\nowhere", TRUE));
  const std::string tooLong = m_path + std::string(300, 'x');
  // Starts after the first refused path, so the one error counted belongs to the path that is too
  // long.
  DiagCapture diag;
  EXPECT_EQ(0, m_pane->GoToPath(tooLong.c_str(), TRUE));
  EXPECT_EQ(1, diag.Errors());
  EXPECT_EQ(m_path, CurrentPath());
  EXPECT_EQ((Names{"kept.txt"}), Shown());
}

TEST_F(FileListTest, NewFolderTakesTheFirstFreeNumberAndStartsItsLabel) {
  ASSERT_TRUE(m_folder.MakeFolder("New Folder"));
  ASSERT_TRUE(m_folder.MakeFolder("New Folder (1)"));
  ASSERT_TRUE(m_folder.Store("zzz.txt", "x"));
  Make();
  Open(m_path);
  // "New Folder" and "New Folder (1)" are taken, so the next name is "New Folder (2)". With the
  // two folders and zzz.txt it makes four items, at index 3.
  ASSERT_EQ(1, m_pane->NewFolder());
  EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY,
            ::GetFileAttributesA(m_folder.Join("New Folder (2)").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  CListCtrl* list = m_pane->GetListCtrl();
  ASSERT_EQ(4, list->GetItemCount());
  EXPECT_EQ("New Folder (2)", std::string(list->GetItemText(3, 0)));  // at the end, not sorted in
  EXPECT_NE(nullptr, list->GetEditControl());
}

TEST_F(FileListTest, RenamingALabelRenamesOnDisk) {
  ASSERT_TRUE(m_folder.Store("old.txt", "x"));
  Make();
  Open(m_path);
  CListCtrl* list = m_pane->GetListCtrl();
  // A list view must have the focus before EditLabel will open a label.
  list->SetFocus();
  CWnd* edit = list->EditLabel(IndexOf("old.txt"));
  ASSERT_NE(nullptr, edit);
  edit->SetWindowText("new.txt");
  edit->PostMessage(WM_KEYDOWN, VK_RETURN, 0);  // the pane leaves Enter to the label
  PumpPending();
  EXPECT_TRUE(m_folder.Exists("new.txt"));
  EXPECT_FALSE(m_folder.Exists("old.txt"));
  EXPECT_EQ((Names{"new.txt"}), Shown());
}

TEST_F(FileListTest, BackspaceInALabelEditsTheLabelInsteadOfGoingUp) {
  ASSERT_TRUE(m_folder.Store("name.txt", "x"));
  Make();
  Open(m_path);
  CListCtrl* list = m_pane->GetListCtrl();
  list->SetFocus();
  ASSERT_NE(nullptr, list->EditLabel(0));
  // The same key in the list itself would move to the parent folder, so the path is what shows who
  // handled it.
  list->GetEditControl()->PostMessage(WM_KEYDOWN, VK_BACK, 0);
  PumpPending();
  EXPECT_EQ(m_path, CurrentPath());
  list->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  PumpPending();
}

// Sixty files in a pane 200 wide: list mode needs more columns than fit.
class FileListBarsTest : public FileListTest {
 protected:
  // The bars must exist before Make, which hands them to the pane. One lies under the pane and the
  // other to its right, and the first argument of Create is 0 for the horizontal and 1 for the
  // vertical one. The pane is destroyed in TearDown, before the fixture's bars go.
  void MakeWithBars() {
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(m_folder.Store("file" + std::to_string(100 + i) + ".txt", "x"));
    m_hBar.reset(new CCScrollBar(0, 100, 10));
    m_vBar.reset(new CCScrollBar(0, 100, 10));
    ASSERT_TRUE(static_cast<CCSuperScrollBar*>(m_hBar.get())->Create(0, RECT{10, 212, 210, 228}, &m_host, 115));
    ASSERT_TRUE(static_cast<CCSuperScrollBar*>(m_vBar.get())->Create(1, RECT{212, 10, 228, 210}, &m_host, 114));
    Make(1, RECT{10, 10, 210, 210}, m_hBar.get(), m_vBar.get());
    Open(m_path);
  }
  int HPos() { return static_cast<CCSuperScrollBar*>(m_hBar.get())->GetPos(); }

  std::unique_ptr<CCScrollBar> m_hBar;
  std::unique_ptr<CCScrollBar> m_vBar;
};

TEST_F(FileListBarsTest, ListModeShowsOnlyTheHorizontalBarWithOnePositionPerHiddenColumn) {
  MakeWithBars();
  EXPECT_TRUE(m_hBar->IsWindowVisible());
  EXPECT_FALSE(m_vBar->IsWindowVisible());
  EXPECT_GT(m_pane->GetScrollCount(), 1);
  EXPECT_GE(m_pane->GetItemsPerLine(), 1);
  int min = -1, max = -1;
  static_cast<CCSuperScrollBar*>(m_hBar.get())->GetRange(&min, &max);
  EXPECT_EQ(0, min);
  // Positions count from 0: with 5 of them the range is 0 to 4.
  EXPECT_EQ(m_pane->GetScrollCount() - 1, max);
  // The control's own bars lie outside the pane.
  CRect pane, control;
  m_pane->GetClientRect(&pane);
  m_pane->GetListCtrl()->GetWindowRect(&control);
  EXPECT_GT(control.Height(), pane.Height());
}

TEST_F(FileListBarsTest, LineStepsMoveTheThumbAndStopAtTheEnds) {
  MakeWithBars();
  CCSuperScrollBar* bar = m_hBar.get();
  // Stands in for a click on the bar: wParam holds the scroll code and lParam the bar. For the
  // horizontal bar SB_LINEDOWN means one column to the right.
  m_pane->SendMessage(CCWM_SCROLL_NOTIFY, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(1, m_pane->GetScrollPosition());
  EXPECT_EQ(1, HPos());
  m_pane->SendMessage(CCWM_SCROLL_NOTIFY, SB_LINEUP, reinterpret_cast<LPARAM>(bar));
  m_pane->SendMessage(CCWM_SCROLL_NOTIFY, SB_LINEUP, reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(0, m_pane->GetScrollPosition());
  EXPECT_EQ(0, HPos());
  // Three steps more than there are positions, so the thumb must stop at the last one.
  for (int i = 0; i < m_pane->GetScrollCount() + 3; ++i)
    m_pane->SendMessage(CCWM_SCROLL_NOTIFY, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(m_pane->GetScrollCount() - 1, m_pane->GetScrollPosition());
}

TEST_F(FileListBarsTest, EndMovesTheThumbToTheLastColumnAndDownStopsAtTheLastItem) {
  MakeWithBars();
  CListCtrl* list = m_pane->GetListCtrl();
  const int last = list->GetItemCount() - 1;
  list->SetFocus();
  list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list->SendMessage(WM_KEYDOWN, VK_END, 0);
  PumpPending();
  // Items fill a column from top to bottom before the next begins. With 60 files and, say, 10 to a
  // column, item 59 lies in column 59 / 10 = 5.
  const int lastColumn = last / m_pane->GetItemsPerLine();
  EXPECT_EQ(lastColumn, m_pane->GetScrollPosition());
  list->SetItemState(last, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  PumpPending();
  EXPECT_EQ(lastColumn, m_pane->GetScrollPosition());
}

// The file pane with its folder pane.
class FolderComboTest : public FileListTest {
 protected:
  // Creates both panes and then links them in both directions, since each changes the other's
  // folder. Without a button the combo has no drop button of its own.
  void MakeBoth(CCButton* button = nullptr, RECT buttonRect = RECT{0, 0, 0, 0}) {
    Make();
    m_combo.reset(new CCFDCombo(button, buttonRect.left, buttonRect.top, buttonRect.right, buttonRect.bottom,
                                RGB(255, 255, 255), RGB(0, 0, 0)));
    ASSERT_TRUE(m_combo->Create(WS_CHILD | WS_VISIBLE, RECT{10, 320, 310, 342}, &m_host, 116));
    m_pane->SetFolderCombo(m_combo.get());
    m_combo->SetFileList(m_pane.get());
  }
  void TearDown() override {
    // The panes point at each other, so both windows are destroyed while both objects still exist.
    // The base class then finds no window left, frees the file pane and closes COM.
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    if (m_combo && m_combo->GetSafeHwnd()) m_combo->DestroyWindow();
    m_combo.reset();
    FileListTest::TearDown();
  }
  struct Entry {
    std::string text;
    int indent;
  };
  std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    CComboBoxEx* combo = m_combo->GetComboBoxEx();
    for (int i = 0; i < combo->GetCount(); ++i) {
      char text[MAX_PATH] = "";
      COMBOBOXEXITEMA item = {};
      // The control fills in just the members named in the mask, and copies the text into the
      // buffer given here.
      item.mask = CBEIF_TEXT | CBEIF_INDENT;
      item.iItem = i;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      combo->GetItem(&item);
      entries.push_back(Entry{text, item.iIndent});
    }
    return entries;
  }

  std::unique_ptr<CCFDCombo> m_combo;
};

TEST_F(FolderComboTest, ListShowsThePathDownToTheCurrentFolderWithGrowingIndents) {
  ASSERT_TRUE(m_folder.MakeFolder("Inner"));
  MakeBoth();
  Open(m_path + "Inner");
  const std::vector<Entry> entries = Entries();
  const int selected = m_combo->GetComboBoxEx()->GetCurSel();
  // The path holds at least the desktop at 0, the temporary folder and Inner, so Inner cannot
  // stand before index 2.
  ASSERT_GE(selected, 2);
  ASSERT_LT(selected, int(entries.size()));
  EXPECT_EQ("Inner", entries[selected].text);
  EXPECT_EQ(0, entries[0].indent);  // the desktop
  const std::string folderName = m_folder.Path().substr(m_folder.Path().rfind('\\') + 1);
  EXPECT_EQ(folderName, entries[selected - 1].text);
  EXPECT_EQ(entries[selected - 1].indent + 1, entries[selected].indent);
  // After the path: top-level folders again.
  EXPECT_EQ(1, entries.back().indent);
}

TEST_F(FolderComboTest, EnterWithTheListClosedChoosesTheShownFolderAgain) {
  MakeBoth();
  Open(m_path);
  const size_t before = m_pane->GetHistoryDepth();
  CWnd* inner = m_combo->GetComboBoxEx()->GetComboBoxCtrl();
  ASSERT_NE(nullptr, inner);
  inner->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
  PumpPending();
  // Choosing from the combo stores the folder being left even when it is the same one, so the
  // depth grows while the path stays.
  EXPECT_EQ(before + 1, m_pane->GetHistoryDepth());
  EXPECT_EQ(m_path, CurrentPath());
}

TEST_F(FolderComboTest, PaneWithoutADropButtonGivesTheComboItsWholeWidth) {
  // The rectangle belongs to the drop button; with no button it must not narrow the combo.
  MakeBoth(nullptr, RECT{85, 210, 322, 230});
  CRect pane, inner;
  m_combo->GetClientRect(&pane);
  m_combo->GetInner()->GetWindowRect(&inner);
  EXPECT_EQ(pane.Width(), inner.Width());
}

TEST_F(FolderComboTest, DropButtonBesideTheComboTakesTheScrollBarWidth) {
  CCButton* button = new CCButton(nullptr, nullptr, nullptr, "v", -1, CCColor(0, 0, 0), CCColor(0, 0, 0), 0, 0, 0, FALSE, 2);
  // The test owns the button object and the combo makes its window. This local goes before
  // TearDown runs, so the combo's window is destroyed at the end of the test, while the button
  // still exists.
  std::unique_ptr<CCButton> owned(button);
  MakeBoth(button);
  CRect pane, inner;
  m_combo->GetClientRect(&pane);
  m_combo->GetInner()->GetWindowRect(&inner);
  EXPECT_EQ(pane.Width() - ::GetSystemMetrics(SM_CXVSCROLL), inner.Width());
  ASSERT_TRUE(button->GetSafeHwnd());
  m_combo->SendMessage(CCWM_BUTTON_NOTIFY, beClick, reinterpret_cast<LPARAM>(button));
  EXPECT_TRUE(m_combo->GetComboBoxEx()->GetDroppedState());
  m_combo->GetComboBoxEx()->ShowDropDown(FALSE);
  m_combo->DestroyWindow();
}

}  // namespace

namespace {

// A folder with sixty sub-folders right on the desktop, so that it is a
// top-level ancestor of the folders below it.
class DesktopFolder {
 public:
  DesktopFolder() {
    char desktop[MAX_PATH] = "";
    ::SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, TRUE);
    // The process id keeps the folders of two test runs going on together apart.
    m_name = "fdcombo-" + std::to_string(::GetCurrentProcessId());
    m_path = std::string(desktop) + "\\" + m_name;
    ::CreateDirectoryA(m_path.c_str(), nullptr);
    for (int i = 0; i < kChildren; ++i) ::CreateDirectoryA((m_path + "\\s" + std::to_string(10 + i)).c_str(), nullptr);
  }
  ~DesktopFolder() {
    // RemoveDirectoryA removes empty folders only, so the children go first.
    for (int i = 0; i < kChildren; ++i) ::RemoveDirectoryA((m_path + "\\s" + std::to_string(10 + i)).c_str());
    ::RemoveDirectoryA(m_path.c_str());
  }
  const std::string& Name() const { return m_name; }
  enum { kChildren = 60 };

 private:
  std::string m_name;
  std::string m_path;
};

// Converts the three forms in which the shell returns a name: a wide string, an offset in bytes
// into the item itself, or characters inside the structure. The wide string is freed here, so a
// STRRET may be passed in just once.
std::string Text(STRRET& text, LPCITEMIDLIST item) {
  switch (text.uType) {
    case STRRET_WSTR: {
      char narrow[MAX_PATH] = "";
      ::WideCharToMultiByte(CP_ACP, 0, text.pOleStr, -1, narrow, MAX_PATH, nullptr, nullptr);
      ::CoTaskMemFree(text.pOleStr);
      return narrow;
    }
    case STRRET_OFFSET:
      return reinterpret_cast<const char*>(item) + text.uOffset;
    default:
      return text.cStr;
  }
}

// The absolute list of the first child the shell lists in the desktop's
// item named name; null when there is none.
LPITEMIDLIST FirstChildOfDesktopItem(const std::string& name) {
  IShellFolder* desktop = nullptr;
  if (FAILED(::SHGetDesktopFolder(&desktop))) return nullptr;
  LPITEMIDLIST result = nullptr;
  IEnumIDList* items = nullptr;
  // EnumObjects may succeed with S_FALSE and give no enumerator, so the pointer is tested as well.
  if (SUCCEEDED(desktop->EnumObjects(nullptr, SHCONTF_FOLDERS, &items)) && items) {
    LPITEMIDLIST item = nullptr;
    ULONG fetched = 0;
    while (!result && items->Next(1, &item, &fetched) == S_OK) {
      STRRET text = {};
      std::string shown;
      if (SUCCEEDED(desktop->GetDisplayNameOf(item, SHGDN_NORMAL, &text))) shown = Text(text, item);
      IShellFolder* folder = nullptr;
      if (name == shown && SUCCEEDED(desktop->BindToObject(item, nullptr, IID_IShellFolder, (void**)&folder))) {
        IEnumIDList* children = nullptr;
        LPITEMIDLIST child = nullptr;
        // The child is relative to its folder and the item to the desktop, so joining them gives
        // an absolute list. ILCombine makes a new one, which the caller must free; the two parts
        // are freed here.
        if (SUCCEEDED(folder->EnumObjects(nullptr, SHCONTF_FOLDERS, &children)) && children &&
            children->Next(1, &child, &fetched) == S_OK)
          result = ::ILCombine(item, child);
        if (child) ::CoTaskMemFree(child);
        if (children) children->Release();
        folder->Release();
      }
      ::CoTaskMemFree(item);
    }
    items->Release();
  }
  desktop->Release();
  return result;
}

TEST_F(FolderComboTest, AllSubFoldersOfTheTopLevelAncestorAfterThePathAreListed) {
  DesktopFolder big;
  MakeBoth();
  LPITEMIDLIST first = FirstChildOfDesktopItem(big.Name());
  ASSERT_NE(nullptr, first);
  int current = -1;
  // Builds the list for a folder two levels below the desktop and receives the index of its entry
  // in current. The desktop has indent 0, the top-level folder 1 and its children 2, so counting
  // indent 2 gives 60: the one on the path and the 59 after it.
  m_combo->BuildFolderList(first, &current);
  ::CoTaskMemFree(first);
  const std::vector<Entry> entries = Entries();
  ASSERT_GE(current, 2);
  EXPECT_EQ(big.Name(), entries[current - 1].text);
  int children = 0;
  for (const Entry& entry : entries) children += entry.indent == 2 ? 1 : 0;
  EXPECT_EQ(int(DesktopFolder::kChildren), children);  // 59 of them come after the path's own
}

}  // namespace
