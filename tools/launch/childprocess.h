// Starts a program with an exact command line.
//
// Wine builds a Windows command line from argv when a program is started from
// a Unix shell, re-quoting as it sees fit. Programs that read a positional
// line of their own (the setup reads fixed offsets behind its quoted path)
// must be started with CreateProcess and the exact text instead.
#pragma once

#include <windows.h>

#include <string>

struct ChildProcessResult {
  bool started = false;   // CreateProcess succeeded
  bool finished = false;  // ended within the timeout (killed otherwise)
  DWORD exitCode = 0;
  DWORD error = 0;        // GetLastError of a failed start
};

// Starts the command line (program path first, as CreateProcess expects with
// no application name), with CreateProcess's creation flags. On success the
// caller owns both handles of process; on failure *error holds GetLastError.
bool StartWithCommandLine(const std::string& commandLine, PROCESS_INFORMATION* process, DWORD* error,
                          DWORD creationFlags = 0);

// Runs the command line and waits up to timeoutMs for it to end.
ChildProcessResult RunWithCommandLine(const std::string& commandLine, DWORD timeoutMs);
