// Screen transitions in a shown window: every effect ends on the whole new
// picture, a run is paced by the clock, and a run that is stopped, meets
// WM_QUIT or loses its window returns at once; a view that paints through a
// transition ends showing its text.
#include <functional>
#include <memory>
#include <set>

#include "lib/views/cctrnstn.h"
#include "tests/views/viewtest.h"

namespace {

const COLORREF kOld = RGB(200, 30, 30);
const COLORREF kNew = RGB(30, 30, 200);
const int kWidth = 200, kHeight = 150;

// What a window shows now, read back from the screen.
void Capture(CWnd& window, CSurface& surface) {
  HDC screen = ::GetDC(window.GetSafeHwnd());
  ::BitBlt(surface.Dc(), 0, 0, surface.Width(), surface.Height(), screen, 0, 0, SRCCOPY);
  ::ReleaseDC(window.GetSafeHwnd(), screen);
}

void Fill(CDC* dc, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  RECT all = {0, 0, kWidth, kHeight};
  ::FillRect(dc->GetSafeHdc(), &all, brush);
  ::DeleteObject(brush);
}

// What a thread timer does during a run.
std::function<void()> g_onTimer;
void CALLBACK RunOnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  if (g_onTimer) g_onTimer();
}

class TransitionTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    screen.Create(nullptr, "screen", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kWidth, 10 + kHeight), &host, 300);
    screen.UpdateWindow();
    PumpPending();
  }
  void TearDown() override {
    g_onTimer = nullptr;
    ViewTest::TearDown();
  }
  // Shows the old picture, and gives the transition the new one.
  void Prepare(CCTransition& transition) {
    CClientDC dc(&screen);
    Fill(&dc, kOld);
    CDC* picture = transition.Begin(&screen);
    ASSERT_NE(nullptr, picture);
    Fill(picture, kNew);
  }
  int Shown(COLORREF colour) {
    CSurface surface(kWidth, kHeight, RGB(0, 0, 0));
    Capture(screen, surface);
    return CountPixels(surface, CRect(0, 0, kWidth, kHeight), colour);
  }
  // Runs fn after ms of the run.
  static void During(DWORD ms, std::function<void()> fn) {
    g_onTimer = std::move(fn);
    ::SetTimer(nullptr, 0, ms, RunOnTimer);
  }

  CHostWindow host{400, 300};
  CWnd screen;
};

}  // namespace

TEST_F(TransitionTest, EveryEffectEndsOnTheWholeNewPicture) {
  for (int kind = 0; kind < CCTransition::KIND_COUNT; ++kind) {
    CCTransition transition(kWidth, kHeight);
    Prepare(transition);
    transition.Run(kind, 40, 100);
    EXPECT_TRUE(transition.IsDone()) << "kind " << kind;
    EXPECT_EQ(kWidth * kHeight, Shown(kNew)) << "kind " << kind;
  }
}

TEST_F(TransitionTest, AWipeIsPacedByTheClock) {
  CCTransition transition(kWidth, kHeight);
  Prepare(transition);
  int newHalfway = -1, oldHalfway = -1;
  During(300, [&] {
    newHalfway = Shown(kNew);
    oldHalfway = Shown(kOld);
  });
  const DWORD start = ::GetTickCount();
  transition.Run(34, 600, 100);  // a wipe from the left
  EXPECT_GE(::GetTickCount() - start, 500u);
  EXPECT_GT(newHalfway, kWidth * kHeight / 5);
  EXPECT_GT(oldHalfway, kWidth * kHeight / 5);
  EXPECT_EQ(kWidth * kHeight, Shown(kNew));
}

TEST_F(TransitionTest, StoppedRunEndsAtOnceOnTheNewPicture) {
  CCTransition transition(kWidth, kHeight);
  Prepare(transition);
  During(100, [&] { transition.Stop(); });
  const DWORD start = ::GetTickCount();
  transition.Run(34, 3000, 100);
  EXPECT_LT(::GetTickCount() - start, 1500u);
  EXPECT_FALSE(transition.IsAborted());
  EXPECT_EQ(kWidth * kHeight, Shown(kNew));
}

