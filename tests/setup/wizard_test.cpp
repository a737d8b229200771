// The wizard as the setup engine starts it: the exact command line, a user
// at keys and pointer, and what the screen shows and the registry holds
// afterwards. Pages are recognised by their pictures: the screen must show
// the skin bitmap's pixels where the page stands.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/setup/setupfolder.h"
#include "tests/setup/setupkey.h"
#include "tests/setup/skinsheet.h"
#include "tests/setup/wizardprocess.h"
#include "tests/support/screencap.h"
#include "tests/support/tempfolder.h"
#include "tests/support/userinput.h"

namespace {

const COLORREF kBandColour = RGB(0, 9, 87);
// The inner tab's corner in the wizard area.
const POINT kPageCorner = {153, 161};
// Where the maintenance page's two keys lie, by language, in page
// coordinates (the pad covers the page picture).
const RECT kMaintKeys[3][2] = {
    {{39, 49, 327, 134}, {39, 175, 327, 240}},
    {{33, 52, 331, 126}, {33, 165, 331, 239}},
    {{33, 53, 330, 133}, {33, 174, 330, 254}},
};

std::string DataFolder() { return SetupFolder(); }
std::string SetupExe() { return DataFolder() + "\\Setup.exe"; }

const CSkinSheet& Sheet(int language) {
  static std::unique_ptr<CSkinSheet> sheets[3];
  if (!sheets[language]) sheets[language].reset(new CSkinSheet(PICTURE_TABLE, DataFolder(), language));
  return *sheets[language];
}

// The wizard area's corner on the screen.
POINT WizardCorner() {
  return {(::GetSystemMetrics(SM_CXSCREEN) - 800) / 2, (::GetSystemMetrics(SM_CYSCREEN) - 600) / 2};
}
POINT PageCorner() {
  const POINT wizard = WizardCorner();
  return {wizard.x + kPageCorner.x, wizard.y + kPageCorner.y};
}

// A picture drawn over the page picture, in page coordinates.
// A picture shown over part of a page: a page-sized one (a key pad's chosen
// look) is read at the page's coordinates, a smaller one (a button's) from
// its own corner at the rectangle's.
struct Overlay {
  const char* picture;
  RECT rect;
};

// The share of sampled page pixels on the screen that show the page picture
// (or an overlay where one lies).
double PageMatch(const CScreenCapture& screen, const CSkinSheet& sheet, const char* picture,
                 const std::vector<Overlay>& overlays = {}) {
  const SkinPictureRow* row = sheet.Find(picture);
  if (!row) return 0;
  const POINT corner = PageCorner();
  int samples = 0, matches = 0;
  for (int y = 1; y < row->height; y += 6) {
    for (int x = 2; x < row->width; x += 6) {
      COLORREF expected = sheet.Pixel(picture, x, y);
      for (const Overlay& overlay : overlays) {
        const RECT& r = overlay.rect;
        if (x < r.left || x > r.right || y < r.top || y > r.bottom) continue;
        const SkinPictureRow* over = sheet.Find(overlay.picture);
        const bool placed = over && over->width < row->width;
        expected = sheet.Pixel(overlay.picture, placed ? x - r.left : x, placed ? y - r.top : y);
      }
      ++samples;
      if (screen.Pixel(corner.x + x, corner.y + y) == expected) ++matches;
    }
  }
  return double(matches) / samples;
}

// The language page as it opens: its first button has the focus.
const std::vector<Overlay> kLanguagePageShown = {{"spLang0Focus", {123, 106, 240, 130}}};

bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = 15000) { return WaitUntil(timeoutMs, done); }

// Waits until the screen shows the page; the last share seen comes back.
double WaitForPage(const CSkinSheet& sheet, const char* picture, const std::vector<Overlay>& overlays = {}) {
  double match = 0;
  WaitFor([&] {
    match = PageMatch(CScreenCapture(), sheet, picture, overlays);
    return match > 0.98;
  });
  return match;
}

// The centre of a wizard-area rectangle on the screen.
POINT WizardPoint(const RECT& wizardRect) {
  const POINT corner = WizardCorner();
  return {corner.x + (wizardRect.left + wizardRect.right) / 2, corner.y + (wizardRect.top + wizardRect.bottom) / 2};
}

