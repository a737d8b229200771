// The skin as the artwork lays it out (data/skin/pictures.tsv) and the
// bitmaps the build drew: what a picture of the wizard should show, pixel by
// pixel, for tests that hold the program's skin and screen against it.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/image/cimagedata.h"

struct SkinPictureRow {
  std::string name;
  int index;           // -1 for a picture outside the wizard's table
  std::string bitmap;  // main, msg, side or band
  int x, y, width, height;
  std::string kind;  // bitmap, part or copy
};

class CSkinSheet {
 public:
  // The rows of the table that hold for the language, and the language's
  // bitmaps from the data folder (the program's folder).
  CSkinSheet(const std::string& tablePath, const std::string& dataFolder, int language);

  bool IsValid() const { return m_valid; }
  const std::vector<SkinPictureRow>& Rows() const { return m_rows; }
  const SkinPictureRow* Find(const std::string& name) const;
  // The colour of the picture's pixel (x, y) counted from the picture's
  // corner; CLR_INVALID outside it or for an unknown name.
  COLORREF Pixel(const std::string& name, int x, int y) const;

  // The data file of a bitmap for a language.
  static int DataFile(const std::string& bitmap, int language);

 private:
  bool m_valid = true;
  std::vector<SkinPictureRow> m_rows;
  std::map<std::string, CImageData> m_bitmaps;
};
