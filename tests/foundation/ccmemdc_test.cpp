/*
 * Checks CCMemDc against real GDI: a context made for the screen is a memory context, takes a
 * bitmap, is painted and read back by pixel, and is copied into a second context. A null reference
 * also yields a memory context, and the handle dies with its object.
 */
#include "lib/foundation/ccmemdc.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "platform/gui.h"

namespace {

TEST(CCMemDcTest, PaintsIntoASelectedBitmap) {
  CClientDC screen(nullptr);
  ASSERT_NE(nullptr, screen.GetSafeHdc());
  CCMemDc memory(&screen);
  ASSERT_NE(nullptr, memory.GetSafeHdc());
  EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(memory.GetSafeHdc()));

  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 16, 8));
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  ASSERT_NE(nullptr, oldBitmap);
  memory.FillSolidRect(0, 0, 16, 8, RGB(10, 20, 30));
  memory.FillSolidRect(4, 2, 3, 3, RGB(200, 100, 0));
  EXPECT_EQ(RGB(10, 20, 30), memory.GetPixel(0, 0));
  EXPECT_EQ(RGB(200, 100, 0), memory.GetPixel(5, 3));
  // The second fill covers x from 4 to 6 and y from 2 to 4, so x = 7 still shows the first colour.
  EXPECT_EQ(RGB(10, 20, 30), memory.GetPixel(7, 3));

  // Copied out through the screen-compatible context, as a painter does.
  CCMemDc second(&screen);
  CBitmap target;
  ASSERT_TRUE(target.CreateCompatibleBitmap(&screen, 16, 8));
  CBitmap* oldTarget = second.SelectObject(&target);
  ASSERT_TRUE(second.BitBlt(0, 0, 16, 8, &memory, 0, 0, SRCCOPY));
  EXPECT_EQ(RGB(200, 100, 0), second.GetPixel(6, 4));
  // GDI does not delete a bitmap while a context holds it, and the bitmaps are destroyed before
  // their contexts.
  second.SelectObject(oldTarget);
  memory.SelectObject(oldBitmap);
}

TEST(CCMemDcTest, NullReferenceIsTheScreen) {
  CCMemDc memory(nullptr);
  ASSERT_NE(nullptr, memory.GetSafeHdc());
  EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(memory.GetSafeHdc()));
}

TEST(CCMemDcTest, TheContextGoesWithTheObject) {
  HDC handle;
  {
    CCMemDc memory(nullptr);
    handle = memory.GetSafeHdc();
    ASSERT_NE(nullptr, handle);
  }
  EXPECT_EQ(0u, GetObjectType(handle));
}

}  // namespace
