// Paragraphs held in memory: heap copies of the texts the application adds,
// owned by the source.
#pragma once

#include "lib/textview/ccparag.h"

class CCStrParag : public CCParagraph {
 public:
  CCStrParag() = default;
  ~CCStrParag() override;

  BOOL Add(const char* text) override;
  int GetCount() override { return (int)m_aTexts.GetSize(); }
  void RemoveAll() override;
  const char* GetParagraph(int n) override;
  // Replaces paragraph n's text; returns the element's address, or null when
  // n is not a paragraph (nothing changes then).
  virtual char** SetAt(int n, const char* text);
  virtual void RemoveAt(int n);

 private:
  CArray<char*> m_aTexts;
};
