// The glyphs of a drawn text cell, read back from a surface: the inked
// columns of a rectangle in groups of touching columns, a glyph each (the
// row fonts leave a blank column between the glyphs of "..." and of the
// letters the tests draw). Each group keeps its pixels, so that two groups
// compare equal only as the same glyph at the same height.
//
// EllipsisFault judges a cut cell's ellipsis against "..." drawn alone in
// each face the cell may end in.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/surface.h"

struct InkGroup {
  int left = 0;
  std::vector<COLORREF> pixels;  // column by column, top to bottom
  bool operator==(const InkGroup& other) const { return pixels == other.pixels; }
};

inline std::vector<InkGroup> InkGroups(CSurface& shot, const RECT& area, COLORREF background) {
  std::vector<InkGroup> groups;
  bool inGroup = false;
  for (int x = area.left; x < area.right; ++x) {
    std::vector<COLORREF> column;
    bool inked = false;
    for (int y = area.top; y < area.bottom; ++y) {
      column.push_back(shot.Pixel(x, y));
      inked = inked || column.back() != background;
    }
    if (!inked) {
      inGroup = false;
      continue;
    }
    if (!inGroup) {
      groups.emplace_back();
      groups.back().left = x;
    }
    inGroup = true;
    groups.back().pixels.insert(groups.back().pixels.end(), column.begin(), column.end());
  }
  return groups;
}

// What is wrong with the glyphs of a cell cut short, empty when nothing:
// from one end of its ink inwards they must be full stops of one face
// (each face given as its "..." drawn alone, three equal groups), as many
// as fit; and when letters were kept as well, all three, spaced as drawn
// alone. A cell without ink passes (nothing fits). whole tells whether
// letters and the whole ellipsis were found.
inline std::string EllipsisFault(const std::vector<InkGroup>& cell, const std::vector<std::vector<InkGroup>>& faces,
                                 bool* whole) {
  *whole = false;
  if (cell.empty()) return std::string();
  size_t stops = 0;
  int spacing = 0;
  const std::vector<InkGroup>* face = nullptr;
  for (bool fromRight : {false, true})
    for (const std::vector<InkGroup>& stop : faces) {
      auto at = [&](size_t k) -> const InkGroup& { return cell[fromRight ? cell.size() - 1 - k : k]; };
      size_t count = 0;
      while (count < cell.size() && count < 3 && at(count) == stop[0]) ++count;
      if (count <= stops) continue;
      stops = count;
      face = &stop;
      spacing = count == 3 ? std::abs(at(2).left - at(0).left) : 0;
    }
  if (stops == 0) return "the glyph at the cut is no full stop of its face";
  if (stops == cell.size()) return std::string();  // only a part of the ellipsis fits
  if (stops < 3) return "letters kept beside a part of the ellipsis";
  if (spacing != (*face)[2].left - (*face)[0].left) return "the full stops spaced otherwise than drawn alone";
  *whole = true;
  return std::string();
}
