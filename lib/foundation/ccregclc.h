// A most-recently-used list kept in the application profile across runs: in
// the section given to it, one string value per slot ("%05ld") and the slot
// order as the binary "MRUList", most recently used first.
//
// The list works in memory and writes the profile when it is destroyed:
// the values it added or changed, then the order, after clearing the
// section first when the list was emptied meanwhile. So the profile holds
// either the list as it was or the list as it ends, never a mix of an old
// order and new texts; and a search box that empties and refills the list
// at every keystroke costs no file write per entry. Each slot's text is
// read from the profile once.
#pragma once

#include <string>
#include <unordered_map>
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
  // Empties the list; its section of the profile is emptied with the
  // list's destruction, so that the old items do not come back at the next
  // start.
  void RemoveAll() override;
  BOOL MoveToFront(int nIndex) override;

 private:
  void ReadSlot(WORD nSlot);
  void WriteOrder();
  void ClearSection();
  void WriteChangedSlots();

  char m_szText[TEXT_SIZE];
  // The texts of the slots read or added so far, as ReadSlot gives them,
  // and the slots whose text the profile does not have yet.
  std::unordered_map<WORD, std::string> m_slotTexts;
  std::unordered_map<WORD, std::string> m_changedSlots;
  bool m_bCleared = false;
  std::string m_strSection;
  std::vector<WORD> m_aOrder;
};
