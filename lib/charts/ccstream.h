// A read cursor over a byte buffer that its caller owns, with marks for the
// start and end of the current line and a small stack of saved positions, so
// that the paragraph engine can measure a line, go back and draw it.
#pragma once

#include "platform/portable/wintypes.h"

class CCStream {
 public:
  enum { MAX_SAVED = 30 };

  CCStream();
  CCStream(const BYTE* pData, int nLength);
  ~CCStream() {}
  // The stream only points into the caller's buffer; copying one would let
  // two cursors share one saved stack by accident, so it is not offered.
  CCStream(const CCStream&) = delete;
  CCStream& operator=(const CCStream&) = delete;

  // A null buffer or a negative length is taken as an empty buffer.
  void SetBuffer(const BYTE* pData, int nLength);
  // Empties the saved stack, goes to the start and clears the end flag and
  // the user value; the line marks keep their values.
  void Reset();

  // The byte at the position as a signed value (128..255 arrive as
  // -128..-1), advancing by one; at the end 0, the end flag set, no move.
  int GetByte();
  // The byte n places ahead, signed, without moving; 0 at or past the end
  // and for a negative n.
  int PeekAt(int n) const;

  int GetPos() const { return m_nPos; }
  // A position outside 0..length is a programming error and is ignored.
  void Seek(int nPos);
  BOOL IsEnd() const { return m_bEnd; }

  // A push onto a full stack is ignored; a pop from an empty one is a
  // programming error and leaves the position where it is.
  void SavePos();
  void RestorePos();
  int GetSavedCount() const { return m_nTop + 1; }

  void SetLineStart(int nPos) { m_nLineStart = nPos; }
  int GetLineStart() const { return m_nLineStart; }
  void SetLineEnd(int nPos) { m_nLineEnd = nPos; }
  int GetLineEnd() const { return m_nLineEnd; }
  BOOL IsBeforeLineEnd() const { return m_nPos < m_nLineEnd; }

  const BYTE* GetData() const { return m_pData; }
  int GetLength() const { return m_nLength; }

  void SetUserValue(int nValue) {
    m_nUserValue = nValue;
    m_bUserSet = TRUE;
  }
  int GetUserValue() const { return m_nUserValue; }
  BOOL HasUserValue() const { return m_bUserSet; }

  // Reads until a byte equal to b and returns the position just after it,
  // or 0 when the data ends first (also when a 0 byte is read while looking
  // for another byte).
  int SkipTo(BYTE b);
  // Reads forward past the next section marker (a backslash, "T" in either
  // case and "@"): returns '@' when one was consumed, 0 when the data ended.
  int SkipToSection();

 private:
  int m_anSaved[MAX_SAVED];
  int m_nTop;
  int m_nPos;
  int m_nLineStart;
  int m_nLength;
  int m_nLineEnd;
  const BYTE* m_pData;
  int m_nUserValue;
  BOOL m_bUserSet;
  BOOL m_bEnd;
};
