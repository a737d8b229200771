// A read-only or append-only collection: an array of strings, a file of
// fixed-length records, or a caller's block of fixed-length records whose
// strings are stored reversed (last character first).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lib/foundation/ccsprclc.h"

class CCFileStream;

class CCStaticCollect : public CCSuperCollect {
 public:
  enum { OUTPUT_SIZE = 150 };

  // An array of strings that AddString fills up to the capacity.
  CCStaticCollect(int nCapacity, short nPadWidth, CCFontInfo* pFont);
  // A file of records, opened for reading by the name used unchanged; a file
  // that cannot be opened gives an empty collection (and an assertion).
  CCStaticCollect(const char* pszFileName, short nRecordLength, short nPadWidth, CCFontInfo* pFont);
  // nCount records of the caller's block, which must outlive the collection.
  CCStaticCollect(short nCount, const char* pBlock, short nRecordLength, short nPadWidth, CCFontInfo* pFont);
  ~CCStaticCollect() override;

  const char* GetItemText(int nIndex) override;
  const char* GetItemKey(int nIndex, int nKeyLen) override;
  int Add(const char* pszText, BOOL bReplaceLast) override;
  void RemoveAll() override {}
  BOOL MoveToFront(int nIndex) override;
  virtual BOOL Notify(int nValue);

  BOOL AddString(const char* pszText);
  void SetCapacity(int nCapacity);
  void SetReadOnly() { m_bReadOnly = TRUE; }

 private:
  // The item's text, unpadded, or null when the index is out of range.
  const char* RawText(int nIndex, char* pszScratch, int nScratchSize);

  int m_bReadOnly;
  std::vector<std::string> m_aStrings;
  std::unique_ptr<CCFileStream> m_pFile;
  char m_szOutput[OUTPUT_SIZE];
  short m_nRecordLength;
  const char* m_pBlock;
  std::vector<char> m_aRecord;
};
