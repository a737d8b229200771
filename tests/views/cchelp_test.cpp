// The help viewer run modally as a user meets it: links followed and the
// history retraced with its buttons, the strip of buttons in English and
// right to left, popups, and help files that are missing or damaged.
#include "lib/views/cchelp.h"

#include <functional>
#include <memory>

#include "lib/controls/ccbutton.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/textview/cchptpar.h"
#include "lib/views/cchlppop.h"
#include "tests/support/diagcapture.h"
#include "tests/support/screencap.h"
#include "tests/support/tempfolder.h"
#include "tests/support/userinput.h"
#include "tests/views/helptest.h"
#include "tests/support/helpdialog.h"
#include "tests/views/viewtest.h"

namespace {

const UINT kRunScript = WM_APP + 40;

// A viewer that runs a script once it is shown and then closes, so that a
// test acts inside its modal loop as a user would.
class CViewerProbe : public CCHelp {
 public:
  using CCHelp::CCHelp;

  std::function<void(CViewerProbe&)> script;
  bool ran = false;

  BOOL OnInitDialog() override {
    const BOOL result = CCHelp::OnInitDialog();
    if (GetView() != nullptr) {
      ::SetForegroundWindow(GetSafeHwnd());
      PostMessage(kRunScript);
    }
    return result;
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kRunScript) return CCHelp::WindowProc(message, wParam, lParam);
    ran = true;
    GetView()->UpdateWindow();
    PumpPending();
    if (script) script(*this);
    if (GetSafeHwnd() != nullptr) EndDialog(-1);
    return 0;
  }

  CRect ButtonRect(int index) {
    CRect rect(-1, -1, -1, -1);
    if (CCButton* button = GetButton(index)) {
      button->GetWindowRect(&rect);
      ScreenToClient(&rect);
    }
    return rect;
  }

  // Two clicks on one button quicker than the double-click time would make
  // a double click: a second click waits for the first one's time to pass.
  void ClickButton(int index) {
    CCButton* button = GetButton(index);
    ASSERT_NE(button, nullptr);
    const DWORD wait = ::GetDoubleClickTime() + 50;
    if (index == m_lastButton) PumpUntil([&] { return ::GetTickCount() - m_lastClick > wait; }, wait + 100);
    m_lastButton = index;
    CRect rect;
    button->GetClientRect(&rect);
    UserInput::Click(*button, rect.CenterPoint());
    m_lastClick = ::GetTickCount();
  }

  // Keys go to the view, as after a click into its text.
  void KeyInView(WORD key, std::initializer_list<WORD> modifiers) {
    GetView()->SetFocus();
    UserInput::Key(key, modifiers);
  }

  bool IsButtonEnabled(int index) {
    CCButton* button = GetButton(index);
    return button != nullptr && ::IsWindowEnabled(button->GetSafeHwnd());
  }

 private:
  DWORD m_lastClick = 0;
  int m_lastButton = -1;
};

enum { NEXT, PREVIOUS, BACK, FORWARD, HOME, PRINT, SEARCH, EXIT };

// The program's language while a test runs: the buttons draw their captions
// in the fonts of the library's current language.
class CProgramLanguage : public CCSuperLang {
 public:
  explicit CProgramLanguage(int language) : CCSuperLang(nullptr), m_pPrevious(g_pCurLang) {
    Init((WORD)language);
    g_pCurLang = this;
  }
  ~CProgramLanguage() override { g_pCurLang = m_pPrevious; }

 protected:
  void SwitchToLanguage0() override {}
  void SwitchToLanguage1() override {}
  void SwitchToLanguage2() override {}

 private:
  CCSuperLang* m_pPrevious;
};

class HelpViewerTest : public ViewTest {
 protected:
  std::unique_ptr<CViewerProbe> MakeViewer(const std::string& file, int language = 2, WORD mask = 255,
                                           CRect rect = CRect(0, 0, 520, 360)) {
    return std::unique_ptr<CViewerProbe>(
        new CViewerProbe(IDD_HELP_TEST, file.c_str(), rect, nullptr, mask, language, "CorvanelNotes Help", 0));
  }

