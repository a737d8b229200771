#include "tools/launch/childprocess.h"

#include <vector>

bool StartWithCommandLine(const std::string& commandLine, PROCESS_INFORMATION* process, DWORD* error,
                          DWORD creationFlags) {
  // CreateProcessA may write into the command-line buffer, so it gets a copy.
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  *process = PROCESS_INFORMATION{};
  // Wine now and then fails to bring up a new process with
  // ERROR_INTERNAL_ERROR (seen once in many runs, never twice in a row);
  // such a start is tried again. Any other error is the caller's to see.
  const int kAttempts = 3;
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, creationFlags, nullptr, nullptr, &startup,
                       process)) {
      *error = 0;
      return true;
    }
    *error = GetLastError();
    if (*error != ERROR_INTERNAL_ERROR || attempt == kAttempts) return false;
  }
}

ChildProcessResult RunWithCommandLine(const std::string& commandLine, DWORD timeoutMs) {
  ChildProcessResult result;
  PROCESS_INFORMATION process;
  if (!StartWithCommandLine(commandLine, &process, &result.error)) return result;
  result.started = true;
  CloseHandle(process.hThread);

  if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
    result.finished = true;
    GetExitCodeProcess(process.hProcess, &result.exitCode);
  } else {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  CloseHandle(process.hProcess);
  return result;
}
