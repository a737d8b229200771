#include "lib/foundation/ccsprlng.h"

#include <cstring>

#include "platform/gui.h"
#include "platform/portable/diag.h"

CCSuperLang* g_pCurLang = nullptr;

namespace {

const char kProfileEntry[] = "Name";

}  // namespace

CCSuperLang::CCSuperLang(LPCTSTR profileSection)
    : m_bInit(0), m_nLanguage(kNotSet), m_nEnglishFontNumber(0), m_nFarsiFontNumber(0) {
  if (profileSection) {
    const size_t length = strlen(profileSection);
    m_pszSection.reset(new char[length + 1]);
    memcpy(m_pszSection.get(), profileSection, length + 1);
  }
}

CCSuperLang::~CCSuperLang() {
  if (!m_pszSection) return;
  // The language object may outlive the application object at the end of
  // the program; without one there is no profile to write to.
  CWinApp* app = AfxGetApp();
  if (!app) {
    REPORT_ERROR("Language Error : No application profile to store the language\nSection : %s", m_pszSection.get());
    return;
  }
  app->WriteProfileInt(m_pszSection.get(), kProfileEntry, m_nLanguage);
}

BOOL CCSuperLang::Init(WORD defaultLanguage) {
  ASSERT(!m_bInit);
  m_bInit = 1;

  int language = defaultLanguage;
  if (m_pszSection) {
    CWinApp* app = AfxGetApp();
    if (app) {
      const int stored = static_cast<int>(app->GetProfileInt(m_pszSection.get(), kProfileEntry, defaultLanguage));
      // A value that names no language (3 included, which an object that
      // was never set stores) gives way to the default.
      if (stored >= kLanguage0 && stored <= kEnglish) language = stored;
    } else {
      REPORT_ERROR("Language Error : No application profile to read the language\nSection : %s", m_pszSection.get());
    }
  }
  return SetLanguage(language);
}

BOOL CCSuperLang::SetLanguage(int language) {
  if (language < kLanguage0 || language > kNotSet) {
    REPORT_ERROR("Language Error : Language is out of range\nLanguage : %d", language);
    return FALSE;
  }
  if (language == m_nLanguage || language == kNotSet) return FALSE;

  m_nLanguage = language;
  switch (language) {
    case kLanguage0: SwitchToLanguage0(); break;
    case kLanguage1: SwitchToLanguage1(); break;
    case kEnglish: SwitchToLanguage2(); break;
  }
  return TRUE;
}