  // Clicks the link of that value in the viewer's view.
  void FollowLink(CViewerProbe& help, int value) {
    CCHyperText& view = *help.GetView();
    const CPoint link = FindLink(view, finder, value);
    ASSERT_NE(link.x, -1) << "no link to " << value;
    UserInput::Click(view, link);
  }

  CListenerWindow finder;
};

}  // namespace

TEST_F(HelpViewerTest, BackAndForwardRetraceTheLinksFollowed) {
  auto help = MakeViewer(SampleHelpFile("en"));
  ASSERT_TRUE(help->IsOpen());
  std::vector<int> topics;
  help->script = [&](CViewerProbe& h) {
    h.GetView()->AddLinkListener(&finder, hteLinkEnter);
    // As the viewer opens, whatever the topic.
    EXPECT_TRUE(h.IsButtonEnabled(NEXT));
    EXPECT_TRUE(h.IsButtonEnabled(HOME));
    EXPECT_TRUE(h.IsButtonEnabled(EXIT));
    EXPECT_FALSE(h.IsButtonEnabled(PREVIOUS));
    EXPECT_FALSE(h.IsButtonEnabled(BACK));
    EXPECT_FALSE(h.IsButtonEnabled(FORWARD));
    FollowLink(h, 5);
    topics.push_back(h.GetMainSource()->GetCurrentTopic());
    FollowLink(h, 7);
    topics.push_back(h.GetMainSource()->GetCurrentTopic());
    EXPECT_TRUE(h.IsButtonEnabled(BACK));
    h.ClickButton(BACK);
    topics.push_back(h.GetMainSource()->GetCurrentTopic());
    h.ClickButton(BACK);
    topics.push_back(h.GetMainSource()->GetCurrentTopic());
    EXPECT_FALSE(h.IsButtonEnabled(BACK));
    EXPECT_TRUE(h.IsButtonEnabled(FORWARD));
    h.ClickButton(FORWARD);
    topics.push_back(h.GetMainSource()->GetCurrentTopic());
    h.ClickButton(EXIT);
  };
  EXPECT_EQ(help->DoModal(), -1);
  EXPECT_TRUE(help->ran);
  EXPECT_EQ(topics, (std::vector<int>{5, 7, 5, 1000, 5}));
}

TEST_F(HelpViewerTest, BackRightAfterOpeningKeepsTheHomeTopic) {
  auto help = MakeViewer(SampleHelpFile("en"));
  int shownAfterKey = 0;
  BOOL back = TRUE;
  help->script = [&](CViewerProbe& h) {
    h.KeyInView(VK_LEFT, {VK_MENU});
    shownAfterKey = h.GetMainSource()->GetCurrentTopic();
    back = h.GetMainSource()->GoBack();
  };
  help->DoModal();
  EXPECT_EQ(shownAfterKey, 1000);
  EXPECT_FALSE(back);
  EXPECT_EQ(help->GetMainSource()->GetCurrentTopic(), 1000);
}

TEST_F(HelpViewerTest, NextAndPreviousWalkTheTopicChain) {
  auto help = MakeViewer(SampleHelpFile("en"));
  std::vector<int> topics;
  help->script = [&](CViewerProbe& h) {
    h.ClickButton(NEXT);
    topics.push_back(h.GetMainSource()->GetCurrentTopic());
    EXPECT_TRUE(h.IsButtonEnabled(PREVIOUS));
    h.KeyInView(VK_DOWN, {VK_MENU});
    topics.push_back(h.GetMainSource()->GetCurrentTopic());
    EXPECT_FALSE(h.IsButtonEnabled(NEXT));  // 7 is the last topic
    h.ClickButton(HOME);
    topics.push_back(h.GetMainSource()->GetCurrentTopic());
  };
  help->DoModal();
  EXPECT_EQ(topics, (std::vector<int>{5, 7, 1000}));
}

