// Parses its own command line as the setup does, makes its folder the base
// folder, and writes what it found, with the path of a data file and
// whether it opened, to the file named by ARGSPROBE_OUT.
#include <cstdio>
#include <cstdlib>

#include "lib/foundation/ccfstrm.h"
#include "setup/setupargs.h"

int main() {
  const char* out = getenv("ARGSPROBE_OUT");
  if (!out) return 2;
  CSetupArgs args;
  args.SetModuleFolder();
  args.ParseCommandLine();
  FILE* file = fopen(out, "wb");
  if (!file) return 3;
  fprintf(file, "language=%d\nmode=%d\n", args.m_cLanguage, args.m_cMode);
  for (int i = 0; i < CSetupArgs::kStringCount; ++i)
    fprintf(file, "string%d=%s\n", i + 1, static_cast<const char*>(args.m_strArg[i]));
  fprintf(file, "base=%s\n", args.GetBaseFolder());
  // Where the setup would read its first data file, and whether a file
  // opened there.
  const char* dataFile = args.GetDataFilePath(316);
  FILE* data = fopen(dataFile, "rb");
  fprintf(file, "datafile=%s\nopened=%d\n", dataFile, data ? 1 : 0);
  if (data) fclose(data);
  fclose(file);
  return 0;
}
