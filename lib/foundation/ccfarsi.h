// Letter joining of typed Persian text. The library stores text with each
// letter's form already chosen, so when the user types into a single-line
// edit control the typed key must become a letter code, and the typed letter
// and its neighbours must take the forms their new surroundings need. The
// edit control hands the typed key and the codes around the caret to the one
// global joiner, g_Farsi, and gets back what to insert and the neighbours'
// new codes.
#pragma once

#include "platform/portable/wintypes.h"

class CCFarsi {
 public:
  CCFarsi() = default;
  virtual ~CCFarsi() = default;

  int GetMode() const { return m_nMode; }
  // Modes 0..4 choose a keyboard map; other values are refused (reported).
  void SetMode(int nMode);

  // A code of the two-shape code that takes part in joining.
  static bool IsJoiningLetter(BYTE ch);

  // The four joining operations, for the two-shape code (the library code:
  // one code for a letter's forms that join the next letter, one for the
  // others) and the four-form code (the screen glyph code), in text mode 1
  // (letters stay open towards the next one until a space closes them) and
  // text mode 2 (a word's last letter is closed as it is typed). On entry *pchTyped is the typed key, *pchPrev
  // the code before the caret (0 at the start), chBeforePrev the one before
  // that, *pchNext the code after the caret (0 at the end). On return
  // *pchTyped is the code to insert (0: nothing) and *pchPrev, *pchNext the
  // neighbours' new codes (0: unchanged); the result is an extra character
  // to insert after it, 0 for none.
  BYTE JoinTyped(BYTE chBeforePrev, BYTE* pchPrev, BYTE* pchTyped, BYTE* pchNext);
  BYTE JoinTypedFinal(BYTE chBeforePrev, BYTE* pchPrev, BYTE* pchTyped, BYTE* pchNext);
  BYTE JoinTypedKeyMap(BYTE chBeforePrev, BYTE* pchPrev, BYTE* pchTyped, BYTE* pchNext);
  BYTE JoinTypedKeyMapFinal(BYTE chBeforePrev, BYTE* pchPrev, BYTE* pchTyped, BYTE* pchNext);

 private:
  BYTE JoinTwoShape(BYTE chBeforePrev, BYTE* pchPrev, BYTE* pchTyped, BYTE* pchNext,
                    bool finalForms);
  BYTE JoinFourForm(BYTE chBeforePrev, BYTE* pchPrev, BYTE* pchTyped, BYTE* pchNext,
                    bool finalForms);

  int m_nSpaceFlag = 0;  // scratch of the space rule
  int m_nMode = 0;       // the keyboard map in use
};

extern CCFarsi g_Farsi;
