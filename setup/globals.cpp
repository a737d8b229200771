// The program's globals, defined in one translation unit so that they are
// constructed in this order and destroyed in the reverse order. The colour
// constants, the converter and the letter joiner are the library's own.
#include "setup/setupapp.h"
#include "setup/setupargs.h"
#include "setup/setuplang.h"

CSetupArgs g_SetupArgs;
CSetupLang g_SetupLang;
CSetupApp g_SetupApp;
