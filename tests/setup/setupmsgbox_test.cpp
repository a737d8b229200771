// The setup's message box in real windows, skinned as the wizard skins it
// from the build's data files: what it shows for each button set, and what
// it answers to the clicks and keys of a user. The box runs its own modal
// loop, so a test's steps run from a timer inside that loop, one a tick.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccbutton.h"
#include "lib/controls/ccdlgtpl.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccrgn.h"
#include "lib/controls/cctxtfnt.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccfstrm.h"
#include "lib/textview/ccparag.h"
#include "lib/views/ccview.h"
#include "setup/relaycat.h"
#include "setup/resource.h"
#include "setup/setupargs.h"
#include "setup/setupdlg.h"
#include "setup/setupfont.h"
#include "setup/setuplang.h"
#include "setup/setupmsgbox.h"
#include "setup/setupskin.h"
#include "tests/setup/msgboxreading.h"
#include "tests/setup/setupfolder.h"
#include "tests/setup/skinsheet.h"
#include "tests/support/diagcapture.h"
#include "tests/support/messagepump.h"
#include "tests/support/modalsteps.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/surface.h"
#include "tests/support/userinput.h"
#include "tests/support/windowshot.h"

// The skin and the fonts find their data files through the argument
// record; the wizard's sources name the language object.
CSetupArgs g_SetupArgs;
CSetupLang g_SetupLang;
// Persian and Arabic captions for the buttons, from UTF-8 (captions.txt).
extern const char* const g_apszButtonCaptions[18];

namespace {

const int kBoxWidth = 392;
const int kBoxHeight = 199;
const RECT kScrollBar = {367, 34, 379, 145};
// What a box still open after its steps is ended with.
const int kGaveUp = (int)kModalStepsGaveUp;

struct ButtonOnScreen {
  int id;
  RECT rect;  // in the box's client area
};

// The box's buttons, in the order the system keeps its children (the order
// the box made them).
std::vector<ButtonOnScreen> Buttons(HWND box) {
  std::vector<ButtonOnScreen> buttons;
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char text[32] = "";
    ::GetWindowTextA(child, text, sizeof text);
    if (std::string(text) != "CCButton" || !::IsWindowVisible(child)) continue;
    RECT rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
    buttons.push_back({::GetDlgCtrlID(child), rect});
  }
  return buttons;
}

POINT ScreenCentre(HWND window) {
  RECT rect;
  ::GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ClickChild(HWND box, int id) {
  const POINT centre = ScreenCentre(::GetDlgItem(box, id));
  ClickAt(centre.x, centre.y);
}

// The box's client area as the screen shows it now.
std::unique_ptr<CSurface> Capture(HWND box) {
  std::unique_ptr<CSurface> surface(new CSurface(kBoxWidth, kBoxHeight, RGB(1, 2, 3)));
  HDC screen = ::GetDC(nullptr);
  POINT corner = {0, 0};
  ::ClientToScreen(box, &corner);
  ::BitBlt(surface->Dc(), 0, 0, kBoxWidth, kBoxHeight, screen, corner.x, corner.y, SRCCOPY);
  ::ReleaseDC(nullptr, screen);
  return surface;
}

bool SamePixels(const CSurface& a, const CSurface& b) {
  for (int y = 0; y < kBoxHeight; ++y)
    for (int x = 0; x < kBoxWidth; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// The box's client area as it is on the screen, painted whole. What the box
// draws reaches the screen a little later, the later the busier the
// machine: the capture waits until the text area shows its white edge and
// two captures in a row agree. It waits without dispatching: the steps run
// inside the box's loop, and a tick dispatched here would run the next one.
std::unique_ptr<CSurface> Grab(HWND box) {
  ::RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  std::unique_ptr<CSurface> last, seen = Capture(box);
  const DWORD start = ::GetTickCount();
  for (;;) {
    // A wait for messages, not a sleep: Wine hands the window's drawing to
    // the display while the thread waits for messages.
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    last = std::move(seen);
    seen = Capture(box);
    const CSurface& now = *seen;
    if (TextInkOf([&](int x, int y) { return now.Pixel(x, y); }).painted && SamePixels(*last, now)) break;
    if (::GetTickCount() - start > 30000) {
      ADD_FAILURE() << "the box never showed whole: waited for its text area's white edge and two equal captures";
      break;
    }
  }
  return seen;
}

// The share of a rectangle's pixels of the surface that show the picture's
// pixels (the picture's corner at the rectangle's).
double Match(const CSurface& surface, const RECT& rect, const CSkinSheet& sheet, const char* picture) {
  int samples = 0, matches = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const COLORREF expected = sheet.Pixel(picture, x - rect.left, y - rect.top);
      if (expected == CLR_INVALID) continue;
      ++samples;
      if (surface.Pixel(x, y) == expected) ++matches;
    }
  return samples ? double(matches) / samples : 0;
}

int CountDiffering(const CSurface& a, const CSurface& b, const RECT& rect) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) ++count;
  return count;
}

int CountNotWhite(const CSurface& surface, const RECT& rect) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if (surface.Pixel(x, y) != RGB(255, 255, 255)) ++count;
  return count;
}

