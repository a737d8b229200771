// The key pad on its own, in a real window: locks and their events, momentary
// keys, the keyboard and its direction scan, drawing, and the refusal of
// indices outside the pad.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "lib/controls/cckeypad.h"
#include "lib/foundation/ccmemclc.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/skinpicture.h"
#include "tests/support/diagcapture.h"

namespace {

const COLORREF kBack = RGB(200, 200, 200);
const COLORREF kUp = RGB(0, 0, 200);
const COLORREF kDown = RGB(200, 0, 0);
const COLORREF kFrame = RGB(255, 0, 0);  // the settings constructors' frame colour

using Codes = std::vector<WPARAM>;

// Three keys in a row, 40 by 30 pixels at x = 10, 60, 110; keys 0 and 1 are
// held by slots 0 and 1, key 2 by none (a momentary key).
class KeyPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_back.reset(MakeSolidImage(170, 50, kBack));
    m_up.reset(MakeSolidImage(170, 50, kUp));
    m_down.reset(MakeSolidImage(170, 50, kDown));
    m_pad.reset(new CCKeyPad(m_back.get(), m_up.get(), m_down.get(), -1, 0, nullptr, RGB(0, 0, 0),
                             RGB(255, 255, 255), false, FALSE));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(m_pad->AddKey(CCRect(10 + 50 * i, 10, 50 + 50 * i, 40), nullptr, kOwn));
    ASSERT_TRUE(m_pad->AddKeyCode(0));
    ASSERT_TRUE(m_pad->AddKeyCode(1));
    ASSERT_TRUE(m_pad->Create(0, RECT{0, 0, 170, 50}, &m_host, 5));
    m_pad->AddListener(&m_listener, 0x7FFF);
    m_pad->PaintAll();
  }
  COLORREF Shown(int x, int y) {
    HDC dc = ::GetDC(m_pad->GetSafeHwnd());
    COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(m_pad->GetSafeHwnd(), dc);
    return colour;
  }
  // The middle of key k.
  COLORREF ShownKey(int key) { return Shown(30 + 50 * key, 25); }
  void Mouse(UINT message, int x, int y) { m_pad->SendMessage(message, 0, MAKELPARAM(x, y)); }
  void ClickKey(int key) {
    Mouse(WM_LBUTTONDOWN, 30 + 50 * key, 25);
    Mouse(WM_LBUTTONUP, 30 + 50 * key, 25);
  }
  void Press(UINT virtualKey) {
    m_pad->SendMessage(WM_KEYDOWN, virtualKey, 0);
    m_pad->SendMessage(WM_KEYUP, virtualKey, 0);
  }
  Codes Heard() { return m_listener.Codes(CCWM_KEYPAD_NOTIFY); }

  const CCRect kOwn = CCRect(-1, -1, 0, 0);
  CHostWindow m_host;
  CListenerWindow m_listener;
  std::unique_ptr<CCImage> m_back, m_up, m_down;
  std::unique_ptr<CCKeyPad> m_pad;
};

TEST_F(KeyPadTest, SingleLockMovesTheLockAndPaintsBothKeys) {
  EXPECT_EQ(kUp, ShownKey(0));
  EXPECT_EQ(kUp, ShownKey(1));
  EXPECT_EQ(kBack, ShownKey(2));  // no slot: no key picture
  ClickKey(0);
  EXPECT_EQ((Codes{3, 5}), Heard());
  EXPECT_EQ(LPARAM(m_pad.get()), m_listener.heard[0].lParam);
  EXPECT_EQ(kDown, ShownKey(0));
  EXPECT_EQ(kFrame, Shown(10, 10));  // the focus key's dotted frame, from its corner
  m_listener.heard.clear();
  ClickKey(1);
  EXPECT_EQ((Codes{3, 5}), Heard());  // no 6 for the slot that was unlocked
  EXPECT_FALSE(m_pad->IsLockedAt(0));
  EXPECT_TRUE(m_pad->IsLockedAt(1));
  EXPECT_EQ(kUp, ShownKey(0));
  EXPECT_EQ(kDown, ShownKey(1));
  m_listener.heard.clear();
  m_pad->LockKey(1);
  EXPECT_TRUE(m_listener.heard.empty());
}

// A focus that a page only gives the pad shows no frame; the user's first
// key (or Tab, or a click) shows it, and it goes with the focus.
TEST_F(KeyPadTest, TheFocusFrameWaitsForTheUser) {
  m_pad->SetFocus();
  ASSERT_EQ(CCKeyPad::kFocused, m_pad->GetState());
  EXPECT_NE(kFrame, Shown(10, 10));
  Press('A');
  EXPECT_EQ(kFrame, Shown(10, 10));
  m_host.SetFocus();
  m_pad->SetFocus();
  EXPECT_NE(kFrame, Shown(10, 10));
}