// Where the screenshots go: beside the test program.
std::string ShotsFolder() {
  char program[MAX_PATH] = "";
  ::GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string folder = program;
  folder = folder.substr(0, folder.find_last_of('\\')) + "\\shots";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void SetRememberedPage(int page) {
  ::WritePrivateProfileStringA("SetupBaseTab", "CurPage", std::to_string(page).c_str(), "Setup.INI");
}
int RememberedPage() { return int(::GetPrivateProfileIntA("SetupBaseTab", "CurPage", -1, "Setup.INI")); }

// The wizard's visible buttons, as wizard-area rectangles (both corners
// included), in the system's order of the windows.
std::vector<RECT> ButtonRects(HWND wizard) {
  const POINT corner = WizardCorner();
  std::vector<RECT> rects;
  for (const ChildWindow& button : ChildWindows(wizard, "CCButton"))
    rects.push_back({button.rect.left - corner.x, button.rect.top - corner.y, button.rect.right - 1 - corner.x,
                     button.rect.bottom - 1 - corner.y});
  return rects;
}

HWND ButtonAt(HWND wizard, const RECT& wizardRect) {
  const POINT point = WizardPoint(wizardRect);
  for (const ChildWindow& button : ChildWindows(wizard, "CCButton"))
    if (::PtInRect(&button.rect, point)) return button.window;
  return nullptr;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool HasRect(const std::vector<RECT>& rects, const RECT& wanted) {
  for (const RECT& r : rects)
    if (SameRect(r, wanted)) return true;
  return false;
}

// The message box's title band (above its text) on the screen against the
// skin's box picture of the language: the share of pixels that agree.
double BoxTitleMatch(HWND box, const CSkinSheet& sheet) {
  POINT corner = {0, 0};
  ::ClientToScreen(box, &corner);
  const CScreenCapture screen;
  int samples = 0, matches = 0;
  for (int y = 0; y < 32; y += 2)
    for (int x = 0; x < 392; x += 2) {
      ++samples;
      if (screen.Pixel(corner.x + x, corner.y + y) == sheet.Pixel("spMsgBack", x, y)) ++matches;
    }
  return double(matches) / samples;
}

// Waits until the box shows its skin; the last share seen comes back.
double WaitForBox(HWND box, const CSkinSheet& sheet) {
  double match = 0;
  WaitFor([&] {
    match = BoxTitleMatch(box, sheet);
    return match > 0.98;
  });
  return match;
}

// Pixels of the box's white text area that show something: the question
// drawn there. Waits a while for the text to be drawn.
int TextPixels(HWND box) {
  int drawn = 0;
  WaitFor([&] {
    POINT corner = {0, 0};
    ::ClientToScreen(box, &corner);
    const CScreenCapture screen;
    drawn = 0;
    for (int y = 38; y < 142; ++y)
      for (int x = 16; x < 366; ++x)
        if (screen.Pixel(corner.x + x, corner.y + y) != RGB(255, 255, 255)) ++drawn;
    return drawn > 100;
  }, 3000);
  return drawn;
}

const RECT kPairNext = {346, 460, 437, 494};
const RECT kPairCancel = {227, 460, 318, 494};
const RECT kBack = {287, 462, 378, 494};
const RECT kNext = {406, 462, 497, 494};
const RECT kCancel = {168, 462, 259, 494};
const RECT kOk = {287, 462, 378, 494};

class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteSetupKey();
    // Buttons take the focus when the pointer moves over them: it waits in
    // a corner, over the bands.
    MovePointerTo(1, 1);
  }

  // Starts the program with the tail behind its path and waits for the
  // wizard's window.
  HWND Start(const std::string& tail, const std::string& program = SetupExe()) {
    m_process.reset(new CWizardProcess(program, tail));
    if (!m_process->Started()) return nullptr;
    HWND wizard = m_process->WaitForWizard();
    if (wizard) ::SetForegroundWindow(wizard);
    return wizard;
  }

  // Alt+X and OK: the way out that every page has.
  void LeaveWithAltX(HWND wizard) {
    PressKey('X', VK_MENU);
    HWND box = m_process->WaitForWindow("#32770", wizard);
    ASSERT_NE(nullptr, box) << "no question on Alt+X";
    HWND ok = ::GetDlgItem(box, IDOK);
    ASSERT_NE(nullptr, ok);
    ClickWindow(ok);
    DWORD exitCode = 1;
    ASSERT_TRUE(m_process->WaitForExit(15000, &exitCode));
    EXPECT_EQ(0u, exitCode);
  }

  std::unique_ptr<CWizardProcess> m_process;
};

