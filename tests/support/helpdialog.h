// The dialog template of the help viewer tests (helpdialog.rc), which the
// test programs that run a viewer compile in.
#pragma once

#define IDD_HELP_TEST 2001
