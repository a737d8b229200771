// A most-recently-used list held in memory: the history of an edit field
// for the running program only.
#pragma once

#include <string>
#include <vector>

#include "lib/foundation/ccsprclc.h"

class CCMemCollect : public CCSuperCollect {
 public:
  enum { OUTPUT_SIZE = 150 };

  CCMemCollect(int nCapacity, short nPadWidth, CCFontInfo* pFont);
  ~CCMemCollect() override;

  const char* GetItemText(int nIndex) override;
  const char* GetItemKey(int nIndex, int nKeyLen) override;
  int Add(const char* pszText, BOOL bReplaceLast) override;
  void RemoveAll() override;
  BOOL MoveToFront(int nIndex) override;

 private:
  std::vector<std::string> m_aItems;
  char m_szOutput[OUTPUT_SIZE];
};
