// Helpers of the converter tables: a member called at one position of a
// text with its neighbours as the converter object would give them.
#pragma once

#include <initializer_list>
#include <string>

#include "lib/converters/ccconvfm.h"

inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += (char)b;
  return s;
}

// The neighbours of position at in text, as the driving loop computes them.
struct ConvPosition {
  ConvPosition(const std::string& text, size_t at) : p((const BYTE*)text.c_str() + at) {
    prev1 = at >= 1 ? p[-1] : ' ';
    prev2 = at >= 2 ? p[-2] : ' ';
    prev3 = at >= 3 ? p[-3] : ' ';
    next1 = p[1];
    next2 = next1 ? p[2] : 0;
    next3 = next2 ? p[3] : 0;
  }
  const BYTE* p;
  BYTE prev1, prev2, prev3, next1, next2, next3;
};

// The output and result of one call.
struct ConvStep {
  std::string out;
  int used;
};
