// The order in which the editor keeps text typed against its line's
// direction. Right to left, Latin letters, digits, signs and blanks are
// typed into a stretch of their own between Persian letters and line ends;
// left to right, Persian letters, marks, signs and blanks between digits,
// Latin letters and line ends. The editor keeps such a stretch in the order
// it shows, as a load lays out the same text read from a document:
//
// - right to left, a stretch that holds a Latin letter is one Latin run and
//   lies turned whole; in one without, each number (as the Windows Arabic
//   conversions find numbers: from a digit up to a blank, with the signs
//   between its digits) lies last digit first;
// - left to right, a stretch that holds a Persian letter or mark is one
//   Persian run and lies turned whole; one without lies as typed.
//
// So a number with a point or a slash stays one number, a Latin word keeps
// its points and dashes, and what is typed after the stretch goes after it.
//
// The typing works on runs turned whole, the bytes at their edges with
// them (the typing layout). The text lies, and a document is loaded and
// saved, with a run's edge bytes (CCEditBytes::IsRunEdge: blanks, and left
// to right signs) left where they were typed, between the run and the
// words beside it (the shown layout). The two differ only in which end of a
// run each group of edge bytes lies at, turned round, so that one swap of
// them leads either way: SwapRunEdges.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/portable/wintypes.h"

class CCEditRunOrder {
 public:
  using Span = std::pair<size_t, size_t>;

  // The numbers that the Windows Arabic conversions write last digit first:
  // from a digit, the bytes up to a blank, a line end or a byte outside
  // ASCII's printable range, less the trailing bytes that are not digits;
  // none that holds a Latin letter, and after such a one no more until a
  // byte outside that range. The test is its own inverse: a turned number
  // is found again.
  static std::vector<Span> TurnedNumbers(const BYTE* text, size_t length);
  // The same numbers one at a time, in ascending order, without a list of
  // them all: a whole document's list would cost more than its walk.
  class NumberWalk {
   public:
    NumberWalk(const BYTE* text, size_t length) : m_text(text), m_length(length) {}
    // The next number; false when there is none.
    bool Next(Span* number);

   private:
    const BYTE* m_text;
    size_t m_length;
    size_t m_at = 0;
    bool m_inLatinWord = false;
  };
  // Swaps the edge bytes at the two ends of each run of text[from, to) (whole
  // lines: from is the text's start or follows a line end, to is the text's
  // end or a line end), which leads from the typing layout to the shown one
  // and back; the offsets in boundaries (each between two bytes) move with
  // the letters beside them. Returns whether a byte moved, and the span of
  // those that did.
  static bool SwapRunEdges(char* text, size_t from, size_t to, int leftToRight, std::vector<int*> boundaries,
                           Span* moved);

  // A change of lines made in the order they read: the bytes shown at
  // [start, end) go, and inserted (a text as shown) goes in where the
  // first of them is read; an empty span puts inserted where the boundary
  // start is read: between two bytes read in the order they show, or two of
  // a turned run, between them as they are read; at a turned run's edge,
  // beside the byte that is read where it shows.
  struct Piece {
    size_t start = 0, end = 0;
    std::string inserted;
    // inserted is given in the order it reads rather than as shown.
    bool insertedRead = false;
  };
  // The whole lines shown (as the editor keeps them) with pieces (apart,
  // in ascending order) made in reading order, laid out again as a load
  // lays out what they then read: a run a piece cut may end in blanks now,
  // or meet another, or no longer meet a word.
  static std::string EditedInReadingOrder(const std::string& shown, const std::vector<Piece>& pieces,
                                          int leftToRight);
  // The spans of the whole lines shown (or read: the same spans) that lie
  // turned, in ascending order.
  static std::vector<Span> TurnedRuns(const std::string& text, int leftToRight);
  // The same for text[0, size), into *spans.
  static void TurnedRuns(const char* text, size_t size, int leftToRight, std::vector<Span>* spans);
  // The byte offsets of the whole lines shown in the order they read.
  static std::vector<size_t> ReadingOrder(const std::string& shown, int leftToRight);
  // Lays a text read in order out as shown: the runs against the line's
  // direction turned.
  static void LayOut(std::string* text, int leftToRight);
};
