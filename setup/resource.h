// Resource identifiers of the setup program.
#pragma once

// The one dialog template of the program: an empty popup that every
// code-built dialog (the wizard, the message box) is created from.
#define IDD_EMPTY_POPUP 102
