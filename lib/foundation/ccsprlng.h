// The current language of the program and the hook through which the
// application switches its own language-dependent state.
//
// 0 and 1 are the two Persian-script languages (they share fonts), 2 is
// English, 3 means not set. The library reads the language through the one
// global g_pCurLang; windows take it when they are built, so an application
// that switches at run time rebuilds its windows afterwards.
#pragma once

#include <memory>

#include "platform/portable/wintypes.h"

class CCSuperLang {
 public:
  enum { kLanguage0 = 0, kLanguage1 = 1, kEnglish = 2, kNotSet = 3 };

  // A null section keeps the language out of the application profile.
  explicit CCSuperLang(LPCTSTR profileSection);
  CCSuperLang(const CCSuperLang&) = delete;
  CCSuperLang& operator=(const CCSuperLang&) = delete;

  // The first setting: the profile's "Name" when it holds 0..2, the default
  // otherwise (and always the default without a section). Once only.
  BOOL Init(WORD defaultLanguage);
  // Stores the language, then calls the matching switch operation. FALSE,
  // with nothing changed, for the current language, for 3 (never a target)
  // and for anything outside 0..3.
  BOOL SetLanguage(int language);
  int GetLanguage() const { return m_nLanguage; }

  // The shared tooltip's fonts, in the font manager's numbering.
  WORD GetEnglishFontNumber() const { return m_nEnglishFontNumber; }
  WORD GetFarsiFontNumber() const { return m_nFarsiFontNumber; }

 protected:
  // The new language is already readable through GetLanguage when these run.
  virtual void SwitchToLanguage1() = 0;
  virtual void SwitchToLanguage2() = 0;
  virtual void SwitchToLanguage0() = 0;

 public:
  // A profile-backed language is stored as integer "Name" in its section.
  // Declared after the switch operations to keep the virtual table's order:
  // the three switches first, the destructor last.
  virtual ~CCSuperLang();

 protected:
  int m_bInit;
  int m_nLanguage;
  std::unique_ptr<char[]> m_pszSection;
  WORD m_nEnglishFontNumber;
  WORD m_nFarsiFontNumber;
};

// The program's one language object; set by the application before it builds
// any window or asks for any font.
extern CCSuperLang* g_pCurLang;
