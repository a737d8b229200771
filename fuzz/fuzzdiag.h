// Shared by the fuzz targets: outside input may make the library report an
// error, never reach one of its assertions, which mark programming errors.
#pragma once

#include <cstdlib>

#include "platform/portable/diag.h"

inline void AbortOnAssertion(DiagLevel level, const char*, int, const char*, void*) {
  if (level == DIAG_ASSERT) std::abort();
}

// Installs the check once; call it from LLVMFuzzerInitialize.
inline void WatchAssertions() { SetDiagObserver(&AbortOnAssertion, nullptr); }