int CountDark(const CSurface& surface, const RECT& rect) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const COLORREF c = surface.Pixel(x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) ++count;
    }
  return count;
}

// Runs steps inside the box's modal loop, one on each tick of a timer, and
// answers what the box's Show answered. A box still open a while after the
// last step is ended with kGaveUp.
class CBoxDriver {
 public:
  using Step = std::function<void(HWND box)>;

  explicit CBoxDriver(CSetupMsgBox& box) : m_box(box) {}

  int Show(const char* text, int set, std::vector<Step> steps, BOOL append = FALSE) {
    // Buttons take the focus from the pointer: it waits away from the box,
    // where no click of an earlier box left it.
    MovePointerTo(1, 1);
    PumpPending();
    std::vector<std::function<void()>> boxSteps;
    for (Step& step : steps) boxSteps.push_back([this, step] { step(m_box.GetSafeHwnd()); });
    return (int)RunModalSteps(
        m_box, [&] { return (INT_PTR)m_box.Show(text, set, append); }, std::move(boxSteps), kTickMs);
  }

 private:
  enum { kTickMs = 120 };

  CSetupMsgBox& m_box;
};

class MsgBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The box is made from the program's one dialog template.
    g_nDialogTemplateId = IDD_EMPTY_POPUP;
    SetBaseFolder(SetupFolder().c_str());
    m_fonts.reset(new CSetupFontManager("", ""));
    m_fonts->OpenErabFiles();
    m_previousFonts = g_pFontManager;
    g_pFontManager = m_fonts.get();
  }

  void TearDown() override {
    m_box.reset();
    m_skin.reset();
    g_pFontManager = m_previousFonts;
    m_fonts->FreeAllFonts();
    m_fonts.reset();
  }

  CSetupMsgBox& MakeBox(int language = 2) {
    m_skin.reset(new CSetupSkin());
    m_skin->Build(language);
    m_box = CSetupDlg::MakeMessageBox(*m_skin, language);
    return *m_box;
  }

  std::unique_ptr<CSetupSkin> m_skin;
  std::unique_ptr<CSetupMsgBox> m_box;

 private:
  std::unique_ptr<CSetupFontManager> m_fonts;
  CCFontManager* m_previousFonts = nullptr;
};

// The sets, their buttons first to third with their answers, and where
// those stand: the two-button sets put their first button on the right.
struct SetCase {
  int set;
  std::vector<ButtonOnScreen> buttons;
};

const RECT kOne = {157, 160, 231, 184};
const RECT kTwoFirst = {206, 160, 282, 186};
const RECT kTwoSecond = {110, 160, 186, 186};
const RECT kThreeFirst = {70, 160, 146, 186};
const RECT kThreeSecond = {157, 160, 233, 186};
const RECT kThreeThird = {246, 160, 322, 186};

const std::vector<SetCase>& SetCases() {
  static const std::vector<SetCase> cases = {
      {0, {{IDYES, kThreeFirst}, {IDNO, kThreeSecond}, {IDCANCEL, kThreeThird}}},
      {1, {{IDYES, kTwoFirst}, {IDNO, kTwoSecond}}},
      {2, {{IDOK, kTwoFirst}, {IDCANCEL, kTwoSecond}}},
      {3, {{IDOK, kOne}}},
      {4, {{IDCANCEL, kOne}}},
      {5, {{IDABORT, kThreeFirst}, {IDRETRY, kThreeSecond}, {IDIGNORE, kThreeThird}}},
      {6, {{IDRETRY, kTwoFirst}, {IDCANCEL, kTwoSecond}}},
      {7, {{IDCANCEL, kThreeFirst}, {IDTRYAGAIN, kThreeSecond}, {IDCONTINUE, kThreeThird}}},
  };
  return cases;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The pictures of the button that gives the answer: a button says what it
// answers, in whichever set it stands.
std::string PictureOfAnswer(int answer) {
  switch (answer) {
    case IDOK:
      return "spMsgOk";
    case IDCANCEL:
      return "spMsgCancel";
    case IDABORT:
      return "spMsgAbort";
    case IDRETRY:
      return "spMsgRetry";
    case IDIGNORE:
      return "spMsgIgnore";
    case IDYES:
      return "spMsgYes";
    case IDNO:
      return "spMsgNo";
    case IDTRYAGAIN:
      return "spMsgTryAgain";
    case IDCONTINUE:
      return "spMsgContinue";
    default:
      return "";
  }
}

TEST_F(MsgBoxTest, EachSetShowsItsButtonsOnTheBackgroundAndAnswersWithTheOneClicked) {
  CSetupMsgBox& box = MakeBox();
  CBoxDriver driver(box);
  for (const SetCase& c : SetCases()) {
    for (size_t pressed = 0; pressed < c.buttons.size(); ++pressed) {
      SCOPED_TRACE("set " + std::to_string(c.set) + ", button " + std::to_string(pressed + 1));
      const int answer = driver.Show("Which one?", c.set, {[&](HWND shown) {
        RECT client;
        ::GetClientRect(shown, &client);
        EXPECT_EQ(kBoxWidth, client.right);
        EXPECT_EQ(kBoxHeight, client.bottom);
        const std::vector<ButtonOnScreen> buttons = Buttons(shown);
        ASSERT_EQ(c.buttons.size(), buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
          EXPECT_EQ(c.buttons[i].id, buttons[i].id) << i;
          EXPECT_TRUE(SameRect(c.buttons[i].rect, buttons[i].rect)) << i;
        }
        ClickChild(shown, c.buttons[pressed].id);
      }});
      EXPECT_EQ(c.buttons[pressed].id, answer);
    }
  }
}

// Read from the screen in each language: every button wears the pictures
// of the answer it gives (the skin writes that answer's word on them), and
// only the focused one, the box's default, has the focused look.
TEST_F(MsgBoxTest, EveryButtonOfEverySetWearsThePicturesOfItsAnswer) {
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    CSetupMsgBox& box = MakeBox(language);
    const CSkinSheet sheet(PICTURE_TABLE, SetupFolder(), language);
    ASSERT_TRUE(sheet.IsValid());
    CBoxDriver driver(box);
    for (const SetCase& c : SetCases()) {
      SCOPED_TRACE("set " + std::to_string(c.set));
      driver.Show("Which one?", c.set, {[&](HWND shown) {
        const std::unique_ptr<CSurface> seen = Grab(shown);
        EXPECT_GT(Match(*seen, RECT{0, 0, kBoxWidth, 150}, sheet, "spMsgBack"), 0.7);
        const std::vector<ButtonOnScreen> buttons = Buttons(shown);
        ASSERT_EQ(c.buttons.size(), buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
          const std::string picture = PictureOfAnswer(buttons[i].id) + (i == 0 ? "Focus" : "Normal");
          EXPECT_GT(Match(*seen, buttons[i].rect, sheet, picture.c_str()), 0.99) << picture;
        }
        box.EndDialog(IDCANCEL);
      }});
    }
  }
}