TEST_F(KeyPadTest, ADisabledLockedKeyKeepsItsLock) {
  m_pad->LockKey(1);
  m_pad->EnableKey(1, false);
  EXPECT_EQ(kBack, ShownKey(1));
  m_pad->LockKey(0);
  EXPECT_TRUE(m_pad->IsLockedAt(0));
  EXPECT_TRUE(m_pad->IsLockedAt(1));
  EXPECT_EQ(0, m_pad->FindFirstLocked(true));
  EXPECT_EQ(0, m_pad->FindFirstLocked(false));
  // A click on the disabled key does nothing.
  m_listener.heard.clear();
  ClickKey(1);
  EXPECT_TRUE(m_listener.heard.empty());
  // Enabled again it is shown as it stands: locked.
  m_pad->EnableKey(1, true);
  EXPECT_EQ(kDown, ShownKey(1));
}

TEST_F(KeyPadTest, MomentaryKeyReportsPressAndReleaseAndLocksNothing) {
  Mouse(WM_LBUTTONDOWN, 130, 25);
  EXPECT_EQ((Codes{3, 1}), Heard());
  EXPECT_EQ(CCKeyPad::kHeld, m_pad->GetState());
  EXPECT_TRUE(m_pad->IsKeyLocked(2));
  EXPECT_EQ(kDown, ShownKey(2));
  // Keys do nothing while the key is held.
  m_pad->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ((Codes{3, 1}), Heard());
  Mouse(WM_LBUTTONUP, 500, 500);  // the release counts wherever it is
  EXPECT_EQ((Codes{3, 1, 2}), Heard());
  EXPECT_FALSE(m_pad->IsKeyLocked(2));
  EXPECT_TRUE(m_pad->IsNoneLocked());
  EXPECT_EQ(2, m_pad->GetPressedKey());
}

TEST_F(KeyPadTest, KeyboardTogglesReportsAndMasksSelectCodes) {
  CListenerWindow oddCodes;
  m_pad->AddListener(&oddCodes, 1);
  m_pad->SetFocusKey(1);
  Press(VK_SPACE);   // lock slot 1
  Press(VK_RETURN);  // and unlock it
  Press(VK_ESCAPE);
  EXPECT_EQ((Codes{3, 3, 5, 3, 6, 7}), Heard());
  EXPECT_EQ((Codes{3, 3, 5, 3, 7}), oddCodes.Codes(CCWM_KEYPAD_NOTIFY));
  m_listener.heard.clear();
  m_pad->SetKeepOneLocked(true);  // locks slot 0 quietly
  EXPECT_TRUE(m_pad->IsLockedAt(0));
  Press(VK_SPACE);  // slot 1: the lock moves from slot 0
  Press(VK_SPACE);  // the last lock stays
  EXPECT_EQ((Codes{3, 5}), Heard());
  EXPECT_TRUE(m_pad->IsLockedAt(1));
  m_listener.heard.clear();
  m_pad->SetReadOnly(true);
  ClickKey(0);
  Press(VK_SPACE);
  EXPECT_TRUE(m_listener.heard.empty());
}

TEST_F(KeyPadTest, DoubleClickTogglesOnceAndReports) {
  Mouse(WM_LBUTTONDOWN, 30, 25);
  Mouse(WM_LBUTTONUP, 30, 25);
  Mouse(WM_LBUTTONDBLCLK, 30, 25);
  Mouse(WM_LBUTTONUP, 30, 25);
  EXPECT_EQ((Codes{3, 5, 4}), Heard());
  EXPECT_TRUE(m_pad->IsLockedAt(0));
}

TEST_F(KeyPadTest, IndicesOutsideThePadAreRefused) {
  DiagCapture diag;
  m_pad->LockKey(2);  // no third slot
  m_pad->LockKey(300);
  m_pad->UnlockKey(-1);
  m_pad->EnableKey(256, false);
  EXPECT_FALSE(m_pad->AddKeyCode(256));
  EXPECT_FALSE(m_pad->SetFocusKey(3));
  EXPECT_EQ(6, diag.Errors());
  EXPECT_TRUE(m_listener.heard.empty());
  EXPECT_TRUE(m_pad->IsNoneLocked());
  EXPECT_EQ(3, m_pad->CountEnabledUpTo(255));
  EXPECT_EQ(256, m_pad->GetLockBitSet()->GetSize());
  // Setting lock bits never shrinks or grows the set.
  const BYTE bits[40] = {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF};
  m_pad->SetLockBits(bits, 300);
  EXPECT_EQ(256, m_pad->GetLockBitSet()->GetSize());
  EXPECT_TRUE(m_pad->IsLockedAt(1));
  EXPECT_EQ(1, m_pad->GetLockBitSet()->GetSetCount());
}

