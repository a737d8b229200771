// The cells of an MLS document as the editor saves them. The MLS writer
// converts a text one character at a time, and some of the cells it then
// writes are read back as something else by the MLS reader:
// - a diacritic is the attribute of the cell before it (81, then the
//   diacritic's own cell 01, code), and at the start of a line or after a
//   Latin cell there is no cell to carry it: the reader's pairing slips and
//   the mark is lost;
// - a Persian letter right after a Latin cell: the reader takes the Latin
//   cell's attribute 40 for a mark code and the Latin byte two cells back for
//   the letter the mark sits on, and gives the letter the form that joins a
//   letter before it;
// - a letter right before the sign < or >: the reader joins their codes to
//   the letter before them;
// - an ASCII comma, semicolon or apostrophe outside a Latin word (the
//   writer's run ends at its last letter) goes in a Persian-script cell on
//   a code that the reader reads as the Persian comma, keheh or gaf.
// - the ligature lam-alef (F0) goes in a lam cell and an alef cell, which the
//   reader gives back as a lam and an alef side by side (F1 83), as it does
//   for a lam and an alef that a deletion left unjoined.
// Every one of them has cells that come back: a mark on a separator cell
// (F9, which the reader writes as nothing), a separator between the two
// cells, the sign in a Latin cell, as inside a word, and the ligature in the
// reader's own one-cell lam-alef (45), which the writer never writes and the
// load turns back into the ligature.
#pragma once

#include <string>

class CCEditMlsCells {
 public:
  // Mends the cells of a document the MLS writer made from text (the text in
  // reading order, as the writer took it but for WithLigaturesInOneCell's
  // change); the cells begin at cellsFrom,
  // after the document's header. True when a cell changed. Cells it cannot
  // pair are left as they are, for the read-back of the save to judge.
  static bool Mend(const std::string& text, std::string* document, size_t cellsFrom);

  // The text to hand the writer: each ligature lam-alef as a lam and an
  // alef-madda, which it writes in one cell (A1) that Mend then turns into
  // the lam-alef cell.
  static std::string WithLigaturesInOneCell(const std::string& text);

  // Turns each one-cell lam-alef of document into the cell of a lam and an
  // alef with hamza below (41): the reader gives that one F1 88 where it
  // gives the lam-alef F1 83, so reading both and comparing tells which lam
  // and alef it read were one ligature. True when a cell changed.
  static bool LigatureCellsAsAnother(std::string* document, size_t cellsFrom);

  // The reader's text of a document, with the lam and alef that each
  // one-cell lam-alef gave turned into the ligature: other is its text of the
  // same document after LigatureCellsAsAnother. Left as it is where the two
  // do not pair.
  static void ReadLigatures(const std::string& other, std::string* text);
};
