// The library-wide dialog template: the resource id of the program's one
// empty popup template, on which the library's own dialogs (the history
// drop-down, the skinned message box) are built. The program sets it while it
// starts; -1 until then, and a dialog that needs it then fails to open.
#pragma once

extern int g_nDialogTemplateId;
