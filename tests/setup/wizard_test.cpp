// The wizard as the setup engine starts it: the exact command line, a user
// at keys and pointer, and what the screen shows and the registry holds
// afterwards. Pages are recognised by their pictures: the screen must show
// the skin bitmap's pixels where the page stands.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/setup/msgboxreading.h"
#include "tests/setup/setupfolder.h"
#include "tests/setup/setupkey.h"
#include "tests/setup/setupkeylock.h"
#include "tests/setup/skinsheet.h"
#include "tests/setup/startgroups.h"
#include "tests/setup/wizardprocess.h"
#include "tests/support/screencap.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testdrive.h"
#include "tests/support/userinput.h"
#include "tests/support/winepath.h"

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
// its own corner at the rectangle's. Without a picture, the rectangle shows
// what the page picture cannot tell (a text, a choice) and is not compared.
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
      bool compared = true;
      for (const Overlay& overlay : overlays) {
        const RECT& r = overlay.rect;
        if (x < r.left || x > r.right || y < r.top || y > r.bottom) continue;
        if (!overlay.picture) {
          compared = false;
          break;
        }
        const SkinPictureRow* over = sheet.Find(overlay.picture);
        const bool placed = over && over->width < row->width;
        expected = sheet.Pixel(overlay.picture, placed ? x - r.left : x, placed ? y - r.top : y);
      }
      if (!compared) continue;
      ++samples;
      if (screen.Pixel(corner.x + x, corner.y + y) == expected) ++matches;
    }
  }
  return double(matches) / samples;
}

// The language page as it opens: its first button has the focus.
const std::vector<Overlay> kLanguagePageShown = {{"spLang0Focus", {123, 106, 240, 130}}};
// The licence and setup-type pages without their choices and their texts
// with the scroll bars (the pads' rectangles of all three languages).
const std::vector<Overlay> kLicenceUncompared = {{nullptr, {37, 236, 338, 294}}, {nullptr, {34, 61, 333, 234}}};
const std::vector<Overlay> kSetupTypeUncompared = {{nullptr, {39, 108, 334, 136}}, {nullptr, {29, 154, 334, 237}}};

// The row of the navigation buttons, whose looks follow the focus.
const Overlay kButtonRow = {nullptr, {0, 297, 363, 336}};

// Waits for a state of the program; the limit is one only a fault reaches,
// on a machine as slow and busy as CI's may be.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = 30000) { return WaitUntil(timeoutMs, done); }

// Waits until the screen shows the page (the share wanted of its pixels:
// less on a page whose controls draw over its picture); the last share seen
// comes back.
double WaitForPage(const CSkinSheet& sheet, const char* picture, const std::vector<Overlay>& overlays = {},
                   double wanted = 0.98) {
  double match = 0;
  WaitFor([&] {
    match = PageMatch(CScreenCapture(), sheet, picture, overlays);
    return match > wanted;
  });
  return match;
}

// The centre of a wizard-area rectangle on the screen.
POINT WizardPoint(const RECT& wizardRect) {
  const POINT corner = WizardCorner();
  return {corner.x + (wizardRect.left + wizardRect.right) / 2, corner.y + (wizardRect.top + wizardRect.bottom) / 2};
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

// The ink of the options page's required space in a Persian-script
// language: pixels of its box that are not the box's background.
int SpaceTextInk() {
  const RECT box = {109, 245, 144, 263};
  const POINT page = PageCorner();
  const CScreenCapture screen;
  int ink = 0;
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x)
      if (screen.Pixel(page.x + x, page.y + y) != RGB(252, 253, 255)) ++ink;
  return ink;
}

// Whether every button the wizard shows has drawn its picture. Each window
// of a page paints at its own message, the buttons after the page's
// picture: a button not yet painted is a blank box of one colour (what lay
// under it), a drawn one shows its label's ink and its picture's shading.
bool ButtonsDrawn(HWND wizard) {
  const CScreenCapture screen;
  for (const ChildWindow& button : ChildWindows(wizard, "CCButton")) {
    const RECT& r = button.rect;
    const int inset = std::min(6, int(r.bottom - r.top) / 4);
    std::set<COLORREF> colours;
    for (int y = r.top + inset; y < r.bottom - inset; ++y)
      for (int x = r.left + inset; x < r.right - inset; ++x) colours.insert(screen.Pixel(x, y));
    if (colours.size() < 4) return false;
  }
  return true;
}

// The whole screen saved for a person to look at, once the wizard's buttons
// have drawn their labels.
void SaveWizardShot(HWND wizard, const std::string& path) {
  EXPECT_TRUE(WaitFor([&] { return ButtonsDrawn(wizard); })) << "buttons still blank in " << path;
  EXPECT_TRUE(CScreenCapture().SaveBmp(path, RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN),
                                                ::GetSystemMetrics(SM_CYSCREEN)}));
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
    if (wizard) {
      EXPECT_TRUE(m_process->BringToFront(wizard)) << "the wizard never came to the front";
    }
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
    ASSERT_TRUE(m_process->WaitForExit(30000, &exitCode));
    EXPECT_EQ(0u, exitCode);
  }

  // Rests the pointer on the page's Cancel, which takes the focus from it,
  // and moves the focus to the button by Tab.
  void FocusWithPointerOnCancel(HWND wizard, const RECT& cancelRect, HWND button) {
    const POINT cancel = WizardPoint(cancelRect);
    MovePointerTo(cancel.x, cancel.y);
    ASSERT_TRUE(WaitFor([&] { return m_process->FocusWindow() == ButtonAt(wizard, cancelRect); }));
    for (int tabs = 0; m_process->FocusWindow() != button && tabs < 12; ++tabs) {
      const HWND before = m_process->FocusWindow();
      PressKey(VK_TAB);
      ASSERT_TRUE(WaitFor([&] { return m_process->FocusWindow() != before; }));
    }
    ASSERT_EQ(button, m_process->FocusWindow());
  }

  // Enter with the focus on each of the page's buttons, the pointer resting
  // on Cancel: the page stays as it is and no question opens. A Tab after
  // it moves the focus, which shows that the wizard has handled the Enter
  // before it.
  void ExpectEnterLeavesThePage(HWND wizard, const RECT& cancelRect, const std::vector<RECT>& buttons,
                                const std::function<bool()>& pageShown) {
    for (const RECT& rect : buttons) {
      SCOPED_TRACE("button at " + std::to_string(rect.left) + "," + std::to_string(rect.top));
      HWND button = ButtonAt(wizard, rect);
      ASSERT_NE(nullptr, button);
      FocusWithPointerOnCancel(wizard, cancelRect, button);
      PressKey(VK_RETURN);
      PressKey(VK_TAB);
      ASSERT_TRUE(WaitFor([&] { return m_process->FocusWindow() != button; }));
      EXPECT_EQ(1u, m_process->Windows("#32770").size()) << "a question opened";
      EXPECT_TRUE(m_process->IsRunning());
      EXPECT_TRUE(pageShown());
    }
  }

  // From the welcome page of the install road to the options page: Next,
  // the licence accepted, Next, Next. The pages of the language; the
  // pointer's clicks come where a user's would.
  // The welcome page's Next stands on the right of three buttons when the
  // road began on the language page.
  void GoToOptionsPage(HWND wizard, int language, const RECT& welcomeNextRect = kPairNext) {
    EXPECT_GT(WaitForPage(Sheet(language), "spWelcomePage"), 0.98);
    const POINT welcomeNext = WizardPoint(welcomeNextRect);
    ClickAt(welcomeNext.x, welcomeNext.y);
    EXPECT_GT(WaitForPage(Sheet(language), "spLicencePage", kLicenceUncompared), 0.98);
    const POINT page = PageCorner();
    const POINT accept = language == 2 ? POINT{37 + 149, 236 + 15} : POINT{144 + 97, 239 + 12};
    ClickAt(page.x + accept.x, page.y + accept.y);
    HWND licenceNext = ButtonAt(wizard, kNext);
    ASSERT_TRUE(WaitFor([&] { return licenceNext && ::IsWindowEnabled(licenceNext) != FALSE; }));
    const POINT next = WizardPoint(kNext);
    ClickAt(next.x, next.y);
    EXPECT_GT(WaitForPage(Sheet(language), "spReadyPage", {}, 0.9), 0.9);
    ClickAt(next.x, next.y);
    // The options page's edits stand over its picture: its browse buttons
    // show that it is there.
    const RECT browse = language == 2 ? RECT{153 + 28, 161 + 43, 153 + 91, 161 + 59}
                                      : RECT{153 + 271, 161 + 43, 153 + 334, 161 + 59};
    ASSERT_TRUE(WaitFor([&] { return ButtonAt(wizard, browse) != nullptr; }));
    // The page's picture follows its controls: the ready page goes last.
    EXPECT_TRUE(WaitFor([&] {
      const CScreenCapture screen;
      return PageMatch(screen, Sheet(language), "spOptionsPage") > 0.9 &&
             PageMatch(screen, Sheet(language), "spReadyPage") < 0.85;
    }));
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
    ASSERT_TRUE(m_process->WaitForExit(30000, &exitCode));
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

  // Esc never closes the wizard.
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(m_process->WaitForExit(500));
  EXPECT_EQ(1u, m_process->Windows("#32770").size());

  const POINT cancel = WizardPoint(kPairCancel);
  ClickAt(cancel.x, cancel.y);
  HWND box = m_process->WaitForWindow("#32770", wizard);
  ASSERT_NE(nullptr, box);
  // The skinned box, in the wizard's language, with the question in it.
  EXPECT_GT(WaitForBox(box, Sheet(2)), 0.98);
  EXPECT_GT(WaitForText(box).pixels, 100);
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
  ASSERT_TRUE(m_process->WaitForExit(30000, &exitCode));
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
  EXPECT_TRUE(WaitFor([&] { return m_process->FocusWindow() == cancel; }));
  PressKey(VK_TAB);
  EXPECT_TRUE(WaitFor([&] { return m_process->FocusWindow() == next; }));
  PressKey(VK_TAB, VK_SHIFT);
  EXPECT_TRUE(WaitFor([&] { return m_process->FocusWindow() == cancel; }));
  LeaveWithAltX(wizard);
}

