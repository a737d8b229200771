// The key-pad item: the pad it borrows works on the item's own tables and
// sets, the item's own rules while its page is hidden, and the enable and
// lock sets in the profile.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "lib/controls/cckeypad.h"
#include "lib/controls/ccradbtn.h"
#include "lib/controls/cctoltip.h"
#include "lib/foundation/ccbitset.h"
#include "lib/foundation/ccmemclc.h"
#include "lib/tabs/cctabkyp.h"
#include "lib/tabs/cctabpag.h"
#include "lib/tabs/cctabrad.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/skinpicture.h"
#include "tests/support/tabitemtest.h"
#include "tests/support/windowshot.h"

namespace {

const CCRect kOwnFrame(-1, -1, 0, 0);

class TabKeyPadTest : public TabItemTest {
 protected:
  // A list-form pad of `keys` keys in a row, 40 by 20 pixels each, with a
  // slot for each key.
  CCTabKeyPad* NewPad(const char* name, int keys) {
    CCTabKeyPad* item = new CCTabKeyPad(m_bank.get(), 10, 10, 10 + 40 * keys - 1, 29, name, nullptr, nullptr,
                                        nullptr, -1, 2, nullptr, RGB(0, 0, 0), RGB(255, 255, 255), FALSE, 0, FALSE);
    for (int i = 0; i < keys; ++i) item->AddKey(CCRect(40 * i, 0, 40 * i + 40, 20), nullptr, kOwnFrame);
    for (int i = 0; i < keys; ++i) item->AddKeyCode(short(i));
    return item;
  }
  static void ClickKey(CWnd* pad, int key) {
    pad->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(40 * key + 20, 10));
    pad->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40 * key + 20, 10));
  }
};

TEST_F(TabKeyPadTest, LocksAndEnablesOutliveTheItemInTheProfile) {
  std::unique_ptr<CCTabKeyPad> item(NewPad("KP", 3));
  EXPECT_EQ(ikKeyPad, item->GetKind());
  item->CheckKey(1);
  item->EnableKey(2, FALSE);
  item.reset();
  EXPECT_EQ("02", m_profile.Read("KP", "BitSetLock"));
  EXPECT_EQ("FB", m_profile.Read("KP", "BitSetEnable"));
  item.reset(NewPad("KP", 3));
  EXPECT_FALSE(item->IsKeyChecked(0));
  EXPECT_TRUE(item->IsKeyChecked(1));
  EXPECT_FALSE(item->IsKeyChecked(2));
  EXPECT_EQ(1, item->FindFirstLocked(FALSE));
  EXPECT_EQ(256, item->GetLockBitSet()->GetSize());
}

// The stored sets are read into sets that keep their 256 bits, whatever
// the length of the stored value; what a value does not reach keeps its
// starting state (enabled, unlocked). The pad has ten keys, so two bytes of
// each set are written back.
struct StoredBits {
  std::string lock, enable;
  int lockedCount;
  std::string lockWritten, enableWritten;
};

class TabKeyPadProfileTest : public TabKeyPadTest, public ::testing::WithParamInterface<StoredBits> {};

TEST_P(TabKeyPadProfileTest, StoredSetsOfAnyLengthKeepTheSetsWhole) {
  const StoredBits& stored = GetParam();
  m_profile.Write("Pad", "BitSetLock", stored.lock.c_str());
  m_profile.Write("Pad", "BitSetEnable", stored.enable.c_str());
  std::unique_ptr<CCTabKeyPad> item(NewPad("Pad", 10));
  EXPECT_EQ(256, item->GetLockBitSet()->GetSize());
  EXPECT_EQ(stored.lockedCount, item->GetLockBitSet()->GetSetCount());
  item.reset();
  EXPECT_EQ(stored.lockWritten, m_profile.Read("Pad", "BitSetLock"));
  EXPECT_EQ(stored.enableWritten, m_profile.Read("Pad", "BitSetEnable"));
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, TabKeyPadProfileTest,
    ::testing::Values(StoredBits{"", "", 0, "0000", "FFFF"},               // empty: as missing
                      StoredBits{"02", "05", 1, "0200", "05FF"},           // one byte
                      StoredBits{std::string(80, 'F'), std::string(80, '0'), 256, "FFFF", "0000"},  // 40 bytes
                      StoredBits{"0G", "F", 0, "0000", "FFFF"}));          // damaged: as missing

