/*
 * Keeps paragraphs as heap copies in an array of pointers and frees them on replacement, removal
 * or destruction.
 */
#include "lib/textview/ccstrpar.h"

#include "lib/foundation/ccutils.h"

CCStrParag::~CCStrParag() { RemoveAll(); }

BOOL CCStrParag::Add(const char* text) {
  char* copy = DupString(text != nullptr ? text : "");
  if (copy == nullptr || m_aTexts.Add(copy) < 0) {
    delete[] copy;
    REPORT_ERROR("%s", "String Paragraph Error : Can not add to String Paragraph list");
    ASSERT(!"ccstrpar: cannot add");
    return FALSE;
  }
  return TRUE;
}

void CCStrParag::RemoveAll() {
  for (INT_PTR i = 0; i < m_aTexts.GetSize(); ++i) delete[] m_aTexts[i];
  m_aTexts.RemoveAll();
}

const char* CCStrParag::GetParagraph(int n) {
  if (n < 0 || n >= m_aTexts.GetSize()) {
    REPORT_ERROR("String Paragraph Error : Paragraph number is out of range\nParagraph number : %d", n);
    return "";
  }
  return m_aTexts[n];
}

char** CCStrParag::SetAt(int n, const char* text) {
  if (n < 0 || n >= m_aTexts.GetSize()) {
    ASSERT(!"ccstrpar: SetAt outside the paragraphs");
    return nullptr;
  }
  char* copy = DupString(text != nullptr ? text : "");
  // The copy is made before the old text is freed, so a failed copy changes nothing and text may
  // even point into the paragraph being replaced.
  if (copy == nullptr) return nullptr;
  delete[] m_aTexts[n];
  m_aTexts[n] = copy;
  // The address lies inside the array's own storage, so adding or removing paragraphs later can
  // make it stale.
  return &m_aTexts[n];
}

void CCStrParag::RemoveAt(int n) {
  if (n < 0 || n >= m_aTexts.GetSize()) {
    ASSERT(!"ccstrpar: RemoveAt outside the paragraphs");
    return;
  }
  delete[] m_aTexts[n];
  m_aTexts.RemoveAt(n);
}
