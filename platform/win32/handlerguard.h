// Exceptions must not leave a function that the system calls (a window or
// dialog procedure, a hook): unwinding through the system's frames is not
// possible. Each such entry catches everything and calls this from its catch
// block; it reports what escaped and gives the entry's failure value.
#pragma once

#include "platform/portable/wintypes.h"

// Call only inside a catch block. where names the entry; message is the
// message being handled. Returns -1 for WM_CREATE (the window is not
// created) and 0 for every other message (for WM_NCCREATE: not created).
LRESULT AfxReportHandlerException(const char* where, UINT message);