// Enter is the wizard's Next or OK, whichever button has the focus: on the
// pages whose Next is no OK it does nothing, on the options page it runs the
// checks and hands the choices back, also with the pointer on Cancel.
TEST_F(WizardTest, EnterOnTheInstallRoadIsNextOrOkWhateverButtonHasTheFocus) {
  HWND wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  ASSERT_GT(WaitForPage(Sheet(2), "spWelcomePage"), 0.98);
  ExpectEnterLeavesThePage(wizard, kPairCancel, {kPairNext, kPairCancel}, [] {
    return PageMatch(CScreenCapture(), Sheet(2), "spWelcomePage", {kButtonRow}) > 0.98;
  });

  const POINT welcomeNext = WizardPoint(kPairNext);
  ClickAt(welcomeNext.x, welcomeNext.y);
  ASSERT_GT(WaitForPage(Sheet(2), "spLicencePage", kLicenceUncompared), 0.98);
  const auto licenceShown = [] {
    std::vector<Overlay> uncompared = kLicenceUncompared;
    uncompared.push_back(kButtonRow);
    return PageMatch(CScreenCapture(), Sheet(2), "spLicencePage", uncompared) > 0.98;
  };
  // Next is disabled while the licence is declined, and takes no focus.
  ExpectEnterLeavesThePage(wizard, kCancel, {kBack, kCancel}, licenceShown);
  const POINT page = PageCorner();
  ClickAt(page.x + 37 + 149, page.y + 236 + 15);
  HWND licenceNext = ButtonAt(wizard, kNext);
  ASSERT_TRUE(WaitFor([&] { return licenceNext && ::IsWindowEnabled(licenceNext) != FALSE; }));
  ExpectEnterLeavesThePage(wizard, kCancel, {kNext, kBack, kCancel}, licenceShown);

  const POINT next = WizardPoint(kNext);
  ClickAt(next.x, next.y);
  ASSERT_GT(WaitForPage(Sheet(2), "spReadyPage", {}, 0.9), 0.9);
  ExpectEnterLeavesThePage(wizard, kCancel, {kNext, kBack, kCancel}, [] {
    return PageMatch(CScreenCapture(), Sheet(2), "spReadyPage", {kButtonRow}) > 0.9;
  });

  ClickAt(next.x, next.y);
  const RECT browse = {153 + 28, 161 + 43, 153 + 91, 161 + 59};
  ASSERT_TRUE(WaitFor([&] { return ButtonAt(wizard, browse) != nullptr; }));
  const POINT cancel = WizardPoint(kCancel);
  MovePointerTo(cancel.x, cancel.y);
  ASSERT_TRUE(WaitFor([&] { return m_process->FocusWindow() == ButtonAt(wizard, kCancel); }));
  PressKey(VK_RETURN);
  ASSERT_TRUE(m_process->WaitForExit());
  EXPECT_EQ(1u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
  EXPECT_TRUE(ReadSetupValue("Setup\\Install", "InstallPath").present);
}

// With "remove" chosen and the pointer on Next, Enter and Enter again
// remove nothing: Enter is not a click of the button under the pointer.
TEST_F(WizardTest, EnterOnTheMaintenancePageRemovesNothing) {
  HWND wizard = Start(" 2, 2");
  ASSERT_NE(nullptr, wizard);
  const RECT& remove = kMaintKeys[2][1];
  const std::vector<Overlay> removeChosen = {{"spMaintChoiceOn", remove}};
  const POINT page = PageCorner();
  ClickAt(page.x + (remove.left + remove.right) / 2, page.y + (remove.top + remove.bottom) / 2);
  ASSERT_GT(WaitForPage(Sheet(2), "spMaintPage", removeChosen), 0.97);

  HWND next = ButtonAt(wizard, kPairNext);
  const POINT nextPoint = WizardPoint(kPairNext);
  MovePointerTo(nextPoint.x, nextPoint.y);
  ASSERT_TRUE(WaitFor([&] { return m_process->FocusWindow() == next; }));
  PressKey(VK_RETURN);
  PressKey(VK_RETURN);
  PressKey(VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return m_process->FocusWindow() != next; }));
  EXPECT_EQ(1u, m_process->Windows("#32770").size()) << "a question opened";
  EXPECT_TRUE(m_process->IsRunning());
  EXPECT_FALSE(ReadSetupValue("Setup\\UnInstall", "UnInstallOpt").present);

  ExpectEnterLeavesThePage(wizard, kPairCancel, {kPairNext, kPairCancel}, [&] {
    return PageMatch(CScreenCapture(), Sheet(2), "spMaintPage", {removeChosen[0], kButtonRow}) > 0.97;
  });
  EXPECT_FALSE(ReadSetupValue("Setup\\UnInstall", "UnInstallOpt").present);
  LeaveWithAltX(wizard);
}

// The language page's buttons answer clicks only; so does the welcome
// page's way back to it.
TEST_F(WizardTest, EnterOnTheLanguagePageChoosesNoLanguage) {
  HWND wizard = Start(" 5, 1");
  ASSERT_NE(nullptr, wizard);
  ASSERT_GT(WaitForPage(Sheet(2), "spLanguagePage", kLanguagePageShown), 0.98);
  const std::vector<RECT> languages = {{276, 267, 393, 291}, {276, 297, 393, 321}, {276, 327, 393, 351}};
  ExpectEnterLeavesThePage(wizard, kOk, {languages[0], languages[1], languages[2], kOk}, [] {
    return PageMatch(CScreenCapture(), Sheet(2), "spLanguagePage", {{nullptr, {123, 106, 240, 190}}, kButtonRow}) >
           0.98;
  });
  EXPECT_FALSE(ReadSetupValue("Setup\\Install", "InstallLang").present);

  const POINT english = WizardPoint(languages[2]);
  ClickAt(english.x, english.y);
  ASSERT_GT(WaitForPage(Sheet(2), "spWelcomePage"), 0.98);
  ExpectEnterLeavesThePage(wizard, kCancel, {kNext, kBack, kCancel}, [] {
    return PageMatch(CScreenCapture(), Sheet(2), "spWelcomePage", {kButtonRow}) > 0.98;
  });
  LeaveWithAltX(wizard);
}

