/*
 * Switches the setup's twelve texts between three languages by repointing the members, without
 * copying a string. Each SwitchToLanguage override hands one constant table to UseTexts, which
 * assigns by position, so the tables must all keep the same order. Code that saved a pointer
 * before a switch still holds the earlier language's text.
 */
#include "setup/setuplang.h"

// Generated from data/setup-texts/fa.txt and ar.txt.
extern const char* const g_apszSetupTexts0[CSetupLang::TEXT_COUNT];
extern const char* const g_apszSetupTexts1[CSetupLang::TEXT_COUNT];

namespace {

// Entries 2 and 3 each join two adjacent literals: a comma between the halves would make thirteen
// entries, which does not compile. A text left out does compile, but moves the later ones up a
// place and leaves the last entry null.
const char* const kEnglishTexts[CSetupLang::TEXT_COUNT] = {
    "Do you want to exit setup?",
    "Distination path for installing the program is not accessible!",
    "There is no enough space available in the specified directory. Please free some of the disk space "
    "and/or install the programs in another directory.",
    "There is no enough space in the specified directory to install the Utility. Please free some of the "
    "disk space or install the Utility in another directory. ",
    "required space: ",
    "available space: ",
    "Distination path for saving personal researches is not accessible!",
    "Are you sure you want to remove the program completely?",
    "Distination path for installing the utility is not accessible!",
    "Screen area must be at least \r\n 800*600 pixels",
    "\\G\\002You must keep the CD into the drive as long as the Program is running",
    "\\G\\002It will not be necessary to keep the CD into the drive as long as the Program is running.",
};

}  // namespace

CSetupLang::CSetupLang()
    : CCSuperLang(nullptr),
      m_pszExitQuestion(nullptr),
      m_pszInstallFolderError(nullptr),
      m_pszProgramSpaceShortage(nullptr),
      m_pszToolsSpaceShortage(nullptr),
      m_pszRequiredSpaceLabel(nullptr),
      m_pszAvailableSpaceLabel(nullptr),
      m_pszResearchFolderError(nullptr),
      m_pszRemoveQuestion(nullptr),
      m_pszToolsFolderError(nullptr),
      m_pszSmallScreenText(nullptr),
      m_pszCdNeededNote(nullptr),
      m_pszCdNotNeededNote(nullptr) {}

CSetupLang::~CSetupLang() = default;

void CSetupLang::SwitchToLanguage0() { UseTexts(g_apszSetupTexts0); }
void CSetupLang::SwitchToLanguage1() { UseTexts(g_apszSetupTexts1); }
void CSetupLang::SwitchToLanguage2() { UseTexts(kEnglishTexts); }

// The parameter is a reference to an array of exactly TEXT_COUNT pointers, so a table declared
// with another length is refused at compile time; a plain pointer would accept it.
void CSetupLang::UseTexts(const char* const (&texts)[TEXT_COUNT]) {
  m_pszExitQuestion = texts[0];
  m_pszInstallFolderError = texts[1];
  m_pszProgramSpaceShortage = texts[2];
  m_pszToolsSpaceShortage = texts[3];
  m_pszRequiredSpaceLabel = texts[4];
  m_pszAvailableSpaceLabel = texts[5];
  m_pszResearchFolderError = texts[6];
  m_pszRemoveQuestion = texts[7];
  m_pszToolsFolderError = texts[8];
  m_pszSmallScreenText = texts[9];
  m_pszCdNeededNote = texts[10];
  m_pszCdNotNeededNote = texts[11];
}
