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
    const std::string line = "\"" + ThisFolder() + ARGSPROBE_EXE "\"" + tail;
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
  EXPECT_EQ(f["string3"], "C:\\\\Temp\\\\a.txt");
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
  EXPECT_EQ(f["string3"], "D:\\\\x");
}

}  // namespace
