// The paragraph source of a hypertext help file: it shows the paragraphs of
// one topic at a time and keeps the browsing history in two stacks of topic
// numbers.
//
// The file (integers little-endian):
//   0  int16   N, the number of paragraphs in the paragraph directory
//   2  int16   not read
//   4  6 × N   directory entries: offset of the text (uint32), its length
//              (uint16)
//   the texts in the backslash markup, without terminators
//   from the end of the last directory entry's text to the end of the file:
//              topic records (CCTopicData, 16 bytes each)
//
// The file belongs to the owner, which opens it and keeps it open while the
// source lives. It is data from outside: a count of 0 or less, a directory
// or a topic table cut short, and entries that point outside the file or
// claim more than the text buffer holds are reported and read as far as they
// make sense; nothing is thrown out of the source.
#pragma once

#include <vector>

#include "lib/textview/ccparag.h"
#include "lib/textview/ccstack.h"
#include "lib/textview/cctpcdat.h"

class CCFileStream;

class CCHprTxtParag : public CCParagraph {
 public:
  enum {
    HOME_TOPIC = 1000,
    HEADER_SIZE = 4,
    ENTRY_SIZE = 6,
    TEXT_BUFFER_SIZE = 2000,  // a paragraph's text is at most 1999 bytes
  };

  // Reads the file and shows the home topic without recording history.
  explicit CCHprTxtParag(CCFileStream* pFile);
  ~CCHprTxtParag() override = default;

  // Forgets topics and history, reads another file and shows its home
  // topic; the result of that show.
  BOOL Reopen(CCFileStream* pFile);

  int GetCount() override { return m_nParagCount; }
  // The text of paragraph n of the current topic, valid until the next
  // call; the empty text for n outside the topic or an unreadable entry.
  const char* GetParagraph(int n) override;

  // FALSE, changing nothing, for a topic the file does not hold.
  BOOL ShowTopic(int nTopic, BOOL bRecord);
  // Back and Forward first push the current topic on the other stack, even
  // when there is nowhere to go: history is kept the way the viewer has
  // always kept it.
  BOOL GoBack();
  BOOL GoForward();
  BOOL GoHome();
  BOOL GoNext();
  BOOL GoPrevious();

  int GetCurrentTopic() const { return m_nCurrentTopic; }
  int GetTopicCount() const { return (int)m_aTopics.GetSize(); }
  BOOL IsBackAvailable() const { return m_bBackAvailable; }
  BOOL IsForwardAvailable() const { return m_bForwardAvailable; }
  BOOL IsNextAvailable() const { return m_bNextAvailable; }
  BOOL IsPreviousAvailable() const { return m_bPreviousAvailable; }

 private:
  void ReadFile(CCFileStream* pFile);
  // Shows the home topic without recording; a file without one is reported.
  BOOL ShowHome();
  void ReadTopics();
  const char* EmptyText();

  CArray<CCTopicData> m_aTopics;
  CCStack<long> m_ocBackStack;
  CCStack<long> m_ocForwardStack;
  CCFileStream* m_pFile = nullptr;
  // The paragraphs of the directory that the file really holds.
  int m_nFileParagCount = 0;
  short m_nParagCount = 0;
  short m_nFirstParag = 0;
  int m_nCurrentTopic = -1;
  int m_nNextTopic = -1;
  int m_nPreviousTopic = -1;
  std::vector<char> m_aText;
  BOOL m_bBackAvailable = FALSE;
  BOOL m_bForwardAvailable = FALSE;
  BOOL m_bNextAvailable = FALSE;
  BOOL m_bPreviousAvailable = FALSE;
};
