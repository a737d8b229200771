// launch: starts the program named in the environment variable
// LAUNCH_COMMAND_LINE with exactly that command line, waits for it and exits
// with its exit code. Used by the run script; tests call RunWithCommandLine.
#include <cstdio>
#include <cstdlib>

#include "tools/launch/childprocess.h"

int main() {
  const char* commandLine = getenv("LAUNCH_COMMAND_LINE");
  if (!commandLine || !*commandLine) {
    fprintf(stderr, "launch: set LAUNCH_COMMAND_LINE to the exact command line to run\n");
    return 2;
  }
  const ChildProcessResult result = RunWithCommandLine(commandLine, INFINITE);
  if (!result.started) {
    fprintf(stderr, "launch: cannot start \"%s\" (error %lu)\n", commandLine,
            static_cast<unsigned long>(result.error));
    return 2;
  }
  return static_cast<int>(result.exitCode);
}
