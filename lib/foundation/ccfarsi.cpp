#include "lib/foundation/ccfarsi.h"

#include <algorithm>
#include <initializer_list>

#include "lib/foundation/cctwoshp.h"
#include "platform/portable/diag.h"

// The keyboard maps of the four-form operations, generated from the code
// charts (data/charts/gen_charts.py --keymaps): [text mode 1, 2][map][key - 32].
extern const BYTE g_abFarsiKeyMaps[2][5][224];

CCFarsi g_Farsi;

namespace {

// ---- the four-form code (the screen glyph code of the views' fonts) ----

const BYTE kFourFormBases[] = {40,  44,  48,  52,  56,  60,  64,  68,  82,  86,  90,  94,  98,
                               102, 106, 110, 114, 118, 122, 128, 132, 144, 148, 156, 164, 170};
const BYTE kTwoFormBases[] = {30, 34, 36, 38, 72, 74, 76, 78, 80, 126, 152, 154, 160, 162, 168};
// The letter at 90 keeps its medial form at 248: 92 is the markup's backslash.
const BYTE kMovedMedialBase = 90;
const BYTE kMovedMedial = 248;
// The two-form code that only text mode 1 treats as a letter.
const BYTE kTextMode1TwoForm = 23;
const BYTE kNeutral[] = {1, 2, 3, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21,
                         22, 23, 24, 25, 26, 27, 28, 29, 187, 247};
const BYTE kFused[] = {136, 138, 140, 142, 174, 179, 181};
const BYTE kFusedFinalExtra[] = {33, 96, 137};

enum FourFormKind { NONE, ISOLATED, FINAL, MEDIAL, INITIAL };

// The sets of the joining rules, looked up in one step.
struct FourFormTables {
  BYTE kind[256] = {};  // FourFormKind of a four-form letter's code
  BYTE base[256] = {};  // the letter's base (isolated) code
  bool joinedNext[256] = {};
  bool finalSet[256] = {};
  bool twoForm[2][256] = {};  // [text mode 2?]
  bool neutral[256] = {};
  bool fused[256] = {};

  FourFormTables() {
    for (BYTE b : kFourFormBases) {
      const BYTE medial = b == kMovedMedialBase ? kMovedMedial : (BYTE)(b + 2);
      Mark(b, ISOLATED, b);
      Mark((BYTE)(b + 1), FINAL, b);
      Mark(medial, MEDIAL, b);
      Mark((BYTE)(b + 3), INITIAL, b);
      joinedNext[medial] = joinedNext[b + 3] = true;
      finalSet[b + 1] = true;
    }
    for (BYTE c : kTwoFormBases) {
      twoForm[0][c] = twoForm[1][c] = true;
      finalSet[c + 1] = true;
    }
    twoForm[0][kTextMode1TwoForm] = true;
    for (BYTE c : kFusedFinalExtra) finalSet[c] = true;
    for (BYTE c : kNeutral) neutral[c] = true;
    for (BYTE c : kFused) fused[c] = true;
  }
  void Mark(BYTE code, FourFormKind k, BYTE b) {
    kind[code] = (BYTE)k;
    base[code] = b;
  }
};

const FourFormTables& Tables() {
  static const FourFormTables tables;
  return tables;
}

bool IsKind(BYTE code, FourFormKind k) { return code && Tables().kind[code] == k; }
bool IsFourFormLetter(BYTE code) { return code && Tables().kind[code] != NONE; }
BYTE MedialOf(BYTE base) { return base == kMovedMedialBase ? kMovedMedial : (BYTE)(base + 2); }

// One step along a letter's forms; the letter at 90 steps over its moved medial form.
BYTE FinalToMedial(BYTE code) { return code == kMovedMedialBase + 1 ? kMovedMedial : (BYTE)(code + 1); }
BYTE MedialToFinal(BYTE code) { return code == kMovedMedial ? (BYTE)(kMovedMedialBase + 1) : (BYTE)(code - 1); }
BYTE MedialToInitial(BYTE code) { return code == kMovedMedial ? (BYTE)(kMovedMedialBase + 3) : (BYTE)(code + 1); }
BYTE InitialToMedial(BYTE code) { return code == kMovedMedialBase + 3 ? kMovedMedial : (BYTE)(code - 1); }

// A joined-forward code closed towards the next letter: medial to final,
// initial to isolated.
BYTE CloseForward(BYTE code) {
  return IsKind(code, MEDIAL) ? MedialToFinal(code) : (BYTE)(code - 3);
}

// The rules test membership on the code lists as NUL-terminated strings, so
// the code 0 belongs to every set; the rules guard against it where it matters.
bool JoinedNext(BYTE code) { return code == 0 || Tables().joinedNext[code]; }
bool InFinal(BYTE code) { return code == 0 || Tables().finalSet[code]; }
bool InMedial(BYTE code) { return code == 0 || IsKind(code, MEDIAL); }
bool InInitial(BYTE code) { return code == 0 || IsKind(code, INITIAL); }
bool InNeutral(BYTE code) { return code == 0 || Tables().neutral[code]; }
bool InFused(BYTE code) { return code == 0 || Tables().fused[code]; }
bool InTwoForm(int code, bool textMode2) {
  return code == 0 || (code > 0 && code < 256 && Tables().twoForm[textMode2 ? 1 : 0][code]);
}

// The neighbour after a separated letter: a medial one opens at its start,
// a final one stands alone.
void ReleaseNext(BYTE& R) {
  if (R != 0 && InMedial(R)) R = MedialToInitial(R);
  else if (R != 0 && InFinal(R)) R = (BYTE)(R - 1);
}

bool IsOneOf(BYTE c, std::initializer_list<int> list) {
  for (int v : list)
    if (c == v) return true;
  return false;
}

// ---- the two-shape code ----
// The library code L: one code for the forms of a letter that join the next
// letter (A, and with tah and zah, whose one code serves every form, E) and
// one for the others (B, F); the forms joined to the letter before (C) and
// those that are not (D). The lists are generated from the code chart of L
// with the keyboard (data/charts/gen_charts.py --keymaps); a code's place in a
// list pairs it with the code at the same place of its partner list.

const BYTE kYehUnjoined = 252;  // the dotless final yeh, yeh's B partner
const BYTE kYehAlone = 250;
const BYTE kYehJoined = 254;
const BYTE kLamJoined = 241;
const BYTE kLamAlef = 240;
const BYTE kHamza = 132;  // never lets the letter before join it

struct TwoShapeTables {
  short aToB[256], bToA[256], cToD[256], dToC[256], eToF[256];
  bool inE[256] = {};

