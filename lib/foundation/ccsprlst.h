// The library's abstract list of strings: the one interface through which
// list boxes, flat lists, auto-completion, history drop-downs and the text
// view's list mode read their items. A derived list owns the items, keeps the
// count and supplies an item's text, display text and sort key; this base adds
// collated comparison, exact and prefix binary search over the sorted keys,
// and the protocol of lists that fill themselves step by step while their
// window shows a progress bar (the window's timer drives it, not the list).
#pragma once

#include "platform/portable/wintypes.h"

class CCSuperList {
 public:
  enum { COLLATION_SIZE = 256, ITEM_BUFFER_SIZE = 500 };

  CCSuperList();
  virtual ~CCSuperList();

  virtual const char* GetAt(int nIndex) = 0;
  // Compares the strings with every byte mapped through the collation table;
  // only the sign of the result counts.
  virtual int Compare(const char* a, const char* b) const;
  virtual int GetCount() const { return m_nCount; }
  // Copies at most ITEM_BUFFER_SIZE - 1 characters of text into the list's
  // item buffer and returns it; row and column are for derived lists.
  virtual char* FormatItem(const char* text, int nRow, int nColumn);
  virtual int MapIndex(int nIndex) { return nIndex; }
  // A yes-or-no query that every list of the library answers with TRUE.
  virtual BOOL QueryFlag() { return TRUE; }
  // One step of a step-by-step load: non-zero while loading goes on.
  virtual BOOL LoadNext() { return FALSE; }
  virtual const char* GetItemText(int nIndex) = 0;
  // Compares n characters after mapping, skipping one blank per step on each
  // side; skipped blanks do not count toward n.
  virtual int CompareN(const char* a, const char* b, int n) const;
  // Percent loaded, 0 to 100.
  virtual int GetProgress() { return 100; }
  // The sort key of an item; nKeyLen is the length of the key searched for.
  virtual const char* GetItemKey(int nIndex, int nKeyLen) = 0;
  // Finds the first item whose key begins with key. *pPosition is that item
  // when TRUE; on FALSE it is where the search stopped (-1 on an empty list).
  virtual BOOL FindPrefix(const char* key, int* pPosition);
  // Finds an item whose key equals key; with duplicates allowed an item must
  // also match it byte for byte, not only under the collation.
  virtual BOOL Find(const char* key);
  // Starting a load: an option byte or a value whose meaning is the derived
  // list's business.
  virtual void SetReloadOption(BYTE option) { (void)option; }
  virtual void Reload(int nValue);
  // Brings the list up to date at once, without steps.
  virtual void Refresh() {}

  // The controls' name for SetReloadOption.
  void SetOption(BYTE option) { SetReloadOption(option); }

  // Takes table only when it is a string of exactly 256 non-zero bytes (any
  // other keeps the table in force); null returns to plain byte comparison.
  // The list does not own the table, which must outlive it.
  void SetCollation(const char* table);
  const BYTE* GetCollation() const { return m_pCollation; }
  // 1: no two items have collation-equal keys; 0: equal keys may follow
  // each other.
  void SetUnique(int bUnique) { m_bUnique = bUnique; }
  int GetUnique() const { return m_bUnique; }

 protected:
  int m_bUnique;
  // The derived list keeps the count up to date; the base never changes it.
  int m_nCount;
  int m_nSpare;
  const BYTE* m_pCollation;
  char m_szItem[ITEM_BUFFER_SIZE];

 private:
  BYTE Collate(BYTE value) const { return m_pCollation ? m_pCollation[value] : value; }
  // An item's key, never null, so that a list that has no key for an index
  // compares it as empty instead of crashing the search.
  const char* KeyAt(int nIndex, int nKeyLen);
  // How many characters CompareN compares to cover the whole of key: the
  // blanks it skips do not count, so the key's length would run past its end.
  int ComparedLength(const char* key) const;
};
