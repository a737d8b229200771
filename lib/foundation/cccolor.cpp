/*
 * Defines the named colours and does hue, lightness and saturation arithmetic on a packed RGB
 * value. Adjust clamps its three percentages, splits the stored colour with ToHLS, moves each
 * component and rebuilds the channels through three HueToValue calls a third of the circle apart.
 * It overwrites the stored colour, so successive calls compound. The conversion is in rounded
 * integers, so a round trip need not be exact. Two static helpers translate between bit depth and
 * palette size and touch no colour.
 */
#include "lib/foundation/cccolor.h"

#include "platform/portable/diag.h"

// Const objects have internal linkage by default; the extern declarations in the included header
// are what make these visible to other files.
const CCColor g_clrBlack(0, 0, 0);
const CCColor g_clrSilver(192, 192, 192);
const CCColor g_clrGray(128, 128, 128);
const CCColor g_clrRed(255, 0, 0);
const CCColor g_clrGreen(0, 255, 0);
const CCColor g_clrYellow(255, 255, 0);
const CCColor g_clrBlue(0, 0, 255);
const CCColor g_clrMagenta(255, 0, 255);
const CCColor g_clrCyan(0, 255, 255);
const CCColor g_clrWhite(255, 255, 255);

namespace {

// The hue circle is 255 units: a sixth is 42, a third 85, a half 127 and two
// thirds 170. 170 also stands for the undefined hue of a grey.
const int kRange = 255;
const int kSixth = 42;
const int kThird = 85;
const int kHalf = 127;
const int kTwoThirds = 170;

int Max3(int a, int b, int c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }
int Min3(int a, int b, int c) { return a < b ? (a < c ? a : c) : (b < c ? b : c); }

// Negative percentages scale toward 0, positive ones move toward the top of
// the range; the float result is truncated toward zero.
int MoveByPercent(int value, float percent) {
  // With value 200, -50 gives 100 and +50 gives 55 * 0.5 + 200 = 227.5, cut to 227; -100 gives
  // exactly 0 and +100 exactly 255.
  if (percent <= 0.0f) return static_cast<int>(value * (percent + 100.0f) / 100.0f);
  return static_cast<int>(percent * (kRange - value) / 100.0f + value);
}

float CheckedPercent(float percent) {
  ASSERT(percent >= -100.0f && percent <= 100.0f);
  // Beyond the range the channels would leave 0..255 and wrap when packed.
  if (!(percent >= -100.0f)) return -100.0f;  // also catches NaN
  if (percent > 100.0f) return 100.0f;
  return percent;
}

}  // namespace

void CCColor::ToHLS(WORD& hue, WORD& lightness, WORD& saturation) const {
  const int red = GetRValue(m_color);
  const int green = GetGValue(m_color);
  const int blue = GetBValue(m_color);
  const int max = Max3(red, green, blue);
  const int min = Min3(red, green, blue);

  // This equals (max + min + 1) / 2, so pure red gives 128 and takes the upper saturation branch
  // below.
  const int l = ((max + min) * kRange + kRange) / (2 * kRange);
  lightness = static_cast<WORD>(l);
  // Greys must leave here, because spread is a divisor further down; it also keeps black and white
  // from making the saturation divisors zero.
  if (max == min) {
    saturation = 0;
    hue = kTwoThirds;
    return;
  }

  const int spread = max - min;
  int s;
  if (l <= kHalf)
    s = (spread * kRange + (max + min) / 2) / (max + min);
  else
    s = (spread * kRange + (2 * kRange - max - min) / 2) / (2 * kRange - max - min);
  saturation = static_cast<WORD>(s);

  // Each term is a channel's rounded distance from the maximum, 0 for the strongest channel and 42
  // for the weakest.
  const int dRed = ((max - red) * kSixth + spread / 2) / spread;
  const int dGreen = ((max - green) * kSixth + spread / 2) / spread;
  const int dBlue = ((max - blue) * kSixth + spread / 2) / spread;
  int h;
  // On a tie the earlier branch wins: yellow counts as red and gets 42 - 0 = 42.
  if (red == max)
    h = dBlue - dGreen;
  else if (green == max)
    h = kThird + dRed - dBlue;
  else
    h = kTwoThirds + dGreen - dRed;
  // Magenta gives 0 - 42 = -42 here, which wraps to 213.
  if (h < 0) h += kRange;
  if (h > kRange) h -= kRange;
  hue = static_cast<WORD>(h);
}

short CCColor::HueToValue(short m1, short m2, short hue) {
  int h = hue;
  if (h < 0) h += kRange;
  if (h > kRange) h -= kRange;
  int value;
  if (h < kSixth)
    value = m1 + ((m2 - m1) * h + kSixth / 2) / kSixth;
  else if (h < kHalf)
    value = m2;
  else if (h < kTwoThirds)
    value = m1 + ((m2 - m1) * (kTwoThirds - h) + kSixth / 2) / kSixth;
  else
    value = m1;
  return static_cast<short>(value);
}

COLORREF CCColor::Adjust(float huePercent, float lightnessPercent, float saturationPercent) {
  huePercent = CheckedPercent(huePercent);
  lightnessPercent = CheckedPercent(lightnessPercent);
  saturationPercent = CheckedPercent(saturationPercent);

  WORD hue, lightness, saturation;
  ToHLS(hue, lightness, saturation);
  // The hue moves toward 0 or 255 like the other two, not around the circle.
  const int h = MoveByPercent(hue, huePercent);
  const int l = MoveByPercent(lightness, lightnessPercent);
  // A grey has saturation 0 and hue 170, so raising only its saturation tints it blue.
  const int s = MoveByPercent(saturation, saturationPercent);

  int red, green, blue;
  if (s == 0) {
    red = green = blue = l * kRange / kRange;
  } else {
    // m2 is the upper channel level and m1 the lower, placed so that they average l. Unchanged
    // pure red has l 128 and s 255, giving m2 255 and m1 1, and is rebuilt as (255, 1, 1).
    const int m2 = l <= kHalf ? (l * (s + kRange) + kHalf) / kRange : l + s - (l * s + kHalf) / kRange;
    const int m1 = 2 * l - m2;
    red = (HueToValue(static_cast<short>(m1), static_cast<short>(m2), static_cast<short>(h + kThird)) * kRange + kHalf) / kRange;
    green = (HueToValue(static_cast<short>(m1), static_cast<short>(m2), static_cast<short>(h)) * kRange + kHalf) / kRange;
    blue = (HueToValue(static_cast<short>(m1), static_cast<short>(m2), static_cast<short>(h - kThird)) * kRange + kHalf) / kRange;
  }
  m_color = RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
  return m_color;
}

int CCColor::BitsToColorCount(WORD bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 24: return 0;
    default: return -1;
  }
}

// Not a full inverse of BitsToColorCount: the 0 it returns for 24 bits comes back here as 1 bit.
WORD CCColor::ColorCountToBits(DWORD colorCount) {
  if (colorCount <= 2) return 1;
  if (colorCount <= 16) return 4;
  if (colorCount <= 256) return 8;
  return 24;
}
