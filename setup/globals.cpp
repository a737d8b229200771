// The program's globals, defined in one translation unit so that they are
// constructed in this order and destroyed in the reverse order.
#include "setup/setupapp.h"
#include "setup/setupargs.h"

CSetupArgs g_SetupArgs;
CSetupApp g_SetupApp;
