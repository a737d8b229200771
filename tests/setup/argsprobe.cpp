// Parses its own command line as the setup does, makes its folder the base
// folder, and writes what it found to the file named by ARGSPROBE_OUT.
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
  fclose(file);
  return 0;
}