// The end page's web link takes no Enter: Enter is the page's OK.
TEST_F(WizardTest, EnterOnTheEndPageWithTheFocusOnTheLinkEndsTheWizard) {
  HWND wizard = Start(" 2, 3");
  ASSERT_NE(nullptr, wizard);
  ASSERT_GT(WaitForPage(Sheet(2), "spEndPage"), 0.98);
  const RECT link = {kPageCorner.x + 100, kPageCorner.y + 246, kPageCorner.x + 263, kPageCorner.y + 274};
  HWND linkButton = ButtonAt(wizard, link);
  ASSERT_NE(nullptr, linkButton);
  const POINT linkPoint = WizardPoint(link);
  MovePointerTo(linkPoint.x, linkPoint.y);
  ASSERT_TRUE(WaitFor([&] { return m_process->FocusWindow() == linkButton; }));
  PressKey(VK_RETURN);
  DWORD exitCode = 1;
  ASSERT_TRUE(m_process->WaitForExit(30000, &exitCode));
  EXPECT_EQ(0u, exitCode);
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

// A copy of the program's folder for a run with some data files changed;
// with a length, in a folder whose path has that many characters.
class ProgramCopy {
 public:
  explicit ProgramCopy(size_t folderLength = 0) : m_path(m_folder.Path()) {
    if (folderLength > m_path.size() + 1) {
      m_path += "\\" + std::string(folderLength - m_path.size() - 1, 'f');
      ::CreateDirectoryA(m_path.c_str(), nullptr);
    }
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((DataFolder() + "\\*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
      const std::string name = found.cFileName;
      if (name == "Setup.exe" || (name.size() == 11 && name.compare(0, 2, "Er") == 0))
        ::CopyFileA((DataFolder() + "\\" + name).c_str(), (m_path + "\\" + name).c_str(), FALSE);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  const std::string& Folder() const { return m_path; }
  std::string Program() const { return m_path + "\\Setup.exe"; }
  void Remove(int dataFile) const { ::DeleteFileA(DataFile(dataFile).c_str()); }
  void Replace(int dataFile, const std::string& content) const {
    ::DeleteFileA(DataFile(dataFile).c_str());
    FILE* file = std::fopen(DataFile(dataFile).c_str(), "wb");
    if (!file) return;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
  }

 private:
  std::string DataFile(int dataFile) const {
    char name[16];
    std::snprintf(name, sizeof name, "Er%05d.cdf", dataFile);
    return m_path + "\\" + name;
  }
  TempFolder m_folder;
  std::string m_path;
};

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

// The bitmap with its rows stored top-down (a negative height), as some
// tools write them: the same picture.
std::string TopDownBitmap(const std::string& bottomUp) {
  if (bottomUp.size() < 54) return bottomUp;
  auto field = [&](size_t at) {
    return uint32_t(uint8_t(bottomUp[at])) | uint32_t(uint8_t(bottomUp[at + 1])) << 8 |
           uint32_t(uint8_t(bottomUp[at + 2])) << 16 | uint32_t(uint8_t(bottomUp[at + 3])) << 24;
  };
  const uint32_t offset = field(10), width = field(18), height = field(22), bits = field(28) & 0xFFFF;
  const size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
  if (int32_t(height) <= 0 || offset + stride * height > bottomUp.size()) return bottomUp;
  std::string topDown = bottomUp;
  for (uint32_t row = 0; row < height; ++row)
    topDown.replace(offset + row * stride, stride, bottomUp, offset + (height - 1 - row) * stride, stride);
  const uint32_t negative = uint32_t(-int32_t(height));
  for (int b = 0; b < 4; ++b) topDown[22 + b] = char((negative >> (8 * b)) & 0xFF);
  return topDown;
}

std::string ReadDataFile(int dataFile) {
  char name[16];
  std::snprintf(name, sizeof name, "Er%05d.cdf", dataFile);
  std::string content;
  FILE* file = std::fopen((DataFolder() + "\\" + name).c_str(), "rb");
  if (!file) return content;
  char buffer[65536];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) content.append(buffer, got);
  std::fclose(file);
  return content;
}

// A file the wizard cannot work without (the skin bitmaps of its language,
// the fonts) that is missing or damaged: the wizard would come up blank,
// with invisible buttons. Instead a box says which file it is and what is
// wrong, and the program ends with ProgramStatus 2 and a failure code.
// (Before, the wizard came up with empty pictures.)
TEST_F(WizardTest, AMissingOrDamagedSetupFileIsNamedAndTheRunEndsAsAFailure) {
  const std::string skin = ReadDataFile(324);
  ASSERT_GT(skin.size(), 1000u);
  std::string header = "BM";
  header.resize(200, '\x7f');
  std::string noise(5000, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + 13) % 251);
  std::string smallSkin = skin;
  // The same file with its height halved: a picture that loads, too short
  // for the pictures cut from its lower half.
  const uint32_t halfHeight = (uint8_t(skin[22]) | uint8_t(skin[23]) << 8) / 2;
  smallSkin[22] = char(halfHeight & 0xFF);
  smallSkin[23] = char(halfHeight >> 8);
  const struct Case {
    const char* name;
    const char* tail;
    int file;
    bool remove;
    std::string content;
    const char* problem;
  } cases[] = {
      {"main skin missing", " 2, 1", 324, true, "", "is missing"},
      {"main skin empty", " 2, 1", 324, false, "", "is empty"},
      {"main skin cut in half", " 2, 1", 324, false, skin.substr(0, skin.size() / 2), "is damaged"},
      {"main skin of noise", " 2, 1", 324, false, noise, "is damaged"},
      {"main skin with a damaged header", " 2, 1", 324, false, header, "is damaged"},
      {"main skin too small", " 2, 1", 324, false, smallSkin, "is damaged: its picture is"},
      {"first language's main skin missing", " 0, 1", 316, true, "", "is missing"},
      {"message-box skin missing", " 2, 1", 328, true, "", "is missing"},
      {"a font file missing", " 2, 1", 297, true, "", "is missing"},
      {"a font file of noise", " 0, 1", 301, false, noise, "is damaged: it is not a font file"},
      {"relay with its message-box skin missing", " 2, 6, 0\" IDS_ERROR_47\" x\"$$", 328, true, "", "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteSetupKey();
    ProgramCopy copy;
    c.remove ? copy.Remove(c.file) : copy.Replace(c.file, c.content);
    m_process.reset(new CWizardProcess(copy.Program(), c.tail));
    ASSERT_TRUE(m_process->Started());
    std::string text;
    HWND box = WaitForSystemBox(*m_process, nullptr, &text);
    ASSERT_NE(nullptr, box) << "no box names the file";
    char name[16];
    std::snprintf(name, sizeof name, "Er%05d.cdf", c.file);
    EXPECT_NE(std::string::npos, text.find(copy.Folder() + "\\" + name)) << text;
    EXPECT_NE(std::string::npos, text.find(c.problem)) << text;
    EXPECT_NE(std::string::npos, text.find("product's CD")) << text;
    EXPECT_EQ(2u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
    ::SetForegroundWindow(box);
    ClickWindow(::GetDlgItem(box, IDOK));
    DWORD exitCode = 0;
    ASSERT_TRUE(m_process->WaitForExit(30000, &exitCode));
    EXPECT_EQ(5u, exitCode);
    EXPECT_EQ(2u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
  }
}

// A program folder so long that no data path fits the program's buffers:
// the box says so rather than showing a blank wizard.
TEST_F(WizardTest, AProgramFolderTooLongForItsDataFilesIsSaid) {
  ProgramCopy copy(242);
  m_process.reset(new CWizardProcess(copy.Program(), " 2, 1"));
  ASSERT_TRUE(m_process->Started());
  std::string text;
  HWND box = WaitForSystemBox(*m_process, nullptr, &text);
  ASSERT_NE(nullptr, box) << "no box says the folder is too long";
  EXPECT_NE(std::string::npos, text.find("the path of the setup's folder is too long")) << text;
  EXPECT_NE(std::string::npos, text.find(copy.Folder() + "\\Er00")) << text;
  ::SetForegroundWindow(box);
  ClickWindow(::GetDlgItem(box, IDOK));
  DWORD exitCode = 0;
  ASSERT_TRUE(m_process->WaitForExit(30000, &exitCode));
  EXPECT_EQ(5u, exitCode);
}

// A skin bitmap stored top-down is the same picture, drawn the right way up.
TEST_F(WizardTest, ATopDownSkinBitmapIsDrawnTheRightWayUp) {
  ProgramCopy copy;
  const std::string skin = ReadDataFile(324);
  const std::string topDown = TopDownBitmap(skin);
  ASSERT_NE(skin, topDown);
  copy.Replace(324, topDown);
  HWND wizard = Start(" 2, 1", copy.Program());
  ASSERT_NE(nullptr, wizard);
  EXPECT_GT(WaitForPage(Sheet(2), "spWelcomePage"), 0.98);
  LeaveWithAltX(wizard);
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
    EXPECT_GT(WaitForText(box).pixels, 100);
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
        {"language", " " + std::to_string(language + 3) + ", 1", "spLanguagePage", kLanguagePageShown, -1, false},
        {"licence", " " + lang + ", 9", "spLicencePage", kLicenceUncompared, 1, false},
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
      if (shot.name == "licence") {
        // The text is in the shot once its heading's ink is on the screen.
        const POINT page = PageCorner();
        EXPECT_TRUE(WaitFor([&] {
          const CScreenCapture screen;
          int ink = 0;
          for (int y = page.y + 65; y < page.y + 100; ++y)
            for (int x = page.x + 34; x < page.x + 322; ++x) ink += screen.Pixel(x, y) == RGB(0, 0, 0);
          return ink > 50;
        }));
      }
      SaveWizardShot(wizard, folder + "\\wizard-" + shot.name + "-" + lang + ".bmp");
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
  EXPECT_GT(WaitForPage(Sheet(2), "spLicencePage", kLicenceUncompared), 0.98);
  HWND licenceNext = ButtonAt(wizard, kNext);
  ASSERT_NE(nullptr, licenceNext);
  EXPECT_FALSE(::IsWindowEnabled(licenceNext));
  const POINT page = PageCorner();
  ClickAt(page.x + 37 + 149, page.y + 236 + 15);
  EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(licenceNext) != FALSE; }));
  const POINT next = WizardPoint(kNext);
  ClickAt(next.x, next.y);
  EXPECT_GT(WaitForPage(Sheet(2), "spReadyPage", {}, 0.9), 0.9);
  ClickAt(next.x, next.y);
  EXPECT_GT(WaitForPage(Sheet(2), "spOptionsPage", {}, 0.9), 0.9);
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

// A language button keeps the choice for the engine at once and shows the
// welcome page in that language after the rebuild, with the way back to the
// language page. The road finished in that language hands the language
// back as a number, like the wizard's own, and the rebuilt options page
// shows the space the options need.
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

  GoToOptionsPage(wizard, 0, kNext);
  EXPECT_GT(SpaceTextInk(), 10) << "no required space on the options page";
  const POINT ok = WizardPoint(kNext);
  ClickAt(ok.x, ok.y);
  ASSERT_TRUE(m_process->WaitForExit());
  const SetupValue handedBack = ReadSetupValue("Setup\\Install", "InstallLang");
  EXPECT_TRUE(handedBack.type == REG_DWORD && handedBack.number == 0) << handedBack.type;
  EXPECT_EQ(1u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
}

// The options page's edits by layout, in page coordinates: the install and
// the research folder, English on the right of the browse buttons, the
// Persian-script languages on their left.
RECT InstallEdit(int language) { return language == 2 ? RECT{100, 43, 335, 60} : RECT{29, 43, 264, 60}; }
RECT ResearchEdit(int language) { return language == 2 ? RECT{100, 156, 335, 173} : RECT{29, 156, 264, 173}; }
// The tools option, one key over its whole pad.
const RECT kToolsOption[3] = {{256, 202, 336, 221}, {216, 202, 336, 221}, {29, 203, 146, 219}};

// The centre of a page rectangle on the screen.
POINT PagePoint(const RECT& pageRect) {
  const POINT page = PageCorner();
  return {page.x + (pageRect.left + pageRect.right) / 2, page.y + (pageRect.top + pageRect.bottom) / 2};
}

void ClickOnPage(const RECT& pageRect) {
  const POINT at = PagePoint(pageRect);
  ClickAt(at.x, at.y);
}

// Whether the program's focus is on the window or inside it.
bool FocusIsIn(const CWizardProcess& process, HWND window) {
  const HWND focus = process.FocusWindow();
  return focus != nullptr && (focus == window || ::IsChild(window, focus));
}

// A click into the edit at that point of the screen, and the wait until the
// program has given it the focus: keys sent before would go elsewhere.
void ClickIntoEdit(const CWizardProcess& process, POINT at) {
  ClickAt(at.x, at.y);
  const HWND edit = ::WindowFromPoint(at);
  EXPECT_TRUE(WaitUntil(30000, [&] { return FocusIsIn(process, edit); })) << "the clicked edit has no focus";
}

// Puts the text into an edit of the page as a user does: a click into it,
// the old text selected with the keys and typed over.
void TypeIntoEdit(const CWizardProcess& process, const RECT& pageRect, const char* text) {
  ClickIntoEdit(process, PagePoint(pageRect));
  PressKey(VK_END);
  PressKey(VK_HOME, VK_SHIFT);
  PressKey(VK_DELETE);
  TypeText(text);
}

// Whether the drive has exactly that many megabytes free: the small drives
// of the test command, which only root can make.
bool DriveHasFreeMegabytes(const char* root, ULONGLONG megabytes) {
  ULARGE_INTEGER available = {};
  return ::GetDiskFreeSpaceExA(root, &available, nullptr, nullptr) && available.QuadPart == megabytes * 1048576;
}

// Where the ink of a kind lies in a rectangle of the page on the screen:
// the bounds of its pixels, in page coordinates; empty (left > right) when
// there is none.
struct InkBounds {
  RECT bounds = {1000, 1000, -1, -1};
  int pixels = 0;
  bool Within(const RECT& area, int margin) const {
    return pixels > 0 && bounds.left >= area.left + margin && bounds.right <= area.right - margin &&
           bounds.top >= area.top + margin && bounds.bottom <= area.bottom - margin;
  }
};

template <typename IsInk>
InkBounds InkIn(const CScreenCapture& screen, const RECT& area, IsInk isInk) {
  const POINT page = PageCorner();
  InkBounds ink;
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x) {
      if (!isInk(screen.Pixel(page.x + x, page.y + y))) continue;
      ++ink.pixels;
      ink.bounds.left = std::min<LONG>(ink.bounds.left, x);
      ink.bounds.top = std::min<LONG>(ink.bounds.top, y);
      ink.bounds.right = std::max<LONG>(ink.bounds.right, x);
      ink.bounds.bottom = std::max<LONG>(ink.bounds.bottom, y);
    }
  return ink;
}

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// The folder names of the options page, written in the edits' dark brown
// on white.
bool IsFolderInk(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 384; }

// Each folder field of the options page shows its whole default folder
// from its start, inside the field with the room a field keeps round its
// text, in every language: the install folder begins as the research
// folder does (the same "C:\Program Files\Tavo\"), and End in it moves
// nothing, so nothing of it lay beyond the field.
TEST_F(WizardTest, TheOptionsPageShowsEachFolderWholeInsideItsField) {
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    DeleteSetupKey();
    HWND wizard = Start(" " + std::to_string(language) + ", 1");
    ASSERT_NE(nullptr, wizard);
    GoToOptionsPage(wizard, language);
    const RECT install = InstallEdit(language), research = ResearchEdit(language);
    const RECT group = {install.left, 99, install.right, 116};
    EXPECT_TRUE(WaitFor([&] { return InkIn(CScreenCapture(), install, IsFolderInk).pixels > 100; }));
    const CScreenCapture screen;
    for (const RECT& field : {install, group, research}) {
      const InkBounds ink = InkIn(screen, field, IsFolderInk);
      EXPECT_TRUE(ink.Within(field, 2)) << "field " << Describe(field) << ", ink " << Describe(ink.bounds);
    }
    // The install folder's first columns against the research folder's.
    const POINT page = PageCorner();
    auto sameStart = [&](const CScreenCapture& now) {
      for (int dy = 0; dy <= install.bottom - install.top; ++dy)
        for (int dx = 0; dx < 100; ++dx)
          if (IsFolderInk(now.Pixel(page.x + install.left + dx, page.y + install.top + dy)) !=
              IsFolderInk(now.Pixel(page.x + research.left + dx, page.y + research.top + dy)))
            return false;
      return true;
    };
    EXPECT_TRUE(sameStart(screen)) << "the install folder is not shown from its start";
    ClickIntoEdit(*m_process, POINT{page.x + (install.left + install.right) / 2, page.y + install.top + 8});
    // End, then the last letter selected: its highlight shows that both
    // keys were taken.
    PressKey(VK_END);
    PressKey(VK_LEFT, VK_SHIFT);
    EXPECT_TRUE(WaitFor([&] {
      return InkIn(CScreenCapture(), install, [](COLORREF c) { return c == RGB(0, 0, 113); }).pixels > 10;
    })) << "no selection at the end";
    EXPECT_TRUE(sameStart(CScreenCapture())) << "the install folder moved: it did not fit its field";
    LeaveWithAltX(wizard);
  }
}

// The text of the maintenance page in every language: each card's words
// inside the card with the room English keeps, and the lines above the
// cards inside the cards' column.
TEST_F(WizardTest, TheMaintenanceCardsKeepTheirWordsInsideWithRoomInEveryLanguage) {
  // The page's words, in its ink and muted colours and the chosen card's
  // dark blue; the blue of the chosen card's border, radio and sign, and
  // the lighter lines, are no words.
  const auto isWords = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 110 && GetBValue(c) < 160; };
  const int kCardMargin = 8;
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    HWND wizard = Start(" " + std::to_string(language) + ", 2");
    ASSERT_NE(nullptr, wizard);
    const RECT* cards = kMaintKeys[language];
    EXPECT_GT(WaitForPage(Sheet(language), "spMaintPage", {{"spMaintChoiceOn", cards[0]}}), 0.98);
    const CScreenCapture screen;
    for (int card = 0; card < 2; ++card) {
      const InkBounds words = InkIn(screen, cards[card], isWords);
      EXPECT_TRUE(words.Within(cards[card], kCardMargin))
          << "card " << Describe(cards[card]) << ", words " << Describe(words.bounds);
    }
    const RECT above = {0, 0, 362, cards[0].top - 1};
    const InkBounds heading = InkIn(screen, above, isWords);
    EXPECT_GT(heading.pixels, 100);
    EXPECT_GE(heading.bounds.left, cards[0].left) << Describe(heading.bounds);
    EXPECT_LE(heading.bounds.right, cards[0].right) << Describe(heading.bounds);
    LeaveWithAltX(wizard);
  }
}

