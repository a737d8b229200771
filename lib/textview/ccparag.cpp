/*
 * Gives the paragraph sources their default behaviour.
 */
#include "lib/textview/ccparag.h"

BOOL CCParagraph::Add(const char* text) {
  (void)text;
  return TRUE;
}

int CCParagraph::GetTextLength(int n) {
  const char* text = GetParagraph(n);
  if (text == nullptr) return 0;
  m_ocFSM.SetText(text);
  CCFormatInfo token;
  for (;;) {
    // The tokens themselves are not used; reading them moves the reader to the end, where its
    // position gives the length.
    const char* tokenText = m_ocFSM.ReadToken(token);
    if (tokenText == nullptr || tokenText[0] == 0) break;
  }
  return (int)(m_ocFSM.GetPos() - text);
}

void CCParagraph::Reset(int nUnused) {
  (void)nUnused;
  m_nBase = 0;
}