TEST_F(HelpViewerTest, ButtonStripRunsFromTheEdgeOfTheLanguage) {
  struct Case {
    int language;
    int width;
    CRect next, previous, back;
  } cases[] = {
      {2, 520, CRect(6, 3, 66, 26), CRect(69, 3, 129, 26), CRect(132, 3, 192, 26)},
      {0, 520, CRect(448, 3, 508, 26), CRect(385, 3, 445, 26), CRect(322, 3, 382, 26)},
      {1, 520, CRect(448, 3, 508, 26), CRect(385, 3, 445, 26), CRect(322, 3, 382, 26)},
      // Narrow: the third button starts a second row.
      {2, 200, CRect(6, 3, 66, 26), CRect(69, 3, 129, 26), CRect(6, 29, 66, 52)},
      {0, 200, CRect(128, 3, 188, 26), CRect(65, 3, 125, 26), CRect(128, 29, 188, 52)},
  };
  for (const Case& c : cases) {
    auto help = MakeViewer(SampleHelpFile("en"), c.language, 255, CRect(0, 0, c.width, 300));
    help->script = [&](CViewerProbe& h) {
      EXPECT_EQ(h.ButtonRect(NEXT), c.next) << c.language << " " << c.width;
      EXPECT_EQ(h.ButtonRect(PREVIOUS), c.previous) << c.language << " " << c.width;
      EXPECT_EQ(h.ButtonRect(BACK), c.back) << c.language << " " << c.width;
      // The view begins 2 pixels below the last button.
      CRect exit = h.ButtonRect(EXIT);
      EXPECT_EQ(h.GetViewRect().top, exit.bottom + 2);
    };
    help->DoModal();
    EXPECT_TRUE(help->ran);
  }
}

TEST_F(HelpViewerTest, ViewPlacementWithoutButtons) {
  struct Case {
    WORD mask;
    int top;
  } cases[] = {{256, 0}, {0, 28}, {1, 28}, {128, 28}};
  for (const Case& c : cases) {
    auto help = MakeViewer(SampleHelpFile("en"), 2, c.mask);
    CRect client, view;
    help->script = [&](CViewerProbe& h) {
      h.GetClientRect(&client);
      h.GetView()->GetWindowRect(&view);
      h.ScreenToClient(&view);
    };
    help->DoModal();
    EXPECT_EQ(view.top, c.top) << c.mask;
    EXPECT_EQ(view.bottom, client.bottom) << c.mask;
    EXPECT_EQ(view.Width(), client.Width()) << c.mask;
  }
}

TEST_F(HelpViewerTest, SecondRunKeepsTheViewRectangleAndOffsetsPopups) {
  auto help = MakeViewer(SampleHelpFile("en"), 2, 255, CRect(0, 40, 520, 400));
  help->DoModal();
  const CRect first = help->GetViewRect();
  EXPECT_EQ(help->GetPopupOffset(), 0);
  help->DoModal();
  EXPECT_EQ(help->GetViewRect(), first);
  EXPECT_EQ(help->GetPopupOffset(), 40 - first.top);
}

TEST_F(HelpViewerTest, MissingFileGivesNoViewer) {
  TempFolder folder;
  DiagCapture diag;
  auto help = MakeViewer(folder.Join("absent.hlp"));
  EXPECT_FALSE(help->IsOpen());
  EXPECT_GT(diag.Errors(), 0);
  EXPECT_FALSE(help->ShowTopic(1000));
  EXPECT_TRUE(help->PopupTopic(2000, CPoint(-1, -1), 0));
  EXPECT_EQ(help->DoModal(), -1);
  EXPECT_FALSE(help->ran);
  EXPECT_FALSE(help->IsBackAvailable());
  // A good file opened afterwards works.
  EXPECT_TRUE(help->OpenHelpFile(SampleHelpFile("en").c_str()));
  EXPECT_TRUE(help->IsNextAvailable());
}