// The options page's browse buttons on a drive D: of the test's own. The
// dialog opens on the nearest folder of the edit's path that exists; OK puts
// that folder, with the product's folder name, into the edit (the root of a
// drive without a doubled backslash); Cancel (Esc) leaves the edit as it
// was. Nothing is left on the drive.
TEST_F(WizardTest, BrowsingForAFolderPutsTheChosenOneInItsEditAndCancelLeavesIt) {
  const std::string driveFolder = WinePath(DRIVE_FOLDER);
  ::CreateDirectoryA(driveFolder.c_str(), nullptr);
  ::CreateDirectoryA((driveFolder + "\\Apps").c_str(), nullptr);
  CTestDrive drive('D', DRIVE_FOLDER, DRIVE_FIXED);
  if (!drive.Letter()) GTEST_SKIP() << "drive D: is taken or Wine's mount manager defines no drive here";
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA("D:\\Apps"));

  // The browse buttons of the install and research folders, English layout.
  const RECT browseInstall = {153 + 28, 161 + 43, 153 + 91, 161 + 59};
  const RECT browseResearch = {153 + 28, 161 + 156, 153 + 91, 161 + 172};
  auto browse = [&](HWND wizard, const RECT& button, WORD key) {
    const POINT at = WizardPoint(button);
    ClickAt(at.x, at.y);
    HWND dialog = m_process->WaitForWindow("#32770", wizard);
    ASSERT_NE(nullptr, dialog) << "no browse dialog";
    EXPECT_TRUE(WaitFor([&] { return FocusIsIn(*m_process, dialog); })) << "the browse dialog has no focus";
    PressKey(key);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }));
  };
  const POINT ok = WizardPoint(kNext);

  HWND wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  GoToOptionsPage(wizard, 2);
  TypeIntoEdit(*m_process, InstallEdit(2), "D:\\Apps\\Old\\CorvanelNotes");
  browse(wizard, browseInstall, VK_RETURN);
  TypeIntoEdit(*m_process, ResearchEdit(2), "D:\\Nothing\\Research");
  browse(wizard, browseResearch, VK_ESCAPE);
  ClickAt(ok.x, ok.y);
  ASSERT_TRUE(m_process->WaitForExit());
  EXPECT_EQ("D:\\Apps\\CorvanelNotes", ReadSetupValue("Setup\\Install", "InstallPath").text);
  EXPECT_EQ("D:\\Nothing\\Research", ReadSetupValue("Setup\\Install", "ResearchPath").text);

  DeleteSetupKey();
  wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  GoToOptionsPage(wizard, 2);
  TypeIntoEdit(*m_process, InstallEdit(2), "D:\\Nothing\\CorvanelNotes");
  browse(wizard, browseInstall, VK_RETURN);
  ClickAt(ok.x, ok.y);
  ASSERT_TRUE(m_process->WaitForExit());
  EXPECT_EQ("D:\\CorvanelNotes", ReadSetupValue("Setup\\Install", "InstallPath").text);
  for (const char* made : {"D:\\Apps\\CorvanelNotes", "D:\\CorvanelNotes", "D:\\Nothing"})
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(made)) << made;
}

// A folder that a check refuses: the box says why with one OK, the options
// page stays, nothing is handed to the engine and nothing is made.
TEST_F(WizardTest, ARefusedFolderIsSaidWithOneOkAndNothingIsWritten) {
  struct Case {
    const char* name;
    bool install;
    const char* folder;
  } const cases[] = {
      {"the drive's root", true, "C:\\"},
      {"a drive alone", true, "C:"},
      {"a research folder under a file", false, "C:\\windows\\win.ini\\X"},
      // Not absolute: each names a folder under whatever folder is current,
      // and nothing may be made for it.
      {"a drive-relative folder", true, "C:Tavo\\Notes"},
      {"a relative folder", true, "Tavo\\Notes"},
      {"a relative research folder", false, "Tavo\\Research"},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.name);
    DeleteSetupKey();
    HWND wizard = Start(" 2, 1");
    ASSERT_NE(nullptr, wizard);
    GoToOptionsPage(wizard, 2);
    TypeIntoEdit(*m_process, refused.install ? InstallEdit(2) : ResearchEdit(2), refused.folder);
    const POINT ok = WizardPoint(kNext);
    ClickAt(ok.x, ok.y);
    HWND box = m_process->WaitForWindow("#32770", wizard);
    ASSERT_NE(nullptr, box) << "no message";
    EXPECT_EQ(std::vector<int>{IDOK}, ShownButtons(box));
    ClickWindow(::GetDlgItem(box, IDOK));
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(box); }));
    EXPECT_FALSE(m_process->WaitForExit(500)) << "the options page stays";
    EXPECT_FALSE(ReadSetupValue("Setup\\Install", "InstallPath").present);
    EXPECT_EQ(2u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
    const DWORD iniFile = ::GetFileAttributesA("C:\\windows\\win.ini");
    EXPECT_TRUE(iniFile != INVALID_FILE_ATTRIBUTES && !(iniFile & FILE_ATTRIBUTE_DIRECTORY));
    // The program started in this process's current folders.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA("Tavo"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA("C:Tavo"));
    LeaveWithAltX(wizard);
  }
}

