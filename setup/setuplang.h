// The setup's language object: besides the current language it holds the
// twelve messages and notes that the setup's own code shows, pointing at the
// constant set of the current language. Languages 0 and 1 are Persian-script
// texts in the library's code, generated from data/setup-texts.
#pragma once

#include "lib/foundation/ccsprlng.h"

class CSetupLang : public CCSuperLang {
 public:
  enum { TEXT_COUNT = 12 };

  CSetupLang();
  ~CSetupLang() override;

  // Null until the first language is chosen.
  const char* m_pszExitQuestion;
  const char* m_pszInstallFolderError;
  const char* m_pszProgramSpaceShortage;
  const char* m_pszToolsSpaceShortage;
  const char* m_pszRequiredSpaceLabel;
  const char* m_pszAvailableSpaceLabel;
  const char* m_pszResearchFolderError;
  const char* m_pszRemoveQuestion;
  const char* m_pszToolsFolderError;
  const char* m_pszSmallScreenText;
  const char* m_pszCdNeededNote;
  const char* m_pszCdNotNeededNote;

 protected:
  void SwitchToLanguage1() override;
  void SwitchToLanguage2() override;
  void SwitchToLanguage0() override;

 private:
  void UseTexts(const char* const (&texts)[TEXT_COUNT]);
};

// The program's one language object; g_pCurLang points at it once the wizard
// is built.
extern CSetupLang g_SetupLang;
