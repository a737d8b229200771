#include "lib/editor/ccedmls.h"

#include <vector>

namespace {

typedef unsigned char Byte;

// A cell is a character byte and an attribute: 40 Latin, 41 Persian-script,
// 81 Persian-script with a mark, whose cell (01, the mark's code) follows.
const Byte kLatinCell = 0x40;
const Byte kPersianCell = 0x41;
const Byte kWithMark = 0x81;
const Byte kMarkCell = 0x01;
// Character bytes the reader writes as nothing (the separator) or as a line
// end; neither takes a form from its neighbours.
const Byte kSeparator = 0xF9;
const Byte kLineEnd = 0x80;
// A comma's character byte in a Persian-script cell; the text's two commas.
const Byte kCommaCell = 0x2F;
const Byte kComma = ',';
const Byte kPersianComma = 0x19;

struct Cell {
  size_t begin;
  // 2, or 4 with its mark's cell; 3 for a mark that no cell carries (81 01
  // and the code).
  size_t size;
};

Byte At(const std::string& bytes, size_t offset) { return (Byte)bytes[offset]; }

// The cells of document from offset from on; false when they do not pair.
bool PairCells(const std::string& document, size_t from, std::vector<Cell>* cells) {
  const size_t end = document.size();
  for (size_t at = from; at < end;) {
    // The writer puts no character on the byte 81, so 81 01 where a cell
    // begins is a mark whose carrier is missing.
    if (at + 2 < end && At(document, at) == kWithMark && At(document, at + 1) == kMarkCell) {
      cells->push_back({at, 3});
      at += 3;
      continue;
    }
    if (at + 1 >= end) return false;
    const Byte attribute = At(document, at + 1);
    if (attribute == kWithMark) {
      if (at + 3 >= end || At(document, at + 2) != kMarkCell) return false;
      cells->push_back({at, 4});
      at += 4;
      continue;
    }
    if (attribute != kLatinCell && attribute != kPersianCell) return false;
    cells->push_back({at, 2});
    at += 2;
  }
  return true;
}

bool IsLatin(const std::string& document, const Cell& cell) {
  return cell.size == 2 && At(document, cell.begin + 1) == kLatinCell;
}

}  // namespace

bool CCEditMlsCells::Mend(const std::string& text, std::string* document, size_t cellsFrom) {
  if (!document || cellsFrom > document->size()) return false;
  const std::string& cells = *document;
  std::vector<Cell> pairs;
  if (!PairCells(cells, cellsFrom, &pairs)) return false;

  // Each comma of the text has one cell, in the text's order: a Latin cell
  // of its own byte inside a Latin word, the Persian-script cell 2F
  // elsewhere. Which of those hold an ASCII comma is read off the text;
  // should the counts differ, the commas stay as written.
  std::vector<bool> commaIsAscii;
  for (char c : text)
    if ((Byte)c == kComma || (Byte)c == kPersianComma) commaIsAscii.push_back((Byte)c == kComma);
  std::vector<size_t> commaCells;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].size == 3) continue;
    const Byte code = At(cells, pairs[i].begin);
    if (IsLatin(cells, pairs[i]) ? code == kComma || code == kPersianComma : code == kCommaCell)
      commaCells.push_back(i);
  }
  const bool commasAlign = commaCells.size() == commaIsAscii.size();

  static const char kSeparatorCell[] = {(char)kSeparator, (char)kPersianCell};
  std::string mended(cells, 0, cellsFrom);
  mended.reserve(cells.size() + cells.size() / 4);
  bool changed = false;
  // What the last cell written asks of the next: after a Latin cell (a line
  // end after a Latin letter too) the reader takes the attribute 40 for a
  // mark; a Persian-script character takes its form from the cell after it.
  bool afterLatin = false, afterShaped = false;
  size_t comma = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const Cell& cell = pairs[i];
    if (cell.size == 3) {
      // The separator carries the mark: the reader writes the mark alone.
      mended += (char)kSeparator;
      mended.append(cells, cell.begin, cell.size);
      changed = true;
      afterLatin = afterShaped = false;
      continue;
    }
    const Byte code = At(cells, cell.begin);
    bool asciiComma = false;
    if (commasAlign && comma < commaCells.size() && commaCells[comma] == i) asciiComma = commaIsAscii[comma++];
    if (IsLatin(cells, cell)) {
      mended.append(cells, cell.begin, cell.size);
      afterLatin = true;
      afterShaped = false;
      continue;
    }
    if (asciiComma) {
      // A comma in a Latin cell comes back as the ASCII comma. Its code
      // joins the letter before it for the reader, so a separator keeps a
      // Persian-script character before it apart, and a mark it carried
      // goes on a separator after it.
      if (afterShaped) mended.append(kSeparatorCell, 2);
      mended += (char)kComma;
      mended += (char)kLatinCell;
      afterLatin = true;
      afterShaped = false;
      if (cell.size == 4) {
        mended += (char)kSeparator;
        mended.append(cells, cell.begin + 1, 3);
        afterLatin = false;
      }
      changed = true;
      continue;
    }
    const bool apart = code == kSeparator || code == kLineEnd;
    if (afterLatin && !apart) {
      mended.append(kSeparatorCell, 2);
      changed = true;
    }
    mended.append(cells, cell.begin, cell.size);
    afterLatin = false;
    afterShaped = !apart;
  }
  if (changed) document->swap(mended);
  return changed;
}
