/*
 * Defines the shared template id, with -1 standing for unset.
 */
#include "lib/controls/ccdlgtpl.h"

int g_nDialogTemplateId = -1;
