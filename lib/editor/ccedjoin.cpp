#include "lib/editor/ccedjoin.h"

#include <cstring>

#include "lib/editor/ccedbyte.h"
#include "lib/foundation/cctwoshp.h"

CCEditJoiner::CCEditJoiner() {
  std::memcpy(m_abKeys, g_abTwoShapeKeys, sizeof m_abKeys);
  std::memset(m_abSets, 0, sizeof m_abSets);
  for (int i = 0; i < 256; ++i) m_abToSet1[i] = m_abToSet2[i] = m_abToSet3[i] = m_abToSet4[i] = (BYTE)i;
  for (size_t i = 0; i < sizeof g_abTwoShapeA; ++i) {
    m_abSets[g_abTwoShapeA[i]] |= 1 << 1;
    m_abSets[g_abTwoShapeB[i]] |= 1 << 2;
    m_abToSet2[g_abTwoShapeA[i]] = g_abTwoShapeB[i];
    m_abToSet1[g_abTwoShapeB[i]] = g_abTwoShapeA[i];
  }
  for (size_t i = 0; i < sizeof g_abTwoShapeC; ++i) {
    m_abSets[g_abTwoShapeC[i]] |= 1 << 3;
    m_abSets[g_abTwoShapeD[i]] |= 1 << 4;
    m_abToSet4[g_abTwoShapeC[i]] = g_abTwoShapeD[i];
    m_abToSet3[g_abTwoShapeD[i]] = g_abTwoShapeC[i];
  }
  for (BYTE c : g_abTwoShapeE) m_abSets[c] |= 1 << 5;
  m_abSets[0] = 0;
}

void CCEditJoiner::LoadKeyboardMap(int type) {
  if (type == 0 || type == 1) std::memcpy(m_abKeys, g_abTwoShapeKeys, sizeof m_abKeys);
}

BYTE CCEditJoiner::MapKey(BYTE typed) const {
  return typed >= 32 && typed <= 126 ? m_abKeys[typed - 32] : 0;
}

void CCEditJoiner::Join(BYTE prev3, BYTE& prev2, BYTE& prev1, BYTE& ch, BYTE& next) const {
  const bool zwPrev1 = CCEditBytes::IsZeroWidth(prev1);
  if (ch == BACKSPACE || ch == DELETE_KEY) {
    if (In(3, next) && (prev1 == 0 || prev1 == 10 || In(2, prev1) || In(3, prev1) || In(4, prev1)))
      next = m_abToSet4[next];
    if (In(4, next) && In(5, prev1)) next = m_abToSet3[next];
    return;
  }
  if (ch == LINE_END || ch == ' ') {
    if (zwPrev1 && In(1, prev2)) {
      prev2 = m_abToSet2[prev2];
      if (In(3, next)) next = m_abToSet4[next];
      if (prev2 == YEH_DOTLESS && !In(5, prev3)) prev2 = YEH_FINAL;
      return;
    }
    if (In(1, prev1)) {
      prev1 = m_abToSet2[prev1];
      if (In(3, next)) next = m_abToSet4[next];
      if (prev1 == YEH_DOTLESS) {
        const bool stays = (In(5, prev2) && !CCEditBytes::IsZeroWidth(prev2)) ||
                           (CCEditBytes::IsZeroWidth(prev2) && In(5, prev3));
        if (!stays) prev1 = YEH_FINAL;
      }
    }
    return;
  }
  if (In(4, ch) && (In(5, prev1) || (zwPrev1 && In(5, prev2)))) ch = m_abToSet3[ch];
  if (next) {
    if (In(4, next) && In(5, ch))
      next = m_abToSet3[next];
    else if (In(3, next) && !In(5, ch) && !CCEditBytes::IsZeroWidth(ch))
      next = m_abToSet4[next];
  }
  if (prev1 && ((!CCEditBytes::IsFarsiChar(ch) && ch != ' ') || ch == HAMZA)) {
    if (prev1 == YEH && !In(5, prev2))
      prev1 = YEH_FINAL;
    else if (zwPrev1 && prev2 == YEH && !In(5, prev3))
      prev2 = YEH_FINAL;
    if (In(1, prev1))
      prev1 = m_abToSet2[prev1];
    else if (zwPrev1 && In(1, prev2))
      prev2 = m_abToSet2[prev2];
  }
  if (ch == LAM && (next == ALEF || next == ALEF_2)) ch = LAM_ALEF;
  if ((ch == ALEF || ch == ALEF_2) && (prev1 == LAM || (zwPrev1 && prev2 == LAM))) ch = LAM_ALEF;
}

bool CCEditJoiner::TakesJoin(BYTE c) const {
  return CCEditBytes::IsFarsiChar(c) && !CCEditBytes::IsZeroWidth(c) && c != HAMZA;
}

BYTE CCEditJoiner::YehKept(BYTE was, BYTE joined) const {
  return IsYeh(was) && !IsYeh(joined) ? was : joined;
}

BYTE CCEditJoiner::Reopened(BYTE c) const {
  // The yeh closes to 250 alone and to the dotless 252 after a joined
  // letter; both open to 254.
  if (IsYeh(c)) return YEH;
  if (In(2, c)) return m_abToSet1[c];
  // A letter of four codes (the yeh with hamza) closes to a code of its own
  // when it stands alone, which opens through its final code. The alef
  // maksura has no code that joins the next letter: the final code it
  // shares is the yeh's.
  if (In(4, c) && c != ALEF_MAKSURA && In(2, m_abToSet3[c])) return m_abToSet1[m_abToSet3[c]];
  return c;
}

BYTE CCEditJoiner::Shaped(BYTE c, bool joinedBefore, bool joinsNext) const {
  // Joined to the letter before it, the alef maksura takes the yeh's final
  // code, the one code the two letters share, and is the yeh from there on,
  // as typing a letter after it makes it.
  if (c == ALEF_MAKSURA && joinedBefore) c = YEH;
  if (IsYeh(c)) {
    if (joinsNext) return YEH;
    if (joinedBefore) return YEH_DOTLESS;
    // The dotless code joined to the letter before is the one a save
    // writes as the alef maksura, and a load makes of it: left alone it is
    // the alef maksura still, as the document read it before the edit.
    return c == YEH_DOTLESS ? ALEF_MAKSURA : YEH_FINAL;
  }
  if (joinsNext)
    c = Reopened(c);
  else if (In(1, c))
    c = m_abToSet2[c];
  if (joinedBefore && In(4, c)) return m_abToSet3[c];
  if (!joinedBefore && In(3, c)) return m_abToSet4[c];
  return c;
}
