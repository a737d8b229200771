// The joining of Persian-script letters as the editor types and deletes
// them, in the library's two-shape code: a letter has one code for the forms
// that join the next letter and one for those that do not, so a typed letter,
// a space, a line end or a deletion re-forms at most its neighbours.
//
// The keyboard maps and the five letter sets are the two-shape tables of the
// foundation. Map 0 and map 1 hold the same 95 bytes: the library's
// typed-letter table of the trees is that same two-shape key table.
#pragma once

#include "platform/portable/wintypes.h"

class CCEditJoiner {
 public:
  // The codes the rules name: lam-alef, lam, the alefs, hamza and the
  // three yeh forms.
  static constexpr BYTE LAM_ALEF = 240, LAM = 241, ALEF = 130, ALEF_2 = 131, HAMZA = 132;
  static constexpr BYTE YEH_FINAL = 250, YEH_DOTLESS = 252, YEH = 254;
  // The alef maksura alone, and the chart's final yeh, which a paste may
  // bring: the editor gives the yeh the dotless 252 there, as a load does.
  static constexpr BYTE ALEF_MAKSURA = 251, YEH_FINAL_JOINED = 253;
  // The codes of a deletion in place of the typed byte.
  static constexpr BYTE BACKSPACE = 8, DELETE_KEY = 16, LINE_END = 13;

  CCEditJoiner();

  // The keyboard map: 0 and 1 are known (and the same); any other type
  // leaves the map as it is.
  void LoadKeyboardMap(int type);
  // The glyph code a typed byte 32..126 gives; 0 (types nothing) for any
  // other byte and for a key the map leaves empty.
  BYTE MapKey(BYTE typed) const;

  // The joining of ch between prev3..prev1 (prev1 next to it in reading
  // order) and next; may change prev2, prev1, ch and next. ch is already
  // mapped; 8 and 16 stand for a deletion, 13 for a line end. Bytes outside
  // the text are 0.
  void Join(BYTE prev3, BYTE& prev2, BYTE& prev1, BYTE& ch, BYTE& next) const;

  // Joining as the documents' readers see it: a letter joins the next one
  // when it has a form for that and the next letter (past its marks) takes
  // a join from the right. Typing, deleting and inserting give the letters
  // around a change these forms, so that a text reads back from every
  // format as it stands in the editor.
  // A letter that takes a join from the letter before it: any Persian-script
  // letter but the hamza; never a mark, digit, sign, space or line end.
  bool TakesJoin(BYTE c) const;
  // The form stands joined to the next letter.
  bool JoinsNext(BYTE c) const { return In(5, c); }
  // c's form for its neighbours: joined to the letter before it or not, and
  // joined to the next one or not where it can be. A byte that is no letter
  // with forms stays as it is.
  BYTE Shaped(BYTE c, bool joinedBefore, bool joinsNext) const;
  // The form of c that joins the next letter, for a closed letter that has
  // one (the yeh alone or closed gives the joined yeh, the yeh with hamza
  // alone its form that joins on both sides); c otherwise.
  BYTE Reopened(BYTE c) const;
  // What Join made of a neighbour that was the yeh: the yeh keeps its own
  // three forms, which Shaped chooses as a load does, where the set tables
  // would turn it into the Arabic yeh or alef maksura, other letters.
  BYTE YehKept(BYTE was, BYTE joined) const;
  // One of the yeh's forms: 250, 252, 253 or 254.
  static bool IsYeh(BYTE c) { return c == YEH || c == YEH_FINAL || c == YEH_DOTLESS || c == YEH_FINAL_JOINED; }

 private:
  bool In(int set, BYTE c) const { return c != 0 && (m_abSets[c] & (1 << set)); }

  BYTE m_abKeys[95];
  // Bit n set: the byte is in letter set n (1..5).
  BYTE m_abSets[256];
  BYTE m_abToSet1[256], m_abToSet2[256], m_abToSet3[256], m_abToSet4[256];
};
