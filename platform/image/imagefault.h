// The one form in which the decoders report a fault of the file they read:
// "Image: <codec> <source>: <fault>". Always answers false, the decoders'
// failure value, so a decoder can write `return Fail(...)`.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "platform/portable/diag.h"

inline bool ReportImageFault(const char* codec, const char* source, const char* format, va_list args) {
  char fault[256];
  std::vsnprintf(fault, sizeof fault, format, args);
  REPORT_ERROR("Image: %s %s: %s", codec, source, fault);
  return false;
}
