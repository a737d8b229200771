// The picture button in a real window: state pictures, events, listeners.
#include <gtest/gtest.h>

#include <memory>

#include "lib/controls/ccbutton.h"
#include "lib/controls/ccrgn.h"
#include "lib/controls/ccsprmm.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/skinpicture.h"

namespace {

// Drives a picture button in a real child window with mouse, key and focus events and checks its
// answers in three places: the state number, a pixel on the screen and the notifications a
// listener window has recorded. The fixture gives each state a picture of its own colour, so that
// one pixel tells which picture is drawn. Messages are sent, not posted, so a check may follow its
// event directly. Further tests cover caption placement, the face drawn without pictures, and a
// clip player over a pretended device, first alone and then restarted by the button.
const COLORREF kNormal = RGB(200, 0, 0);
const COLORREF kFocused = RGB(0, 200, 0);
const COLORREF kPressed = RGB(0, 0, 200);

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pictures[0].reset(MakeSolidImage(40, 20, kNormal));
    m_pictures[1].reset(MakeSolidImage(40, 20, kFocused));
    m_pictures[2].reset(MakeSolidImage(40, 20, kPressed));
    m_button.reset(new CCButton(m_pictures[0].get(), m_pictures[1].get(), m_pictures[2].get(), nullptr, -1,
                                CCColor(), CCColor(), 0, 0, 0, FALSE, 0));
    // The window is 40 by 20, the size of the pictures, so client coordinates and picture
    // coordinates agree. A fatal failure here in SetUp keeps the test body from running with a
    // button that has no window.
    ASSERT_TRUE(m_button->Create(0, RECT{10, 10, 50, 30}, &m_host, 77));
    m_button->AddInform(&m_listener, 0x7FFF);
    PumpPending();
  }
  // The colour the button shows now, read from the screen.
  COLORREF Shown() {
    // The point (20, 10) is the middle of the face. A point clipped out of the visible window
    // reads as CLR_INVALID, which matches none of the three colours.
    HDC dc = ::GetDC(m_button->GetSafeHwnd());
    COLORREF colour = ::GetPixel(dc, 20, 10);
    ::ReleaseDC(m_button->GetSafeHwnd(), dc);
    return colour;
  }
  // Coordinates are relative to the button's client area; the real cursor does not move.
  void Mouse(UINT message, int x, int y) { m_button->SendMessage(message, 0, MAKELPARAM(x, y)); }

  // Members are destroyed in reverse order, so the button goes first, while the pictures, the
  // listener and the parent it was given still exist. Keep the button last.
  CHostWindow m_host;
  CListenerWindow m_listener;
  std::unique_ptr<CCImage> m_pictures[3];
  std::unique_ptr<CCButton> m_button;
};

TEST_F(ButtonTest, ClickInsideShowsPressedThenFocusedAndReports) {
  // The states run 0 (normal), 2 (pressed), 1 (focused) here; the numbers do not follow the order
  // of the events.
  EXPECT_EQ(0, m_button->GetState());
  EXPECT_EQ(kNormal, Shown());
  Mouse(WM_LBUTTONDOWN, 5, 5);
  EXPECT_EQ(2, m_button->GetState());
  EXPECT_EQ(kPressed, Shown());
  Mouse(WM_LBUTTONUP, 6, 6);
  EXPECT_EQ(1, m_button->GetState());
  EXPECT_EQ(kFocused, Shown());
  // This must be an ASSERT, since the next lines index both entries. The exact count also shows
  // that taking the focus adds no report of its own.
  ASSERT_EQ(2u, m_listener.heard.size());
  EXPECT_EQ(CCWM_BUTTON_NOTIFY, m_listener.heard[0].message);
  EXPECT_EQ(WPARAM(beDown), m_listener.heard[0].wParam);
  EXPECT_EQ(reinterpret_cast<LPARAM>(m_button.get()), m_listener.heard[0].lParam);
  EXPECT_EQ(WPARAM(beClick), m_listener.heard[1].wParam);
}

// A second press soon after the first arrives as a double click: it is a
// second click all the same.
TEST_F(ButtonTest, AQuickSecondPressIsASecondClick) {
  Mouse(WM_LBUTTONDOWN, 5, 5);
  Mouse(WM_LBUTTONUP, 5, 5);
  // Windows replaces the second WM_LBUTTONDOWN of a double click with this message, so a button
  // that handled only the plain press would count one click here.
  Mouse(WM_LBUTTONDBLCLK, 5, 5);
  Mouse(WM_LBUTTONUP, 5, 5);
  int clicks = 0;
  for (const auto& heard : m_listener.heard)
    if (heard.message == CCWM_BUTTON_NOTIFY && heard.wParam == WPARAM(beClick)) ++clicks;
  EXPECT_EQ(2, clicks);
}