TEST_F(KeyPadTest, EnableAllReachesEveryKeyAndTheFocusLeavesDisabledKeys) {
  m_pad->SetFocusKey(2);
  m_pad->EnableKey(2, false);
  EXPECT_EQ(0, m_pad->GetCurKey());
  m_pad->EnableAll(false);
  EXPECT_EQ(-1, m_pad->CountEnabledUpTo(2));
  EXPECT_EQ(-1, m_pad->FindNthEnabled(1));
  m_pad->EnableAll(true);
  EXPECT_EQ(3, m_pad->CountEnabledUpTo(2));
  EXPECT_EQ(2, m_pad->FindNthEnabled(3));
}

TEST(KeyPadPagesTest, PagedCaptionsFollowTheLockedSlot) {
  CHostWindow host;
  CCMemCollect captions(20, 0, nullptr);
  for (int i = 0; i < 9; ++i) captions.Add(std::to_string(i).c_str(), FALSE);
  CCKeyPad pad(nullptr, nullptr, nullptr, -1, 2, &captions, RGB(0, 0, 0), RGB(255, 255, 255), true, FALSE);
  ASSERT_TRUE(pad.AddKeyCode(0));
  ASSERT_TRUE(pad.AddKeyCode(1));
  // Nine captions over three pages: three keys, not four.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(pad.AddKey(CCRect(30 * i, 0, 30 * i + 30, 20), nullptr, CCRect(-1, -1, 0, 0)));
  EXPECT_FALSE(pad.AddKey(CCRect(90, 0, 120, 20), nullptr, CCRect(-1, -1, 0, 0)));
  ASSERT_TRUE(pad.Create(0, RECT{0, 0, 120, 20}, &host, 3));
  pad.LockKey(1);
  EXPECT_EQ(2, pad.GetCaptionPage());
  pad.SetSingleLock(false);  // refused: pages need one lock at a time
  pad.LockAll();
  EXPECT_FALSE(pad.IsLockedAt(0));
  pad.UnlockKey(1);
  EXPECT_EQ(0, pad.GetCaptionPage());
}

// The direction scan on a grid of two rows of four keys, 50 by 40 pixels.
struct ScanCase {
  std::set<int> disabled;
  short from;
  UINT arrow;
  short expected;
};

class KeyPadScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(KeyPadScanTest, ArrowsMoveOverEnabledKeysAndWrap) {
  const ScanCase& scan = GetParam();
  CHostWindow host;
  CCKeyPad pad(nullptr, nullptr, nullptr, -1, 2, 2, 4, nullptr, RGB(0, 0, 0), RGB(255, 255, 255), false, FALSE);
  ASSERT_TRUE(pad.Create(0, RECT{0, 0, 200, 80}, &host, 3));
  ASSERT_EQ(8, pad.GetKeyCount());
  pad.SetFocusKey(scan.from);
  for (int key : scan.disabled) pad.EnableKey(short(key), false);
  pad.SetFocusKey(scan.from);
  pad.SendMessage(WM_KEYDOWN, scan.arrow, 0);
  EXPECT_EQ(scan.expected, pad.GetCurKey());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, KeyPadScanTest,
    ::testing::Values(ScanCase{{}, 1, VK_RIGHT, 2}, ScanCase{{2}, 1, VK_RIGHT, 3}, ScanCase{{}, 3, VK_RIGHT, 0},
                      ScanCase{{}, 0, VK_LEFT, 3}, ScanCase{{1, 2}, 3, VK_LEFT, 0}, ScanCase{{}, 1, VK_DOWN, 5},
                      ScanCase{{}, 5, VK_DOWN, 1}, ScanCase{{}, 2, VK_UP, 6}, ScanCase{{0, 2, 3}, 1, VK_RIGHT, 1},
                      // Only keys of the other row are enabled: nothing on the line.
                      ScanCase{{0, 1, 2, 3}, 1, VK_RIGHT, 1}, ScanCase{{0, 1, 2, 3, 4, 5, 6, 7}, 1, VK_LEFT, 1}));

TEST(KeyPadGridTest, GridCellsAreNumberedRowByRow) {
  CHostWindow host;
  CCKeyPad pad(nullptr, nullptr, nullptr, -1, 2, 2, 3, nullptr, RGB(0, 0, 0), RGB(255, 255, 255), false, FALSE);
  ASSERT_TRUE(pad.Create(0, RECT{0, 0, 299, 99}, &host, 3));
  ASSERT_EQ(6, pad.GetKeyCount());
  const struct {
    int x, y;
    short key;
  } hits[] = {{0, 0, 0}, {99, 49, 0}, {100, 0, 1}, {250, 10, 2}, {0, 50, 3}, {199, 99, 4}, {298, 98, 5}};
  for (const auto& hit : hits) {
    pad.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(hit.x, hit.y));
    pad.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(hit.x, hit.y));
    EXPECT_EQ(hit.key, pad.GetPressedKey()) << hit.x << "," << hit.y;
  }
}

}  // namespace
