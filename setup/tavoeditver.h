// The version of the maker's text editor, asked through its automation
// object "TavoEdit.App": a running editor is asked as it is, otherwise one is
// started for the question and shut down again.
#pragma once

#include "platform/win32/coledisp.h"

// The editor's automation interface, as far as the setup uses it.
class CEditorDispatch : public COleDispatchDriver {
 public:
  // The editor's version number (method 1).
  long GetVersion();
  // Asks the editor to close (method 13); the two values are the editor's
  // own close options.
  void Shutdown(long a, long b);
};

// The editor's version number; -2 when no editor is registered, -3 when none
// runs and none can be started, -1 when a call to the editor fails. Shows
// nothing. Initialises COM on the calling thread for the time of the
// question when the caller has not.
int GetEditorVersion();
