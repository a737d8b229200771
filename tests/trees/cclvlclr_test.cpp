/*
 * Fills the level colour table to its limit, then checks that one more is refused and outside
 * reads give black.
 */
#include "lib/trees/cclvlclr.h"

#include <gtest/gtest.h>

#include "tests/support/diagcapture.h"

TEST(LevelColors, HundredLevelsThenRefused) {
  CCLevelColors colors;
  // The first component differs per level, so an overwritten or shifted last slot would not read
  // back as (99, 1, 2).
  for (int level = 0; level < CCLevelColors::MAX_LEVELS; ++level)
    ASSERT_TRUE(colors.Add(CCColor((BYTE)level, 1, 2)));
  DiagCapture diag;
  EXPECT_FALSE(colors.Add(CCColor(255, 0, 0)));
  EXPECT_EQ(1, diag.Errors());
  EXPECT_EQ(100, colors.GetCount());
  EXPECT_EQ((COLORREF)CCColor(99, 1, 2), (COLORREF)colors.Get(99));
  // Levels beyond the table are drawn black.
  EXPECT_EQ(0u, (COLORREF)colors.Get(100));
  EXPECT_EQ(0u, (COLORREF)colors.Get(-1));
}
