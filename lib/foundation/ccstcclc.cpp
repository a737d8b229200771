/*
 * Serves list items from whichever source the constructor set up, with RawText as the single place
 * that tells the sources apart. GetItemText pads what RawText finds, while GetItemKey copies it
 * unpadded. Both work in the one buffer m_szOutput, so a caller must use or copy a result before
 * asking for another item. Only a collection built from a capacity can grow, through AddString;
 * the other two fix their count on construction.
 */
#include "lib/foundation/ccstcclc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lib/foundation/ccfstrm.h"
#include "platform/portable/cfileexception.h"
#include "platform/portable/diag.h"

CCStaticCollect::CCStaticCollect(int nCapacity, short nPadWidth, CCFontInfo* pFont)
    : CCSuperCollect(nCapacity), m_bReadOnly(FALSE), m_nRecordLength(0), m_pBlock(nullptr) {
  m_szOutput[0] = '\0';
  m_aStrings.reserve(static_cast<size_t>(std::max(0, nCapacity)));
  m_nPadWidth = nPadWidth;
  m_pFont = pFont;
}

CCStaticCollect::CCStaticCollect(const char* pszFileName, short nRecordLength, short nPadWidth, CCFontInfo* pFont)
    : CCSuperCollect(0), m_bReadOnly(TRUE), m_nRecordLength(nRecordLength), m_pBlock(nullptr) {
  m_szOutput[0] = '\0';
  m_nPadWidth = nPadWidth;
  m_pFont = pFont;
  std::unique_ptr<CCFileStream> file(new CCFileStream(pszFileName, 0x81));
  ASSERT(!file->IsFailed());
  if (file->IsFailed() || nRecordLength <= 0) {
    if (nRecordLength <= 0) REPORT_ERROR("Collection Error : Record length is not correct\nLength : %d", nRecordLength);
    return;
  }
  // Integer division leaves out an incomplete last record: 1050 bytes in records of 100 give 10
  // items.
  m_nCount = static_cast<int>(file->GetLength() / static_cast<ULONGLONG>(nRecordLength));
  // The extra byte holds the terminator RawText writes after a record read at full length.
  m_aRecord.assign(static_cast<size_t>(nRecordLength) + 1, '\0');
  // The file is kept only on success; after an early return the count is still 0, so RawText turns
  // down every index before it looks for a source.
  m_pFile = std::move(file);
}

CCStaticCollect::CCStaticCollect(short nCount, const char* pBlock, short nRecordLength, short nPadWidth,
                                 CCFontInfo* pFont)
    : CCSuperCollect(0), m_bReadOnly(TRUE), m_nRecordLength(nRecordLength), m_pBlock(pBlock) {
  m_szOutput[0] = '\0';
  m_nPadWidth = nPadWidth;
  m_pFont = pFont;
  m_nCount = (pBlock != nullptr && nRecordLength > 0 && nCount > 0) ? nCount : 0;
}

CCStaticCollect::~CCStaticCollect() = default;

BOOL CCStaticCollect::AddString(const char* pszText) {
  if (m_bReadOnly) return FALSE;
  if (m_nCount >= m_nCapacity) {
    ASSERT(m_nCount < m_nCapacity);
    return FALSE;
  }
  m_aStrings.emplace_back(pszText != nullptr ? pszText : "");
  m_nCount = static_cast<int>(m_aStrings.size());
  return TRUE;
}

void CCStaticCollect::SetCapacity(int nCapacity) {
  if (m_bReadOnly || nCapacity < 0) return;
  m_nCapacity = nCapacity;
  // Shrinking drops the strings added last: capacity 3 on five strings keeps indexes 0 to 2.
  if (static_cast<int>(m_aStrings.size()) > nCapacity) m_aStrings.resize(static_cast<size_t>(nCapacity));
  m_nCount = static_cast<int>(m_aStrings.size());
}

const char* CCStaticCollect::RawText(int nIndex, char* pszScratch, int nScratchSize) {
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  if (m_pFile) {
    try {
      m_pFile->Seek(static_cast<LONG>(nIndex) * m_nRecordLength, 0);
      UINT read = m_pFile->Read(m_aRecord.data(), static_cast<UINT>(m_nRecordLength));
      // Terminates after the bytes really read, so a short read does not show the tail of the
      // record read before.
      m_aRecord[std::min<size_t>(read, static_cast<size_t>(m_nRecordLength))] = '\0';
    } catch (const CFileException&) {
      REPORT_ERROR("Collection Error : Record can not be read\nIndex : %d", nIndex);
      m_aRecord[0] = '\0';
    }
    return m_aRecord.data();
  }
  if (m_pBlock != nullptr) {
    const char* record = m_pBlock + static_cast<size_t>(nIndex) * m_nRecordLength;
    // A record that fills its whole length has no terminator, so the scan is bounded by the record
    // length too.
    int length = 0;
    while (length < m_nRecordLength && record[length] != '\0') ++length;
    if (length > nScratchSize - 1) length = nScratchSize - 1;
    // Undoes the stored order: "cba" has length 3, so record[2], record[1], record[0] give "abc".
    for (int i = 0; i < length; ++i) pszScratch[i] = record[length - 1 - i];
    pszScratch[length] = '\0';
    return pszScratch;
  }
  return m_aStrings[static_cast<size_t>(nIndex)].c_str();
}

const char* CCStaticCollect::GetItemText(int nIndex) {
  char scratch[OUTPUT_SIZE];
  const char* text = RawText(nIndex, scratch, sizeof scratch);
  if (text == nullptr) return nullptr;
  return PadInto(text, m_szOutput, sizeof m_szOutput);
}

const char* CCStaticCollect::GetItemKey(int nIndex, int nKeyLen) {
  (void)nKeyLen;
  ASSERT(nIndex >= 0 && nIndex < m_nCount);
  char scratch[OUTPUT_SIZE];
  const char* text = RawText(nIndex, scratch, sizeof scratch);
  // An item without text yields an empty key rather than null, and a long one is cut to 149
  // characters.
  snprintf(m_szOutput, sizeof m_szOutput, "%s", text != nullptr ? text : "");
  return m_szOutput;
}

int CCStaticCollect::Add(const char* pszText, BOOL bReplaceLast) {
  (void)pszText;
  (void)bReplaceLast;
  return 0;
}

BOOL CCStaticCollect::MoveToFront(int nIndex) {
  (void)nIndex;
  return FALSE;
}

BOOL CCStaticCollect::Notify(int nValue) {
  (void)nValue;
  return TRUE;
}
