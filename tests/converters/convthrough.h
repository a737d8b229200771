// Table tests of the converters run through the global converter object, as
// the library converts its strings: one line a case.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "lib/conversion/ccconvrt.h"

// The source converted with the given type; empty, with a test failure, when
// the conversion fails.
inline std::string ConvertThrough(const std::string& source, int type) {
  static char buffer[4096];
  const int n = g_Convert.Convert(source.c_str(), buffer, type);
  EXPECT_GE(n, 0) << type;
  return n < 0 ? std::string() : std::string(buffer);
}

// One line of a converter's table: the type, the input, the expected output
// and what the line shows.
struct ConvCase {
  int type;
  std::string in, out;
  const char* why;
};