TEST_F(WizardTest, WithoutArgumentsTheWelcomePageInTheFirstLanguageAndStatusTwo) {
  HWND wizard = Start("");
  ASSERT_NE(nullptr, wizard);
  EXPECT_GT(WaitForPage(Sheet(0), "spWelcomePage"), 0.98);

  const SetupValue status = ReadSetupValue("Setup\\Install", "ProgramStatus");
  EXPECT_TRUE(status.present);
  EXPECT_EQ(DWORD(REG_DWORD), status.type);
  EXPECT_EQ(2u, status.number);

  // Next and Cancel; Next, the page's first item, has the focus.
  const std::vector<RECT> buttons = ButtonRects(wizard);
  EXPECT_EQ(2u, buttons.size());
  EXPECT_TRUE(HasRect(buttons, kPairNext));
  EXPECT_TRUE(HasRect(buttons, kPairCancel));
  EXPECT_EQ(ButtonAt(wizard, kPairNext), m_process->FocusWindow());

  // The wizard covers the screen with its client area.
  RECT window, client;
  ::GetWindowRect(wizard, &window);
  ::GetClientRect(wizard, &client);
  EXPECT_EQ(0, window.left);
  EXPECT_EQ(0, window.top);
  EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), client.right);
  EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN), client.bottom);
  LeaveWithAltX(wizard);
}

TEST_F(WizardTest, EndAndInformationModesShowTheirPageAndEndOnOkOrEnter) {
  struct {
    const char* tail;
    const char* picture;
    bool byEnter;
  } const cases[] = {
      {" 2, 3", "spEndPage", false},    {" 2, 4", "spInfoPage8", true},  {" 2, 5", "spInfoPage7", false},
      {" 2, 7", "spInfoPage9", true},   {" 2, 8", "spInfoPage10", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    DeleteSetupKey();
    HWND wizard = Start(c.tail);
    ASSERT_NE(nullptr, wizard);
    EXPECT_GT(WaitForPage(Sheet(2), c.picture), 0.98);
    EXPECT_EQ(ButtonAt(wizard, kOk), m_process->FocusWindow());
    if (c.byEnter) {
      PressKey(VK_RETURN);
    } else {
      const POINT ok = WizardPoint(kOk);
      ClickAt(ok.x, ok.y);
    }
    DWORD exitCode = 1;
    ASSERT_TRUE(m_process->WaitForExit(15000, &exitCode));
    EXPECT_EQ(0u, exitCode);
    EXPECT_EQ(2u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
  }
}

TEST_F(WizardTest, TheEndPageLinkStandsInsideThePage) {
  HWND wizard = Start(" 1, 3");
  ASSERT_NE(nullptr, wizard);
  EXPECT_GT(WaitForPage(Sheet(1), "spEndPage"), 0.98);
  const std::vector<RECT> buttons = ButtonRects(wizard);
  EXPECT_EQ(2u, buttons.size());
  EXPECT_TRUE(HasRect(buttons, kOk));
  // (100,246)-(263,274) of the page.
  const RECT link = {kPageCorner.x + 100, kPageCorner.y + 246, kPageCorner.x + 263, kPageCorner.y + 274};
  EXPECT_TRUE(HasRect(buttons, link));
  LeaveWithAltX(wizard);
}

TEST_F(WizardTest, CancelAsksYesOrNoAndOnlyYesEnds) {
  HWND wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  EXPECT_GT(WaitForPage(Sheet(2), "spWelcomePage"), 0.98);

  // Esc never closes the wizard. (Enter here would press the focused Next
  // button, as Enter presses any focused button.)
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(m_process->WaitForExit(500));
  EXPECT_EQ(1u, m_process->Windows("#32770").size());

  const POINT cancel = WizardPoint(kPairCancel);
  ClickAt(cancel.x, cancel.y);
  HWND box = m_process->WaitForWindow("#32770", wizard);
  ASSERT_NE(nullptr, box);
  // The skinned box, in the wizard's language, with the question in it.
  EXPECT_GT(WaitForBox(box, Sheet(2)), 0.98);
  EXPECT_GT(TextPixels(box), 100);
  ASSERT_NE(nullptr, ::GetDlgItem(box, IDYES));
  HWND no = ::GetDlgItem(box, IDNO);
  ASSERT_NE(nullptr, no);
  ClickWindow(no);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(box); }));
  EXPECT_FALSE(m_process->WaitForExit(300));

  SetRememberedPage(0);
  ClickAt(cancel.x, cancel.y);
  box = m_process->WaitForWindow("#32770", wizard);
  ASSERT_NE(nullptr, box);
  ClickWindow(::GetDlgItem(box, IDYES));
  DWORD exitCode = 1;
  ASSERT_TRUE(m_process->WaitForExit(15000, &exitCode));
  EXPECT_EQ(0u, exitCode);
  EXPECT_EQ(2u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
  // The wizard went to the language page before it ended.
  EXPECT_EQ(11, RememberedPage());
}

