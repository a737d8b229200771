/*
 * Reads the artwork's picture table for one language and answers what colour a picture should show
 * at a point. The constructor keeps the rows that hold for the language and loads the four bitmaps
 * they are cut from. Pixel then finds a row by name, checks the point against the row's size and
 * shifts it by the row's corner into the bitmap.
 */
#include "tests/setup/skinsheet.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Whole items are compared without trimming: "0,2" holds for 0 and 2, while "0, 2" misses 2.
bool HoldsLanguage(const std::string& languages, int language) {
  if (languages == "all") return true;
  std::stringstream list(languages);
  std::string item;
  while (std::getline(list, item, ','))
    if (item == std::to_string(language)) return true;
  return false;
}

}  // namespace

int CSkinSheet::DataFile(const std::string& bitmap, int language) {
  static const int kMain[3] = {316, 323, 324};
  static const int kMessage[3] = {314, 327, 328};
  if (language < 0 || language > 2) return 0;
  if (bitmap == "main") return kMain[language];
  if (bitmap == "msg") return kMessage[language];
  if (bitmap == "side") return 320;
  if (bitmap == "band") return 321;
  return 0;
}

CSkinSheet::CSkinSheet(const std::string& tablePath, const std::string& dataFolder, int language) {
  std::ifstream table(tablePath);
  m_valid = table.good();
  std::string line;
  bool header = true;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::stringstream fields(line);
    SkinPictureRow row;
    std::string index, languages;
    std::getline(fields, row.name, '\t');
    std::getline(fields, index, '\t');
    std::getline(fields, row.bitmap, '\t');
    std::getline(fields, languages, '\t');
    fields >> row.x >> row.y >> row.width >> row.height >> row.kind;
    // Text other than a dash must begin with a number, or stoi throws.
    row.index = index == "-" ? -1 : std::stoi(index);
    if (HoldsLanguage(languages, language)) m_rows.push_back(row);
  }
  for (const char* bitmap : {"main", "msg", "side", "band"}) {
    char name[16];
    std::snprintf(name, sizeof name, "Er%05d.cdf", DataFile(bitmap, language));
    const std::string path = dataFolder + "\\" + name;
    if (!m_bitmaps[bitmap].Load(path.c_str())) m_valid = false;
  }
}

const SkinPictureRow* CSkinSheet::Find(const std::string& name) const {
  for (const SkinPictureRow& row : m_rows)
    if (row.name == name) return &row;
  return nullptr;
}

COLORREF CSkinSheet::Pixel(const std::string& name, int x, int y) const {
  const SkinPictureRow* row = Find(name);
  if (!row || x < 0 || y < 0 || x >= row->width || y >= row->height) return CLR_INVALID;
  auto bitmap = m_bitmaps.find(row->bitmap);
  if (bitmap == m_bitmaps.end()) return CLR_INVALID;
  // In a row at x 20 with width 5, x 4 reads bitmap column 24, and x 5 has already been refused
  // above.
  const RGBQUAD colour = bitmap->second.GetPixelColor(row->x + x, row->y + y, false);
  return RGB(colour.rgbRed, colour.rgbGreen, colour.rgbBlue);
}
