// Reads the library's tagged text from a CCStream one step at a time: a text
// character, or a whole tag with its parameters, into a CCFormatParam token.
// The paragraph manager keeps one reader; look-ahead readers live for one
// call on the same stream.
#pragma once

#include "lib/charts/ccfmtprm.h"
#include "lib/charts/ccstream.h"
#include "lib/charts/cctagtab.h"

class CCParaTagReader {
 public:
  enum { MAX_NUMBER_DIGITS = 4, MAX_STRING = 500 };
  // What ScanBlockKind reports of the last block tag before the text.
  enum { BLOCK_NONE = 0, BLOCK_POEM_BEGIN = 1, BLOCK_POEM_END = 3, BLOCK_BEGIN = 4, BLOCK_END = 6 };

  CCParaTagReader();
  explicit CCParaTagReader(CCStream* pStream);
  ~CCParaTagReader() {}

  void Detach() { m_pStream = nullptr; }
  void SetStream(CCStream* pStream) { m_pStream = pStream; }
  CCStream* GetStream() const { return m_pStream; }

  // One step; returns the kind (CCTagKind) and leaves the token filled.
  // Without a stream the step reads as the end of the data.
  int NextToken();
  int GetKind() const { return m_nKind; }
  CCFormatParam GetToken() const { return m_token; }
  const CCFormatParam& Token() const { return m_token; }

  // Looks ahead to the first text character and reports the last block tag
  // met on the way; the stream's position is unchanged afterwards.
  int ScanBlockKind();
  // Reads past the tags before the next text character, leaving that
  // character to be read next (the end of the text is consumed).
  void SkipTags();

 private:
  void ParseTag();
  bool ReadParams(const char* pszTemplate);
  bool ReadNumber(int* pnNumber);
  void ReadString();

  CCFormatParam m_token;
  int m_nKind;
  CCStream* m_pStream;
};
