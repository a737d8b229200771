// The colours of the paragraph engine: ten palettes of 30 colours, one of
// them current, which the colour tags of tagged text index, and a stack of
// saved text colours for the tags that save and restore the text colour.
#pragma once

#include "platform/portable/wintypes.h"

class CCColorMng {
 public:
  enum { PALETTE_COUNT = 10, PALETTE_SIZE = 30, MAX_SAVED = 10 };
  // Palette 0 serves devices of at most two colours; colour 6 marks the
  // characters a font lacks.
  enum { PALETTE_MONOCHROME = 0, PALETTE_COLOR = 1, MISSING_GLYPH_COLOR = 6 };

  CCColorMng();
  ~CCColorMng() {}

  // A palette outside 0..9 is a programming error and leaves the current one.
  void SetPalette(int nPalette);
  int GetPalette() const { return m_nPalette; }
  // Colour i of the current palette; an index outside 0..29 (a bad colour
  // tag) gives black and is reported.
  COLORREF GetColor(int nIndex) const;
  // An index outside 0..29 is a programming error and stores nothing.
  void SetColor(int nIndex, COLORREF color);

  // Saves the device context's text colour; with ten saved the push is
  // ignored. Any class with GetTextColor/SetTextColor serves as the device
  // context, so that the stack needs no window system.
  template <class DC>
  void PushTextColor(DC* pDC) {
    if (pDC != nullptr) SaveColor(pDC->GetTextColor());
  }
  // Gives the device context the latest saved colour and drops it; with
  // nothing saved nothing changes.
  template <class DC>
  void PopTextColor(DC* pDC) {
    COLORREF color;
    if (pDC != nullptr && RestoreColor(&color)) pDC->SetTextColor(color);
  }
  void SaveColor(COLORREF color);
  bool RestoreColor(COLORREF* pColor);
  int GetSavedCount() const { return m_nTop + 1; }
  void ResetSaved() { m_nTop = -1; }

 private:
  int m_nPalette;
  int m_nTop;
  COLORREF m_aSaved[MAX_SAVED];
  COLORREF m_aPalettes[PALETTE_COUNT][PALETTE_SIZE];
};
