/*
 * Loads the topic records of a help file once and reads paragraph texts from disk only when asked.
 * ReadFile must run before any topic is shown, since ShowTopic searches the records it collected.
 * ShowTopic then sets the first paragraph and the count, and GetParagraph turns a number within
 * the topic into a directory entry and reads its text. All texts share one buffer, so each call
 * overwrites the previous result.
 */
#include "lib/textview/cchptpar.h"

#include "lib/foundation/ccfstrm.h"

namespace {

long ReadUInt32(const BYTE* p) {
  // The bytes are widened to DWORD before shifting, so a high last byte does not overflow a signed
  // int. Callers cast the result back to DWORD to keep large offsets positive. The bytes 10 02 00
  // 00 (hex) give 528.
  return (long)((DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24));
}
int ReadUInt16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }

}  // namespace

CCHprTxtParag::CCHprTxtParag(CCFileStream* pFile) {
  ReadFile(pFile);
  ShowHome();
}

BOOL CCHprTxtParag::ShowHome() {
  if (ShowTopic(HOME_TOPIC, FALSE)) return TRUE;
  REPORT_ERROR("Help File Error : The file has no home topic\nTopic : %d", (int)HOME_TOPIC);
  return FALSE;
}

BOOL CCHprTxtParag::Reopen(CCFileStream* pFile) {
  // Everything is reset before reading, because ReadTopics appends to m_aTopics and a failed
  // ShowHome would leave the old topic's values in place.
  m_bBackAvailable = m_bForwardAvailable = m_bNextAvailable = m_bPreviousAvailable = FALSE;
  m_aTopics.RemoveAll();
  m_ocBackStack.RemoveAll();
  m_ocForwardStack.RemoveAll();
  m_nCurrentTopic = m_nNextTopic = m_nPreviousTopic = -1;
  m_nFirstParag = 0;
  ReadFile(pFile);
  return ShowHome();
}

const char* CCHprTxtParag::EmptyText() {
  m_aText[0] = 0;
  return m_aText.data();
}

void CCHprTxtParag::ReadFile(CCFileStream* pFile) {
  m_pFile = pFile;
  m_nFileParagCount = 0;
  m_nParagCount = 0;
  // The buffer is allocated before the file is checked, so EmptyText has a byte to write to even
  // when the file is unusable.
  m_aText.assign(TEXT_BUFFER_SIZE, 0);
  if (m_pFile == nullptr || m_pFile->IsFailed()) {
    REPORT_ERROR("Help File Error : The help file is not open");
    return;
  }
  try {
    ReadTopics();
  } catch (const CFileException& e) {
    REPORT_ERROR("Help File Error : Can not read the help file\nCause : %d", (int)e.m_cause);
  }
}

void CCHprTxtParag::ReadTopics() {
  BYTE count[2];
  m_pFile->Seek(0, 0);
  if (m_pFile->Read(count, 2) != 2) {
    REPORT_ERROR("Help File Error : The file is too short for a header");
    return;
  }
  // The count is signed: the bytes FF FF give -1 and are turned away below.
  const short declared = (short)ReadUInt16(count);
  // A count of 0 or less would put the last directory entry before the
  // header: such a file holds nothing.
  if (declared <= 0) {
    REPORT_ERROR("Help File Error : The file holds no paragraphs\nCount : %d", declared);
    return;
  }
  const ULONGLONG fileLength = m_pFile->GetLength();
  // Computed in 64 bits and compared before anything is read. Three paragraphs end the directory
  // at 4 + 6 × 3 = 22.
  const ULONGLONG directoryEnd = HEADER_SIZE + (ULONGLONG)ENTRY_SIZE * declared;
  if (directoryEnd > fileLength) {
    REPORT_ERROR("Help File Error : The paragraph directory runs past the end of the file\nCount : %d", declared);
    // The entries that are there can still be read; the topics, which
    // begin behind the last one, cannot be found.
    m_nFileParagCount = fileLength > HEADER_SIZE ? (int)((fileLength - HEADER_SIZE) / ENTRY_SIZE) : 0;
    // A file of 30 bytes that declares 10 entries holds (30 - 4) / 6 = 4 whole ones.
    m_nParagCount = (short)m_nFileParagCount;
    return;
  }
  m_nFileParagCount = declared;
  // Until a topic is shown, the count covers the whole directory. With m_nFirstParag at 0, a file
  // without a home topic thus offers all its paragraphs.
  m_nParagCount = declared;

  BYTE last[ENTRY_SIZE];
  m_pFile->Seek(HEADER_SIZE + ENTRY_SIZE * (LONG)(declared - 1), 0);
  if (m_pFile->Read(last, ENTRY_SIZE) != ENTRY_SIZE) {
    REPORT_ERROR("Help File Error : Can not read the last directory entry");
    return;
  }
  // The topics start where the last entry's text ends: offset 500 and length 40 give 540. This
  // relies on that text being the last one in the file.
  const ULONGLONG topicsStart = (ULONGLONG)(DWORD)ReadUInt32(last) + (ULONGLONG)ReadUInt16(last + 4);
  if (topicsStart >= fileLength) {
    REPORT_ERROR("Help File Error : The file holds no topic\nTopics at : %lu", (unsigned long)topicsStart);
    return;
  }
  m_pFile->Seek((LONG)topicsStart, 0);
  // Only whole records are read: 50 remaining bytes make 3 records, and the 2 left over are
  // reported.
  const ULONGLONG records = (fileLength - topicsStart) / CCTopicData::FILE_SIZE;
  if ((fileLength - topicsStart) % CCTopicData::FILE_SIZE != 0)
    REPORT_ERROR("Help File Error : The last topic record is cut short\nBytes : %lu",
                 (unsigned long)((fileLength - topicsStart) % CCTopicData::FILE_SIZE));
  for (ULONGLONG i = 0; i < records; ++i) {
    BYTE record[CCTopicData::FILE_SIZE];
    if (m_pFile->Read(record, CCTopicData::FILE_SIZE) != CCTopicData::FILE_SIZE) {
      REPORT_ERROR("Help File Error : Can not read topic record %lu", (unsigned long)i);
      break;
    }
    m_aTopics.Add(CCTopicData::FromBytes(record));
  }
}