// What is checked and handed back is the full path of the typed folder:
// the engine installs where the checks looked, never under a name with a
// trailing dot, a "." or ".." or a doubled backslash in it.
TEST_F(WizardTest, AFolderIsHandedBackAsItsFullPath) {
  const std::string programFiles = ProgramFilesFolder();
  const std::string tavo = programFiles + "\\Tavo";
  ASSERT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(tavo.c_str())) << "left by an earlier run";
  HWND wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  GoToOptionsPage(wizard, 2);
  TypeIntoEdit(*m_process, InstallEdit(2), (tavo + "\\Old\\..\\.\\\\Notes.").c_str());
  TypeIntoEdit(*m_process, ResearchEdit(2), (tavo + "\\Research\\").c_str());
  const POINT ok = WizardPoint(kNext);
  ClickAt(ok.x, ok.y);
  DWORD exitCode = 1;
  ASSERT_TRUE(m_process->WaitForExit(30000, &exitCode));
  EXPECT_EQ(0u, exitCode);
  EXPECT_EQ(tavo + "\\Notes", ReadSetupValue("Setup\\Install", "InstallPath").text);
  EXPECT_EQ(tavo + "\\Notes\\Utility", ReadSetupValue("Setup\\Install", "ToolsInstallPath").text);
  EXPECT_EQ(tavo + "\\Research", ReadSetupValue("Setup\\Install", "ResearchPath").text);
  EXPECT_EQ(1u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(tavo.c_str())) << "the checks leave no folder";
}

// The setup key turns read only while the user is on the options page: the
// choices cannot be handed back. The user is told, the run ends as a
// failure, and the engine reads neither the earlier run's decision nor a
// half-written one: ProgramStatus stays 2 and the earlier folder stays.
TEST_F(WizardTest, ChoicesThatCannotBeWrittenAreSaidAndTheRunEndsAsAFailure) {
  StoreEarlierRun("Setup\\Install", "InstallPath", "D:\\Old");
  HWND wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  GoToOptionsPage(wizard, 2);
  CSetupKeyLock lock;
  ASSERT_TRUE(lock.Locked()) << "the prefix's registry does not enforce the key's DACL";
  const POINT ok = WizardPoint(kNext);
  ClickAt(ok.x, ok.y);
  std::string text;
  HWND box = WaitForSystemBox(*m_process, wizard, &text);
  ASSERT_NE(nullptr, box) << "no box says the choices were not handed back";
  EXPECT_NE(std::string::npos, text.find("Setup cannot report to the installer")) << text;
  EXPECT_NE(std::string::npos, text.find("InstallPath")) << text;
  ::SetForegroundWindow(box);
  ClickWindow(::GetDlgItem(box, IDOK));
  DWORD exitCode = 0;
  ASSERT_TRUE(m_process->WaitForExit(30000, &exitCode));
  EXPECT_EQ(3u, exitCode);
  lock.Unlock();
  EXPECT_EQ(2u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
  EXPECT_EQ("D:\\Old", ReadSetupValue("Setup\\Install", "InstallPath").text);
}

// A drive short of space: one box with the shortage, the space available
// and the space required, one OK, nothing written. M: has 100 MB free for
// the product's 160; N: has 170, enough for the product but not for the
// product with its tools (175): choosing the tools brings the box, leaving
// them out lets the options through. A screenshot of the box in each
// language.
// The options page itself is taken on the way, as the road shows it.
TEST_F(WizardTest, ADriveShortOfSpaceIsSaidWithTheSpacesAndNothingIsWritten) {
  const bool smallDrives = DriveHasFreeMegabytes("M:\\", 100) && DriveHasFreeMegabytes("N:\\", 170);
  const std::string folder = ShotsFolder();
  const RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE(language);
    DeleteSetupKey();
    HWND wizard = Start(" " + std::to_string(language) + ", 1");
    ASSERT_NE(nullptr, wizard);
    GoToOptionsPage(wizard, language);
    SaveWizardShot(wizard, folder + "\\wizard-options-" + std::to_string(language) + ".bmp");
    if (!smallDrives) {
      LeaveWithAltX(wizard);
      continue;
    }
    TypeIntoEdit(*m_process, InstallEdit(language), "M:\\Tavo\\CorvanelNotes");
    const POINT ok = WizardPoint(kNext);
    ClickAt(ok.x, ok.y);
    HWND box = m_process->WaitForWindow("#32770", wizard);
    ASSERT_NE(nullptr, box) << "no shortage message";
    EXPECT_EQ(std::vector<int>{IDOK}, ShownButtons(box));
    EXPECT_GT(WaitForBox(box, Sheet(language)), 0.98);
    EXPECT_GT(WaitForText(box).pixels, 100);
    EXPECT_TRUE(CScreenCapture().SaveBmp(folder + "\\wizard-shortage-" + std::to_string(language) + ".bmp", screen));
    ClickWindow(::GetDlgItem(box, IDOK));
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(box); }));
    EXPECT_FALSE(ReadSetupValue("Setup\\Install", "InstallPath").present);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA("M:\\Tavo"));
    if (language != 2) {
      LeaveWithAltX(wizard);
      continue;
    }

    TypeIntoEdit(*m_process, InstallEdit(language), "N:\\Tavo\\CorvanelNotes");
    ClickOnPage(kToolsOption[language]);
    ClickAt(ok.x, ok.y);
    box = m_process->WaitForWindow("#32770", wizard);
    ASSERT_NE(nullptr, box) << "no shortage message with the tools";
    ClickWindow(::GetDlgItem(box, IDOK));
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(box); }));
    EXPECT_FALSE(ReadSetupValue("Setup\\Install", "InstallPath").present);

    ClickOnPage(kToolsOption[language]);
    ClickAt(ok.x, ok.y);
    ASSERT_TRUE(m_process->WaitForExit());
    EXPECT_EQ("N:\\Tavo\\CorvanelNotes", ReadSetupValue("Setup\\Install", "InstallPath").text);
    EXPECT_EQ(0u, ReadSetupValue("Setup\\Install", "Tools").number);
    EXPECT_EQ(1u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA("N:\\Tavo"));
  }
  if (!smallDrives) GTEST_SKIP() << "the small drives M: (100 MB) and N: (170 MB) are missing: mounting them needs root";
}

// The program-group page, reached from the options page by its group
// button. The wizard lists the groups of the prefix's Start menu, among
// them those the tests make.

// Wizard-area rectangles: the options page's group button (English layout,
// and the mirrored one of the Persian-script languages), the group page's
// name edit, OK and Cancel.
const RECT kGroupButton[2] = {{153 + 271, 161 + 99, 153 + 334, 161 + 115}, {153 + 28, 161 + 99, 153 + 91, 161 + 115}};
const RECT kGroupNameEdit = {153 + 31, 161 + 22, 153 + 331, 161 + 39};
const RECT kGroupOk = {153 + 193, 161 + 299, 153 + 284, 161 + 333};
const RECT kGroupCancel = {153 + 74, 161 + 299, 153 + 165, 161 + 333};

std::string Folded(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Where the group stands in the wizard's list: the groups of both Programs
// folders, each once whatever its case, in order without regard to case.
int GroupRow(const std::string& group) {
  std::set<std::string> names;
  for (StartMenuGroups::Folder folder : {StartMenuGroups::kUser, StartMenuGroups::kAllUsers}) {
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((StartMenuGroups::Programs(folder) + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      const std::string name = found.cFileName;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
        names.insert(Folded(name));
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  const auto place = names.find(Folded(group));
  return place == names.end() ? -1 : int(std::distance(names.begin(), place));
}

class GroupPageTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    ASSERT_TRUE(m_groups.AddGroup(StartMenuGroups::kUser, "Accessories"));
    ASSERT_TRUE(m_groups.AddGroup(StartMenuGroups::kAllUsers, "accessories"));
    ASSERT_TRUE(m_groups.AddGroup(StartMenuGroups::kUser, "adobe"));
    ASSERT_TRUE(m_groups.AddGroup(StartMenuGroups::kAllUsers, "Games"));
    ASSERT_TRUE(m_groups.AddGroup(StartMenuGroups::kUser, "zip tools"));
    ASSERT_TRUE(m_groups.AddFile(StartMenuGroups::kUser, "Corvanel Notes.lnk"));
    // The list box keeps its rows in the profile; the wizard's own run
    // decides what stands there at its end.
    ::WritePrivateProfileStringA("GroupList", nullptr, nullptr, "Setup.INI");
  }

  // The group button, and the group page that it opens; the pointer then
  // waits over the bands, away from the page's buttons.
  void OpenGroupPage(HWND wizard, int language = 2) {
    const POINT group = WizardPoint(kGroupButton[language == 2 ? 1 : 0]);
    ClickAt(group.x, group.y);
    MovePointerTo(1, 1);
    EXPECT_GT(WaitForPage(Sheet(language), "spGroupPage", {}, 0.9), 0.9);
    ASSERT_TRUE(WaitFor([&] { return ButtonAt(wizard, kGroupOk) != nullptr; }));
  }

  // Clicks into the name edit, takes back the number of characters and
  // types the letters (small ones, by their keys).
  void TypeIntoNameEdit(size_t erase, const std::string& letters) {
    ClickIntoEdit(*m_process, WizardPoint(kGroupNameEdit));
    PressKey(VK_END);
    for (size_t i = 0; i < erase; ++i) PressKey(VK_BACK);
    TypeText(letters.c_str());
  }

  // Waits for the options page again, then its Next ends the road.
  void FinishOnOptionsPage(HWND wizard) {
    ASSERT_TRUE(WaitFor([&] { return ButtonAt(wizard, kGroupButton[1]) != nullptr; }));
    const POINT next = WizardPoint(kNext);
    ClickAt(next.x, next.y);
    ASSERT_TRUE(m_process->WaitForExit());
  }

  StartMenuGroups m_groups;
};

// Typing the start of a group's name moves the list to it, whatever the
// case of either; OK puts the typed name into the options page, whose Next
// hands it to the engine.
TEST_F(GroupPageTest, TypingFindsTheGroupAndOkTakesTheNameToTheOptionsPage) {
  const int gamesRow = GroupRow("Games");
  ASSERT_GT(gamesRow, 0);
  HWND wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  GoToOptionsPage(wizard, 2);
  OpenGroupPage(wizard);
  TypeIntoNameEdit(4, "ga");  // in place of the options page's "Tavo"
  const POINT ok = WizardPoint(kGroupOk);
  ClickAt(ok.x, ok.y);
  FinishOnOptionsPage(wizard);
  EXPECT_EQ("ga", ReadSetupValue("Setup\\Install", "GroupName").text);
  // The list's current row, which it keeps when the wizard ends.
  EXPECT_EQ(gamesRow, int(::GetPrivateProfileIntA("GroupList", "CrtIdx", -1, "Setup.INI")));
}

// Cancel and Esc go back to the options page without the typed name; Enter
// acts as OK. The last round adds to what the group page opened with, so the
// name handed back shows which rounds took their text across.
TEST_F(GroupPageTest, CancelAndEscLeaveTheNameAndEnterTakesIt) {
  HWND wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  GoToOptionsPage(wizard, 2);
  OpenGroupPage(wizard);
  TypeIntoNameEdit(4, "zz");
  const POINT cancel = WizardPoint(kGroupCancel);
  ClickAt(cancel.x, cancel.y);
  ASSERT_TRUE(WaitFor([&] { return ButtonAt(wizard, kGroupButton[1]) != nullptr; }));
  EXPECT_GT(WaitForPage(Sheet(2), "spOptionsPage", {}, 0.9), 0.9);

  OpenGroupPage(wizard);
  TypeIntoNameEdit(4, "yy");
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return ButtonAt(wizard, kGroupButton[1]) != nullptr; }));
  EXPECT_TRUE(m_process->IsRunning());

  OpenGroupPage(wizard);
  TypeIntoNameEdit(0, " hub");
  // Enter is the page's OK even with the focus on Cancel under the pointer.
  const POINT groupCancel = WizardPoint(kGroupCancel);
  MovePointerTo(groupCancel.x, groupCancel.y);
  ASSERT_TRUE(WaitFor([&] { return m_process->FocusWindow() == ButtonAt(wizard, kGroupCancel); }));
  PressKey(VK_RETURN);
  FinishOnOptionsPage(wizard);
  EXPECT_EQ("Tavo hub", ReadSetupValue("Setup\\Install", "GroupName").text);
}

