#include "lib/editor/ccedmls.h"

#include <vector>

#include "lib/converters/ccmlsmap.h"
#include "lib/editor/ccedbyte.h"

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
// The ligature lam-alef of the library's code, the lam before an alef, and
// the alef-madda, the plain alef and the alef with hamza below after one.
const Byte kLamAlef = 0xF0;
const Byte kLam = 0xF1;
const Byte kAlefMaddaAfterLam = 0x81;
const Byte kAlefAfterLam = 0x83;
const Byte kAlefHamzaBelowAfterLam = 0x88;
// The cells of a lam and an alef: the writer's lam with alef-madda, the
// reader's lam with the plain alef (which the writer never writes) and with
// alef with hamza below.
const Byte kLamAlefMaddaCell = 0xA1;
const Byte kLamAlefCell = 0x45;
const Byte kLamAlefHamzaBelowCell = 0x41;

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

// The bytes the writer puts in a Latin cell as they are, whatever stands
// around them: the Latin letters and the bytes its runs and signs keep.
bool WrittenAsLatin(Byte c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0x2F || (c >= 0x3F && c <= 0x7F) ||
         (c >= 0xB0 && c <= 0xE1);
}

// An ASCII sign that the writer puts in a Persian-script cell outside a Latin
// word, on a code the reader reads as another character: the comma on the
// Persian comma's, the semicolon and the apostrophe on the letters of their
// keys. In a Latin cell, as inside a word, each comes back.
bool ComesBackOnlyInALatinCell(Byte c) {
  return c >= 0x20 && c < 0x7F && !WrittenAsLatin(c) && g_abMlsMap28[g_abMlsMap44[c]] != c;
}

// A code the reader joins to the letter before it although it reads as no
// letter (the signs < and >): the letter before such a sign keeps its
// unjoined form only with a separator between them.
bool JoinsASignToTheLetterBefore(Byte code) {
  return (g_abMlsKind28[code] & MLS_JOINS_PREVIOUS) && !CCEditBytes::IsFarsiChar(g_abMlsMap28[code]);
}

// For each cell, the sign of the text it holds that is to go in a Latin
// cell, or 0. Each byte of the text that the writer puts on one of those
// signs' codes has one cell, in the text's order: a Latin cell of its own
// byte inside a Latin word, a Persian-script cell of the code elsewhere.
// Where the counts for a code differ, its cells stay as written (and the
// save's read-back judges them).
std::vector<Byte> SignsForLatinCells(const std::string& text, const std::string& document,
                                     const std::vector<Cell>& cells) {
  std::vector<Byte> signs(cells.size(), 0);
  bool done[256] = {};
  for (char sign : text) {
    const Byte code = g_abMlsMap44[(Byte)sign];
    if (!ComesBackOnlyInALatinCell((Byte)sign) || done[code]) continue;
    done[code] = true;
    std::vector<Byte> onCode;
    for (char c : text)
      if (!WrittenAsLatin((Byte)c) && g_abMlsMap44[(Byte)c] == code) onCode.push_back((Byte)c);
    std::vector<size_t> at;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].size == 3) continue;
      const Byte c = At(document, cells[i].begin);
      if (IsLatin(document, cells[i]) ? !WrittenAsLatin(c) && g_abMlsMap44[c] == code : c == code) at.push_back(i);
    }
    if (at.size() != onCode.size()) continue;
    for (size_t k = 0; k < at.size(); ++k)
      if (ComesBackOnlyInALatinCell(onCode[k]) && !IsLatin(document, cells[at[k]])) signs[at[k]] = onCode[k];
  }
  return signs;
}

bool IsPersianScript(const std::string& document, const Cell& cell) {
  return cell.size != 3 && At(document, cell.begin + 1) != kLatinCell;
}

