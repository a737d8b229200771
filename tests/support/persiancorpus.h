// Real Persian text that nobody here wrote: lines of Debian's Persian
// translation catalogues (data/persian-lines.txt; data/README.md names their
// packages and licences), each as Unicode and as a paste from the clipboard
// reads it in Windows-1256.
#pragma once

#include <cstddef>

struct PersianCorpusLine {
  const char* catalogue;       // the catalogue the line comes from, for messages
  const char16_t* unicode;     // the line as the catalogue has it
  const char* windows1256;     // the line in code page 1256, as a paste reads it
};

extern const PersianCorpusLine g_aPersianCorpus[];
extern const size_t g_nPersianCorpus;
