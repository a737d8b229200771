// A numbered source of paragraphs for the text views. Paragraph n (0 to
// GetCount() - 1) is a zero-terminated text in the backslash markup that
// stays valid at least until the next GetParagraph on the same source.
#pragma once

#include "lib/foundation/ccfsm.h"
#include "platform/core.h"

class CCSuperList;

class CCParagraph {
 public:
  CCParagraph() = default;
  CCParagraph(const CCParagraph&) = delete;
  CCParagraph& operator=(const CCParagraph&) = delete;
  virtual ~CCParagraph() = default;

  // A source that cannot take paragraphs accepts and ignores them.
  virtual BOOL Add(const char* text);
  virtual int GetCount() = 0;
  virtual void RemoveAll() {}
  virtual int GetBase() { return m_nBase; }
  // Mark lists hold absolute paragraph numbers; a view's numbers are local.
  virtual int ToAbsolute(int n) { return n + m_nBase; }
  // Bytes up to and including the end of the text as the markup reader sees
  // it: a text of three plain characters gives 4.
  virtual int GetTextLength(int n);
  virtual int ToLocal(int n) { return n - m_nBase; }
  virtual CCSuperList* GetList() { return nullptr; }
  virtual int MapNumber(int n) { return n; }
  virtual const char* GetParagraph(int n) = 0;
  virtual void Reset(int nUnused);

 protected:
  CCFSM m_ocFSM;
  int m_nBase = 0;
};
