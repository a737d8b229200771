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
struct ConvPosition : CCConvNeighbours {
  ConvPosition(const std::string& text, size_t at)
      : CCConvNeighbours((const BYTE*)text.c_str(), (const BYTE*)text.c_str() + at),
        p((const BYTE*)text.c_str() + at) {}
  const BYTE* p;
};

// The output and result of one call.
struct ConvStep {
  std::string out;
  int used;
};