TEST_F(MsgBoxTest, EscapeAnswersWhatTheSetGivesItAndNeverAnAnswerItDoesNotOffer) {
  CSetupMsgBox& box = MakeBox();
  CBoxDriver driver(box);
  struct {
    int set;
    int answer;
  } const cases[] = {
      {0, IDCANCEL}, {1, IDNO}, {2, IDCANCEL}, {3, IDOK}, {4, IDCANCEL}, {6, IDCANCEL}, {7, IDCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("set " + std::to_string(c.set));
    EXPECT_EQ(c.answer, driver.Show("Esc", c.set, {[](HWND) { PressKey(VK_ESCAPE); }}));
  }
  // Abort, Retry, Ignore has no Cancel: Esc leaves the question open.
  bool stillOpen = false;
  const int answer = driver.Show("Esc", CSetupMsgBox::kAbortRetryIgnore,
                                 {[](HWND) { PressKey(VK_ESCAPE); },
                                  [&](HWND shown) {
                                    stillOpen = ::IsWindowVisible(shown) != FALSE;
                                    ClickChild(shown, IDIGNORE);
                                  }});
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(IDIGNORE, answer);
}

TEST_F(MsgBoxTest, EnterAndSpaceAnswerWithTheFocusedButton) {
  CSetupMsgBox& box = MakeBox();
  CBoxDriver driver(box);
  // The first button has the focus when the box opens.
  EXPECT_EQ(IDYES, driver.Show("Enter", CSetupMsgBox::kYesNo, {[](HWND) { PressKey(VK_RETURN); }}));
  EXPECT_EQ(IDNO, driver.Show("Tab, Space", CSetupMsgBox::kYesNo,
                              {[](HWND) { PressKey(VK_TAB); }, [](HWND) { PressKey(VK_SPACE); }}));
}

TEST_F(MsgBoxTest, AltF4NeverClosesTheBox) {
  CSetupMsgBox& box = MakeBox();
  CBoxDriver driver(box);
  for (int set : {CSetupMsgBox::kYesNo, CSetupMsgBox::kOk, CSetupMsgBox::kAbortRetryIgnore}) {
    SCOPED_TRACE("set " + std::to_string(set));
    bool stillOpen = false;
    const int answer = driver.Show("Alt+F4", set,
                                   {[](HWND) { PressKey(VK_F4, VK_MENU); },
                                    [&](HWND shown) {
                                      stillOpen = ::IsWindowVisible(shown) != FALSE;
                                      ClickChild(shown, Buttons(shown).front().id);
                                    }});
    EXPECT_TRUE(stillOpen);
    EXPECT_NE(kGaveUp, answer);
  }
}

TEST_F(MsgBoxTest, TabAndShiftTabMoveTheFocusRoundTheButtonsOnly) {
  CSetupMsgBox& box = MakeBox();
  CBoxDriver driver(box);
  struct {
    int set;
    WORD modifier;
    std::vector<int> focusAfterEachTab;
  } const cases[] = {
      {CSetupMsgBox::kOk, 0, {IDOK, IDOK}},
      {CSetupMsgBox::kCancel, VK_SHIFT, {IDCANCEL}},
      {CSetupMsgBox::kYesNo, 0, {IDNO, IDYES}},
      {CSetupMsgBox::kYesNoCancel, 0, {IDNO, IDCANCEL, IDYES}},
      {CSetupMsgBox::kYesNoCancel, VK_SHIFT, {IDCANCEL, IDNO, IDYES}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("set " + std::to_string(c.set) + (c.modifier ? " with Shift" : ""));
    std::vector<int> seen;
    std::vector<CBoxDriver::Step> steps;
    for (size_t i = 0; i < c.focusAfterEachTab.size(); ++i) {
      steps.push_back([&](HWND) { PressKey(VK_TAB, c.modifier); });
      steps.push_back([&](HWND) { seen.push_back(::GetDlgCtrlID(::GetFocus())); });
    }
    steps.push_back([](HWND) { PressKey(VK_RETURN); });
    const int answer = driver.Show("Tab", c.set, steps);
    EXPECT_EQ(c.focusAfterEachTab, seen);
    EXPECT_EQ(c.focusAfterEachTab.back(), answer);
  }
}

TEST_F(MsgBoxTest, ALongTextScrollsInItsView) {
  CSetupMsgBox& box = MakeBox();
  box.AddText("\\G\\002Paragraph 0: the first of many.", FALSE);
  for (int i = 1; i < 40; ++i) box.AddText(("\\G\\002Paragraph " + std::to_string(i) + ".").c_str(), TRUE);
  CBoxDriver driver(box);
  std::unique_ptr<CSurface> before, after;
  int positionBefore = -1, positionAfter = -1;
  const int answer = driver.Show(
      "\\G\\002The last paragraph.", CSetupMsgBox::kOk,
      {[&](HWND shown) {
         positionBefore = box.GetView()->GetScrollPos();
         before = Grab(shown);
         // The track below the thumb: one page down.
         POINT point = {(kScrollBar.left + kScrollBar.right) / 2, kScrollBar.bottom - 30};
         ::ClientToScreen(shown, &point);
         ClickAt(point.x, point.y);
       },
       [&](HWND shown) {
         positionAfter = box.GetView()->GetScrollPos();
         after = Grab(shown);
         PressKey(VK_RETURN);
       }},
      TRUE);
  EXPECT_EQ(IDOK, answer);
  EXPECT_EQ(41, box.GetView()->GetParagraphSource()->GetCount());
  EXPECT_EQ(0, positionBefore);
  EXPECT_GT(positionAfter, 0);
  ASSERT_TRUE(before && after);
  EXPECT_GT(CountDark(*before, kBoxTextArea), 100) << "the text is drawn";
  EXPECT_GT(CountDiffering(*before, *after, kBoxTextArea), 100) << "other lines are shown";
  // For a person to look at, beside the test program.
  const std::string folder = ShotsFolder();
  EXPECT_TRUE(after->SaveBmp(folder + "\\msgbox-scrolled.bmp"));
}

// A relayed message's paragraphs as the relay hands them to the box: the
// lines of a Persian-script language in the fonts' screen code, the marked
// ones (English, the engine's arguments) as they are.
std::vector<std::string> RelayedParagraphs(const char* name, int language) {
  int index = CRelayCatalogue::GetFallback();
  for (int i = 0; i < CRelayCatalogue::kMessageCount; ++i)
    if (std::string(CRelayCatalogue::GetName(i)) == name) index = i;
  const char* const arguments[3] = {"D:", "512000", "20480"};
  std::vector<std::string> paragraphs = CRelayCatalogue::Compose(index, language, arguments);
  const std::string marked = CRelayCatalogue::kEnglishMarkup;
  for (std::string& paragraph : paragraphs) {
    if (language == 2 || paragraph.empty() || paragraph.compare(0, marked.size(), marked) == 0) continue;
    std::vector<char> screen(paragraph.size() * 3 + 16);
    g_Convert.Convert(paragraph.c_str(), screen.data(), int(screen.size()), 52, language == 1 ? 1 : 0, 0, 0);
    paragraph = screen.data();
  }
  return paragraphs;
}

void AddParagraphs(CSetupMsgBox& box, const std::vector<std::string>& paragraphs, int times = 1) {
  BOOL append = FALSE;
  for (int i = 0; i < times; ++i)
    for (const std::string& paragraph : paragraphs) {
      box.AddText(paragraph.c_str(), append);
      append = TRUE;
    }
}

// The bar beside the text shows only for a text that does not fit: a short
// message has nothing to scroll. In the three languages, with the engine's
// messages as the relay shows them.
TEST_F(MsgBoxTest, TheScrollBarShowsOnlyForATextThatDoesNotFit) {
  for (int language : {2, 0, 1}) {
    SCOPED_TRACE(language);
    CSetupMsgBox& box = MakeBox(language);
    const CSkinSheet sheet(PICTURE_TABLE, SetupFolder(), language);
    ASSERT_TRUE(sheet.IsValid());
    CBoxDriver driver(box);
    bool shortShows = true, longShows = false;
    std::unique_ptr<CSurface> shortShot, longShot;
    AddParagraphs(box, RelayedParagraphs("IDS_RebootMsg", language));
    EXPECT_EQ(IDOK, driver.Show("", CSetupMsgBox::kOk,
                                {[&](HWND shown) {
                                   shortShot = Grab(shown);
                                   shortShows = ::IsWindowVisible(::GetDlgItem(shown, CSetupMsgBox::kScrollBarId));
                                   PressKey(VK_RETURN);
                                 }},
                                TRUE));
    AddParagraphs(box, RelayedParagraphs("IDS_ERROR_64", language), 3);
    EXPECT_EQ(IDOK, driver.Show("", CSetupMsgBox::kOk,
                                {[&](HWND shown) {
                                   longShot = Grab(shown);
                                   longShows = ::IsWindowVisible(::GetDlgItem(shown, CSetupMsgBox::kScrollBarId));
                                   PressKey(VK_RETURN);
                                 }},
                                TRUE));
    EXPECT_FALSE(shortShows) << "a text that fits has a scroll bar";
    EXPECT_TRUE(longShows) << "a long text has no scroll bar";
    // Without its bar the place is the text field's white: no empty track
    // and no arrows. With it the bar wears the skin's track.
    ASSERT_TRUE(shortShot && longShot);
    const RECT& track = kScrollBar;
    EXPECT_EQ(0, CountNotWhite(*shortShot, track)) << "a text that fits shows a track";
    const RECT upArrow = {track.left, track.top, track.right, track.top + 14};
    EXPECT_GT(Match(*longShot, upArrow, sheet, "spMsgScrollTrack"), 0.9) << "the bar shows the skin's track";
    EXPECT_GT(CountNotWhite(*longShot, upArrow), 20) << "the bar's arrow is drawn";
    const std::string name = ShotsFolder() + "\\msgbox-" + std::to_string(language);
    EXPECT_TRUE(shortShot->SaveBmp(name + "-short.bmp"));
    EXPECT_TRUE(longShot->SaveBmp(name + "-long.bmp"));
    m_box.reset();
  }
}

// A region bitmap given with the background shapes the box: its pixels of
// the transparent colour (here a white band down the left) are outside the
// window, clicks and all; without one the box is its whole rectangle.
TEST_F(MsgBoxTest, ARegionBitmapShapesTheBox) {
  CSurface shape(kBoxWidth, kBoxHeight, RGB(0, 0, 0));
  HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
  const RECT band = {0, 0, 40, kBoxHeight};
  ::FillRect(shape.Dc(), &band, white);
  ::DeleteObject(white);
  const std::string file = ShotsFolder() + "\\msgbox-region.bmp";
  ASSERT_TRUE(shape.SaveBmp(file));
  CSetupMsgBox& box = MakeBox();
  CCImage* const* pictures = m_skin->PictureTable();
  box.SetBackground(pictures[spMsgBack], pictures[spMsgBack], pictures[spMsgBack], file.c_str(),
                    CCColor(255, 255, 255));
  CBoxDriver driver(box);
  int shaped = ERROR;
  bool inBand = true, inBox = false;
  EXPECT_EQ(IDOK, driver.Show("\\G\\002Shaped.", CSetupMsgBox::kOk,
                              {[&](HWND shown) {
                                 HRGN region = ::CreateRectRgn(0, 0, 0, 0);
                                 shaped = ::GetWindowRgn(shown, region);
                                 inBand = ::PtInRegion(region, 20, 100) != 0;
                                 inBox = ::PtInRegion(region, 200, 100) != 0;
                                 ::DeleteObject(region);
                                 PressKey(VK_RETURN);
                               }}));
  EXPECT_NE(ERROR, shaped) << "the box has no region";
  EXPECT_FALSE(inBand);
  EXPECT_TRUE(inBox);

  // The setup's own box gives no bitmap: no region.
  CSetupMsgBox& plain = MakeBox();
  CBoxDriver plainDriver(plain);
  int plainShape = SIMPLEREGION;
  EXPECT_EQ(IDOK, plainDriver.Show("\\G\\002Plain.", CSetupMsgBox::kOk,
                                   {[&](HWND shown) {
                                      HRGN region = ::CreateRectRgn(0, 0, 0, 0);
                                      plainShape = ::GetWindowRgn(shown, region);
                                      ::DeleteObject(region);
                                      PressKey(VK_RETURN);
                                    }}));
  EXPECT_EQ(ERROR, plainShape);
}

TEST_F(MsgBoxTest, AMessageIsBuiltOfParagraphsAndTheNextOneStartsAfresh) {
  CSetupMsgBox& box = MakeBox();
  CBoxDriver driver(box);
  box.AddText("\\G\\002First.", FALSE);
  box.AddText("\\G\\002Second.", TRUE);
  EXPECT_EQ(IDOK, driver.Show("", CSetupMsgBox::kOk, {[](HWND shown) { ClickChild(shown, IDOK); }}, TRUE));
  CCParagraph* source = box.GetView()->GetParagraphSource();
  ASSERT_EQ(3, source->GetCount());
  EXPECT_STREQ("\\G\\002Second.", source->GetParagraph(1));
  EXPECT_STREQ("", source->GetParagraph(2));

  // A box that cannot show adds nothing and opens nothing.
  EXPECT_EQ(-1, box.Show(nullptr, CSetupMsgBox::kOk, TRUE));
  EXPECT_EQ(-1, box.Show("x", 8, TRUE));
  EXPECT_EQ(-1, box.Show("x", -1, TRUE));
  EXPECT_EQ(3, source->GetCount());

  // Shown again without append: only the new text, with fresh buttons.
  EXPECT_EQ(IDCANCEL, driver.Show("\\G\\002Again?", CSetupMsgBox::kOkCancel,
                                  {[](HWND shown) { ClickChild(shown, IDCANCEL); }}));
  EXPECT_EQ(1, source->GetCount());
}

int CountColour(const CSurface& surface, const RECT& rect, COLORREF colour) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if (surface.Pixel(x, y) == colour) ++count;
  return count;
}

TEST_F(MsgBoxTest, ACaptionGivenToAButtonShowsOnItAndTheOthersStay) {
  CSetupMsgBox& box = MakeBox();
  const COLORREF red = RGB(255, 0, 0);
  box.SetButtonTexts(nullptr, "Go on", nullptr, "Stop", nullptr, nullptr, nullptr, nullptr, nullptr,
                     CCColor(255, 0, 0), CCColor(255, 0, 0), 1);
  // Only what is given replaces a caption; the colours and font are new.
  box.SetButtonTexts(nullptr, nullptr, "Never", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     CCColor(255, 0, 0), CCColor(255, 0, 0), 1);
  CBoxDriver driver(box);
  std::unique_ptr<CSurface> seen;
  std::vector<std::string> captions;
  const int answer = driver.Show("\\G\\002Go on?", CSetupMsgBox::kOkCancel, {[&](HWND shown) {
    for (int id : {IDOK, IDCANCEL}) {
      CCButton* button = dynamic_cast<CCButton*>(CWnd::FromHandle(::GetDlgItem(shown, id)));
      captions.push_back(button && button->GetText() ? button->GetText() : "(none)");
    }
    seen = Grab(shown);
    for (int wait = 0; wait < 20 && CountColour(*seen, kTwoFirst, red) == 0; ++wait) {
      ::Sleep(50);
      seen = Grab(shown);
    }
    ClickChild(shown, IDCANCEL);
  }});
  EXPECT_EQ(IDCANCEL, answer);
  EXPECT_EQ((std::vector<std::string>{"Go on", "Stop"}), captions);
  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->SaveBmp(ShotsFolder() + "\\msgbox-captions.bmp"));
  // The words are drawn in their colour inside each button, and nowhere
  // else.
  EXPECT_GT(CountColour(*seen, kTwoFirst, red), 20);
  EXPECT_GT(CountColour(*seen, kTwoSecond, red), 20);
  EXPECT_EQ(0, CountColour(*seen, RECT{0, 0, kBoxWidth, 150}, red));
}