// The group page as a user sees it, in the three languages, beside the other
// screenshots: the options page is the remembered page of a run in mode 9.
TEST_F(GroupPageTest, ScreenshotsOfTheGroupPage) {
  const std::string folder = ShotsFolder();
  for (int language = 0; language < 3; ++language) {
    const std::string lang = std::to_string(language);
    SCOPED_TRACE("language " + lang);
    SetRememberedPage(3);
    HWND wizard = Start(" " + lang + ", 9");
    ASSERT_NE(nullptr, wizard);
    const int layout = language == 2 ? 1 : 0;
    ASSERT_TRUE(WaitFor([&] { return ButtonAt(wizard, kGroupButton[layout]) != nullptr; }));
    OpenGroupPage(wizard, language);
    SaveWizardShot(wizard, folder + "\\wizard-group-" + lang + ".bmp");
    LeaveWithAltX(wizard);
  }
}

// ---------------------------------------------------------------------------
// The licence and setup-type pages: their texts beside their choices.

// The licence page: the text view, the pad and its keys by language (page
// and pad coordinates).
const RECT kLicenceView = {34, 65, 321, 232};
const RECT kLicenceBar = {322, 61, 333, 234};
const RECT kLicencePad[3] = {{144, 239, 338, 288}, {144, 239, 338, 288}, {37, 236, 335, 294}};
const RECT kLicenceKeys[3][2] = {
    {{0, 0, 194, 24}, {0, 25, 194, 49}},
    {{0, 0, 194, 24}, {0, 25, 194, 49}},
    {{0, 4, 298, 27}, {0, 30, 298, 52}},
};
// The setup-type page, English: the note's view, the pad and its keys.
const RECT kSetupTypeView = {29, 154, 323, 236};
const RECT kSetupTypePad = {39, 108, 334, 135};
const RECT kSetupTypeKeys[2] = {{0, 6, 71, 24}, {112, 4, 170, 25}};

// The pixels of a page rectangle on the screen.
std::vector<COLORREF> PagePixels(const RECT& rect) {
  const POINT corner = PageCorner();
  const CScreenCapture screen;
  std::vector<COLORREF> pixels;
  for (int y = rect.top; y <= rect.bottom; ++y)
    for (int x = rect.left; x <= rect.right; ++x) pixels.push_back(screen.Pixel(corner.x + x, corner.y + y));
  return pixels;
}

// How many pixels of a page rectangle show something other than the
// picture drawn there from its corner: the text a view draws over its
// background.
int PixelsOverPicture(const CSkinSheet& sheet, const char* picture, const RECT& rect) {
  const POINT corner = PageCorner();
  const CScreenCapture screen;
  int drawn = 0;
  for (int y = rect.top; y <= rect.bottom; ++y)
    for (int x = rect.left; x <= rect.right; ++x)
      if (screen.Pixel(corner.x + x, corner.y + y) != sheet.Pixel(picture, x - rect.left, y - rect.top)) ++drawn;
  return drawn;
}

// The share of the view's outermost ring of pixels that shows its
// background picture: the view keeps a margin there, so once it is painted
// nearly all of it does, and a view not yet painted (black, or the page
// picture's own pixels) shows little of it.
double ViewEdgeMatch(const CSkinSheet& sheet, const char* picture, const RECT& rect) {
  const POINT corner = PageCorner();
  const CScreenCapture screen;
  int samples = 0, matches = 0;
  auto sample = [&](int x, int y) {
    ++samples;
    if (screen.Pixel(corner.x + x, corner.y + y) == sheet.Pixel(picture, x - rect.left, y - rect.top)) ++matches;
  };
  for (int x = rect.left; x <= rect.right; ++x) {
    sample(x, rect.top);
    sample(x, rect.bottom);
  }
  for (int y = rect.top + 1; y < rect.bottom; ++y) {
    sample(rect.left, y);
    sample(rect.right, y);
  }
  return double(matches) / samples;
}

// Waits until the view shows its text whole: its background at its edge,
// more than 500 pixels of text, and the same count on two reads in a row;
// how many pixels it drew.
int WaitForText(const CSkinSheet& sheet, const char* background, const RECT& view) {
  int drawn = -1, last = -1;
  const bool shown = WaitFor([&] {
    last = drawn;
    if (ViewEdgeMatch(sheet, background, view) < 0.9) return (drawn = -1), false;
    drawn = PixelsOverPicture(sheet, background, view);
    return drawn > 500 && drawn == last;
  }, 30000);
  if (!shown)
    ADD_FAILURE() << "the view's text was not drawn: waited for its background at its edge and more than 500 "
                     "pixels of text, the same on two reads (last read: " << drawn << ")";
  return drawn;
}

// Whether the key shows the pad's chosen look: most of its pixels are those
// of the look at the key's place in the pad (the pad draws the key without
// its right and bottom edges; a key not chosen shows almost none).
bool KeyShowsChosen(const CSkinSheet& sheet, const char* chosenLook, const RECT& pad, const RECT& key) {
  const POINT corner = PageCorner();
  const CScreenCapture screen;
  int samples = 0, matches = 0;
  for (int y = key.top; y <= key.bottom; y += 2)
    for (int x = key.left; x <= key.right; x += 2) {
      ++samples;
      if (screen.Pixel(corner.x + pad.left + x, corner.y + pad.top + y) == sheet.Pixel(chosenLook, x, y)) ++matches;
    }
  return matches > samples * 80 / 100;
}

POINT KeyPoint(const RECT& pad, const RECT& key) {
  const POINT corner = PageCorner();
  return {corner.x + pad.left + (key.left + key.right) / 2, corner.y + pad.top + (key.top + key.bottom) / 2};
}

void ClickKey(const RECT& pad, const RECT& key) {
  const POINT at = KeyPoint(pad, key);
  ClickAt(at.x, at.y);
  // Away again: a pointer left over the pad shows its tooltip.
  MovePointerTo(1, 1);
}

// The licence page as it must open: decline chosen, Next off.
void ExpectLicenceDeclined(HWND wizard, int language) {
  const CSkinSheet& sheet = Sheet(language);
  EXPECT_GT(WaitForPage(sheet, "spLicencePage", kLicenceUncompared), 0.98);
  HWND next = ButtonAt(wizard, kNext);
  ASSERT_NE(nullptr, next);
  EXPECT_FALSE(::IsWindowEnabled(next));
  const RECT& pad = kLicencePad[language];
  EXPECT_TRUE(WaitFor([&] { return KeyShowsChosen(sheet, "spLicenceChoiceOn", pad, kLicenceKeys[language][1]); }));
  EXPECT_FALSE(KeyShowsChosen(sheet, "spLicenceChoiceOn", pad, kLicenceKeys[language][0]));
}

class SetupTypePageTest : public WizardTest {
 protected:
  void TearDown() override {
    ::WritePrivateProfileStringA("Setup\\Install", nullptr, nullptr, "Setup.INI");
    WizardTest::TearDown();
  }
  // The wizard on its setup-type page, in the mode of the tail, with the
  // earlier install's setup type in the profile (none when negative).
  HWND StartOnSetupTypePage(const std::string& tail, int storedType) {
    ::WritePrivateProfileStringA("Setup\\Install", "SetupType",
                                 storedType < 0 ? nullptr : std::to_string(storedType).c_str(), "Setup.INI");
    m_copy.reset(new ProgramCopy());
    if (!::CopyFileA(SETUPTYPE_PROBE, m_copy->Program().c_str(), FALSE)) return nullptr;
    HWND wizard = Start(tail, m_copy->Program());
    if (wizard) {
      EXPECT_GT(WaitForPage(Sheet(2), "spSetupTypePage", kSetupTypeUncompared), 0.98);
    }
    return wizard;
  }
  bool KeyChosen(int key) {
    return KeyShowsChosen(Sheet(2), "spSetupTypeChoiceOn", kSetupTypePad, kSetupTypeKeys[key]);
  }
  // Waits until the note is drawn and differs from the one given (none
  // when empty); the note drawn.
  std::vector<COLORREF> WaitForNote(const std::vector<COLORREF>& before = {}) {
    std::vector<COLORREF> note, previous;
    WaitFor([&] {
      if (ViewEdgeMatch(Sheet(2), "spSetupTypeTextBack", kSetupTypeView) < 0.9 ||
          PixelsOverPicture(Sheet(2), "spSetupTypeTextBack", kSetupTypeView) < 300)
        return false;
      previous.swap(note);
      note = PagePixels(kSetupTypeView);
      return note != before && note == previous;
    });
    return note;
  }

