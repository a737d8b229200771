// The editor's byte classes: what a byte of the library's 8-bit code is to
// the editor's typing, joining, drawing and run turning, and the runs of
// them that the editor turns round. One place answers for all of them, so
// that a typed byte is judged the same way all through.
#pragma once

#include <cstddef>
#include <string>

#include "platform/portable/wintypes.h"

class CCEditBytes {
 public:
  // A mark or joining control that takes no room of its own: it sits on the
  // letter before it.
  // (Inline: the line walk and the run finders ask for every byte.)
  static bool IsZeroWidth(BYTE c) {
    return (c >= 1 && c <= 7) || c == 11 || c == 12 || c == 14 || c == 15 || (c >= 18 && c <= 23) || c == 126;
  }
  // Punctuation and signs, the guillemets' control bytes among them.
  static bool IsPunct(BYTE c) {
    return (c >= 24 && c <= 31) || (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
           (c >= 123 && c <= 127);
  }
  static bool IsLatin(BYTE c) { return (c >= 65 && c <= 90) || (c >= 97 && c <= 122); }
  static bool IsDigit(BYTE c) { return c >= 48 && c <= 57; }
  // A Persian-script letter or a mark.
  static bool IsFarsiChar(BYTE c) { return (c >= 128 && c <= 175) || (c >= 226 && c <= 254) || IsZeroWidth(c); }

  // The Latin runs of a right-to-left text: Latin letters with the
  // punctuation, digits and blanks around them; Persian, CR, LF end them.
  static bool IsLatinRunFiller(BYTE c) { return IsPunct(c) || IsDigit(c) || c == ' '; }
  static bool IsLatinRunByte(BYTE c) { return IsLatin(c) || IsLatinRunFiller(c); }
  // Calls visit(begin, end) for each Latin run of text[from, to), as
  // ForEachRun finds them: the runs a text lies turned in.
  template <class Visit>
  static void ForEachLatinRun(const char* text, size_t from, size_t to, Visit visit) {
    ForEachRun(text, from, to, Class<IsLatin>(), Class<IsLatinRunFiller>(), Class<IsLatinRunEdge>(), visit);
  }
  // The same runs with the blanks at their ends: the spans typing lays out.
  template <class Visit>
  static void ForEachWholeLatinRun(const char* text, size_t from, size_t to, Visit visit) {
    ForEachRun(text, from, to, Class<IsLatin>(), Class<IsLatinRunFiller>(), Class<NoEdge>(), visit);
  }

  // The Persian runs of a left-to-right text: what the Persian input types
  // there goes in at the caret while the caret stays, letters, marks, blanks
  // and signs alike, so such a run lies in the order it shows. Digits and
  // Latin letters go in behind the caret, in the order they are typed, and
  // end a run, as line ends do.
  static bool IsPersianRunFiller(BYTE c) { return IsPunct(c) || c == ' '; }
  static bool IsPersianRunByte(BYTE c) { return IsFarsiChar(c) || IsPersianRunFiller(c); }
  template <class Visit>
  static void ForEachPersianRun(const char* text, size_t from, size_t to, Visit visit) {
    ForEachRun(text, from, to, Class<IsFarsiChar>(), Class<IsPersianRunFiller>(), Class<IsPersianRunEdge>(), visit);
  }
  // The same runs with the blanks and signs at their ends.
  template <class Visit>
  static void ForEachWholePersianRun(const char* text, size_t from, size_t to, Visit visit) {
    ForEachRun(text, from, to, Class<IsFarsiChar>(), Class<IsPersianRunFiller>(), Class<NoEdge>(), visit);
  }

  // The bytes a run leaves where they are at its ends where it meets a
  // word of the other direction (ForEachRun): the blanks and signs there,
  // which belong to the line's direction as a reader's bidirectional
  // display resolves them between two words of different directions. Left
  // to right those round a Persian run, as a point that ends a Latin word
  // or a bracket that closes a number; right to left those round a Latin
  // run, as the colon typed after a Persian word before "v2.5", but for the
  // brackets and guillemets: the editor draws a byte as it stands, where a
  // reader's display mirrors a bracket of the right-to-left flow, so a
  // bracket round a Latin word stays in the word to face it.
  static bool IsPairedSign(BYTE c) {
    return (c >= 24 && c <= 31) || c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '<' || c == '>';
  }
  static bool IsLatinRunEdge(BYTE c) { return c == ' ' || (IsPunct(c) && !IsPairedSign(c)); }
  static bool IsPersianRunEdge(BYTE c) { return IsPersianRunFiller(c) && !IsFarsiChar(c); }
  static bool IsRunEdge(BYTE c, int leftToRight) { return leftToRight ? IsPersianRunEdge(c) : IsLatinRunEdge(c); }

  // Whether the run [begin, end) of text[from, to) meets a word on either
  // side: a byte beside it inside [from, to) that is no line end.
  static bool RunMeetsWord(const char* text, size_t from, size_t to, size_t begin, size_t end) {
    auto word = [&](size_t at) { return text[at] != '\r' && text[at] != '\n'; };
    return (begin > from && word(begin - 1)) || (end < to && word(end));
  }

 private:
  // Calls visit(begin, end) for each run of text[from, to), where from is
  // the text's start or follows a byte that no run holds. A run starts at a
  // byte that isCore takes, taking along the filler bytes directly before
  // it, and goes on over core and filler bytes; any other byte ends it. A
  // run is so the widest span of core and filler bytes that holds a core
  // byte. A run that meets a word of the other direction on either side (a
  // byte of text[from, to) beside it that is no line end) leaves the bytes
  // at its two ends that isEdge takes (blanks, and left to right signs)
  // where they are, between it and the words beside it, so that a blank
  // typed between a word and a run shows between them; at a line's or the
  // text's ends a run keeps them. Either way turning a run round leaves the
  // same span, and the same walk finds it again: the widest span and the
  // bytes beside it keep their places, and a run without its edge bytes
  // neither starts nor ends with one. So from must be the text's start or follow a
  // line end, and to be the text's end or lie at a line end, for the walk
  // to see what the runs at its edges meet.
  static bool NoEdge(BYTE) { return false; }
  // A byte class as a type of its own, so that the run walk has it inline
  // rather than calling through a pointer.
  template <bool (*Test)(BYTE)>
  struct Class {
    bool operator()(BYTE c) const { return Test(c); }
  };
  // What each byte value is to a run walk, looked up once a byte: the
  // walks go over whole documents, where the classes' tests cost more than
  // the rest of the walk.
  enum : BYTE { RUN_CORE = 1, RUN_FILLER = 2, RUN_EDGE = 4 };
  template <class IsCore, class IsFiller, class IsEdge>
  struct RunKinds {
    RunKinds() {
      for (int c = 0; c < 256; ++c)
        of[c] = (BYTE)((IsCore()((BYTE)c) ? RUN_CORE : 0) | (IsFiller()((BYTE)c) ? RUN_FILLER : 0) |
                       (IsEdge()((BYTE)c) ? RUN_EDGE : 0));
    }
    BYTE of[256];
  };
  template <class IsCore, class IsFiller, class IsEdge, class Visit>
  static void ForEachRun(const char* text, size_t from, size_t to, IsCore, IsFiller, IsEdge, Visit visit) {
    static const RunKinds<IsCore, IsFiller, IsEdge> kinds;
    const BYTE* const kind = kinds.of;
    auto at = [&](size_t i) { return kind[(BYTE)text[i]]; };
    size_t pending = std::string::npos;
    for (size_t i = from; i < to;) {
      const BYTE k = at(i);
      if (k & RUN_CORE) {
        const size_t begin = pending != std::string::npos ? pending : i;
        size_t end = i + 1;
        while (end < to && (at(end) & (RUN_CORE | RUN_FILLER))) ++end;
        size_t first = begin, last = end;
        if (RunMeetsWord(text, from, to, begin, end)) {
          while (first < last && (at(first) & (RUN_CORE | RUN_EDGE)) == RUN_EDGE) ++first;
          while (last > first && (at(last - 1) & (RUN_CORE | RUN_EDGE)) == RUN_EDGE) --last;
        }
        visit(first, last);
        pending = std::string::npos;
        i = end;
        continue;
      }
      if (!(k & RUN_FILLER))
        pending = std::string::npos;
      else if (pending == std::string::npos)
        pending = i;
      ++i;
    }
  }
};