// Captions the skin's buttons do not carry, in the setter's order (Yes, OK,
// No, Cancel, Abort, Retry, Ignore, Try Again, Continue), as a button draws
// them: a Persian-script caption in the screen's glyph code, from right to
// left.
const CCConvType kToScreenCode = 52;

std::vector<std::string> CaptionsOf(int language) {
  static const char* const kEnglish[9] = {"Sure", "Go on", "Never", "Stop", "Drop", "Again", "Skip", "Redo", "Onward"};
  std::vector<std::string> captions;
  for (int k = 0; k < 9; ++k) {
    if (language == 2) {
      captions.push_back(kEnglish[k]);
      continue;
    }
    // The display conversion gives at most three glyphs a letter.
    char reading[64] = {};
    EXPECT_GE(g_Convert.Convert(g_apszButtonCaptions[language * 9 + k], reading, int(sizeof reading),
                                kToScreenCode, language, 0, 0),
              0);
    const std::string shown = reading;
    captions.push_back(std::string(shown.rbegin(), shown.rend()));
  }
  return captions;
}

int CaptionOfAnswer(int answer) {
  switch (answer) {
    case IDYES:
      return 0;
    case IDOK:
      return 1;
    case IDNO:
      return 2;
    case IDCANCEL:
      return 3;
    case IDABORT:
      return 4;
    case IDRETRY:
      return 5;
    case IDIGNORE:
      return 6;
    case IDTRYAGAIN:
      return 7;
    default:
      return 8;
  }
}

