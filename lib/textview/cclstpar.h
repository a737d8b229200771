// Paragraphs that are the items of a sorted list, one item to a paragraph:
// the source of a view in list mode. The list stays its owner's.
#pragma once

#include "lib/textview/ccparag.h"

class CCListParag : public CCParagraph {
 public:
  explicit CCListParag(CCSuperList* pList) : m_pList(pList) {}

  void SetList(CCSuperList* pList) { m_pList = pList; }
  int GetCount() override;
  // Without a list, or for a number outside it, the empty text.
  const char* GetParagraph(int n) override;
  CCSuperList* GetList() override { return m_pList; }

 private:
  CCSuperList* m_pList;
};
