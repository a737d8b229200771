// The command-line grammar checked in a real child process started with an
// exact command line, as the setup engine starts the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tools/launch/childprocess.h"

namespace {

std::string ThisFolder() {
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  return folder.substr(0, folder.rfind('\\') + 1);
}

class ArgsProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, temp);
    outPath_ = std::string(temp) + "argsprobe-out.txt";
    DeleteFileA(outPath_.c_str());
    SetEnvironmentVariableA("ARGSPROBE_OUT", outPath_.c_str());
  }
  void TearDown() override { DeleteFileA(outPath_.c_str()); }

  // Runs the probe with the given text behind its quoted path.
  std::map<std::string, std::string> Run(const std::string& tail) {
    return RunProgram(ThisFolder() + ARGSPROBE_EXE, tail);
  }
  std::map<std::string, std::string> RunProgram(const std::string& program, const std::string& tail) {
    const std::string line = "\"" + program + "\"" + tail;
    const ChildProcessResult result = RunWithCommandLine(line, 60000);
    EXPECT_TRUE(result.started) << "error " << result.error;
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
    std::map<std::string, std::string> fields;
    std::ifstream in(outPath_, std::ios::binary);
    std::string row;
    while (std::getline(in, row)) {
      const size_t eq = row.find('=');
      if (eq != std::string::npos) fields[row.substr(0, eq)] = row.substr(eq + 1);
    }
    return fields;
  }

  std::string outPath_;
};

TEST_F(ArgsProbe, RelayLineWithAbsentStrings) {
  auto f = Run(" 2, 6, 4\" IDS_ERROR_5\" C:\\Temp\\a.txt\"$$");
  EXPECT_EQ(f["language"], std::to_string('2'));
  EXPECT_EQ(f["mode"], std::to_string('6'));
  EXPECT_EQ(f["string1"], "4");
  EXPECT_EQ(f["string2"], "IDS_ERROR_5");
  EXPECT_EQ(f["string3"], "C:\\Temp\\a.txt");
  EXPECT_EQ(f["string4"], "");
  EXPECT_EQ(f["string5"], "");
}

TEST_F(ArgsProbe, InstallLineAndProgramFolderAsBase) {
  auto f = Run(" 2, 1");
  EXPECT_EQ(f["language"], std::to_string('2'));
  EXPECT_EQ(f["mode"], std::to_string('1'));
  EXPECT_EQ(f["base"], ThisFolder());
}

TEST_F(ArgsProbe, OnlyTheProgramPath) {
  auto f = Run("");
  EXPECT_EQ(f["language"], "0");
  EXPECT_EQ(f["mode"], std::to_string('1'));
}

TEST_F(ArgsProbe, SecondStringMarkedAbsent) {
  auto f = Run(" 4, 6, 16\"$ D:\\x\"$$");
  EXPECT_EQ(f["language"], std::to_string('4'));
  EXPECT_EQ(f["string1"], "16");
  EXPECT_EQ(f["string2"], "");
  EXPECT_EQ(f["string3"], "D:\\x");
}

// Started from a folder that the data paths do not fit behind (the record's
// path buffer holds 250 characters), the program has no data paths: none of
// them is cut, and no data file opens, not even one that lies in the current
// folder. (Wine starts no program whose own path passes the platform's path
// limit; a folder that the base folder cannot hold at all is the foundation
// tests' case.)
TEST_F(ArgsProbe, ProgramFolderTooLongForDataPathsOpensNoDataFile) {
  char temp[MAX_PATH] = {0};
  GetTempPathA(MAX_PATH, temp);
  const std::string root = std::string(temp) + "argsprobe-long-" + std::to_string(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  // 242 characters: with "\\Er00316.cdf" past the record's buffer, with
  // "\\argsprobe.exe" still within the platform's path limit.
  const size_t kFolderLength = 242;
  ASSERT_LT(root.size() + 2, kFolderLength);
  const std::string folder = root + "\\" + std::string(kFolderLength - root.size() - 1, 'f');
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
      << GetLastError();
  const std::string program = folder + "\\" ARGSPROBE_EXE;
  ASSERT_TRUE(CopyFileA((ThisFolder() + ARGSPROBE_EXE).c_str(), program.c_str(), FALSE)) << GetLastError();
  // The current folder holds the data file that must not be read.
  char previous[MAX_PATH] = {0};
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(root.c_str()));
  HANDLE data = CreateFileA("Er00316.cdf", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, data);
  CloseHandle(data);

  auto fields = RunProgram(program, " 2, 1");
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(fields["mode"], std::to_string('1'));
  EXPECT_EQ(fields["base"], folder + "\\");
  EXPECT_EQ(fields["datafile"], "");
  EXPECT_EQ(fields["opened"], "0");

  DeleteFileA(program.c_str());
  DeleteFileA((root + "\\Er00316.cdf").c_str());
  RemoveDirectoryA(folder.c_str());
  RemoveDirectoryA(root.c_str());
}

}  // namespace
