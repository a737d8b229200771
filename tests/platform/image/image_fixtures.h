// The files of tests/platform/image/data, compiled into the test program.
#pragma once

#include <cstddef>
#include <vector>

struct ImageFixture {
  const char* name;
  const unsigned char* data;
  size_t size;

  std::vector<unsigned char> Bytes() const { return std::vector<unsigned char>(data, data + size); }
};

// Null when no such file was compiled in.
const ImageFixture* FindImageFixture(const char* name);
