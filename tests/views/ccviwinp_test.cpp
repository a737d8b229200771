// Mouse and keyboard in a shown view: the wheel, links under the pointer and
// under the caret, and the events each sends.
#include <memory>

#include "tests/support/closecase.h"
#include "tests/views/viewtest.h"

namespace {

class InputTest : public ViewWindowFixture {
 protected:
  // A window point on the first hot rectangle of the kind, scanning the text
  // window; (-1, -1) when there is none.
  CPoint FindHot(int kind) {
    for (int y = 0; y < 300; y += 2)
      for (int x = 0; x < 400; x += 2) {
        int found = CCRectSense::KIND_NONE, value = 0;
        if (view->Data().HitTest(x, y, found, value) && found == kind)
          return CPoint(x, y + view->State().GetTopBorder());
      }
    return CPoint(-1, -1);
  }
};

const WPARAM kButtonEvents[] = {veLinkDown, veLinkUp, veButtonDown, veButtonUp};

}  // namespace

TEST_F(InputTest, WheelScrollsOneLinePerWholeNotch) {
  AddEnglish(40);
  MakeView();
  view->GotoParagraph(10, 0, true);
  UserInput::MoveTo(*view, CPoint(100, 100));
  struct {
    int delta;
    int top;
  } steps[] = {{240, 8}, {-120, 9}, {60, 9}, {-60, 9}, {-360, 12}};
  for (const auto& step : steps) {
    UserInput::Wheel(step.delta);
    EXPECT_EQ(step.top, view->TopLine().first) << "delta " << step.delta;
  }
}