  TwoShapeTables() {
    for (short* t : {aToB, bToA, cToD, dToC, eToF}) std::fill(t, t + 256, (short)-1);
    for (size_t i = 0; i < sizeof g_abTwoShapeA; ++i) {
      aToB[g_abTwoShapeA[i]] = g_abTwoShapeB[i];
      bToA[g_abTwoShapeB[i]] = g_abTwoShapeA[i];
    }
    for (size_t i = 0; i < sizeof g_abTwoShapeC; ++i) {
      cToD[g_abTwoShapeC[i]] = g_abTwoShapeD[i];
      dToC[g_abTwoShapeD[i]] = g_abTwoShapeC[i];
    }
    for (size_t i = 0; i < sizeof g_abTwoShapeE; ++i) {
      inE[g_abTwoShapeE[i]] = true;
      eToF[g_abTwoShapeE[i]] = g_abTwoShapeF[i];
    }
  }
};

const TwoShapeTables& TwoShape() {
  static const TwoShapeTables tables;
  return tables;
}

bool InA(BYTE c) { return c && TwoShape().aToB[c] >= 0; }
bool InB(BYTE c) { return c && TwoShape().bToA[c] >= 0; }
bool InC(BYTE c) { return c && TwoShape().cToD[c] >= 0; }
bool InD(BYTE c) { return c && TwoShape().dToC[c] >= 0; }
bool InE(BYTE c) { return c && TwoShape().inE[c]; }

}  // namespace

void CCFarsi::SetMode(int nMode) {
  if (nMode < 0 || nMode > 4) {
    REPORT_ERROR("letter joining: no keyboard map %d, map %d kept", nMode, m_nMode);
    return;
  }
  m_nMode = nMode;
}

bool CCFarsi::IsJoiningLetter(BYTE ch) {
  return (ch >= 129 && ch <= 137) || (ch >= 142 && ch <= 175) || (ch >= 180 && ch <= 185) ||
         ch == 189 || (ch >= 224 && ch <= 254) || (ch >= '0' && ch <= '9');
}

BYTE CCFarsi::JoinTyped(BYTE chBeforePrev, BYTE* pchPrev, BYTE* pchTyped, BYTE* pchNext) {
  return JoinTwoShape(chBeforePrev, pchPrev, pchTyped, pchNext, false);
}

BYTE CCFarsi::JoinTypedFinal(BYTE chBeforePrev, BYTE* pchPrev, BYTE* pchTyped, BYTE* pchNext) {
  return JoinTwoShape(chBeforePrev, pchPrev, pchTyped, pchNext, true);
}

BYTE CCFarsi::JoinTypedKeyMap(BYTE chBeforePrev, BYTE* pchPrev, BYTE* pchTyped, BYTE* pchNext) {
  return JoinFourForm(chBeforePrev, pchPrev, pchTyped, pchNext, false);
}

