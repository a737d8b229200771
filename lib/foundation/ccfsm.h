// The reader of the library's backslash markup. A paragraph, a list item or a
// text to be measured is a zero-terminated 8-bit string in which a backslash,
// a format letter and the letter's parameter bytes make one format token and
// every other byte is a character token. The reader only splits the text into
// tokens; the format state, the layout and the drawing give them a meaning.
// Each consumer owns its own reader: the read position is the reader's state.
#pragma once

#include <string>
#include <vector>

// One token. A character token has nCode 0, its code in p1, chLetter 0 and
// nGroup 2; a format token has the symbol's code, group and letter and the
// parameters it read. Fields a token does not use are 0.
struct CCFormatInfo {
  int nCode;
  int p1;
  int p2;
  int p3;
  int p4;
  int p5;
  int p6;
  int chLetter;
  int nGroup;
};

// One row of the symbol table: a symbol takes one row per parameter byte (the
// kind says where the byte goes) and a closing row of kind -1.
struct CCLetterInfo {
  int nCode;
  int nParamKind;
  char chLetter;
  int nGroup;
};

class CCFSM {
 public:
  enum {
    TABLE_ROWS = 300,
    TOKEN_BUFFER_SIZE = 100,
    KIND_END = -1,  // closing row of a symbol: no parameter byte
  };
  // Group of paragraph properties (applied only at a paragraph's head), of
  // settings that apply anywhere, and of characters and in-text formats.
  enum { GROUP_SETTING = 0, GROUP_PARAGRAPH = 1, GROUP_TEXT = 2 };

  CCFSM();
  virtual ~CCFSM();

  // The text stays the caller's and must outlive the reading.
  void SetText(const char* text);
  const char* GetPos() const { return m_pPos; }
  const char* GetTokenStart() const { return m_pTokenStart; }
  // Makes the next read return the last token again (look-ahead).
  void PutBack() { m_pPos = m_pTokenStart; }

  // Reads one token into info and returns its text: the token's bytes
  // (a character token's code as one byte), valid until the next read. An
  // undefined format letter returns a pointer to its backslash in the text.
  const char* ReadToken(CCFormatInfo& info);
  // The same; nFormatLen = the token's length: the bytes of a format token,
  // 1 for a character (plain or escaped), 2 for a doubled backslash and 0
  // for the end of the text.
  const char* ReadToken(CCFormatInfo& info, int& nFormatLen);

  // One character with the three-digit escape decoded.
  int ReadChar();

  // The markup that reads back as the text itself, character for character:
  // text from outside (a path, a registry key, an engine's argument) put
  // into a paragraph. A backslash there would open a symbol, and a doubled
  // one followed by digits would read as an escape; each is written as two
  // escaped backslashes (\092\092), which read as one literal backslash
  // whatever follows. Every other byte stands for itself.
  static std::string Literal(const char* text);

  // One token of a text as it is written: its bytes, and the character it
  // stands for, or -1 for a symbol (one the reader does not know takes its
  // backslash and letter).
  struct Piece {
    std::string markup;
    int ch;
  };
  // The text's tokens up to its end (the terminating zero, an escaped 0 or a
  // symbol cut off by the end). Cut between them, or put in another order,
  // the pieces still read as the same tokens: a byte-wise cut or reversal
  // would split an escape or a symbol.
  static std::vector<Piece> Pieces(const char* text);
  // The characters a text shows, its symbols left out: what drawing it one
  // byte a character puts on the screen, and what the measuring counts.
  static std::string Characters(const char* text);
  // The longest beginning of the text, in whole tokens, that takes at most
  // bytes bytes: a text cut to fit a record still reads as its first tokens.
  static std::string Cut(const char* text, size_t bytes);

 protected:
  void BuildTable();

 private:
  // ReadChar, also telling whether the character is the text's terminating
  // zero byte rather than an escaped 0.
  int ReadCharAt(bool& bTerminator);
  const CCLetterInfo* FindSymbol(int letter) const;
  const char* MakeCharToken(CCFormatInfo& info, int code);
  const char* MakeEndToken(CCFormatInfo& info);
  void CopyTokenText();

  CCLetterInfo m_aTable[TABLE_ROWS];
  int m_nDefinedRows;
  char m_szToken[TOKEN_BUFFER_SIZE];
  int m_nFormatLen;
  const char* m_pPos;
  const char* m_pTokenStart;
  // The terminating zero byte once a read has met it: nothing beyond it is
  // ever touched, however often a consumer reads on.
  const char* m_pTerminator;
};