TEST_F(WizardTest, AltXAsksOkOrCancelAndOnlyOkEnds) {
  HWND wizard = Start(" 0, 2");
  ASSERT_NE(nullptr, wizard);
  PressKey('X', VK_MENU);
  HWND box = m_process->WaitForWindow("#32770", wizard);
  ASSERT_NE(nullptr, box);
  ASSERT_NE(nullptr, ::GetDlgItem(box, IDOK));
  HWND cancel = ::GetDlgItem(box, IDCANCEL);
  ASSERT_NE(nullptr, cancel);
  ClickWindow(cancel);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(box); }));
  EXPECT_FALSE(m_process->WaitForExit(300));
  LeaveWithAltX(wizard);
  EXPECT_EQ(2u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
}

TEST_F(WizardTest, TabAndShiftTabMoveTheFocusRoundThePage) {
  HWND wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  HWND next = ButtonAt(wizard, kPairNext);
  HWND cancel = ButtonAt(wizard, kPairCancel);
  ASSERT_TRUE(next && cancel);
  EXPECT_EQ(next, m_process->FocusWindow());
  PressKey(VK_TAB);
  EXPECT_TRUE(WaitFor([&] { return m_process->FocusWindow() == cancel; }, 3000));
  PressKey(VK_TAB);
  EXPECT_TRUE(WaitFor([&] { return m_process->FocusWindow() == next; }, 3000));
  PressKey(VK_TAB, VK_SHIFT);
  EXPECT_TRUE(WaitFor([&] { return m_process->FocusWindow() == cancel; }, 3000));
  LeaveWithAltX(wizard);
}

TEST_F(WizardTest, TheMaintenanceChoiceKeepsExactlyOneKey) {
  const int language = 0;
  HWND wizard = Start(" 0, 2");
  ASSERT_NE(nullptr, wizard);
  const RECT* keys = kMaintKeys[language];
  const std::vector<Overlay> first = {{"spMaintChoiceOn", keys[0]}};
  const std::vector<Overlay> second = {{"spMaintChoiceOn", keys[1]}};
  EXPECT_GT(WaitForPage(Sheet(language), "spMaintPage", first), 0.98);
  EXPECT_TRUE(HasRect(ButtonRects(wizard), kPairNext));
  EXPECT_TRUE(HasRect(ButtonRects(wizard), kPairCancel));

  const POINT page = PageCorner();
  const POINT key1 = {page.x + (keys[1].left + keys[1].right) / 2, page.y + (keys[1].top + keys[1].bottom) / 2};
  ClickAt(key1.x, key1.y);
  EXPECT_GT(WaitForPage(Sheet(language), "spMaintPage", second), 0.97);
  // The chosen key stays chosen when it is clicked again.
  ClickAt(key1.x, key1.y);
  ::Sleep(200);
  EXPECT_GT(PageMatch(CScreenCapture(), Sheet(language), "spMaintPage", second), 0.97);
  LeaveWithAltX(wizard);
}

TEST_F(WizardTest, ALanguageRebuildReturnsToTheWelcomePage) {
  // Language character 5: English, the language page first, and a welcome
  // page that leads back to it.
  HWND wizard = Start(" 5, 1");
  ASSERT_NE(nullptr, wizard);
  EXPECT_GT(WaitForPage(Sheet(2), "spLanguagePage", kLanguagePageShown), 0.98);
  // What a language button starts: the rebuild on the wizard's timer.
  ::PostMessageA(wizard, WM_TIMER, 10, 0);
  EXPECT_GT(WaitForPage(Sheet(2), "spWelcomePage"), 0.98);
  const std::vector<RECT> buttons = ButtonRects(wizard);
  EXPECT_EQ(3u, buttons.size());
  EXPECT_TRUE(HasRect(buttons, kBack));
  EXPECT_TRUE(HasRect(buttons, kNext));
  EXPECT_TRUE(HasRect(buttons, kCancel));
  LeaveWithAltX(wizard);
}

