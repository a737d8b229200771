/*
 * Checks the colour class from packing components into a COLORREF, through the conversion to hue,
 * lightness and saturation, up to adjusting a colour by percentages. Most tests run a table of
 * inputs and expected values through one function. Adjust both returns the new colour and stores
 * it in the object, so the tests build a fresh colour for each adjustment.
 */
#include "lib/foundation/cccolor.h"

#include <gtest/gtest.h>

#include "tests/support/diagcapture.h"

namespace {

TEST(CCColorTest, PacksRedIntoTheLowByte) {
  EXPECT_EQ(255u, static_cast<COLORREF>(CCColor(255, 0, 0)));
  // Three different bytes show the order: red 0x12 is lowest, green 0x34 is in the middle and blue
  // 0x56 is third.
  EXPECT_EQ(0x00563412u, static_cast<COLORREF>(CCColor(0x12, 0x34, 0x56)));
  EXPECT_EQ(0u, static_cast<COLORREF>(CCColor()));
}

TEST(CCColorTest, NamedColours) {
  struct Case { const CCColor& colour; BYTE r, g, b; } cases[] = {
      {g_clrBlack, 0, 0, 0},       {g_clrSilver, 192, 192, 192}, {g_clrGray, 128, 128, 128},
      {g_clrRed, 255, 0, 0},       {g_clrGreen, 0, 255, 0},      {g_clrYellow, 255, 255, 0},
      {g_clrBlue, 0, 0, 255},      {g_clrMagenta, 255, 0, 255},  {g_clrCyan, 0, 255, 255},
      {g_clrWhite, 255, 255, 255},
  };
  for (const Case& c : cases) EXPECT_EQ(RGB(c.r, c.g, c.b), static_cast<COLORREF>(c.colour));
}

TEST(CCColorTest, AssignAndCompare) {
  CCColor colour;
  colour = RGB(1, 2, 3);
  EXPECT_TRUE(colour.IsSameColor(CCColor(1, 2, 3)));
  EXPECT_FALSE(colour.IsSameColor(CCColor(1, 2, 4)));
}

TEST(CCColorTest, ToHLS) {
  // All three components run from 0 to 255. A sixth of the hue circle is 42.5, so yellow reads 42
  // and green, two sixths on, reads 85. Lightness is the middle of the largest and smallest
  // component: (255 + 128) / 2 rounds to 192.
  struct Case { COLORREF colour; WORD h, l, s; } cases[] = {
      {RGB(255, 0, 0), 0, 128, 255},     {RGB(0, 255, 0), 85, 128, 255},
      {RGB(0, 0, 255), 170, 128, 255},   {RGB(255, 255, 0), 42, 128, 255},
      {RGB(255, 0, 255), 213, 128, 255}, {RGB(0, 255, 255), 127, 128, 255},
      {RGB(128, 0, 0), 0, 64, 255},      {RGB(255, 128, 128), 0, 192, 255},
      // Greys: no hue (170), no saturation.
      {RGB(0, 0, 0), 170, 0, 0},         {RGB(128, 128, 128), 170, 128, 0},
      {RGB(192, 192, 192), 170, 192, 0}, {RGB(255, 255, 255), 170, 255, 0},
  };
  for (const Case& c : cases) {
    CCColor colour;
    colour = c.colour;
    // 999 is outside the range of results, so a component that ToHLS left unset would show up.
    WORD h = 999, l = 999, s = 999;
    colour.ToHLS(h, l, s);
    EXPECT_EQ(c.h, h) << std::hex << c.colour;
    EXPECT_EQ(c.l, l) << std::hex << c.colour;
    EXPECT_EQ(c.s, s) << std::hex << c.colour;
  }
}

TEST(CCColorTest, Adjust) {
  // A positive percentage covers that part of the way to 255, a negative one that part of the way
  // to 0. Grey 192 plus 20 percent gains a fifth of the remaining 63 and becomes 204; red's
  // lightness 128 less 50 percent becomes 64.
  struct Case { COLORREF start; float hue, lightness, saturation; COLORREF expected; } cases[] = {
      {RGB(255, 0, 0), 0, -50, 0, RGB(128, 0, 0)},
      // The integer round trip does not give every colour back unchanged.
      {RGB(255, 0, 0), 0, 0, 0, RGB(255, 1, 1)},
      {RGB(128, 128, 128), 0, 100, 0, RGB(255, 255, 255)},
      {RGB(255, 0, 0), 0, 0, -100, RGB(128, 128, 128)},
      {RGB(192, 192, 192), 0, 20, 0, RGB(204, 204, 204)},
      {RGB(192, 192, 192), 0, -100, 0, RGB(0, 0, 0)},
      // The hue moves toward 255 instead of around the circle: red (0) to
      // two thirds of the way, where blue lies.
      {RGB(255, 0, 0), 67, 0, 0, RGB(1, 1, 255)},
  };
  for (const Case& c : cases) {
    DiagCapture reports;
    CCColor colour;
    colour = c.start;
    const COLORREF result = colour.Adjust(c.hue, c.lightness, c.saturation);
    EXPECT_EQ(c.expected, result) << std::hex << c.start << " by " << c.hue << "/" << c.lightness << "/" << c.saturation;
    EXPECT_EQ(c.expected, static_cast<COLORREF>(colour));
    EXPECT_TRUE(reports.Reports().empty());
  }
}

TEST(CCColorTest, AdjustOutsideThePercentRangeAssertsAndClamps) {
  DiagCapture reports;
  CCColor colour(128, 128, 128);
  // 250 acts as 100, which takes any lightness to white, and is reported once.
  EXPECT_EQ(RGB(255, 255, 255), colour.Adjust(0, 250, 0));
  EXPECT_EQ(1, reports.Count(DIAG_ASSERT));

  CCColor dark(128, 128, 128);
  EXPECT_EQ(RGB(0, 0, 0), dark.Adjust(0, -1000, 0));
}

TEST(CCColorTest, HueToValue) {
  // The results fit a ramp 42 steps long: hue 21 is halfway from 10 to 200, giving 105. At 155 the
  // value is falling toward 170, 10 + 190 * 15 / 42 = 78, and beyond that it stays at the low
  // value.
  struct Case { short hue, expected; } cases[] = {
      {21, 105}, {45, 200}, {300, 200} /* 45 after one turn back */, {-100, 78} /* 155 */, {200, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, CCColor::HueToValue(10, 200, c.hue)) << c.hue;
}

TEST(CCColorTest, BitsAndColourCounts) {
  struct Bits { WORD bits; int colours; } bits[] = {{1, 2}, {4, 16}, {8, 256}, {24, 0}, {0, -1}, {2, -1}, {16, -1}, {32, -1}};
  for (const Bits& c : bits) EXPECT_EQ(c.colours, CCColor::BitsToColorCount(c.bits)) << c.bits;

  // Counts round up to the next supported depth: 3 colours need 4 bits because there is no 2-bit
  // depth, and 257 go straight to 24.
  struct Colours { DWORD colours; WORD bits; } colours[] = {
      {0, 1}, {2, 1}, {3, 4}, {16, 4}, {17, 8}, {256, 8}, {257, 24}, {16777216, 24}};
  for (const Colours& c : colours) EXPECT_EQ(c.bits, CCColor::ColorCountToBits(c.colours)) << c.colours;
}

}  // namespace
