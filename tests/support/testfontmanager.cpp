/*
 * Registers one global object as the font manager during static initialisation, and clears the
 * pointer on destruction if it is still current.
 */
#include "tests/support/testfontmanager.h"

CTestFontManager g_testFontManager;

CTestFontManager::CTestFontManager() : CCFontManager("", "") { g_pFontManager = this; }

CTestFontManager::~CTestFontManager() {
  if (g_pFontManager == this) g_pFontManager = nullptr;
}
