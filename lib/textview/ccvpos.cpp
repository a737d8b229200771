/*
 * Builds text positions whose unset fields stay -1, and orders them by paragraph, then by absolute
 * character.
 */
#include "lib/textview/ccvpos.h"

CCVPos::CCVPos(int nParag, int nAbsChar) {
  Reset();
  nParagNo = nParag;
  nAbsChNo = nAbsChar;
}

CCVPos::CCVPos(int nParag, int nLine, int nChar) {
  Reset();
  nParagNo = nParag;
  nLineNo = nLine;
  nChNo = nChar;
}

CCVPos::CCVPos(int nParag, int nLine, int nChar, int nAbsChar) {
  Reset();
  nParagNo = nParag;
  nLineNo = nLine;
  nChNo = nChar;
  nAbsChNo = nAbsChar;
}

void CCVPos::Reset() {
  nParagAddr = -1;
  nAbsChNo = -1;
  nChNo = -1;
  nLineNo = -1;
  nParagNo = -1;
}

bool CCVPos::IsValid() const { return nParagNo >= 0 && (nLineNo >= 0 || nChNo >= 0 || nAbsChNo >= 0); }

// Two positions built from line and character alone both hold nAbsChNo -1, so within one paragraph
// they count as the same.
bool CCVPos::operator<(const CCVPos& other) const {
  if (IsSame(other)) return false;
  if (nParagNo != other.nParagNo) return nParagNo < other.nParagNo;
  return nAbsChNo < other.nAbsChNo;
}