BYTE CCFarsi::JoinTypedKeyMapFinal(BYTE chBeforePrev, BYTE* pchPrev, BYTE* pchTyped,
                                   BYTE* pchNext) {
  return JoinFourForm(chBeforePrev, pchPrev, pchTyped, pchNext, true);
}

BYTE CCFarsi::JoinTwoShape(BYTE a, BYTE* pchPrev, BYTE* pchTyped, BYTE* pchNext,
                           bool finalForms) {
  if (!pchPrev || !pchTyped || !pchNext) {
    REPORT_ERROR("letter joining: missing character pointer");
    return 0;
  }
  const TwoShapeTables& t = TwoShape();
  const BYTE prevIn = *pchPrev, nextIn = *pchNext;
  BYTE P = prevIn, X = *pchTyped, R = nextIn;
  const bool aJoins = a != 0 && InE(a);
  if (X >= 32) X = X <= 126 ? g_abTwoShapeKeys[X - 32] : 0;
  if (X == 0) {
    // A key outside the map inserts nothing and changes nothing.
  } else if (X == 8 || X == 46) {
    if (R != 0 && InC(R) && (P == 0 || InB(P) || InC(P) || InD(P))) R = (BYTE)t.cToD[R];
    if (InD(R) && P != 0 && InE(P)) R = (BYTE)t.dToC[R];
    X = 0;
  } else if (X == 32) {
    if (P != 0 && InA(P)) {
      P = (BYTE)t.aToB[P];
      if (R != 0 && InC(R)) R = (BYTE)t.cToD[R];
      if (P == kYehUnjoined && !aJoins) P = kYehAlone;
    }
  } else {
    if (InD(X) && P != 0 && InE(P)) X = (BYTE)t.dToC[X];
    if (R != 0) {
      if (InD(R) && InE(X)) R = (BYTE)t.dToC[R];
      else if (InC(R) && !InE(X)) R = (BYTE)t.cToD[R];
    }
    if (P != 0 && (!IsJoiningLetter(X) || X == kHamza)) {
      if (P == kYehJoined && !aJoins) P = kYehAlone;
      if (InA(P)) P = (BYTE)t.aToB[P];
    }
    if (X == kLamJoined && (R == 130 || R == 131)) X = kLamAlef;
    if (P == kLamJoined && (X == 130 || X == 131)) X = kLamAlef;
    if (finalForms && (R == 0 || R == 32) && InE(X)) X = (BYTE)t.eToF[X];
  }
  *pchTyped = X;
  *pchPrev = P != prevIn ? P : 0;
  *pchNext = R != nextIn ? R : 0;
  return 0;
}