TEST_F(ButtonTest, ReleaseOutsideReportsNoClickAndLeavingTheFocusShowsNormal) {
  Mouse(WM_LBUTTONDOWN, 5, 5);
  // The point lies outside the 40 by 20 button. The press is given up without a click, but the
  // focus it brought stays, hence state 1 and not 0.
  Mouse(WM_LBUTTONUP, 100, 100);
  EXPECT_EQ(1, m_button->GetState());
  EXPECT_EQ((std::vector<WPARAM>{beDown}), m_listener.Codes(CCWM_BUTTON_NOTIFY));
  ::SetFocus(m_host.GetSafeHwnd());
  EXPECT_EQ(0, m_button->GetState());
  EXPECT_EQ(kNormal, Shown());
}

TEST_F(ButtonTest, DisabledButtonSendsNothing) {
  // Disabling a window only stops the system from delivering real input to it. Sent messages and
  // the direct PreTranslateMessage call still arrive, so the button itself has to refuse them.
  m_button->EnableWindow(FALSE);
  Mouse(WM_LBUTTONDOWN, 5, 5);
  Mouse(WM_LBUTTONUP, 5, 5);
  MSG key = {m_button->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  m_button->PreTranslateMessage(&key);
  EXPECT_TRUE(m_listener.heard.empty());
  EXPECT_EQ(0, m_button->GetState());
}

TEST_F(ButtonTest, MaskSelectsEventsAndRegionLimitsTheClick) {
  CListenerWindow clicksOnly;
  m_button->AddInform(&clicksOnly, beClick);
  CCRgn region;
  region.CreateRectRgn(0, 0, 10, 10);
  // The region covers 10 by 10 of the 40 by 20 client area. The first release at x = 20 is
  // therefore no click, although the same point would count without the region.
  m_button->SetRegion(&region);
  Mouse(WM_LBUTTONDOWN, 5, 5);
  Mouse(WM_LBUTTONUP, 20, 5);  // in the client area, outside the region
  Mouse(WM_LBUTTONDOWN, 5, 5);
  Mouse(WM_LBUTTONUP, 5, 5);
  // Two presses and one valid release give beDown, beDown, beClick; the mask beClick lets only the
  // last of them through to the second listener.
  EXPECT_EQ((std::vector<WPARAM>{beClick}), clicksOnly.Codes(CCWM_BUTTON_NOTIFY));
  EXPECT_EQ((std::vector<WPARAM>{beDown, beDown, beClick}), m_listener.Codes(CCWM_BUTTON_NOTIFY));
}

TEST_F(ButtonTest, EnterAndArrowKeys) {
  ::SetFocus(m_button->GetSafeHwnd());
  MSG down = {m_button->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  MSG up = {m_button->GetSafeHwnd(), WM_KEYUP, VK_RETURN, 0, 0, {0, 0}};
  MSG left = {m_button->GetSafeHwnd(), WM_KEYDOWN, VK_LEFT, 0, 0, {0, 0}};
  EXPECT_TRUE(m_button->PreTranslateMessage(&down));
  // A held key repeats WM_KEYDOWN. Each repeat reports beDown again and leaves the state at 2,
  // while the click waits for the single key-up.
  EXPECT_TRUE(m_button->PreTranslateMessage(&down));  // auto-repeat
  EXPECT_EQ(2, m_button->GetState());
  EXPECT_TRUE(m_button->PreTranslateMessage(&up));
  EXPECT_EQ(1, m_button->GetState());
  EXPECT_TRUE(m_button->PreTranslateMessage(&left));
  EXPECT_EQ((std::vector<WPARAM>{beDown, beDown, beClick, beKeyLeft}), m_listener.Codes(CCWM_BUTTON_NOTIFY));
}

TEST_F(ButtonTest, CaptionIsCentredInTheButtonsFont) {
  m_button->SetText("OK");
  CCTextFont font;
  // The extent is measured with the same font number, 2, that the captioned buttons get as their
  // last argument; another font would shift the expected positions.
  ASSERT_TRUE(font.Take(0, 2));
  m_button->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  EXPECT_EQ(nullptr, m_button->GetText());
  CCButton captioned(nullptr, nullptr, nullptr, "OK", 0, CCColor(), CCColor(), 0, 0, 0, FALSE, 2);
  ASSERT_TRUE(captioned.Create(0, RECT{0, 0, 80, 30}, &m_host, 6));
  CSize extent = font.Extent("OK");
  EXPECT_GT(extent.cx, 0);
  captioned.SetText("OK");
  // Half of the space left over on each axis: a text of 20 by 16 in the 80 by 30 window would
  // stand at (30, 7).
  EXPECT_EQ(CPoint((80 - extent.cx) / 2, (30 - extent.cy) / 2), captioned.GetCaptionPos());
  captioned.SetText(nullptr);
  EXPECT_EQ(CPoint(0, 0), captioned.GetCaptionPos());

  // A face smaller than the window stands in its top-left corner, and the
  // caption is centred on the face, not on the larger area that takes
  // clicks.
  CCButton onFace(m_pictures[0].get(), m_pictures[1].get(), m_pictures[2].get(), "OK", 0, CCColor(), CCColor(), 0, 0,
                  0, FALSE, 2);
  ASSERT_TRUE(onFace.Create(0, RECT{0, 40, 80, 70}, &m_host, 7));
  // Centred on the 40 by 20 picture, a text of 20 by 16 would stand at (10, 2), not at the (30, 7)
  // of the whole window.
  EXPECT_EQ(CPoint((40 - extent.cx) / 2, (20 - extent.cy) / 2), onFace.GetCaptionPos());
}

TEST(ButtonFaceTest, WithoutPicturesTheDefaultFaceIsDrawn) {
  CHostWindow host;
  CCButton button(nullptr, nullptr, nullptr, nullptr, -1, CCColor(), CCColor(), 0, 0, 0, FALSE, 0);
  ASSERT_TRUE(button.Create(0, RECT{0, 0, 30, 20}, &host, 5));
  // Painting directly puts the face on the screen before the pixels are read, without waiting for
  // a WM_PAINT.
  button.Paint();
  HDC dc = ::GetDC(button.GetSafeHwnd());
  COLORREF inside = ::GetPixel(dc, 15, 10);
  COLORREF topLeft = ::GetPixel(dc, 0, 0);
  COLORREF bottomRight = ::GetPixel(dc, 29, 19);
  ::ReleaseDC(button.GetSafeHwnd(), dc);
  EXPECT_EQ(::GetSysColor(COLOR_3DLIGHT), inside);
  EXPECT_EQ(RGB(192, 192, 192), topLeft);  // raised: silver outer top-left
  EXPECT_EQ(RGB(0, 0, 0), bottomRight);    // black outer bottom-right
}

// A clip player whose device always succeeds; it returns to "stopped" on stop.
class FakeClip : public CCSuperMM {
 public:
  FakeClip() : CCSuperMM(nullptr, 0) {}
  int plays = 0;
  using CCSuperMM::SetState;

 protected:
  const char* DeviceErrorText(DWORD) override { return "device"; }
  DWORD DeviceLastError() override { return 7; }
  DWORD DeviceControl1(int) override { return 1; }
  DWORD DeviceControl2(int) override { return 1; }
  // Nonzero means success in this fake, which is why the device calls return 1.
  BOOL CheckResult(DWORD result) override { return result != 0; }
  DWORD DeviceOpen() override { return 1; }
  DWORD DevicePause() override { return 1; }
  DWORD DeviceResume() override { return 1; }
  DWORD DeviceSeek(int) override { return 1; }
  DWORD DevicePlay(int) override {
    ++plays;
    return 1;
  }
  DWORD DeviceStop() override {
    // No real device reports that it has stopped, so the fake moves the state itself.
    SetState(stStopped);
    return 1;
  }
};

TEST(ClipPlayerTest, StateMachineAndErrorTexts) {
  FakeClip clip;
  EXPECT_FALSE(clip.Play(0));
  // Texts are compared letter for letter, so any rewording in the library shows up here.
  EXPECT_STREQ("The Input should attach but not in playing mode", clip.GetLastErrorText());
  EXPECT_TRUE(clip.Attach("a.wav", 3));
  EXPECT_FALSE(clip.Attach("b.wav", 0));
  EXPECT_STREQ("The Current Input shuld first detach", clip.GetLastErrorText());
  EXPECT_STREQ("a.wav", clip.GetInputName());
  EXPECT_STREQ("Invalid Error ID", clip.GetErrorText(0x70000006));
  clip.ClearError();
  EXPECT_EQ(7u, clip.GetLastError());  // no error of its own: the device's
  EXPECT_TRUE(clip.Play(0));
  EXPECT_EQ(CCSuperMM::stPlaying, clip.GetState());
  EXPECT_TRUE(clip.Pause());
  // Seeking is refused while the clip is paused, and the refusal leaves it able to resume.
  EXPECT_FALSE(clip.Seek(3));
  EXPECT_TRUE(clip.Play(0));  // resumes
}

TEST_F(ButtonTest, ClipRestartsOnPressOrOnClick) {
  FakeClip clip;
  ASSERT_TRUE(clip.Attach("a.wav", 0));
  ASSERT_TRUE(clip.Play(0));
  m_button->SetClipPlayer(&clip, TRUE);
  Mouse(WM_LBUTTONDOWN, 5, 5);
  // The count is 1 from the Play above and 2 after the press; the release adds nothing while the
  // flag is TRUE. With FALSE, one whole click brings it to 3.
  EXPECT_EQ(2, clip.plays);
  Mouse(WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(2, clip.plays);
  m_button->SetClipPlayer(&clip, FALSE);
  Mouse(WM_LBUTTONDOWN, 5, 5);
  Mouse(WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(3, clip.plays);
}

}  // namespace
