// Parses arbitrary bytes as the setup engine's command line, both as the
// setup reads it (language, mode and the five strings at fixed positions)
// and as the base folder is taken from it, then makes the data paths from
// what it found. Every read must stay inside the line, and every path must
// be whole or empty: never cut, never relative.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzzdiag.h"
#include "lib/foundation/ccfstrm.h"
#include "setup/setupargs.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool EndsWith(const char* text, const char* tail) {
  const size_t length = std::strlen(text), tailLength = std::strlen(tail);
  return length >= tailLength && std::strcmp(text + length - tailLength, tail) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WatchAssertions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process's command line ends at its first NUL.
  const std::string line((const char*)data, size);

  CSetupArgs args;
  const char mode = args.ParseCommandLine(line.c_str());
  Check(mode == args.m_cMode && mode != 0);
  BOOL languagePageFirst = FALSE;
  const int language = args.MapLanguageCharacter(&languagePageFirst);
  Check(language >= 0 && language <= 2);
  for (const CString& argument : args.m_strArg) Check(argument.GetLength() <= (int)line.size() * 2);

  InitBaseFolderFromCommandLine(line.c_str());
  const std::string base = MakeFullPath("");
  Check(base.size() < MAX_PATH);
  Check(base.empty() || base.back() == '\\');
  const char* dataPath = args.GetDataFilePath(316);
  Check(std::strlen(dataPath) < CSetupArgs::kPathBufferSize);
  Check(!*dataPath || (!base.empty() && EndsWith(dataPath, "Er00316.cdf") &&
                       std::strncmp(dataPath, base.c_str(), base.size()) == 0));
  return 0;
}