TEST_F(InputTest, LinkEventsFollowTheButtonAndEnter) {
  source.Add("\\G\\002Go to \\k\\007\\000\\000\\000the link\\E now");
  MakeView();
  const CPoint link = FindHot(CCRectSense::KIND_LINK);
  ASSERT_GE(link.x, 0) << "the link was drawn";
  const std::initializer_list<WPARAM> buttons = {veLinkDown, veLinkUp, veButtonDown, veButtonUp};

  // Pressed on the link and released elsewhere: no activation.
  UserInput::MoveTo(*view, link);
  UserInput::LeftDown();
  EXPECT_EQ(std::vector<WPARAM>({veLinkDown, veButtonDown}), TakeEvents(buttons));
  EXPECT_EQ(7, view->GetHotFlags());
  UserInput::MoveTo(*view, CPoint(300, 150));
  UserInput::LeftUp();
  EXPECT_EQ(std::vector<WPARAM>({veButtonUp}), TakeEvents(buttons));

  // Pressed elsewhere and released on the link: activated.
  UserInput::LeftDown();
  UserInput::MoveTo(*view, link);
  UserInput::LeftUp();
  EXPECT_EQ(std::vector<WPARAM>({veButtonDown, veLinkUp, veButtonUp}), TakeEvents(buttons));

  // Enter with the caret inside the link sends both, without a button.
  UserInput::Key(VK_HOME);
  for (int i = 0; i < 8; ++i) UserInput::Key(VK_RIGHT);
  TakeEvents();
  UserInput::Key(VK_RETURN);
  EXPECT_EQ(std::vector<WPARAM>({veLinkDown, veLinkUp}), TakeEvents());
  // Not on the link: nothing.
  UserInput::Key(VK_HOME);
  TakeEvents();
  UserInput::Key(VK_RETURN);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(InputTest, HoverReportsArrivalAndDeparture) {
  source.Add("\\G\\002Go to \\k\\007\\000\\000\\000the link\\E now");
  MakeView();
  const CPoint link = FindHot(CCRectSense::KIND_LINK);
  ASSERT_GE(link.x, 0);
  UserInput::MoveTo(*view, CPoint(300, 150));
  TakeEvents();
  UserInput::MoveTo(*view, link);
  UserInput::MoveTo(*view, link + CPoint(2, 0));
  UserInput::MoveTo(*view, CPoint(300, 150));
  EXPECT_EQ(std::vector<WPARAM>({veLinkEnter, veLinkLeave}), TakeEvents());
}

TEST_F(InputTest, IconShowsItsPressedPictureWhileHeld) {
  std::unique_ptr<CCImage> normal(MakeSolidImage(20, 10, RGB(0, 0, 200)));
  std::unique_ptr<CCImage> pressed(MakeSolidImage(20, 10, RGB(0, 160, 0)));
  MakeView();
  const int row = view->AddIcon(normal.get(), pressed.get());
  ASSERT_GE(row, 0);
  const std::string text = "\\G\\002Icon \\W\\010\\000\\002\\000\\005\\000\\" + std::to_string(1000 + row).substr(1) + "here";
  source.Add(text.c_str());
  view->SetSource(&source, true, true);
  view->UpdateWindow();
  PumpPending();
  const CPoint icon = FindHot(CCRectSense::KIND_ICON);
  ASSERT_GE(icon.x, 0) << "the icon was drawn";
  auto shown = [&]() {
    HDC dc = ::GetDC(view->TextWindow().GetSafeHwnd());
    const COLORREF colour = ::GetPixel(dc, icon.x + 1, icon.y - view->State().GetTopBorder() + 1);
    ::ReleaseDC(view->TextWindow().GetSafeHwnd(), dc);
    return colour;
  };
  EXPECT_EQ(RGB(0, 0, 200), shown());
  TakeEvents();
  UserInput::MoveTo(*view, icon + CPoint(1, 1));
  UserInput::LeftDown();
  EXPECT_EQ(RGB(0, 160, 0), shown());
  UserInput::LeftUp();
  view->Invalidate(FALSE);
  view->UpdateWindow();
  PumpPending();
  EXPECT_EQ(RGB(0, 0, 200), shown());
  EXPECT_EQ(std::vector<WPARAM>({veIconDown, veButtonDown, veIconUp, veButtonUp}),
            TakeEvents({veIconDown, veButtonDown, veIconUp, veButtonUp}));
}

// A listener may delete the view that tells it of the user's act (a view
// that goes away when it is scrolled to its end): the report stops there
// and the program goes on.
TEST_F(InputTest, AListenerThatDeletesTheViewEndsItsReportThere) {
  AddEnglish(40);
  auto make = [&](const std::vector<CWnd*>& listeners) -> CWnd* {
    auto* shown = new CPoisoned<CViewProbe>(&source, nullptr, Fonts(), CCView::FRAME_NONE);
    shown->Create(CRect(0, 0, 400, 300), &host, 200);
    for (CWnd* each : listeners) shown->AddListener(each, 0xFFFF);
    ::SetForegroundWindow(host.GetSafeHwnd());
    shown->SetFocus();
    shown->UpdateWindow();
    return shown;
  };
  const CCloseCase cases[] = {
      {"a press on the text", CCWM_VIEW_NOTIFY, kAnyEvent, make,
       [](HWND shown) {
         SendPoint(shown, WM_LBUTTONDOWN, 60, 40);
         SendPoint(shown, WM_LBUTTONUP, 60, 40);
       }},
      {"a press of the right button", CCWM_VIEW_NOTIFY, kAnyEvent, make,
       [](HWND shown) { SendPoint(shown, WM_RBUTTONDOWN, 60, 100); }},
      {"the Down key", CCWM_VIEW_NOTIFY, kAnyEvent, make, [](HWND shown) { PostAndPump(shown, WM_KEYDOWN, VK_DOWN); }},
      {"the wheel turned three notches", CCWM_VIEW_NOTIFY, kAnyEvent, make,
       [](HWND shown) { ::SendMessageA(shown, WM_MOUSEWHEEL, MAKEWPARAM(0, -360), MAKELPARAM(60, 40)); }},
      {"its scroll bar clicked", CCWM_VIEW_NOTIFY, kAnyEvent, make,
       [](HWND shown) {
         const HWND bar = ::FindWindowExA(shown, nullptr, "ScrollBar", nullptr);
         ASSERT_NE(nullptr, bar);
         ::SendMessageA(shown, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
       }},
  };
  for (const CCloseCase& c : cases) ExpectAListenerMayDelete(c);
}