// Each one-cell lam with alef-madda that stands for the text's ligature
// becomes the one-cell lam-alef. The text holds the ligatures and the lams
// before an alef-madda in the order the writer's cells do; where the counts
// differ the cells stay as written.
bool LigatureCells(const std::string& text, const std::vector<Cell>& cells, std::string* document) {
  std::vector<bool> ligature;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((Byte)text[i] == kLamAlef) ligature.push_back(true);
    if ((Byte)text[i] == kLam && i + 1 < text.size() && (Byte)text[i + 1] == kAlefMaddaAfterLam)
      ligature.push_back(false);
  }
  std::vector<size_t> at;
  for (const Cell& cell : cells)
    if (IsPersianScript(*document, cell) && At(*document, cell.begin) == kLamAlefMaddaCell) at.push_back(cell.begin);
  if (at.size() != ligature.size()) return false;
  bool changed = false;
  for (size_t k = 0; k < at.size(); ++k) {
    if (!ligature[k]) continue;
    (*document)[at[k]] = (char)kLamAlefCell;
    changed = true;
  }
  return changed;
}

}  // namespace

std::string CCEditMlsCells::WithLigaturesInOneCell(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if ((Byte)c != kLamAlef) {
      out += c;
      continue;
    }
    out += (char)kLam;
    out += (char)kAlefMaddaAfterLam;
  }
  return out;
}

bool CCEditMlsCells::LigatureCellsAsAnother(std::string* document, size_t cellsFrom) {
  std::vector<Cell> cells;
  if (!document || cellsFrom > document->size() || !PairCells(*document, cellsFrom, &cells)) return false;
  bool changed = false;
  for (const Cell& cell : cells) {
    if (!IsPersianScript(*document, cell) || At(*document, cell.begin) != kLamAlefCell) continue;
    (*document)[cell.begin] = (char)kLamAlefHamzaBelowCell;
    changed = true;
  }
  return changed;
}

void CCEditMlsCells::ReadLigatures(const std::string& other, std::string* text) {
  if (!text || other.size() != text->size()) return;
  std::string out;
  out.reserve(text->size());
  for (size_t i = 0; i < text->size(); ++i) {
    if ((Byte)(*text)[i] == kLam && i + 1 < text->size() && (Byte)(*text)[i + 1] == kAlefAfterLam &&
        (Byte)other[i] == kLam && (Byte)other[i + 1] == kAlefHamzaBelowAfterLam) {
      out += (char)kLamAlef;
      ++i;
      continue;
    }
    out += (*text)[i];
  }
  text->swap(out);
}

bool CCEditMlsCells::Mend(const std::string& text, std::string* document, size_t cellsFrom) {
  if (!document || cellsFrom > document->size()) return false;
  const std::string& cells = *document;
  std::vector<Cell> pairs;
  if (!PairCells(cells, cellsFrom, &pairs)) return false;
  const bool ligatures = LigatureCells(text, pairs, document);

  const std::vector<Byte> toLatin = SignsForLatinCells(text, cells, pairs);

  static const char kSeparatorCell[] = {(char)kSeparator, (char)kPersianCell};
  std::string mended(cells, 0, cellsFrom);
  mended.reserve(cells.size() + cells.size() / 4);
  bool changed = false;
  // What the last cell written asks of the next: after a Latin cell (a line
  // end after a Latin letter too) the reader takes the attribute 40 for a
  // mark; a Persian-script character takes its form from the cell after it.
  bool afterLatin = false, afterShaped = false;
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
    if (IsLatin(cells, cell)) {
      mended.append(cells, cell.begin, cell.size);
      afterLatin = true;
      afterShaped = false;
      continue;
    }
    if (toLatin[i]) {
      // The sign in a Latin cell comes back as typed. Its code joins the
      // letter before it for the reader, so a separator keeps a
      // Persian-script character before it apart, and a mark it carried
      // goes on a separator after it.
      if (afterShaped) mended.append(kSeparatorCell, 2);
      mended += (char)toLatin[i];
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
    } else if (afterShaped && JoinsASignToTheLetterBefore(code)) {
      mended.append(kSeparatorCell, 2);
      changed = true;
    }
    mended.append(cells, cell.begin, cell.size);
    afterLatin = false;
    afterShaped = !apart;
  }
  if (changed) document->swap(mended);
  return changed || ligatures;
}