// A copy of the program's folder for a run with some data files changed.
class ProgramCopy {
 public:
  ProgramCopy() {
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((DataFolder() + "\\*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
      const std::string name = found.cFileName;
      if (name == "Setup.exe" || (name.size() == 11 && name.compare(0, 2, "Er") == 0))
        ::CopyFileA((DataFolder() + "\\" + name).c_str(), m_folder.Join(name).c_str(), FALSE);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  std::string Program() const { return m_folder.Join("Setup.exe"); }
  void Remove(int dataFile) const { ::DeleteFileA(DataFile(dataFile).c_str()); }
  void Replace(int dataFile, const std::string& content) const {
    ::DeleteFileA(DataFile(dataFile).c_str());
    char name[16];
    std::snprintf(name, sizeof name, "Er%05d.cdf", dataFile);
    m_folder.Store(name, content);
  }

 private:
  std::string DataFile(int dataFile) const {
    char name[16];
    std::snprintf(name, sizeof name, "Er%05d.cdf", dataFile);
    return m_folder.Join(name);
  }
  TempFolder m_folder;
};

const int kSkinFiles[] = {314, 316, 320, 321, 323, 324, 327, 328};

TEST_F(WizardTest, BandsFillTheScreenRoundTheWizard) {
  ProgramCopy copy;
  // Without the frame pictures only the filled bands are left to see.
  copy.Remove(320);
  copy.Remove(321);
  HWND wizard = Start(" 2, 1", copy.Program());
  ASSERT_NE(nullptr, wizard);
  ASSERT_GT(WaitForPage(Sheet(2), "spWelcomePage"), 0.98);
  const CScreenCapture screen;
  const int width = screen.Width(), height = screen.Height();
  const POINT corner = WizardCorner();
  ASSERT_EQ(1024, width) << "the test display is 1024 by 768";
  ASSERT_EQ(768, height);
  int bandPixels = 0, wrong = 0;
  for (int y = 0; y < height; y += 3) {
    for (int x = 0; x < width; x += 3) {
      const bool inBand = x < 112 || x >= 912 || y < 84 || y >= 684;
      if (!inBand) continue;
      ++bandPixels;
      if (screen.Pixel(x, y) != kBandColour) ++wrong;
    }
  }
  EXPECT_EQ(0, wrong) << "of " << bandPixels;
  // The edges: the bands end where the wizard begins.
  for (const POINT& p : {POINT{111, 300}, POINT{912, 300}, POINT{500, 83}, POINT{500, 684}, POINT{0, 0},
                         POINT{1023, 767}})
    EXPECT_EQ(kBandColour, screen.Pixel(p.x, p.y)) << p.x << "," << p.y;
  // The wizard fills (112,84)-(911,683): its window picture at the corners.
  EXPECT_EQ(112, corner.x);
  EXPECT_EQ(84, corner.y);
  for (const POINT& p : {POINT{0, 0}, POINT{799, 0}, POINT{0, 598}, POINT{799, 598}})
    EXPECT_EQ(Sheet(2).Pixel("spWindowBack", p.x, p.y), screen.Pixel(corner.x + p.x, corner.y + p.y))
        << p.x << "," << p.y;
  for (int x = 112; x <= 911; x += 7) EXPECT_NE(kBandColour, screen.Pixel(x, 683)) << x;
  LeaveWithAltX(wizard);
}

TEST_F(WizardTest, MissingOrDamagedSkinLeavesEmptyPictures) {
  // A header that promises more pixels than the file holds, and no file.
  std::string damaged = "BM";
  damaged.resize(200, '\x7f');
  for (bool remove : {true, false}) {
    SCOPED_TRACE(remove ? "missing" : "damaged");
    ProgramCopy copy;
    for (int file : kSkinFiles) remove ? copy.Remove(file) : copy.Replace(file, damaged);
    HWND wizard = Start(" 2, 1", copy.Program());
    ASSERT_NE(nullptr, wizard);
    ::Sleep(500);
    EXPECT_LT(PageMatch(CScreenCapture(), Sheet(2), "spWelcomePage"), 0.1);
    EXPECT_EQ(2u, ButtonRects(wizard).size());
    EXPECT_EQ(2u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
    LeaveWithAltX(wizard);
  }
}

TEST_F(WizardTest, MissingDiacriticFileStillRuns) {
  ProgramCopy copy;
  copy.Remove(310);
  HWND wizard = Start(" 0, 1", copy.Program());
  ASSERT_NE(nullptr, wizard);
  EXPECT_GT(WaitForPage(Sheet(0), "spWelcomePage"), 0.98);
  LeaveWithAltX(wizard);
}

// The exit question in the skinned message box as a user sees it over the
// wizard, in the three languages, saved beside the test program for a person
// to look at.
TEST_F(WizardTest, ScreenshotsOfTheMessageBox) {
  const std::string folder = ShotsFolder();
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    HWND wizard = Start(" " + std::to_string(language) + ", 1");
    ASSERT_NE(nullptr, wizard);
    EXPECT_GT(WaitForPage(Sheet(language), "spWelcomePage"), 0.98);
    const POINT cancel = WizardPoint(kPairCancel);
    ClickAt(cancel.x, cancel.y);
    HWND box = m_process->WaitForWindow("#32770", wizard);
    ASSERT_NE(nullptr, box);
    // Away from the buttons, which take the focus from the pointer: Yes,
    // the first, keeps it.
    MovePointerTo(1, 1);
    EXPECT_GT(WaitForBox(box, Sheet(language)), 0.98);
    EXPECT_GT(TextPixels(box), 100);
    EXPECT_EQ(::GetDlgItem(box, IDYES), m_process->FocusWindow());
    RECT area;
    ::GetWindowRect(box, &area);
    ::InflateRect(&area, 40, 30);
    EXPECT_TRUE(CScreenCapture().SaveBmp(folder + "\\msgbox-exit-" + std::to_string(language) + ".bmp", area));
    ClickWindow(::GetDlgItem(box, IDNO));
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(box); }));
    LeaveWithAltX(wizard);
  }
}