BYTE CCFarsi::JoinFourForm(BYTE a, BYTE* pchPrev, BYTE* pchTyped, BYTE* pchNext,
                           bool finalForms) {
  if (!pchPrev || !pchTyped || !pchNext) {
    REPORT_ERROR("letter joining: missing character pointer");
    return 0;
  }
  const BYTE prevIn = *pchPrev, nextIn = *pchNext;
  BYTE P = prevIn, X = *pchTyped, R = nextIn;
  BYTE extra = 0;
  auto finish = [&]() {
    *pchTyped = X;
    *pchPrev = P != prevIn ? P : 0;
    *pchNext = R != nextIn ? R : 0;
    return extra;
  };
  auto twoForm = [finalForms](int code) { return InTwoForm(code, finalForms); };

  // Control keys other than backspace change nothing.
  if (X == 251 || (X < 32 && X != 8)) {
    X = 0;
    P = prevIn;
    R = nextIn;
    return finish();
  }
  if (X == 8) {
    X = 0;
    if (P != 0 && InFinal(P) && !twoForm(P - 1) && R != 0 && InInitial(R)) {
      P = FinalToMedial(P);  // the two letters now join
      R = InitialToMedial(R);
    }
    if (finalForms && P != 0 && InFinal(P) && !twoForm(P - 1) && R != 0 &&
        IsKind(R, ISOLATED)) {
      R = (BYTE)(R + 1);
      P = FinalToMedial(P);
    }
    if (R != 0 && InMedial(R) &&
        (P == 0 || P == 32 || twoForm(P) || twoForm(P - 1) || InNeutral(P)))
      R = MedialToInitial(R);
    if (R != 0 && InFinal(R) && (P == 0 || P == 32 || twoForm(P) || twoForm(P - 1)))
      R = (BYTE)(R - 1);
    if (finalForms && P != 0 && (R == 0 || R == 32) && JoinedNext(P)) P = CloseForward(P);
    return finish();
  }
  X = g_abFarsiKeyMaps[finalForms ? 1 : 0][m_nMode][X - 32];
  if (X == 0) return finish();

  if (X == 32) {
    m_nSpaceFlag = 1;
    if (P != 0 && JoinedNext(P)) {
      P = CloseForward(P);
      m_nSpaceFlag = 0;
    }
    if (R != 0 && InMedial(R)) {
      R = MedialToInitial(R);
      m_nSpaceFlag = 0;
    }
    if (R != 0 && InFinal(R)) {
      R = (BYTE)(R - 1);
      m_nSpaceFlag = 0;
    }
    // The first space after a joined letter only separates; the next one is a blank.
    if (finalForms) {
      X = 0;
      extra = m_nSpaceFlag ? 32 : 0;
    } else {
      X = m_nSpaceFlag ? 32 : 0;
    }
    return finish();
  }
  if (InFused(X)) {
    if (P != 0 && JoinedNext(P) && IsOneOf(X, {136, 138, 140, 142})) X = (BYTE)(X + 1);
    return finish();
  }
  auto separate = [&]() {
    // A neutral code ends the word before it and starts the one after it.
    if (P != 0 && JoinedNext(P)) P = CloseForward(P);
    ReleaseNext(R);
  };
  if (!finalForms) {
    if (X == 29) {
      if (P != 0 && JoinedNext(P)) X = 33;
      return finish();
    }
    if (a != 0 && JoinedNext(a) && IsOneOf(X, {30, 34, 36}) && IsOneOf(P, {133, 134, 135})) {
      P = X == 30 ? 137 : X == 34 ? 141 : 143;
      X = 0;
      if (R != 0 && InMedial(R)) R = MedialToInitial(R);
      return finish();
    }
    if (IsOneOf(X, {30, 34, 36}) && P == 135) {
      P = X == 30 ? 136 : X == 34 ? 140 : 142;
      X = 0;
      if (R != 0 && InMedial(R)) R = MedialToInitial(R);
      return finish();
    }
  } else {
    if (R != 0 && IsOneOf(R, {30, 34, 36, 29}) && IsOneOf(X, {133, 134, 135})) {
      R = R == 30 ? 136 : R == 34 ? 140 : R == 36 ? 142 : 138;
      X = 0;
      return finish();
    }
    if (IsOneOf(R, {136, 138, 140, 142})) {
      if (!twoForm(X)) R = (BYTE)(R + 1);
      return finish();
    }
    if (InNeutral(X)) {
      separate();
      return finish();
    }
  }
  if (InInitial(X)) {
    X = (BYTE)(X - 3);  // its isolated form, chosen below
  } else if (!twoForm(X)) {
    return finish();
  }
  if (!finalForms && InNeutral(X)) {
    separate();
    return finish();
  }
  if (!finalForms && P != 0 && twoForm(X)) {
    if (JoinedNext(P)) X = (BYTE)(X + 1);
    ReleaseNext(R);
    return finish();
  }
  if (finalForms && R != 0 && twoForm(X)) {
    if (P != 0 && JoinedNext(P)) {
      X = (BYTE)(X + 1);
    } else if (IsKind(P, FINAL)) {
      P = FinalToMedial(P);
      X = (BYTE)(X + 1);
    } else if (IsKind(P, ISOLATED)) {
      P = (BYTE)(P + 3);
      X = (BYTE)(X + 1);
    }
    ReleaseNext(R);
    return finish();
  }
  const bool fourForm = IsFourFormLetter(X);
  if (!finalForms) {
    if (R != 0 && IsKind(R, INITIAL) && fourForm) {
      X = (BYTE)(X + 3);
      R = InitialToMedial(R);
    } else if (R != 0 && IsKind(R, ISOLATED) && fourForm) {
      X = (BYTE)(X + 3);
      R = (BYTE)(R + 1);
    } else if (P != 0 && JoinedNext(P)) {
      X = MedialOf(X);
    } else if ((P == 0 || P == 32) && twoForm(X)) {
      // stays isolated
    } else {
      X = (BYTE)(X + 3);
    }
    return finish();
  }
  if (R != 0 && IsKind(R, INITIAL) && fourForm) {
    X = (BYTE)(X + 3);
    R = InitialToMedial(R);
  } else if (P != 0 && JoinedNext(P) && fourForm &&
             (R == 0 || JoinedNext(R) || InFinal(R))) {
    X = MedialOf(X);
  } else if (R != 0 && twoForm(X) && twoForm(R)) {
    // nothing joins
  } else if (R != 0 && (IsKind(R, ISOLATED) || IsKind(R, FINAL))) {
    if (!twoForm(X)) {
      X = (BYTE)(X + 3);
      R = IsKind(R, FINAL) ? FinalToMedial(R) : (BYTE)(R + 1);
    }
  } else if (R != 0 && twoForm(R)) {
    X = (BYTE)(X + 3);
    R = (BYTE)(R + 1);
  } else if (R == 29 && fourForm) {
    X = (BYTE)(X + 3);
    R = 33;
  }
  return finish();
}
