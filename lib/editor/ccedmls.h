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
// Every one of them has cells that come back: a mark on a separator cell
// (F9, which the reader writes as nothing), a separator between the two
// cells, and the sign in a Latin cell, as inside a word.
#pragma once

#include <string>

class CCEditMlsCells {
 public:
  // Mends the cells of a document the MLS writer made from text (the text in
  // reading order, as the writer took it); the cells begin at cellsFrom,
  // after the document's header. True when a cell changed. Cells it cannot
  // pair are left as they are, for the read-back of the save to judge.
  static bool Mend(const std::string& text, std::string* document, size_t cellsFrom);
};
