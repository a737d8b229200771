// Writes a GIF picture of one colour for the picture tests.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

// A GIF of width by height pixels of palette colour 1 (0x20, 0x40, 0xC0), written
// without compression: every pixel a literal code, a clear code every two,
// so that the codes stay three bits wide.
inline std::string WriteTallGif(int width, int height) {
  std::string gif = "GIF89a";
  auto word = [&](int v) { gif += (char)(v & 0xFF); gif += (char)(v >> 8); };
  word(width);
  word(height);
  gif += (char)0x81;  // global palette of 4 colours
  gif += (char)0;
  gif += (char)0;
  gif += std::string("\x00\x00\x00\x20\x40\xC0\xFF\xFF\xFF\x00\x00\x00", 12);
  gif += ',';
  word(0); word(0); word(width); word(height);
  gif += (char)0;
  gif += (char)2;  // minimum code size
  std::string data;
  unsigned bits = 0;
  int count = 0;
  auto put = [&](unsigned code) {
    bits |= code << count;
    count += 3;
    while (count >= 8) {
      data += (char)(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  const long pixels = (long)width * height;
  for (long i = 0; i < pixels; ++i) {
    if (i % 2 == 0) put(4);
    put(1);
  }
  put(5);
  if (count > 0) data += (char)(bits & 0xFF);
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t n = std::min<size_t>(255, data.size() - at);
    gif += (char)n;
    gif += data.substr(at, n);
  }
  gif += (char)0;
  gif += ';';
  char folder[MAX_PATH], path[MAX_PATH];
  ::GetTempPathA(MAX_PATH, folder);
  ::GetTempFileNameA(folder, "gif", 0, path);
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return "";
  std::fwrite(gif.data(), 1, gif.size(), file);
  std::fclose(file);
  return path;
}

