/*
 * Reads single paragraphs on demand from a little-endian file: a header with the paragraph count
 * and the greatest length, a directory of offset and length entries, and the text they point to.
 * Open checks the header and sizes one buffer from it; GetParagraph then looks up an entry and
 * reads its text into that buffer. The returned pointer therefore holds only until the next
 * GetParagraph or Open.
 */
#include "lib/textview/ccviwpar.h"

namespace {

// The cast to short restores the sign: bytes FF FF give -1 here and 65535 in ReadUInt16.
int ReadInt16(const BYTE* p) { return (short)(WORD)(p[0] | (p[1] << 8)); }
int ReadUInt16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }
// Going through int keeps the sign where long is wider than 32 bits.
long ReadInt32(const BYTE* p) {
  return (long)(int)((DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24));
}

const UINT kOpenFlags = CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary;

}  // namespace

// The result is dropped; after a failed open the count is 0, so each GetParagraph reports and
// returns empty text.
CCViewParag::CCViewParag(const char* fileName) { Open(fileName); }

// Keeps the rule that the buffer holds m_nMaxLength + 1 bytes, here the terminator alone.
void CCViewParag::Forget() {
  m_nCount = 0;
  m_nMaxLength = 0;
  m_nFileLength = 0;
  m_aBuffer.assign(1, 0);
}

const char* CCViewParag::EmptyText() {
  if (m_aBuffer.empty()) m_aBuffer.assign(1, 0);
  m_aBuffer[0] = 0;
  return m_aBuffer.data();
}

BOOL CCViewParag::Open(const char* fileName) {
  Forget();
  // Abort closes the earlier file without throwing, which matters because this stands outside the
  // try block.
  if (m_hFile != hFileNull) Abort();
  if (fileName == nullptr || !CFile::Open(fileName, kOpenFlags)) {
    REPORT_ERROR("Paragraph File Error : Can not open the paragraph file\nFile : %s",
                 fileName != nullptr ? fileName : "(none)");
    return FALSE;
  }
  try {
    m_nFileLength = GetLength();
    BYTE header[HEADER_SIZE];
    if (Read(header, HEADER_SIZE) != HEADER_SIZE) {
      REPORT_ERROR("Paragraph File Error : The file is too short for a header\nFile : %s", fileName);
      return FALSE;
    }
    int count = ReadUInt16(header);
    int maxLength = ReadInt16(header + 2);
    // A count beyond the directory that the file holds would send every
    // later request past its end.
    const ULONGLONG entries = (m_nFileLength - HEADER_SIZE) / ENTRY_SIZE;
    if ((ULONGLONG)count > entries) {
      REPORT_ERROR("Paragraph File Error : The paragraph count is larger than the file\nCount : %d", count);
      count = (int)entries;
    }
    if (maxLength < 0) {
      REPORT_ERROR("Paragraph File Error : The greatest paragraph length is negative\nLength : %d", maxLength);
      maxLength = 0;
    }
    m_nCount = count;
    m_nMaxLength = maxLength;
    // One byte more than the greatest length, for the terminator.
    m_aBuffer.assign((size_t)maxLength + 1, 0);
    return TRUE;
  } catch (const CFileException& e) {
    REPORT_ERROR("Paragraph File Error : Can not read the paragraph file\nFile : %s\nCause : %d", fileName,
                 (int)e.m_cause);
    Forget();
    return FALSE;
  }
}

const char* CCViewParag::GetParagraph(int n) {
  if (n < 0 || n >= m_nCount) {
    REPORT_ERROR("Paragraph Error : Paragraph number is out of range\nParagraph number : %d", n);
    return EmptyText();
  }
  try {
    BYTE entry[ENTRY_SIZE];
    Seek(HEADER_SIZE + (LONGLONG)ENTRY_SIZE * n, CFile::begin);
    if (Read(entry, ENTRY_SIZE) != ENTRY_SIZE) {
      REPORT_ERROR("Paragraph File Error : Directory entry cut short\nParagraph number : %d", n);
      return EmptyText();
    }
    const long offset = ReadInt32(entry);
    int length = ReadInt16(entry + 4);
    if (length < 0) {
      REPORT_ERROR("Paragraph File Error : Paragraph length is negative\nParagraph number : %d\nLength : %d", n,
                   length);
      return EmptyText();
    }
    if (length > m_nMaxLength) {
      REPORT_ERROR("Paragraph File Error : Paragraph is longer than the greatest length\nParagraph number : %d\n"
                   "Length : %d",
                   n, length);
      // The buffer was sized from the header, so a longer entry is cut to fit: with a greatest
      // length of 100, an entry of 120 yields 100 bytes.
      length = m_nMaxLength;
    }
    if (offset < 0 || (ULONGLONG)offset > m_nFileLength) {
      REPORT_ERROR("Paragraph File Error : Paragraph offset is outside the file\nParagraph number : %d\n"
                   "Offset : %ld",
                   n, offset);
      return EmptyText();
    }
    // Keeps what the file still holds: in a file of 1000 bytes, offset 990 with length 30 gives
    // 10.
    if ((ULONGLONG)offset + (ULONGLONG)length > m_nFileLength) {
      REPORT_ERROR("Paragraph File Error : Paragraph runs past the end of the file\nParagraph number : %d", n);
      length = (int)(m_nFileLength - (ULONGLONG)offset);
    }
    Seek(offset, CFile::begin);
    const UINT got = length > 0 ? Read(m_aBuffer.data(), (UINT)length) : 0;
    // Terminates after the bytes really read; got is at most m_nMaxLength, so the index stays
    // inside the buffer.
    m_aBuffer[got] = 0;
    return m_aBuffer.data();
  } catch (const CFileException& e) {
    REPORT_ERROR("Paragraph File Error : Can not read paragraph %d\nCause : %d", n, (int)e.m_cause);
    return EmptyText();
  }
}