  std::unique_ptr<ProgramCopy> m_copy;
};

// In every language the licence page opens declined with its text shown;
// the scroll bar moves the text, and accepting offers Next.
TEST_F(WizardTest, TheLicencePageOpensDeclinedWithItsTextInEveryLanguage) {
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    SetRememberedPage(1);
    HWND wizard = Start(" " + std::to_string(language) + ", 9");
    ASSERT_NE(nullptr, wizard);
    ExpectLicenceDeclined(wizard, language);
    EXPECT_GT(WaitForText(Sheet(language), "spLicenceTextBack", kLicenceView), 500);

    // A click on the bar below its thumb shows the next part of the text.
    const std::vector<COLORREF> top = PagePixels(kLicenceView);
    const POINT corner = PageCorner();
    ClickAt(corner.x + (kLicenceBar.left + kLicenceBar.right) / 2, corner.y + kLicenceBar.bottom - 30);
    EXPECT_TRUE(WaitFor([&] { return PagePixels(kLicenceView) != top; })) << "the text did not scroll";
    EXPECT_GT(PixelsOverPicture(Sheet(language), "spLicenceTextBack", kLicenceView), 500);

    ClickKey(kLicencePad[language], kLicenceKeys[language][0]);
    HWND next = ButtonAt(wizard, kNext);
    EXPECT_TRUE(WaitFor([&] { return next && ::IsWindowEnabled(next) != FALSE; }));
    LeaveWithAltX(wizard);
  }
}

// A licence accepted before a language change is declined again in the
// rebuilt wizard, whatever the profile kept.
TEST_F(WizardTest, TheLicenceIsDeclinedAgainAfterALanguageChange) {
  HWND wizard = Start(" 5, 1");
  ASSERT_NE(nullptr, wizard);
  EXPECT_GT(WaitForPage(Sheet(2), "spLanguagePage", kLanguagePageShown), 0.98);
  const POINT page = PageCorner();
  const POINT next = WizardPoint(kNext);
  const POINT back = WizardPoint(kBack);
  // Language 0, then through the welcome page to the licence.
  ClickAt(page.x + (123 + 240) / 2, page.y + (106 + 130) / 2);
  EXPECT_GT(WaitForPage(Sheet(0), "spWelcomePage"), 0.98);
  ClickAt(next.x, next.y);
  ExpectLicenceDeclined(wizard, 0);
  ClickKey(kLicencePad[0], kLicenceKeys[0][0]);
  HWND licenceNext = ButtonAt(wizard, kNext);
  ASSERT_TRUE(WaitFor([&] { return licenceNext && ::IsWindowEnabled(licenceNext) != FALSE; }));

  // Back to the language page and language 1.
  ClickAt(back.x, back.y);
  EXPECT_GT(WaitForPage(Sheet(0), "spWelcomePage"), 0.9);
  ClickAt(back.x, back.y);
  EXPECT_GT(WaitForPage(Sheet(0), "spLanguagePage", kLanguagePageShown), 0.9);
  ClickAt(page.x + (123 + 240) / 2, page.y + (136 + 160) / 2);
  EXPECT_GT(WaitForPage(Sheet(1), "spWelcomePage"), 0.98);
  ClickAt(next.x, next.y);
  ExpectLicenceDeclined(wizard, 1);
  EXPECT_GT(WaitForText(Sheet(1), "spLicenceTextBack", kLicenceView), 500);
  LeaveWithAltX(wizard);
}

// Without its licence file the page still opens: the view stays empty, and
// both choices are offered.
TEST_F(WizardTest, AMissingLicenceFileLeavesTheViewEmptyAndTheChoiceOffered) {
  ProgramCopy copy;
  copy.Remove(325);
  SetRememberedPage(1);
  HWND wizard = Start(" 2, 9", copy.Program());
  ASSERT_NE(nullptr, wizard);
  ExpectLicenceDeclined(wizard, 2);
  ::Sleep(500);
  EXPECT_EQ(0, PixelsOverPicture(Sheet(2), "spLicenceTextBack", kLicenceView));
  ClickKey(kLicencePad[2], kLicenceKeys[2][0]);
  HWND next = ButtonAt(wizard, kNext);
  EXPECT_TRUE(WaitFor([&] { return next && ::IsWindowEnabled(next) != FALSE; }));
  LeaveWithAltX(wizard);
}

// In the maintenance mode the page starts from the earlier install's type:
// type 2 chooses the second key and its note, any other the first. Next is
// offered only for a change, and hands the new type back with
// ProgramStatus "Continue".
TEST_F(SetupTypePageTest, TheMaintenanceModeStartsFromTheEarlierTypeAndHandsTheNewOneBack) {
  HWND wizard = StartOnSetupTypePage(" 2, 2", 2);
  ASSERT_NE(nullptr, wizard);
  EXPECT_TRUE(WaitFor([&] { return KeyChosen(1); }));
  EXPECT_FALSE(KeyChosen(0));
  const std::vector<COLORREF> typeTwoNote = WaitForNote();
  ASSERT_FALSE(typeTwoNote.empty());
  HWND next = ButtonAt(wizard, kNext);
  ASSERT_NE(nullptr, next);
  EXPECT_FALSE(::IsWindowEnabled(next)) << "nothing would change";

  // The key clicked wears the pad's focus frame over its chosen look: the
  // other key is the one to watch.
  ClickKey(kSetupTypePad, kSetupTypeKeys[0]);
  EXPECT_TRUE(WaitFor([&] { return !KeyChosen(1); }));
  const std::vector<COLORREF> typeOneNote = WaitForNote(typeTwoNote);
  EXPECT_NE(typeTwoNote, typeOneNote);
  EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(next) != FALSE; }));
  const POINT nextPoint = WizardPoint(kNext);
  ClickAt(nextPoint.x, nextPoint.y);
  ASSERT_TRUE(m_process->WaitForExit());
  const SetupValue type = ReadSetupValue("Setup\\Install", "SetupType");
  EXPECT_TRUE(type.type == REG_DWORD && type.number == 1);
  const SetupValue tools = ReadSetupValue("Setup\\Install", "Tools");
  EXPECT_TRUE(tools.type == REG_DWORD && tools.number == 0);
  const SetupValue status = ReadSetupValue("Setup\\Install", "ProgramStatus");
  EXPECT_TRUE(status.type == REG_SZ && status.text == "Continue");

  // Type 0 (none stored) and 3 start on the first key with its note.
  for (int stored : {0, 3}) {
    SCOPED_TRACE("stored type " + std::to_string(stored));
    DeleteSetupKey();
    wizard = StartOnSetupTypePage(" 2, 2", stored);
    ASSERT_NE(nullptr, wizard);
    EXPECT_TRUE(WaitFor([&] { return KeyChosen(0); }));
    EXPECT_FALSE(KeyChosen(1));
    EXPECT_TRUE(WaitFor([&] { return PagePixels(kSetupTypeView) == typeOneNote; }));
    // Back leads to the maintenance page.
    const POINT backPoint = WizardPoint(kBack);
    ClickAt(backPoint.x, backPoint.y);
    EXPECT_GT(WaitForPage(Sheet(2), "spMaintPage", {{"spMaintChoiceOn", kMaintKeys[2][0]}}), 0.98);
    LeaveWithAltX(wizard);
  }
}

// In the install mode Back leads to the ready page and Next to the options.
TEST_F(SetupTypePageTest, TheInstallModeLeadsBackToTheReadyPageAndOnToTheOptions) {
  HWND wizard = StartOnSetupTypePage(" 2, 1", -1);
  ASSERT_NE(nullptr, wizard);
  EXPECT_TRUE(WaitFor([&] { return KeyChosen(0); })) << "the first key never showed chosen";
  const POINT back = WizardPoint(kBack);
  ClickAt(back.x, back.y);
  EXPECT_GT(WaitForPage(Sheet(2), "spReadyPage"), 0.98);
  LeaveWithAltX(wizard);

  wizard = StartOnSetupTypePage(" 2, 1", -1);
  ASSERT_NE(nullptr, wizard);
  HWND next = ButtonAt(wizard, kNext);
  ASSERT_TRUE(next && ::IsWindowEnabled(next));
  const POINT nextPoint = WizardPoint(kNext);
  ClickAt(nextPoint.x, nextPoint.y);
  // The install folder's browse button is the options page's own.
  EXPECT_TRUE(WaitFor([&] { return ButtonAt(wizard, RECT{153 + 28, 161 + 43, 153 + 91, 161 + 59}) != nullptr; }));
  LeaveWithAltX(wizard);
}

// The licence and setup-type pages as a user sees them, in the three
// languages, beside the other screenshots.
TEST_F(WizardTest, ScreenshotsOfTheLicenceAndSetupTypePages) {
  const std::string folder = ShotsFolder();
  for (int language = 0; language < 3; ++language) {
    const std::string lang = std::to_string(language);
    struct Shot {
      const char* name;
      int page;
      const char* picture;
      const std::vector<Overlay>& uncompared;
      const char* textBack;
      RECT view;
    } const shots[] = {
        {"licence", 1, "spLicencePage", kLicenceUncompared, "spLicenceTextBack", kLicenceView},
        {"setuptype", 12, "spSetupTypePage", kSetupTypeUncompared, "spSetupTypeTextBack", kSetupTypeView},
    };
    for (const Shot& shot : shots) {
      SCOPED_TRACE(std::string(shot.name) + " " + lang);
      SetRememberedPage(shot.page);
      HWND wizard = Start(" " + lang + ", 9");
      ASSERT_NE(nullptr, wizard);
      EXPECT_GT(WaitForPage(Sheet(language), shot.picture, shot.uncompared), 0.98);
      EXPECT_GT(WaitForText(Sheet(language), shot.textBack, shot.view), 300);
      SaveWizardShot(wizard, folder + "\\wizard-" + shot.name + "-" + lang + ".bmp");
      LeaveWithAltX(wizard);
    }
  }
}

