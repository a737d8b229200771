// The class library's global helpers that belong to no class.
#pragma once

#include "platform/portable/wintypes.h"

// A message box owned by the main window (its last active popup), captioned
// with the application's name. A type without an icon gets the class
// library's default one: an exclamation mark for MB_OK and MB_OKCANCEL, a
// question mark for MB_YESNO and MB_YESNOCANCEL. The help id is accepted and
// not used.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is the string resource nIDPrompt; a missing string is reported and
// no box is shown (returns 0).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// The name of a window class with our window procedure and the given style,
// cursor, background and icon, registered on first use; each combination is
// registered once. The name stays valid for the life of the program. Null
// (reported) when the class cannot be registered.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

// The message loops' step before translating and dispatching a message: a
// key going down is first offered to PreTranslateKeyFirst of the top-level
// window it belongs to; then every message goes to PreTranslateMessage of our window objects from the target window up
// through its parents (CWnd::WalkPreTranslateTree), then of the application,
// then IsDialogMessage of the dialog of ours the target window belongs to.
// TRUE when one of them took the message.
BOOL AfxPreTranslateMessage(MSG* pMsg);

// Registers the common control classes (progress bar and the others) once.
void AfxInitCommonControls();

// One step of a message loop: waits for a message, and unless it is WM_QUIT
// offers it to AfxPreTranslateMessage, then translates and dispatches it.
// FALSE for WM_QUIT (taken off the queue; *pMsg holds it, so that a loop that
// is not the outermost can post it again), or when GetMessage fails.
BOOL AfxPumpMessage(MSG* pMsg);

// The process-wide print-abort flag: a print job clears it when it starts,
// the Cancel button of its progress dialog sets it, and the job's abort
// procedure reads it.
BOOL AfxGetUserAbort();
void AfxSetUserAbort(BOOL bAbort);
