/*
 * Collects typed characters into a short word and looks for the row that begins with it. Type
 * converts a character where the language needs it, joins lam and alef, picks the search mode from
 * the letters left and hands them to the rows. Forget empties the word for a fresh start.
 */
#include "lib/trees/cctyped.h"

#include "lib/foundation/cctwoshp.h"
#include "lib/trees/cctreerows.h"

namespace {
// The library's codes of lam, alef and the lam-alef ligature they make.
const BYTE kLam = 241, kAlef = 130, kLamAlef = 240;

BYTE LibraryCodeOfKey(BYTE chTyped) { return chTyped >= 32 ? g_abTypedKeys[chTyped - 32] : 0; }
}  // namespace

void CCTypedWord::Forget() {
  m_nCount = 0;
  m_szLetters[0] = '\0';
}

CCTypedWord::CResult CCTypedWord::Type(BYTE chTyped, int nLanguage, CCTreeRows* pRows) {
  CResult result = {FALSE, FALSE, FALSE, -1};
  if (chTyped == 8 || chTyped == 9 || chTyped == 10 || chTyped == 13 || chTyped == 27) return result;
  result.bTaken = TRUE;
  // The word holds at most ten letters; the next character starts a new one, so the terminator
  // stays inside the buffer.
  if (m_nCount >= MAX_LETTERS - 1) Forget();
  result.bFirst = m_nCount == 0;
  const BYTE chCode = nLanguage == 2 ? chTyped : LibraryCodeOfKey(chTyped);
  if (chCode == 0) return result;
  m_szLetters[m_nCount++] = char(chCode);
  m_szLetters[m_nCount] = '\0';
  for (int i = m_nCount - 2; nLanguage != 2 && i >= 0; --i) {
    if (BYTE(m_szLetters[i]) == kLam && BYTE(m_szLetters[i + 1]) == kAlef) {
      m_szLetters[i] = char(kLamAlef);
      // The shift runs up to the old count so that the terminator moves too: 241, 130, 0 becomes
      // 240, 0.
      for (int j = i + 1; j < m_nCount; ++j) m_szLetters[j] = m_szLetters[j + 1];
      --m_nCount;
      break;
    }
  }
  int nMode = CCTreeRows::kPrefixContinue;
  if (m_nCount == 1) {
    nMode = CCTreeRows::kPrefixNext;
  } else if (m_nCount == 2 && m_szLetters[1] == m_szLetters[0]) {
    // The same letter again steps on to the next row that begins with it.
    m_nCount = 1;
    m_szLetters[1] = '\0';
    nMode = CCTreeRows::kPrefixNext;
    result.bSwallowed = TRUE;
  }
  result.nRecord = pRows->FindPrefix(m_szLetters, m_nCount, nMode);
  return result;
}
