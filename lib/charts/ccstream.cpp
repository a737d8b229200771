/*
 * Moves a position through a caller's buffer without reading outside it. The reads return 0 past
 * the end, so a 0 byte in the data looks the same until IsEnd is asked after GetByte.
 */
#include "lib/charts/ccstream.h"

#include "platform/portable/diag.h"

CCStream::CCStream()
    : m_anSaved(), m_nTop(-1), m_nPos(0), m_nLineStart(0), m_nLength(0), m_nLineEnd(0),
      m_pData(nullptr), m_nUserValue(0), m_bUserSet(FALSE), m_bEnd(FALSE) {}

CCStream::CCStream(const BYTE* pData, int nLength) : CCStream() { SetBuffer(pData, nLength); }

void CCStream::SetBuffer(const BYTE* pData, int nLength) {
  if (pData == nullptr || nLength < 0) {
    // Reading a null buffer would fault at the first byte; an empty stream
    // reads as the end at once, which every caller already handles.
    ASSERT(pData != nullptr || nLength == 0);
    ASSERT(nLength >= 0);
    pData = nullptr;
    nLength = 0;
  }
  m_pData = pData;
  m_nLength = nLength;
  Reset();
}

void CCStream::Reset() {
  m_nTop = -1;
  m_nPos = 0;
  m_bEnd = FALSE;
  m_bUserSet = FALSE;
  m_nUserValue = 0;
}

int CCStream::GetByte() {
  if (m_nPos >= m_nLength) {
    m_bEnd = TRUE;
    return 0;
  }
  m_bEnd = FALSE;
  return static_cast<signed char>(m_pData[m_nPos++]);
}

int CCStream::PeekAt(int n) const {
  // Compared with the bytes left, because m_nPos + n could overflow for a large n.
  if (n < 0 || n >= m_nLength - m_nPos) return 0;
  return static_cast<signed char>(m_pData[m_nPos + n]);
}

// The length itself is allowed and means the end. The end flag keeps its value until the next
// GetByte.
void CCStream::Seek(int nPos) {
  if (nPos < 0 || nPos > m_nLength) {
    ASSERT(nPos >= 0 && nPos <= m_nLength);
    return;
  }
  m_nPos = nPos;
}

void CCStream::SavePos() {
  if (m_nTop + 1 >= MAX_SAVED) return;
  m_anSaved[++m_nTop] = m_nPos;
}

void CCStream::RestorePos() {
  if (m_nTop < 0) {
    ASSERT(m_nTop >= 0);
    return;
  }
  Seek(m_anSaved[m_nTop--]);
}

int CCStream::SkipTo(BYTE b) {
  for (;;) {
    int c = GetByte();
    if (m_bEnd) return 0;
    // Tested before the 0 check, so that a search for byte 0 can succeed.
    if (static_cast<BYTE>(c) == b) return m_nPos;
    if (c == 0) return 0;
  }
}

int CCStream::SkipToSection() {
  for (;;) {
    int c = GetByte();
    if (c == 0) return 0;
    if (c != '\\') continue;
    // Consuming the byte after a backslash keeps an escaped pair whole: in \\T@ the second
    // backslash starts no marker.
    c = GetByte();
    if (c == 0) return 0;
    if (c != 'T' && c != 't') continue;
    c = GetByte();
    if (c == '@') return '@';
    if (c == 0) return 0;
  }
}