// A profile that kept every key of the pads disabled (a damaged Setup.INI)
// locks no page: the licence can be accepted, the tools chosen and the
// second way of the maintenance page taken.
class DisabledPadsTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    for (const char* pad : kPads) ::WritePrivateProfileStringA(pad, "BitSetEnable", "00", "Setup.INI");
  }
  void TearDown() override {
    for (const char* pad : kPads) ::WritePrivateProfileStringA(pad, nullptr, nullptr, "Setup.INI");
    WizardTest::TearDown();
  }
  static constexpr const char* kPads[] = {"LicenceKp", "OptSltKp", "WelcomeMaintKp", "Tools"};
};

TEST_F(DisabledPadsTest, TheLicenceAndTheToolsCanStillBeChosen) {
  HWND wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  // Accepting the licence must offer Next: the road asserts it.
  GoToOptionsPage(wizard, 2);
  ClickOnPage(kToolsOption[2]);
  const POINT ok = WizardPoint(kNext);
  ClickAt(ok.x, ok.y);
  DWORD exitCode = 1;
  ASSERT_TRUE(m_process->WaitForExit(30000, &exitCode));
  EXPECT_EQ(0u, exitCode);
  EXPECT_EQ(1u, ReadSetupValue("Setup\\Install", "Tools").number);
  EXPECT_EQ(1u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
}

TEST_F(DisabledPadsTest, TheLicenceOpensDeclinedAndTheMaintenanceChoiceOffersBothWays) {
  SetRememberedPage(1);
  HWND wizard = Start(" 2, 9");
  ASSERT_NE(nullptr, wizard);
  ExpectLicenceDeclined(wizard, 2);
  LeaveWithAltX(wizard);

  wizard = Start(" 2, 2");
  ASSERT_NE(nullptr, wizard);
  const RECT* keys = kMaintKeys[2];
  EXPECT_GT(WaitForPage(Sheet(2), "spMaintPage", {{"spMaintChoiceOn", keys[0]}}), 0.98);
  const POINT page = PageCorner();
  ClickAt(page.x + (keys[1].left + keys[1].right) / 2, page.y + (keys[1].top + keys[1].bottom) / 2);
  EXPECT_GT(WaitForPage(Sheet(2), "spMaintPage", {{"spMaintChoiceOn", keys[1]}}), 0.97);
  LeaveWithAltX(wizard);
}

// The wizard area as the screen shows it, with the rectangles whose looks
// may rightly differ between two showings of a page (the buttons' pictures,
// which follow the focus; choices; edits with a caret) left out.
class WizardAreaShot {
 public:
  WizardAreaShot() = default;
  WizardAreaShot(HWND wizard, std::vector<RECT> ignored) : m_pixels(800 * 600) {
    // A button's picture covers its rectangle's top rows: 33 of them.
    for (const RECT& button : ButtonRects(wizard))
      ignored.push_back({button.left, button.top, button.right, button.top + 32});
    const POINT corner = WizardCorner();
    const CScreenCapture screen;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        bool skipped = false;
        for (const RECT& r : ignored)
          if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) skipped = true;
        m_pixels[y * 800 + x] = skipped ? CLR_INVALID : screen.Pixel(corner.x + x, corner.y + y);
      }
  }
  // The pixels compared in both that differ, and the rectangle that holds
  // them (inclusive), which tells a failure's reader where to look.
  int Differing(const WizardAreaShot& other, RECT* bounds) const {
    int count = 0;
    for (size_t i = 0; i < m_pixels.size() && i < other.m_pixels.size(); ++i) {
      if (m_pixels[i] == CLR_INVALID || other.m_pixels[i] == CLR_INVALID || m_pixels[i] == other.m_pixels[i])
        continue;
      const LONG x = LONG(i % 800), y = LONG(i / 800);
      if (count++ == 0) *bounds = {x, y, x, y};
      *bounds = {std::min(bounds->left, x), bounds->top, std::max(bounds->right, x), y};
    }
    return count;
  }

 private:
  std::vector<COLORREF> m_pixels;
};

RECT OnPage(const RECT& pageRect) {
  return {kPageCorner.x + pageRect.left, kPageCorner.y + pageRect.top, kPageCorner.x + pageRect.right,
          kPageCorner.y + pageRect.bottom};
}

// Every switch of the install road leaves the screen as the page shows on a
// fresh start: nothing of the page before stays behind, not even where the
// new page's buttons stand two pixels higher than the old ones.
TEST_F(WizardTest, EverySwitchOfTheRoadShowsThePageAsAFreshStartDoes) {
  struct PageCase {
    int page;
    const char* picture;
    std::vector<Overlay> overlays;
    std::vector<RECT> ignored;
  };
  // The licence choice changes on the road and the required space follows
  // the mode; the group page's name edit has the caret. The tools option,
  // which has the focus after a switch, shows no focus frame for it.
  const std::vector<PageCase> pages = {
      {0, "spWelcomePage", {}, {}},
      {1, "spLicencePage", kLicenceUncompared, {OnPage({37, 236, 338, 294})}},
      {2, "spReadyPage", {}, {}},
      {3, "spOptionsPage", {}, {OnPage({176, 242, 213, 263})}},
      {4, "spGroupPage", {}, {kGroupNameEdit}},
  };
  WizardAreaShot fresh[5];
  for (const PageCase& c : pages) {
    SCOPED_TRACE("fresh page " + std::to_string(c.page));
    SetRememberedPage(c.page);
    // Nothing of the page may show the pointer over it.
    MovePointerTo(1, 1);
    HWND wizard = Start(" 2, 9");
    ASSERT_NE(nullptr, wizard);
    ASSERT_GT(WaitForPage(Sheet(2), c.picture, c.overlays, 0.9), 0.9);
    // The page's picture shows before each of its controls has drawn: the
    // pattern is taken once no paint is pending and two shots agree.
    bool taken = false;
    WaitFor([&] {
      ::RedrawWindow(wizard, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      WizardAreaShot shot(wizard, c.ignored);
      RECT bounds;
      const bool same = taken && shot.Differing(fresh[c.page], &bounds) == 0;
      fresh[c.page] = std::move(shot);
      taken = true;
      return same;
    });
    LeaveWithAltX(wizard);
  }

  HWND wizard = Start(" 2, 1");
  ASSERT_NE(nullptr, wizard);
  ASSERT_GT(WaitForPage(Sheet(2), "spWelcomePage"), 0.98);
  const auto expectAsFresh = [&](int page, const char* step) {
    SCOPED_TRACE(step);
    const PageCase& c = pages[page];
    MovePointerTo(1, 1);
    ASSERT_GT(WaitForPage(Sheet(2), c.picture, c.overlays, 0.9), 0.9);
    RECT bounds = {};
    int differing = 0;
    // The switch repaints at once; what differs after it has settled is left.
    WaitFor([&] { return (differing = WizardAreaShot(wizard, c.ignored).Differing(fresh[page], &bounds)) == 0; });
    EXPECT_EQ(0, differing) << "within " << bounds.left << "," << bounds.top << " - " << bounds.right << ","
                            << bounds.bottom << " of the wizard area";
  };
  const auto click = [](const RECT& rect) {
    const POINT point = WizardPoint(rect);
    ClickAt(point.x, point.y);
  };
  click(kPairNext);
  expectAsFresh(1, "welcome to licence");
  const POINT page = PageCorner();
  ClickAt(page.x + 37 + 149, page.y + 236 + 15);
  HWND licenceNext = ButtonAt(wizard, kNext);
  ASSERT_TRUE(WaitFor([&] { return licenceNext && ::IsWindowEnabled(licenceNext) != FALSE; }));
  click(kNext);
  expectAsFresh(2, "licence to ready");
  click(kNext);
  expectAsFresh(3, "ready to options");
  click(kGroupButton[1]);
  expectAsFresh(4, "options to group");
  click(kGroupCancel);
  expectAsFresh(3, "group to options");
  click(kBack);
  expectAsFresh(2, "options to ready");
  click(kBack);
  expectAsFresh(1, "ready to licence");
  click(kBack);
  expectAsFresh(0, "licence to welcome");
  LeaveWithAltX(wizard);
}

// The maintenance page's keys are cards with rounded borders: the focus
// frame that Tab brings stands inside the card, never on its border.
TEST_F(WizardTest, TheMaintenanceFocusFrameStandsInsideTheCard) {
  HWND wizard = Start(" 2, 2");
  ASSERT_NE(nullptr, wizard);
  const RECT& modify = kMaintKeys[2][0];
  const std::vector<Overlay> chosen = {{"spMaintChoiceOn", modify}};
  ASSERT_GT(WaitForPage(Sheet(2), "spMaintPage", chosen), 0.98);
  HWND pad = nullptr;
  for (const ChildWindow& child : ChildWindows(wizard, "CCKeyPad")) pad = child.window;
  ASSERT_NE(nullptr, pad);
  for (int tabs = 0; m_process->FocusWindow() != pad && tabs < 4; ++tabs) {
    const HWND before = m_process->FocusWindow();
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return m_process->FocusWindow() != before; }));
  }
  ASSERT_EQ(pad, m_process->FocusWindow());
  // The frame's dots differ from the chosen card along the inner line; the
  // card's border rows and columns show as the skin draws them.
  const POINT page = PageCorner();
  const CSkinSheet& sheet = Sheet(2);
  // The key's rectangle ends before its right and bottom numbers.
  const auto differing = [&](const CScreenCapture& screen, int inset) {
    int count = 0;
    for (int x = modify.left + inset; x < modify.right - inset; ++x)
      for (int y : {modify.top + inset, modify.bottom - 1 - inset})
        if (screen.Pixel(page.x + x, page.y + y) != sheet.Pixel("spMaintChoiceOn", x, y)) ++count;
    return count;
  };
  EXPECT_TRUE(WaitFor([&] { return differing(CScreenCapture(), 6) > 20; }));
  const CScreenCapture screen;
  EXPECT_EQ(0, differing(screen, 0));
  EXPECT_EQ(0, differing(screen, 1));
  LeaveWithAltX(wizard);
}

}  // namespace
