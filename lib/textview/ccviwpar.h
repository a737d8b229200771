// Paragraphs read on demand from an indexed paragraph file (all integers
// little-endian):
//   0  uint16  number of paragraphs
//   2  int16   greatest length of any paragraph's text
//   4  6 × count directory entries: offset of the text from the start of the
//      file (int32), then its length in bytes (int16)
//   the texts in the backslash markup, without terminating zeros, anywhere
//      in the file, possibly shared by several entries.
// Only the header, and for each request one entry and its text, are read;
// one text is kept at a time.
//
// The file is data from outside: a missing or unreadable file gives a source
// without paragraphs, and an entry that points outside the file or claims
// more than the greatest length is cut to what the file and the header allow.
// Each such fault is reported; nothing is thrown out of the source.
#pragma once

#include <vector>

#include "lib/textview/ccparag.h"

class CCViewParag : public CCParagraph, public CFile {
 public:
  enum { HEADER_SIZE = 4, ENTRY_SIZE = 6 };

  CCViewParag() = default;
  explicit CCViewParag(const char* fileName);
  ~CCViewParag() override = default;

  // Closes the current file and opens another; FALSE (and no paragraphs)
  // when it cannot be opened or read.
  BOOL Open(const char* fileName);

  int GetCount() override { return m_nCount; }
  int GetMaxLength() const { return m_nMaxLength; }
  // The text of paragraph n, valid until the next GetParagraph or Open; the
  // empty text for a number outside the file or an unreadable entry.
  const char* GetParagraph(int n) override;

 private:
  // The file is only ever opened as a paragraph file, header and all.
  using CFile::Open;
  void Forget();
  const char* EmptyText();

  int m_nCount = 0;
  int m_nMaxLength = 0;
  ULONGLONG m_nFileLength = 0;
  std::vector<char> m_aBuffer;
};