TEST_F(HelpViewerTest, DamagedFilesOpenWhatTheyCan) {
  FILE* in = std::fopen(SampleHelpFile("en").substr(2).c_str(), "rb");
  std::string good;
  if (in != nullptr) {
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) good.append(buffer, got);
    std::fclose(in);
  }
  ASSERT_GT(good.size(), 100u);
  std::string bigLength = good;
  bigLength[4 + 4] = (char)0xFF, bigLength[4 + 5] = (char)0x7F;  // the first text claims 32767 bytes
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"last topic cut short", good.substr(0, good.size() - 9)},
      {"cut inside the texts", good.substr(0, good.size() / 2)},
      {"header only", good.substr(0, 3)},
      {"first text too long", bigLength},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    ASSERT_TRUE(folder.Store("bad.hlp", c.second));
    DiagCapture diag;
    auto help = MakeViewer(folder.Join("bad.hlp"));
    help->script = [&](CViewerProbe& h) {
      for (int index : {NEXT, BACK, HOME, FORWARD, PREVIOUS})
        if (h.IsButtonEnabled(index)) h.ClickButton(index);
      h.KeyInView(VK_DOWN, {VK_MENU});
      h.KeyInView(VK_NEXT, {});
    };
    EXPECT_EQ(help->DoModal(), -1) << c.first;
    EXPECT_TRUE(help->ran) << c.first;
    EXPECT_GT(diag.Errors(), 0) << c.first;
  }
}

TEST_F(HelpViewerTest, ShownInEnglishAndPersianWithItsColours) {
  struct Case {
    const char* file;
    int language;
  } cases[] = {{"en", 2}, {"fa", 0}, {"ar", 1}};
  for (const Case& c : cases) {
    CProgramLanguage language(c.language);
    auto help = MakeViewer(SampleHelpFile(c.file), c.language);
    int background = 0, links = 0, text = 0;
    help->script = [&](CViewerProbe& h) {
      CRect window, view;
      h.GetWindowRect(&window);
      h.GetView()->GetWindowRect(&view);
      // What the viewer drew reaches the screen a little later: read it
      // until it shows the colours, the view as it was last read is kept.
      auto shown = [&] {
        background = links = text = 0;
        CScreenCapture screen;
        for (int y = view.top; y < view.bottom; ++y)
          for (int x = view.left; x < view.right; ++x) {
            const COLORREF pixel = screen.Pixel(x, y);
            if (pixel == RGB(233, 244, 245)) ++background;
            // Link text, smoothed into the background: far bluer than red.
            if (GetBValue(pixel) - GetRValue(pixel) > 80) ++links;
            if (pixel == RGB(0, 0, 0)) ++text;
          }
        return background > 1000 && links > 20 && text > 100;
      };
      PumpUntil(shown, 30000);
      CScreenCapture().SaveBmp(ProgramFolder() + "\\help_" + c.file + ".bmp", window);
    };
    help->DoModal();
    EXPECT_GT(background, 1000) << c.file;
    EXPECT_GT(links, 20) << c.file;
    EXPECT_GT(text, 100) << c.file;
  }
}

// The Persian paragraphs of the sample files are the display conversion of
// their text in the library's code: the generator and the converter agree.
extern const char* const g_aHelpCheck_fa[][2];
extern const char* const g_aHelpCheck_ar[][2];
extern const int g_nHelpCheck_fa;
extern const int g_nHelpCheck_ar;

TEST(HelpSampleFiles, PersianParagraphsAreTheDisplayConversionOfTheirText) {
  struct Table {
    const char* const (*pairs)[2];
    int count;
  } tables[] = {{g_aHelpCheck_fa, g_nHelpCheck_fa}, {g_aHelpCheck_ar, g_nHelpCheck_ar}};
  for (const Table& t : tables) {
    ASSERT_GT(t.count, 5);
    for (int i = 0; i < t.count; ++i) {
      char screen[4000];
      ASSERT_GE(g_Convert.Convert(t.pairs[i][0], screen, (int)sizeof screen, 52, 0, 0, 0), 0);
      EXPECT_STREQ(screen, t.pairs[i][1]) << "paragraph " << i;
    }
  }
}