// The pages of the wizard as a user sees them, in the three languages, saved
// beside the test program for a person to look at.
TEST_F(WizardTest, ScreenshotsOfEveryPage) {
  const std::string folder = ShotsFolder();
  for (int language = 0; language < 3; ++language) {
    const std::string lang = std::to_string(language);
    const std::vector<Overlay> maintChosen = {{"spMaintChoiceOn", kMaintKeys[language][0]}};
    struct Shot {
      std::string name, tail;
      const char* picture;
      std::vector<Overlay> overlays;
      int rememberedPage;
      bool rebuild;
    } const shots[] = {
        {"welcome", " " + lang + ", 1", "spWelcomePage", {}, -1, false},
        // Language character 3 to 5: the welcome page of three buttons,
        // shown after a language button's rebuild.
        {"welcome-back", " " + std::to_string(language + 3) + ", 1", "spWelcomePage", {}, -1, true},
        {"ready", " " + lang + ", 9", "spReadyPage", {}, 2, false},
        {"end", " " + lang + ", 3", "spEndPage", {}, -1, false},
        {"maintenance", " " + lang + ", 2", "spMaintPage", maintChosen, -1, false},
        {"information", " " + lang + ", 5", "spInfoPage7", {}, -1, false},
    };
    for (const Shot& shot : shots) {
      SCOPED_TRACE(shot.name + " " + lang);
      if (shot.rememberedPage >= 0) SetRememberedPage(shot.rememberedPage);
      HWND wizard = Start(shot.tail);
      ASSERT_NE(nullptr, wizard);
      if (shot.rebuild) {
        EXPECT_GT(WaitForPage(Sheet(language), "spLanguagePage", kLanguagePageShown), 0.98);
        ::PostMessageA(wizard, WM_TIMER, 10, 0);
      }
      EXPECT_GT(WaitForPage(Sheet(language), shot.picture, shot.overlays), 0.98);
      const std::string path = folder + "\\wizard-" + shot.name + "-" + lang + ".bmp";
      EXPECT_TRUE(CScreenCapture().SaveBmp(path, RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN),
                                                    ::GetSystemMetrics(SM_CYSCREEN)}));
      LeaveWithAltX(wizard);
    }
  }
}


