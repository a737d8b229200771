// The setup engine's command line and the paths of the numbered data files
// that lie next to the program.
//
// The engine starts the program with a positional line: the program's path in
// double quotes, a language character, a mode character and up to five
// strings at fixed offsets. The record keeps what the line gives; the rest of
// the setup reads the two characters and the five strings from here.
#pragma once

#include "platform/core.h"

class CSetupArgs {
 public:
  enum { kStringCount = 5, kPathBufferSize = 250 };

  CSetupArgs();
  ~CSetupArgs();

#ifdef _WIN32
  // Parses the process's own command line; returns the mode character.
  char ParseCommandLine();
  // Makes the folder of the program's file the library's base folder.
  void SetModuleFolder();
#endif
  // Parses the given command line into the record; returns the mode character.
  char ParseCommandLine(const char* commandLine);

  // Maps the language character to a language (0, 1 or 2) and normalises the
  // character so that it and the language agree from here on. The characters
  // '3' to '5' ask for the language page first; they are lowered by 3.
  int MapLanguageCharacter(BOOL* languagePageFirst);

  // "<base folder>Er%05d.cdf" in the record's path buffer, valid until the
  // next path call. Empty, with a report, when the path does not fit or no
  // base folder is set: a data file is never looked for in the current
  // folder.
  const char* GetDataFilePath(int fileNumber);
  // "<base folder><relative name>" in the record's path buffer.
  const char* GetPath(const char* relativeName);

  // These three answer in the library's shared base-folder buffer, valid
  // until the next use of MakeFullPath.
  const char* GetBaseFolder();
  const char* GetUtilityInfPath();
  const char* GetUtilityFolder();

  char m_cLanguage;  // 0 until the line is parsed
  char m_cMode;      // '1' after a parse that found none
  // As the engine gave them, every byte: whoever puts one into markup
  // writes it as markup (CCFSM::Literal).
  CString m_strArg[kStringCount];

 private:
  const char* FormatPath(const char* format, const char* name, int number);

  char m_szPath[kPathBufferSize];
};

extern CSetupArgs g_SetupArgs;