namespace {

// What a test does once a popup is up: the popup's own modal loop is
// running then, so it acts from a timer of the thread.
std::function<void(CCHelpPopup&)> g_onPopup;

BOOL CALLBACK FindPopup(HWND window, LPARAM found) {
  if (auto* popup = dynamic_cast<CCHelpPopup*>(CWnd::FromHandlePermanent(window))) {
    *reinterpret_cast<CCHelpPopup**>(found) = popup;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK OnPopupTimer(HWND, UINT, UINT_PTR id, DWORD) {
  CCHelpPopup* popup = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindPopup, reinterpret_cast<LPARAM>(&popup));
  if (popup == nullptr || popup->GetView() == nullptr || !popup->IsWindowVisible()) return;
  ::KillTimer(nullptr, id);
  auto action = std::move(g_onPopup);
  g_onPopup = nullptr;
  if (action) action(*popup);
}

const int kPopupOfTopic2000 = (int)0x800007D0;

}  // namespace

TEST_F(HelpViewerTest, ClickInAPopupOutsideItsLinksClosesIt) {
  auto help = MakeViewer(SampleHelpFile("en"));
  CRect popupRect, viewerRect;
  int popupTopic = 0;
  bool popupRecorded = true;
  help->script = [&](CViewerProbe& h) {
    h.GetWindowRect(&viewerRect);
    h.GetView()->AddLinkListener(&finder, hteLinkEnter);
    g_onPopup = [&](CCHelpPopup& popup) {
      popup.GetWindowRect(&popupRect);
      popup.UpdateWindow();
      popup.GetView()->UpdateWindow();
      CScreenCapture screen;
      screen.SaveBmp(ProgramFolder() + "\\help_popup.bmp", popupRect);
      popupTopic = popup.GetView()->GetTopics()->GetCurrentTopic();
      popupRecorded = popup.GetView()->GetTopics()->IsBackAvailable() != FALSE;
      // The view holds the mouse: a click anywhere off a link ends the popup.
      ClickAt(popupRect.left + 3, popupRect.bottom - 10);
    };
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, OnPopupTimer);
    FollowLink(h, kPopupOfTopic2000);
    EXPECT_TRUE(PumpUntil([] { return g_onPopup == nullptr; })) << "no popup came up";
    // A popup that never came leaves neither a tick nor an action behind.
    ::KillTimer(nullptr, timer);
    g_onPopup = nullptr;
    PumpPending();
  };
  help->DoModal();
  EXPECT_EQ(popupTopic, 2000);
  EXPECT_FALSE(popupRecorded);  // the popup keeps no history of its own
  EXPECT_GT(popupRect.Width(), 300);
  EXPECT_GT(popupRect.top, viewerRect.top);
  // The viewer's own topic and history are untouched.
  EXPECT_EQ(help->GetMainSource()->GetCurrentTopic(), 1000);
  EXPECT_FALSE(help->IsBackAvailable());
}

TEST_F(HelpViewerTest, TopicLinkInAPopupShowsTheTopicInTheViewer) {
  auto help = MakeViewer(SampleHelpFile("en"));
  bool linkFound = false;
  int shown = 0;
  help->script = [&](CViewerProbe& h) {
    h.GetView()->AddLinkListener(&finder, hteLinkEnter);
    g_onPopup = [&](CCHelpPopup& popup) {
      popup.GetView()->AddLinkListener(&finder, hteLinkEnter);
      const CPoint link = FindLink(*popup.GetView(), finder, 7);
      linkFound = link.x != -1;
      CPoint screen = link;
      popup.GetView()->ClientToScreen(&screen);
      ClickAt(linkFound ? screen.x : 0, linkFound ? screen.y : 0);
    };
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, OnPopupTimer);
    FollowLink(h, kPopupOfTopic2000);
    EXPECT_TRUE(PumpUntil([] { return g_onPopup == nullptr; })) << "no popup came up";
    // A popup that never came leaves neither a tick nor an action behind.
    ::KillTimer(nullptr, timer);
    g_onPopup = nullptr;
    PumpPending();
    shown = h.GetMainSource()->GetCurrentTopic();
  };
  help->DoModal();
  EXPECT_TRUE(linkFound);
  EXPECT_EQ(shown, 7);
  // Shown without recording: nothing to go back to.
  EXPECT_FALSE(help->IsBackAvailable());
}