TEST_F(TabKeyPadTest, SetupOptionPadLocksTheOtherKeyAndKeepsOneLocked) {
  CCTabPage page(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr);
  CCTabKeyPad* item = NewPad("LicenceKp", 2);
  CListenerWindow listener;
  item->AddListener(&listener, 0x7FFF);
  item->SetExclusive(TRUE);
  item->SetNeedOne(TRUE);
  item->CheckKey(0);
  page.AddItem(item);
  ASSERT_TRUE(page.Activate(&m_host));
  CCKeyPad* pad = dynamic_cast<CCKeyPad*>(item->GetWnd());
  ASSERT_NE(nullptr, pad);
  EXPECT_EQ(&item->GetAttr(), pad->GetAttr());
  EXPECT_EQ(item->GetLockBitSet(), pad->GetLockBitSet());  // the item's own set
  ClickKey(pad, 1);
  EXPECT_EQ((std::vector<WPARAM>{3, 5}), listener.Codes(CCWM_KEYPAD_NOTIFY));
  EXPECT_EQ(reinterpret_cast<LPARAM>(item), listener.heard[0].lParam);
  EXPECT_FALSE(item->IsKeyChecked(0));
  EXPECT_TRUE(item->IsKeyChecked(1));
  EXPECT_EQ(1, item->GetCurKey());
  listener.heard.clear();
  ClickKey(pad, 1);
  EXPECT_TRUE(listener.heard.empty());
  page.Deactivate();
  EXPECT_EQ(nullptr, pad->GetAttr());
  EXPECT_EQ(0, item->GetCurKey());  // hidden: no answer from a pad
  EXPECT_EQ(1, item->GetAttr().nFocusKey);
  item->UncheckKey(1);
  EXPECT_TRUE(item->IsKeyChecked(1));
  item->CheckKey(0);
  EXPECT_TRUE(item->IsKeyChecked(0));
  EXPECT_FALSE(item->IsKeyChecked(1));
  // Shown again, the pad starts from the item's state and focus key.
  ASSERT_TRUE(page.Activate(&m_host));
  EXPECT_EQ(1, item->GetCurKey());
  EXPECT_TRUE(item->IsKeyChecked(0));
  page.Deactivate();
}

TEST_F(TabKeyPadTest, OneKeyWithoutSingleChoiceIsACheckBox) {
  CCTabPage page(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr);
  CCTabKeyPad* item = NewPad("Tools", 1);
  CListenerWindow listener;
  item->AddListener(&listener, 0x7FFF);
  item->SetExclusive(FALSE);
  item->UncheckKey(0);
  page.AddItem(item);
  ASSERT_TRUE(page.Activate(&m_host));
  ClickKey(item->GetWnd(), 0);
  EXPECT_TRUE(item->IsKeyChecked(0));
  ClickKey(item->GetWnd(), 0);
  EXPECT_FALSE(item->IsKeyChecked(0));
  EXPECT_EQ((std::vector<WPARAM>{3, 5, 3, 6}), listener.Codes(CCWM_KEYPAD_NOTIFY));
  page.Deactivate();
}

