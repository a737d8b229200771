// Resource identifiers of the setup program.
#pragma once

// The one dialog template of the program: an empty popup that every
// code-built dialog (the wizard, the message box) is created from.
#define IDD_EMPTY_POPUP 102
// The pointer that every button of the program shows.
#define IDC_BUTTON_POINTER 131
// The program's icon: the wizard's window and the task bar show it.
#define IDI_SETUP 140