// The skin's wordless face with the caption alone drawn on it, centred on
// the face (shifted by the press offset while pressed): what a button given
// that caption should show.
std::unique_ptr<CSurface> CaptionOnBlankFace(const CSkinSheet& sheet, const std::string& face, const std::string& caption,
                                             short font, int language, COLORREF ink, int shift) {
  const SkinPictureRow* row = sheet.Find(face);
  if (!row) return nullptr;
  std::unique_ptr<CSurface> drawn(new CSurface(row->width, row->height, RGB(1, 2, 3)));
  HDC dc = drawn->Dc();
  for (int y = 0; y < row->height; ++y)
    for (int x = 0; x < row->width; ++x) ::SetPixelV(dc, x, y, sheet.Pixel(face, x, y));
  CCTextFont text;
  if (!text.Take(font, language)) return nullptr;
  const CSize extent = text.Extent(caption.c_str());
  HGDIOBJ old = ::SelectObject(dc, text.Handle());
  ::SetTextColor(dc, ink);
  ::SetBkMode(dc, TRANSPARENT);
  ::TextOutA(dc, (row->width - extent.cx) / 2 + shift, (row->height - extent.cy) / 2 + shift, caption.c_str(),
             int(caption.size()));
  ::SelectObject(dc, old);
  return drawn;
}