TEST_F(TabKeyPadTest, HiddenItemKeepsItsOwnRules) {
  std::unique_ptr<CCTabKeyPad> item(NewPad(nullptr, 3));
  item->CheckKey(0);
  item->CheckKey(2);  // single lock: the first lock goes
  EXPECT_FALSE(item->IsKeyChecked(0));
  EXPECT_TRUE(item->IsKeyChecked(2));
  item->CheckAll();  // nothing in single-lock mode
  EXPECT_FALSE(item->IsAllChecked());
  item->SetExclusive(FALSE);
  item->CheckAll();
  EXPECT_TRUE(item->IsAllChecked());
  item->SetKeyChecked(1, FALSE);
  EXPECT_EQ(0, item->FindFirstLocked(FALSE));
  item->EnableKey(0, FALSE);
  EXPECT_EQ(2, item->FindFirstLocked(TRUE));
  EXPECT_FALSE(item->SetFocusKey(1));
  // Lock bits from a caller: at most 256 of them, into the same set.
  BYTE bits[40];
  memset(bits, 0xFF, sizeof bits);
  item->SetLockBits(bits, 300);
  EXPECT_EQ(256, item->GetLockBitSet()->GetSize());
  EXPECT_EQ(256, item->GetLockBitSet()->GetSetCount());
  CCBitSet copy(8);
  item->GetLockBits(copy);
  EXPECT_TRUE(copy == *item->GetLockBitSet());
}

TEST_F(TabKeyPadTest, PagedCaptionsLimitTheKeys) {
  CCMemCollect captions(10, 0, nullptr);
  for (const char* text : {"a", "b", "c", "d"}) captions.Add(text, FALSE);
  CCTabKeyPad item(m_bank.get(), 0, 0, 99, 19, nullptr, nullptr, nullptr, nullptr, -1, 2, &captions, RGB(0, 0, 0),
                   RGB(255, 255, 255), TRUE, 0, FALSE);
  item.AddKeyCode(0);
  EXPECT_TRUE(item.AddKey(CCRect(0, 0, 30, 20), "one", kOwnFrame));
  EXPECT_TRUE(item.AddKey(CCRect(30, 0, 60, 20), "two", kOwnFrame));
  EXPECT_FALSE(item.AddKey(CCRect(60, 0, 90, 20), "three", kOwnFrame));  // 4 / 2 captions a page
  EXPECT_EQ(2, item.GetKeyCount());
}

TEST_F(TabKeyPadTest, GridFormLaysTheKeysOverItsRectangle) {
  std::unique_ptr<CCImage> face(MakeSolidImage(300, 100, RGB(10, 10, 10)));
  CCTabKeyPad item(m_bank.get(), 0, 0, 299, 99, nullptr, face.get(), face.get(), face.get(), -1, 2, 2, 3, nullptr,
                   RGB(0, 0, 0), RGB(255, 255, 255), FALSE, 0, FALSE);
  EXPECT_EQ(6, item.GetKeyCount());
  EXPECT_EQ(6, item.GetAttr().pToolTip->GetToolCount());
}

// Paints raised or sunken key faces into a picture the size of a pad, at the
// keys' rectangles, over a plain background.
CCImage* MakeKeyFaces(int width, int height, const std::vector<CCRect>& keys, COLORREF face, COLORREF light,
                      COLORREF dark, COLORREF back) {
  CCImage* picture = MakeSolidImage(width, height, back);
  auto put = [&](int x, int y, COLORREF c) {
    picture->SetPixelColor(x, y, RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0});
  };
  for (const CCRect& key : keys) {
    for (int y = key.top; y < key.bottom; ++y) {
      for (int x = key.left; x < key.right; ++x) {
        const bool topLeft = x < key.left + 2 || y < key.top + 2;
        const bool bottomRight = x >= key.right - 2 || y >= key.bottom - 2;
        put(x, y, topLeft ? light : bottomRight ? dark : face);
      }
    }
  }
  return picture;
}

