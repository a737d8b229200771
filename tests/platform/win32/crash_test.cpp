// A program that crashes under the project's Wine prefix ends at once with
// the fault's code, so that a crashing test fails with its output instead of
// waiting in a debugger until its time-out (scripts/common.sh sets the
// prefix so). The test starts a program that crashes on purpose and waits
// for it to end.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The helper lies beside this test program.
std::string HelperPath() {
  char path[MAX_PATH] = {0};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::string();
  std::string folder(path, length);
  const size_t slash = folder.find_last_of("\\/");
  folder.erase(slash == std::string::npos ? 0 : slash + 1);
  return folder + "crash_on_purpose.exe";
}

TEST(CrashTest, CrashingProgramEndsAtOnceWithTheFaultsCode) {
  const std::string helper = HelperPath();
  ASSERT_FALSE(helper.empty());
  std::string commandLine = "\"" + helper + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(::CreateProcessA(helper.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process))
      << helper << ": error " << ::GetLastError();
  ::CloseHandle(process.hThread);
  const DWORD started = ::GetTickCount();
  // A crash ends the program in a second or two, on a busy machine too. A
  // debugger holds it until someone closes its dialog: this bound, far below
  // the test's time-out, is reached only then.
  const DWORD waited = ::WaitForSingleObject(process.hProcess, 120000);
  const DWORD elapsed = ::GetTickCount() - started;
  if (waited != WAIT_OBJECT_0) ::TerminateProcess(process.hProcess, 1);
  DWORD exitCode = 0;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  ::CloseHandle(process.hProcess);
  ASSERT_EQ(WAIT_OBJECT_0, waited) << "the crashed program was still held after " << elapsed
                                   << " ms: does the Wine prefix start a debugger (AeDebug)?";
  EXPECT_EQ(DWORD(EXCEPTION_ACCESS_VIOLATION), exitCode);
  std::printf("the crashing program ended after %lu ms with code 0x%08lX\n", (unsigned long)elapsed,
              (unsigned long)exitCode);
  RecordProperty("crash_ms", (int)elapsed);
}

}  // namespace
