// Message pumps for window tests: they dispatch through the class library's
// pre-translate step, as the program's own loops do, and leave a WM_QUIT in
// the queue for the loop that owns it.
#pragma once

#include <windows.h>

#include <functional>

// Dispatches messages until done() is true or timeoutMs passes; returns done().
// The default limit is one that only a fault reaches, on a machine as slow
// and busy as CI's may be.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 30000);

// Dispatches what is queued now.
void PumpPending();