// A pad of four keys in the four states a key shows (up, up with the focus,
// locked, disabled) beside a radio group of three choices, written out for a
// look as keypad_screenshot.bmp beside the test program.
TEST_F(TabKeyPadTest, ScreenshotOfThePadStatesAndARadioGroup) {
  const COLORREF kBack = RGB(226, 232, 242), kFace = RGB(248, 248, 252), kLocked = RGB(64, 104, 186);
  const COLORREF kFrameColour = RGB(140, 18, 0);
  std::vector<CCRect> keys;
  for (int i = 0; i < 4; ++i) keys.push_back(CCRect(8 + 88 * i, 8, 88 + 88 * i, 48));
  std::unique_ptr<CCImage> back(MakeSolidImage(360, 56, kBack));
  std::unique_ptr<CCImage> up(
      MakeKeyFaces(360, 56, keys, kFace, RGB(255, 255, 255), RGB(150, 156, 172), kBack));
  std::unique_ptr<CCImage> down(
      MakeKeyFaces(360, 56, keys, kLocked, RGB(30, 50, 110), RGB(140, 170, 230), kBack));
  CCMemCollect captions(10, 0, nullptr);
  for (const char* text : {"Normal", "Focus", "Locked", "Off"}) captions.Add(text, FALSE);

  CCTabPage page(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr);
  CCTabKeyPad* pad = new CCTabKeyPad(m_bank.get(), 20, 40, 379, 95, nullptr, back.get(), up.get(), down.get(), 0, 2,
                                     &captions, RGB(20, 20, 40), kFrameColour, FALSE, 0, FALSE);
  for (const CCRect& key : keys) pad->AddKey(key, nullptr, kOwnFrame);
  for (short slot = 0; slot < 4; ++slot) pad->AddKeyCode(slot);
  pad->SetExclusive(FALSE);
  pad->SetColorOption(kFrameColour, TRUE);
  pad->CheckKey(2);
  pad->EnableKey(3, FALSE);
  page.AddItem(pad);

  std::unique_ptr<CCImage> radioFace(MakeKeyFaces(360, 56, {CCRect(0, 0, 360, 56)}, RGB(250, 244, 228),
                                                  RGB(255, 255, 255), RGB(190, 178, 150), kBack));
  CCTabRadioBtn* radio = new CCTabRadioBtn(m_bank.get(), 20, 120, 379, 175, nullptr, radioFace.get(),
                                           radioFace.get(), 0, 3, 1, 3, FALSE, 0, 0, FALSE, FALSE, nullptr, 1);
  for (const char* text : {"Small", "Medium", "Large"}) radio->AddString(text);
  radio->SetColors(RGB(0, 0, 0), RGB(150, 150, 150));
  page.AddItem(radio);

  ASSERT_TRUE(page.Activate(&m_host));
  pad->GetWnd()->SetFocus();
  pad->SetFocusKey(1);
  // The focus frame shows once the user has come to the pad: a key.
  pad->GetWnd()->SendMessage(WM_KEYDOWN, VK_SHIFT, 0);
  PumpUntil([] { return false; }, 200);
  static_cast<CCKeyPad*>(pad->GetWnd())->PaintAll();
  static_cast<CCRadioBtn*>(radio->GetWnd())->Paint();

  const std::string shot = ProgramFolder() + "\\keypad_screenshot.bmp";
  ASSERT_TRUE(SaveWindowBitmap(m_host.GetSafeHwnd(), shot));
  HDC dc = ::GetDC(m_host.GetSafeHwnd());
  EXPECT_EQ(kFace, ::GetPixel(dc, 20 + 8 + 6, 40 + 8 + 6));        // key 0 up
  EXPECT_EQ(kFrameColour, ::GetPixel(dc, 20 + 96, 40 + 8));        // key 1: the focus frame's corner
  EXPECT_EQ(kFace, ::GetPixel(dc, 20 + 96 + 6, 40 + 8 + 6));       // key 1 up inside the frame
  EXPECT_EQ(kLocked, ::GetPixel(dc, 20 + 184 + 6, 40 + 8 + 6));    // key 2 locked
  EXPECT_EQ(kBack, ::GetPixel(dc, 20 + 272 + 6, 40 + 8 + 6));      // key 3 disabled
  EXPECT_EQ(RGB(250, 244, 228), ::GetPixel(dc, 20 + 6, 120 + 28));  // the radio group's face
  ::ReleaseDC(m_host.GetSafeHwnd(), dc);
  page.Deactivate();
}

}  // namespace