struct FaceReading {
  int differing = 0;  // pixels of the button's face unlike the expected ones
  int ink = 0;        // pixels of the face that are not the blank face's
  RECT inkBounds = {1000, 1000, -1, -1};
};

// The button's face on the screen against the expected picture, and where
// its ink lies on the wordless face.
FaceReading ReadFace(const CSurface& seen, const RECT& button, const CSurface& expected, const CSkinSheet& sheet,
                     const std::string& face) {
  FaceReading reading;
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x) {
      const COLORREF pixel = seen.Pixel(button.left + x, button.top + y);
      if (pixel != expected.Pixel(x, y)) ++reading.differing;
      if (pixel == sheet.Pixel(face, x, y)) continue;
      ++reading.ink;
      reading.inkBounds.left = std::min<LONG>(reading.inkBounds.left, x);
      reading.inkBounds.top = std::min<LONG>(reading.inkBounds.top, y);
      reading.inkBounds.right = std::max<LONG>(reading.inkBounds.right, x + 1);
      reading.inkBounds.bottom = std::max<LONG>(reading.inkBounds.bottom, y + 1);
    }
  return reading;
}

// A caption given to a button replaces the skin's word: the button wears
// the wordless face, and its ink is the caption's alone, inside the face.
// Read from the screen for every set in every language, at rest, with the
// focus (the box's default button) and pressed.
TEST_F(MsgBoxTest, AGivenCaptionIsTheOnlyWordOnItsButton) {
  const COLORREF restInk = RGB(22, 63, 140), focusInk = RGB(255, 255, 255);
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    CSetupMsgBox& box = MakeBox(language);
    const CSkinSheet sheet(PICTURE_TABLE, SetupFolder(), language);
    ASSERT_TRUE(sheet.IsValid());
    const short font = language == 2 ? 1 : 94;
    const std::vector<std::string> captions = CaptionsOf(language);
    const char* c[9];
    for (int k = 0; k < 9; ++k) c[k] = captions[k].c_str();
    box.SetButtonTexts(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], CCColor(22, 63, 140), CCColor(255, 255, 255),
                       font);
    auto check = [&](const CSurface& seen, const ButtonOnScreen& button, const char* state, int shift) {
      const std::string face = std::string("spMsgBlank") + state;
      const std::string& caption = captions[CaptionOfAnswer(button.id)];
      SCOPED_TRACE("button " + std::to_string(button.id) + ", " + state);
      const std::unique_ptr<CSurface> expected = CaptionOnBlankFace(
          sheet, face, caption, font, language, std::string(state) == "Normal" ? restInk : focusInk, shift);
      ASSERT_TRUE(expected);
      const FaceReading reading = ReadFace(seen, button.rect, *expected, sheet, face);
      EXPECT_EQ(0, reading.differing);
      EXPECT_GT(reading.ink, 10);
      // The caption keeps clear of the face's border.
      EXPECT_GE(reading.inkBounds.left, 3);
      EXPECT_GE(reading.inkBounds.top, 2);
      EXPECT_LE(reading.inkBounds.right, expected->Width() - 3);
      EXPECT_LE(reading.inkBounds.bottom, expected->Height() - 2);
    };
    CBoxDriver driver(box);
    for (const SetCase& set : SetCases()) {
      SCOPED_TRACE("set " + std::to_string(set.set));
      std::unique_ptr<CSurface> seen;
      driver.Show("\\G\\002Which one?", set.set, {[&](HWND shown) {
        seen = Grab(shown);
        const std::vector<ButtonOnScreen> buttons = Buttons(shown);
        ASSERT_EQ(set.buttons.size(), buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i) check(*seen, buttons[i], i == 0 ? "Focus" : "Normal", 0);
        box.EndDialog(IDCANCEL);
      }});
      if (seen && set.set == CSetupMsgBox::kYesNoCancel) {
        EXPECT_TRUE(seen->SaveBmp(ShotsFolder() + "\\msgbox-captions-" + std::to_string(language) + ".bmp"));
      }
    }
    // Pressed, the caption sinks with the face.
    const ButtonOnScreen cancel = {IDCANCEL, kTwoSecond};
    const int answer = driver.Show("\\G\\002Which one?", CSetupMsgBox::kOkCancel,
                                   {[&](HWND shown) {
                                      const POINT centre = ScreenCentre(::GetDlgItem(shown, IDCANCEL));
                                      PressLeftAt(centre.x, centre.y);
                                    },
                                    [&](HWND shown) {
                                      check(*Grab(shown), cancel, "Down", 1);
                                      const POINT centre = ScreenCentre(::GetDlgItem(shown, IDCANCEL));
                                      ReleaseLeftAt(centre.x, centre.y);
                                    }});
    EXPECT_EQ(IDCANCEL, answer);
  }
}