TEST_F(TransitionTest, QuitDuringARunEndsItAndStaysForTheProgramsLoop) {
  CCTransition transition(kWidth, kHeight);
  Prepare(transition);
  During(100, [] { ::PostQuitMessage(7); });
  const DWORD start = ::GetTickCount();
  transition.Run(5, 3000, 100);
  EXPECT_LT(::GetTickCount() - start, 1500u);
  EXPECT_EQ(kWidth * kHeight, Shown(kNew));
  MSG msg;
  ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(7u, msg.wParam);
}

TEST_F(TransitionTest, WindowGoneDuringARunAbortsIt) {
  CCTransition transition(kWidth, kHeight);
  Prepare(transition);
  During(100, [&] { screen.DestroyWindow(); });
  const DWORD start = ::GetTickCount();
  transition.Run(12, 3000, 100);
  EXPECT_LT(::GetTickCount() - start, 1500u);
  EXPECT_TRUE(transition.IsAborted());
}

TEST_F(TransitionTest, RandomChoicesKeepToTheirKinds) {
  const std::set<int> first = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24};
  for (int i = 0; i < 20; ++i) {
    CCTransition transition(kWidth, kHeight);
    Prepare(transition);
    transition.RunRandom(1, 100);
    EXPECT_EQ(1u, first.count(transition.GetKind())) << transition.GetKind();
  }
  CCTransition only(kWidth, kHeight);
  Prepare(only);
  only.ClearAllowed();
  only.Allow(33);
  only.RunRandomAllowed(1, 100);
  EXPECT_EQ(33, only.GetKind());
  // Nothing allowed: nothing runs.
  CCTransition none(kWidth, kHeight);
  Prepare(none);
  none.ClearAllowed();
  none.RunRandomAllowed(1, 100);
  EXPECT_EQ(kWidth * kHeight, Shown(kOld));
}

class ViewTransitionTest : public ViewWindowFixture {
 protected:
  // The view's text window as the screen shows it, and as the view draws it.
  void Compare() {
    CWnd& text = view->TextWindow();
    CRect client;
    text.GetClientRect(&client);
    CSurface shown(client.Width(), client.Height(), RGB(0, 0, 0));
    CSurface drawn(client.Width(), client.Height(), RGB(0, 0, 0));
    ::HideCaret(text.GetSafeHwnd());  // the caret is no part of the picture
    Capture(text, shown);
    ::ShowCaret(text.GetSafeHwnd());
    view->DrawInto(drawn.Dc());
    int differing = 0;
    for (int y = 0; y < client.Height(); ++y)
      for (int x = 0; x < client.Width(); ++x) differing += shown.Pixel(x, y) != drawn.Pixel(x, y);
    EXPECT_EQ(0, differing);
    EXPECT_GT(CountOtherPixels(shown, client, RGB(255, 255, 255)), 50) << "text is shown";
  }
};

TEST_F(ViewTransitionTest, PaintThroughATransitionEndsShowingTheText) {
  AddEnglish(30);
  MakeView();
  view->EnableTransition(true);
  const DWORD start = ::GetTickCount();
  view->GotoParagraph(12, 0, true);
  view->TextWindow().UpdateWindow();
  EXPECT_GE(::GetTickCount() - start, 900u);  // a second's effect
  Compare();
}

TEST_F(ViewTransitionTest, QuitDuringThePaintsTransitionStillEndsTheLoop) {
  AddEnglish(30);
  MakeView();
  view->EnableTransition(true);
  g_onTimer = [] { ::PostQuitMessage(3); };
  ::SetTimer(nullptr, 0, 200, RunOnTimer);
  const DWORD start = ::GetTickCount();
  view->GotoParagraph(12, 0, true);
  view->TextWindow().UpdateWindow();
  EXPECT_LT(::GetTickCount() - start, 900u);
  Compare();
  MSG msg;
  ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(3u, msg.wParam);
  g_onTimer = nullptr;
}
