/*
 * Holds a table of colour palettes and, apart from it, a small stack of colours. The constructor
 * fills palettes 0 to 2. SetPalette chooses the one that GetColor and SetColor work on, while the
 * saved colours stay the same whichever palette is current.
 */
#include "lib/charts/ccclrmng.h"

#include "platform/portable/diag.h"

namespace {

// Red goes in the lowest byte, as COLORREF has it: Rgb(255, 29, 0) is 0x001DFF. Nothing is masked,
// so a component above 255 would spill into the next one.
constexpr COLORREF Rgb(int red, int green, int blue) {
  return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
         (static_cast<COLORREF>(blue) << 16);
}

// Palette 1 is the one colour devices use.
const COLORREF kColorPalette[CCColorMng::PALETTE_SIZE] = {
    Rgb(0, 0, 0),       Rgb(255, 255, 255), Rgb(0, 0, 255),    Rgb(0, 255, 0),
    Rgb(255, 0, 0),     Rgb(0, 34, 255),    Rgb(255, 0, 0),    Rgb(0, 255, 0),
    Rgb(255, 29, 0),    Rgb(0, 0, 255),     Rgb(0, 0, 255),    Rgb(76, 32, 255),
    Rgb(102, 64, 255),  Rgb(127, 96, 255),  Rgb(153, 128, 255), Rgb(191, 108, 0),
    Rgb(93, 0, 255),    Rgb(0, 166, 255),   Rgb(151, 150, 255), Rgb(0, 0, 0),
    Rgb(6, 45, 61),     Rgb(95, 48, 61),    Rgb(90, 90, 143),  Rgb(0, 80, 0),
    Rgb(0, 64, 0),      Rgb(0, 80, 80),     Rgb(208, 0, 255),  Rgb(208, 0, 255),
    Rgb(208, 0, 255),   Rgb(208, 0, 255)};

// Palette 2 defines 21 colours; nothing selects it, and the rest are black.
const COLORREF kAlternatePalette[21] = {
    Rgb(0, 0, 0),     Rgb(255, 255, 255), Rgb(0, 0, 255),   Rgb(0, 255, 0),  Rgb(255, 0, 0),
    Rgb(255, 0, 0),   Rgb(0, 255, 0),     Rgb(255, 29, 0),  Rgb(0, 0, 255),  Rgb(10, 110, 255),
    Rgb(0, 34, 255),  Rgb(155, 0, 255),   Rgb(255, 0, 68),  Rgb(63, 0, 255), Rgb(255, 29, 0),
    Rgb(93, 0, 255),  Rgb(0, 255, 255),   Rgb(0, 166, 255), Rgb(0, 0, 255),  Rgb(151, 150, 159),
    Rgb(0, 0, 159)};

}  // namespace

// Palettes that no one sets are black throughout, so that a stray index
// never reads an undefined colour.
CCColorMng::CCColorMng() : m_nPalette(0), m_nTop(-1), m_aSaved(), m_aPalettes() {
  // The arrays start as zeros, which is black, so only the white entry needs storing. This palette
  // is current until SetPalette is called.
  m_aPalettes[PALETTE_MONOCHROME][1] = Rgb(255, 255, 255);
  for (int i = 0; i < PALETTE_SIZE; ++i) m_aPalettes[PALETTE_COLOR][i] = kColorPalette[i];
  // The bound is the length of the source table, not PALETTE_SIZE; running on to 30 would read
  // past its end.
  for (int i = 0; i < 21; ++i) m_aPalettes[2][i] = kAlternatePalette[i];
}

void CCColorMng::SetPalette(int nPalette) {
  // The test stands outside the ASSERT, so a bad number is turned away even where ASSERT does
  // nothing.
  if (nPalette < 0 || nPalette >= PALETTE_COUNT) {
    ASSERT(nPalette >= 0 && nPalette < PALETTE_COUNT);
    return;
  }
  m_nPalette = nPalette;
}

COLORREF CCColorMng::GetColor(int nIndex) const {
  if (nIndex < 0 || nIndex >= PALETTE_SIZE) {
    REPORT_ERROR("Colour manager: colour %d is not in the palette", nIndex);
    return Rgb(0, 0, 0);
  }
  return m_aPalettes[m_nPalette][nIndex];
}

void CCColorMng::SetColor(int nIndex, COLORREF color) {
  if (nIndex < 0 || nIndex >= PALETTE_SIZE) {
    ASSERT(nIndex >= 0 && nIndex < PALETTE_SIZE);
    return;
  }
  // Changes the current palette alone; the same index in the others keeps its colour.
  m_aPalettes[m_nPalette][nIndex] = color;
}

void CCColorMng::SaveColor(COLORREF color) {
  // m_nTop is the index of the latest colour, -1 when empty. With ten saved it is 9, and 9 + 1
  // reaches MAX_SAVED.
  if (m_nTop + 1 >= MAX_SAVED) return;
  m_aSaved[++m_nTop] = color;
}

bool CCColorMng::RestoreColor(COLORREF* pColor) {
  // On an empty stack *pColor is left unwritten, so a caller must test the result before using the
  // colour, as PopTextColor does.
  if (m_nTop < 0) return false;
  *pColor = m_aSaved[m_nTop--];
  return true;
}
