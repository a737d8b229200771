// A most-recently-used list kept in the application profile across runs: in
// the section given to it, one string value per slot ("%05ld") and the slot
// order as the binary "MRUList", most recently used first. Every Add writes
// its value at once; the order is written when the list is destroyed.
#pragma once

#include <string>
#include <vector>

#include "lib/foundation/ccsprclc.h"

class CCRegCollect : public CCSuperCollect {
 public:
  enum { TEXT_SIZE = 256, MAX_CAPACITY = 0x3FFF };

  CCRegCollect(const char* pszSection, int nCapacity);
  ~CCRegCollect() override;

  const char* GetItemText(int nIndex) override;
  const char* GetItemKey(int nIndex, int nKeyLen) override;
  int Add(const char* pszText, BOOL bReplaceLast) override;
  // Empties the list and its section of the profile, so that the old items
  // do not come back at the next start.
  void RemoveAll() override;
  BOOL MoveToFront(int nIndex) override;

 private:
  void ReadSlot(WORD nSlot);
  void WriteOrder();

  char m_szText[TEXT_SIZE];
  std::string m_strSection;
  std::vector<WORD> m_aOrder;
};
