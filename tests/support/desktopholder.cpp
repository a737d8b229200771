// Holds the Wine session's desktop open for a whole test run.
//
// Wine closes the desktop, and ends its window manager (explorer.exe), a
// moment after its last program ends; the next program that needs it starts
// a new one, which inherits that program's standard output and error. Under
// CTest that is the test's output pipe, so CTest counts the test as running
// until every other program of the desktop has ended: a window test started
// after a quiet moment waited for the windowless tests beside it, and kept
// the display lock all that time. The test command starts this program first,
// with its output elsewhere: the window manager is then started once, with
// that output, and lives until the run ends.
//
// desktopholder <ready file>: makes the ready file once the desktop is there,
// then waits until it is ended.
#include <windows.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (!::GetDesktopWindow()) return 3;
  HANDLE ready = ::CreateFileA(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (ready == INVALID_HANDLE_VALUE) return 4;
  ::CloseHandle(ready);
  ::Sleep(INFINITE);
  return 0;
}