TEST_F(MsgBoxTest, AButtonWithARegionTakesClicksInsideItOnly) {
  CSetupMsgBox& box = MakeBox();
  CCRgn round;
  ASSERT_TRUE(round.CreateEllipticRgn(0, 0, kOne.right - kOne.left, kOne.bottom - kOne.top));
  box.SetButtonRegions(nullptr, &round, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  CBoxDriver driver(box);
  bool openAfterCorner = false;
  const int answer = driver.Show("\\G\\002x", CSetupMsgBox::kOk,
                                 {[&](HWND open) {
                                    // The button's corner lies outside the ellipse.
                                    POINT corner = {kOne.left + 1, kOne.top + 1};
                                    ::ClientToScreen(open, &corner);
                                    ClickAt(corner.x, corner.y);
                                  },
                                  [&](HWND open) {
                                    openAfterCorner = open && ::IsWindowVisible(open);
                                    ClickChild(open, IDOK);
                                  }});
  EXPECT_TRUE(openAfterCorner);
  EXPECT_EQ(IDOK, answer);
  // The caller's region is left as it was given.
  EXPECT_TRUE(round.PtInRegion((kOne.right - kOne.left) / 2, (kOne.bottom - kOne.top) / 2));
}

// A picture with a number of frames, each a square of its own colour.
class FramedPicture : public CCImage {
 public:
  explicit FramedPicture(WORD frames) : m_frames(frames) {}
  WORD GetFrameCount() override { return m_frames; }
  int Draw(HDC dc, short x, short y, short, short, short, short, DWORD) override {
    const RECT square = {x, y, x + kSide, y + kSide};
    HBRUSH brush = ::CreateSolidBrush(ColourOf(GetFrame()));
    ::FillRect(dc, &square, brush);
    ::DeleteObject(brush);
    return 1;
  }
  static COLORREF ColourOf(long frame) { return RGB(10 + 30 * frame, 200, 90); }
  enum { kSide = 16 };

 private:
  WORD m_frames;
};

TEST_F(MsgBoxTest, AnIconStripNeedsFiveFramesAndShowsTheFrameOfTheSet) {
  CSetupMsgBox& box = MakeBox();
  const RECT place = {350, 8, 350 + FramedPicture::kSide, 8 + FramedPicture::kSide};
  FramedPicture four(4), five(5);
  DiagCapture diag;
  EXPECT_FALSE(box.SetIconStrip(&four, place));
  EXPECT_EQ(1, diag.Errors());
  CBoxDriver driver(box);
  std::unique_ptr<CSurface> refused, shown;
  driver.Show("\\G\\002x", CSetupMsgBox::kCancel, {[&](HWND open) {
    refused = Grab(box);
    ClickChild(box, IDCANCEL);
  }});
  ASSERT_TRUE(refused);
  for (long frame = 0; frame < 5; ++frame)
    EXPECT_EQ(0, CountColour(*refused, place, FramedPicture::ColourOf(frame))) << frame;

  EXPECT_TRUE(box.SetIconStrip(&five, place));
  driver.Show("\\G\\002x", CSetupMsgBox::kCancel, {[&](HWND open) {
    shown = Grab(box);
    ClickChild(box, IDCANCEL);
  }});
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->SaveBmp(ShotsFolder() + "\\msgbox-iconstrip.bmp"));
  const int area = FramedPicture::kSide * FramedPicture::kSide;
  EXPECT_EQ(area, CountColour(*shown, place, FramedPicture::ColourOf(CSetupMsgBox::kCancel)));
  // A set beyond the strip's frames shows none.
  driver.Show("\\G\\002x", CSetupMsgBox::kRetryCancel, {[&](HWND open) {
    shown = Grab(box);
    ClickChild(box, IDCANCEL);
  }});
  for (long frame = 0; frame < 5; ++frame)
    EXPECT_EQ(0, CountColour(*shown, place, FramedPicture::ColourOf(frame))) << frame;
  EXPECT_EQ(1, diag.Errors());
}