// The maintenance finish: modify writes 2 at once; remove asks, and only a
// Yes writes 3. Either way the choices are complete (ProgramStatus 1).
TEST_F(WizardTest, TheMaintenanceFinishHandsBackModifyOrRemove) {
  HWND wizard = Start(" 2, 2");
  ASSERT_NE(nullptr, wizard);
  EXPECT_GT(WaitForPage(Sheet(2), "spMaintPage", {{"spMaintChoiceOn", kMaintKeys[2][0]}}), 0.98);
  const POINT next = WizardPoint(kPairNext);
  ClickAt(next.x, next.y);
  ASSERT_TRUE(m_process->WaitForExit());
  EXPECT_EQ(2u, ReadSetupValue("Setup\\UnInstall", "UnInstallOpt").number);
  EXPECT_EQ(1u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);

  DeleteSetupKey();
  wizard = Start(" 2, 2");
  ASSERT_NE(nullptr, wizard);
  const POINT page = PageCorner();
  const RECT& remove = kMaintKeys[2][1];
  ClickAt(page.x + (remove.left + remove.right) / 2, page.y + (remove.top + remove.bottom) / 2);
  EXPECT_GT(WaitForPage(Sheet(2), "spMaintPage", {{"spMaintChoiceOn", remove}}), 0.97);
  ClickAt(next.x, next.y);
  HWND box = m_process->WaitForWindow("#32770", wizard);
  ASSERT_NE(nullptr, box);
  ClickWindow(::GetDlgItem(box, IDNO));
  EXPECT_FALSE(m_process->WaitForExit(800));
  EXPECT_FALSE(ReadSetupValue("Setup\\UnInstall", "UnInstallOpt").present);
  EXPECT_EQ(2u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
  ClickAt(next.x, next.y);
  box = m_process->WaitForWindow("#32770", wizard);
  ASSERT_NE(nullptr, box);
  ClickWindow(::GetDlgItem(box, IDYES));
  ASSERT_TRUE(m_process->WaitForExit());
  EXPECT_EQ(3u, ReadSetupValue("Setup\\UnInstall", "UnInstallOpt").number);
  EXPECT_EQ(1u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
}

std::string ProgramFilesFolder() {
  char folder[MAX_PATH] = "";
  ::SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, folder);
  return folder;
}

// The install road with the defaults: the licence accepted, Next through to
// the options page, whose OK hands every choice back and leaves nothing on
// the disk.
// The clicks come quickly at one place on buttons that the pages lend one
// another, as a user hurrying through the pages gives them.
TEST_F(WizardTest, TheInstallRoadWithTheDefaultsHandsBackEveryChoice) {
  const std::string tavo = ProgramFilesFolder() + "\\Tavo";
  ASSERT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(tavo.c_str())) << "left by an earlier run";
  HWND wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  EXPECT_GT(WaitForPage(Sheet(2), "spWelcomePage"), 0.98);
  const POINT welcomeNext = WizardPoint(kPairNext);
  ClickAt(welcomeNext.x, welcomeNext.y);

  // The licence opens declined, and Next does nothing until it is accepted.
  EXPECT_GT(WaitForPage(Sheet(2), "spLicencePage"), 0.9);
  HWND licenceNext = ButtonAt(wizard, kNext);
  ASSERT_NE(nullptr, licenceNext);
  EXPECT_FALSE(::IsWindowEnabled(licenceNext));
  const POINT page = PageCorner();
  ClickAt(page.x + 37 + 149, page.y + 236 + 15);
  EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(licenceNext) != FALSE; }, 3000));
  const POINT next = WizardPoint(kNext);
  ClickAt(next.x, next.y);
  EXPECT_GT(WaitForPage(Sheet(2), "spReadyPage"), 0.9);
  ClickAt(next.x, next.y);
  EXPECT_GT(WaitForPage(Sheet(2), "spOptionsPage"), 0.5);
  ClickAt(next.x, next.y);
  ASSERT_TRUE(m_process->WaitForExit());

  const std::string install = tavo + "\\CorvanelNotes";
  EXPECT_EQ(install, ReadSetupValue("Setup\\Install", "InstallPath").text);
  EXPECT_EQ("Tavo", ReadSetupValue("Setup\\Install", "GroupName").text);
  EXPECT_EQ(tavo + "\\Research", ReadSetupValue("Setup\\Install", "ResearchPath").text);
  EXPECT_EQ(install + "\\Utility", ReadSetupValue("Setup\\Install", "ToolsInstallPath").text);
  const SetupValue tools = ReadSetupValue("Setup\\Install", "Tools");
  EXPECT_TRUE(tools.present && tools.type == REG_DWORD && tools.number == 0);
  EXPECT_EQ(2u, ReadSetupValue("Setup\\Install", "SetupType").number);
  const SetupValue language = ReadSetupValue("Setup\\Install", "InstallLang");
  EXPECT_TRUE(language.type == REG_DWORD && language.number == 2);
  const SetupValue status = ReadSetupValue("Setup\\Install", "ProgramStatus");
  EXPECT_TRUE(status.type == REG_DWORD && status.number == 1);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(tavo.c_str())) << "the checks leave no folder";
}


