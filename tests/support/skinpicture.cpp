/*
 * Supplies picture bytes as a temporary file, or as an image decoded from a BMP built in memory.
 */
#include "tests/support/skinpicture.h"

#include "tests/support/bmpfile.h"

std::string WriteTempFile(const char* prefix, const std::vector<BYTE>& bytes) {
  char folder[MAX_PATH] = "", path[MAX_PATH] = "";
  ::GetTempPathA(MAX_PATH, folder);
  ::GetTempFileNameA(folder, prefix, 0, path);
  // GetTempFileNameA has already created the file to reserve its name; nothing here deletes it
  // afterwards.
  WriteFileBytes(path, bytes);
  return path;
}

CCImage* MakeSolidImage(int width, int height, COLORREF colour) {
  std::vector<COLORREF> pixels(size_t(width) * height, colour);
  std::vector<BYTE> bmp = MakeBmp24(width, height, pixels);
  CCImage* image = new CCImage();
  image->Decode(bmp.data(), bmp.size(), IMAGE_TYPE_BMP);
  return image;
}