TEST_F(MsgBoxTest, ABoxWithoutItsSkinCannotShow) {
  // Before its text area is given the box has no view.
  CSetupMsgBox bare(nullptr);
  EXPECT_EQ(-1, bare.Show("x", CSetupMsgBox::kOk, FALSE));

  CSetupMsgBox& box = MakeBox();
  CCImage* const* pictures = m_skin->PictureTable();
  CSetupMsgBox partial(nullptr);
  partial.SetTextArea(CRect(kBoxTextArea), 94, 1, CCColor(255, 255, 255), CCColor(0, 0, 0), 2);
  partial.SetBackground(pictures[spMsgBack], pictures[spMsgBack], pictures[spMsgBack]);
  // A group with a missing picture is refused whole, and its sets cannot
  // show.
  EXPECT_EQ(0, partial.SetOkImages(pictures[spMsgOkNormal], nullptr, pictures[spMsgOkDown], nullptr));
  EXPECT_EQ(-1, partial.Show("x", CSetupMsgBox::kOk, FALSE));
  EXPECT_EQ(-1, partial.Show("x", CSetupMsgBox::kAbortRetryIgnore, FALSE));
  EXPECT_EQ(0, partial.GetView()->GetParagraphSource()->GetCount());

  // Without a background nothing shows.
  box.SetBackground(nullptr, nullptr, nullptr);
  EXPECT_EQ(-1, box.Show("x", CSetupMsgBox::kOk, FALSE));
}

}  // namespace
