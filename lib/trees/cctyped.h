// The letters of a tree's typed-letter search: what the user typed within
// one word's time, in the code the rows are compared in, and which search
// each new letter makes. The window forgets the word when its timer fires.
#pragma once

#include "platform/portable/wintypes.h"

class CCTreeRows;

class CCTypedWord {
 public:
  enum { MAX_LETTERS = 11 };

  CCTypedWord() { Forget(); }

  // What one typed character did.
  struct CResult {
    BOOL bTaken;       // FALSE: a control character, ignored
    BOOL bFirst;       // it began a word: the window starts the word's timer
    BOOL bSwallowed;   // a doubled first letter: no default handling
    int nRecord;       // the record found, -1 for none
  };

  // Adds a character typed in a view of the language and searches the rows.
  // In languages 0 and 1 the key is mapped to the library's code first
  // (lam then alef become the one lam-alef code); a key that gives no code
  // adds nothing.
  CResult Type(BYTE chTyped, int nLanguage, CCTreeRows* pRows);
  void Forget();
  int GetCount() const { return m_nCount; }
  const char* GetLetters() const { return m_szLetters; }

 private:
  char m_szLetters[MAX_LETTERS + 1];
  int m_nCount;
};