// The options page's browse buttons: OK in the browse dialog puts the folder
// it shows, with the product's folder name, into the edit; Cancel (Esc)
// leaves the edit as it was. The default install folder and its Tavo folder
// do not exist, so the dialog opens on the program-files folder.
TEST_F(WizardTest, BrowsingForTheInstallFolderFillsItsEditAndCancelLeavesIt) {
  const std::string tavo = ProgramFilesFolder() + "\\Tavo";
  HWND wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  EXPECT_GT(WaitForPage(Sheet(2), "spWelcomePage"), 0.98);
  const POINT welcomeNext = WizardPoint(kPairNext);
  ClickAt(welcomeNext.x, welcomeNext.y);
  EXPECT_GT(WaitForPage(Sheet(2), "spLicencePage"), 0.9);
  const POINT page = PageCorner();
  ClickAt(page.x + 37 + 149, page.y + 236 + 15);
  HWND licenceNext = ButtonAt(wizard, kNext);
  EXPECT_TRUE(WaitFor([&] { return licenceNext && ::IsWindowEnabled(licenceNext) != FALSE; }, 3000));
  const POINT next = WizardPoint(kNext);
  ClickAt(next.x, next.y);
  EXPECT_GT(WaitForPage(Sheet(2), "spReadyPage"), 0.9);
  ClickAt(next.x, next.y);
  // The browse buttons of the install and research folders, English layout.
  const RECT browseInstall = {153 + 28, 161 + 43, 153 + 91, 161 + 59};
  const RECT browseResearch = {153 + 28, 161 + 156, 153 + 91, 161 + 172};
  ASSERT_TRUE(WaitFor([&] { return ButtonAt(wizard, browseInstall) != nullptr; }));

  auto browse = [&](const RECT& button, WORD key) {
    const POINT at = WizardPoint(button);
    ClickAt(at.x, at.y);
    HWND dialog = m_process->WaitForWindow("#32770", wizard);
    ASSERT_NE(nullptr, dialog) << "no browse dialog";
    ::Sleep(300);
    PressKey(key);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, 5000));
  };
  browse(browseResearch, VK_ESCAPE);
  browse(browseInstall, VK_RETURN);
  ClickAt(next.x, next.y);
  ASSERT_TRUE(m_process->WaitForExit());
  const std::string chosen = ProgramFilesFolder() + "\\CorvanelNotes";
  EXPECT_EQ(chosen, ReadSetupValue("Setup\\Install", "InstallPath").text);
  EXPECT_EQ(tavo + "\\Research", ReadSetupValue("Setup\\Install", "ResearchPath").text);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(chosen.c_str()));
}


// A language button keeps the choice for the engine at once and shows the
// welcome page in that language after the rebuild, with the way back to the
// language page.
TEST_F(WizardTest, ALanguageButtonWritesItsLanguageAndRebuildsTheWizardInIt) {
  HWND wizard = Start(" 5, 1");
  ASSERT_NE(nullptr, wizard);
  EXPECT_GT(WaitForPage(Sheet(2), "spLanguagePage", kLanguagePageShown), 0.98);
  const POINT page = PageCorner();
  ClickAt(page.x + (123 + 240) / 2, page.y + (106 + 130) / 2);
  EXPECT_GT(WaitForPage(Sheet(0), "spWelcomePage"), 0.98);
  const SetupValue language = ReadSetupValue("Setup\\Install", "InstallLang");
  EXPECT_TRUE(language.type == REG_SZ && language.text == "0");
  const std::vector<RECT> buttons = ButtonRects(wizard);
  EXPECT_EQ(3u, buttons.size());
  EXPECT_TRUE(HasRect(buttons, kBack));
  EXPECT_TRUE(HasRect(buttons, kNext));
  EXPECT_TRUE(HasRect(buttons, kCancel));
  LeaveWithAltX(wizard);
}

}  // namespace