BOOL CCHprTxtParag::ShowTopic(int nTopic, BOOL bRecord) {
  const CCTopicData* found = nullptr;
  // The search stops at the first match, so of two records with the same number the later one is
  // never shown.
  for (INT_PTR i = 0; i < m_aTopics.GetSize() && found == nullptr; ++i)
    if (m_aTopics[i].nTopic == nTopic) found = &m_aTopics[i];
  if (found == nullptr) return FALSE;
  if (bRecord) {
    // The topic being left is pushed before m_nCurrentTopic is overwritten. A recorded move starts
    // a new branch, so the forward history is dropped.
    m_ocBackStack.Push(m_nCurrentTopic);
    m_ocForwardStack.RemoveAll();
  }
  m_nParagCount = found->nParagCount;
  if (m_nParagCount < 0) {
    REPORT_ERROR("Help File Error : Topic has a negative paragraph count\nTopic : %d\nCount : %d", nTopic,
                 m_nParagCount);
    m_nParagCount = 0;
  }
  m_nFirstParag = found->nFirstParag;
  m_nCurrentTopic = nTopic;
  m_nNextTopic = found->nNext;
  m_nPreviousTopic = found->nPrevious;
  // The flags are set last, from the stacks as they now stand. A topic that names itself as next
  // or previous has no neighbor on that side.
  m_bBackAvailable = !m_ocBackStack.IsEmpty();
  m_bForwardAvailable = !m_ocForwardStack.IsEmpty();
  m_bNextAvailable = m_nNextTopic != m_nCurrentTopic;
  m_bPreviousAvailable = m_nPreviousTopic != m_nCurrentTopic;
  return TRUE;
}

const char* CCHprTxtParag::GetParagraph(int n) {
  if (n < 0 || n >= m_nParagCount) return EmptyText();
  const int index = m_nFirstParag + n;
  // The topic record comes from the file and may point past the directory, so the sum is checked
  // again. With a first paragraph of 12, n = 3 gives index 15, whose entry is at 4 + 6 × 15 = 94.
  if (index < 0 || index >= m_nFileParagCount) {
    REPORT_ERROR("Paragraph Error : Paragraph number is out of range\nParagraph number : %d", index);
    return EmptyText();
  }
  try {
    BYTE entry[ENTRY_SIZE];
    m_pFile->Seek(HEADER_SIZE + ENTRY_SIZE * (LONG)index, 0);
    if (m_pFile->Read(entry, ENTRY_SIZE) != ENTRY_SIZE) {
      REPORT_ERROR("Help File Error : Directory entry cut short\nParagraph number : %d", index);
      return EmptyText();
    }
    const ULONGLONG offset = (DWORD)ReadUInt32(entry);
    UINT length = (UINT)ReadUInt16(entry + 4);
    if (length > TEXT_BUFFER_SIZE - 1) {
      REPORT_ERROR("Help File Error : Paragraph is longer than the text buffer\nParagraph number : %d\nLength : %u",
                   index, length);
      // One byte is kept for the terminator, so at most 1999 bytes of text are read.
      length = TEXT_BUFFER_SIZE - 1;
    }
    if (offset > m_pFile->GetLength()) {
      REPORT_ERROR("Help File Error : Paragraph offset is outside the file\nParagraph number : %d", index);
      return EmptyText();
    }
    m_pFile->Seek((LONG)offset, 0);
    // A text cut short by the end of the file is shown as far as it goes.
    const UINT got = length > 0 ? m_pFile->Read(m_aText.data(), length) : 0;
    // The terminator goes behind the bytes actually read, so nothing left from an earlier
    // paragraph shows.
    m_aText[got < length ? got : length] = 0;
    return m_aText.data();
  } catch (const CFileException& e) {
    REPORT_ERROR("Help File Error : Can not read paragraph %d\nCause : %d", index, (int)e.m_cause);
    return EmptyText();
  }
}

BOOL CCHprTxtParag::GoBack() {
  m_ocForwardStack.Push(m_nCurrentTopic);
  if (m_ocBackStack.IsEmpty()) return FALSE;
  // Pop runs before ShowTopic does, so the flags reflect the shortened stack. Recording must be
  // off, or ShowTopic would clear the forward stack just pushed to.
  return ShowTopic((int)m_ocBackStack.Pop(), FALSE);
}

BOOL CCHprTxtParag::GoForward() {
  m_ocBackStack.Push(m_nCurrentTopic);
  if (m_ocForwardStack.IsEmpty()) return FALSE;
  return ShowTopic((int)m_ocForwardStack.Pop(), FALSE);
}

// Going home leaves both stacks as they are, while the moves to the next and previous topic are
// recorded.
BOOL CCHprTxtParag::GoHome() { return ShowTopic(HOME_TOPIC, FALSE); }
BOOL CCHprTxtParag::GoNext() { return ShowTopic(m_nNextTopic, TRUE); }
BOOL CCHprTxtParag::GoPrevious() { return ShowTopic(m_nPreviousTopic, TRUE); }
