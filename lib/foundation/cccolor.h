// A packed RGB colour as the controls hand it to pens, brushes and text
// colours, with the hue/lightness/saturation arithmetic that skins use to
// derive lighter and darker shades of one base colour.
#pragma once

#include "platform/portable/wintypes.h"

class CCColor {
 public:
  // constexpr so that the named colours below are constant-initialised and
  // readable from any other static object's constructor.
  constexpr CCColor() : m_color(0) {}
  constexpr CCColor(BYTE red, BYTE green, BYTE blue)
      : m_color(static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
                (static_cast<COLORREF>(blue) << 16)) {}

  constexpr operator COLORREF() const { return m_color; }
  CCColor& operator=(COLORREF color) {
    m_color = color;
    return *this;
  }

  BOOL IsSameColor(const CCColor& other) const { return m_color == other.m_color ? TRUE : FALSE; }

  // Moves hue, lightness and saturation each by a percentage in -100..100:
  // negative toward 0, positive toward 255. Stores and returns the result.
  COLORREF Adjust(float huePercent, float lightnessPercent, float saturationPercent);

  // Hue, lightness and saturation on a 0..255 scale; a grey has no hue and
  // answers 170 for it.
  void ToHLS(WORD& hue, WORD& lightness, WORD& saturation) const;

  // One colour channel (0..255) from the two lightness terms and a hue that
  // may lie up to one turn outside 0..255.
  static short HueToValue(short m1, short m2, short hue);

  // 1, 4 and 8 bits give 2, 16 and 256 colours, 24 bits 0 (no palette);
  // anything else -1.
  static int BitsToColorCount(WORD bitsPerPixel);
  // The smallest of 1, 4, 8 and 24 bits per pixel that holds the colours.
  static WORD ColorCountToBits(DWORD colorCount);

 private:
  COLORREF m_color;  // 0x00BBGGRR
};

extern const CCColor g_clrBlack;
extern const CCColor g_clrSilver;
extern const CCColor g_clrGray;
extern const CCColor g_clrRed;
extern const CCColor g_clrGreen;
extern const CCColor g_clrYellow;
extern const CCColor g_clrBlue;
extern const CCColor g_clrMagenta;
extern const CCColor g_clrCyan;
extern const CCColor g_clrWhite;
