// What a reader's own bidirectional display (the Unicode algorithm, as
// FriBidi runs it) makes of a Windows Arabic document the editor saved:
// the levels of its paragraphs and the order each line draws. Native only:
// the Windows tree has no FriBidi.
#pragma once

#include <fribidi/fribidi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/editor/ccedbyte.h"

// A character of the document's byte as the algorithm classes it: the code
// page's upper half holds Persian letters (the tests' texts hold none of
// its Latin letters or marks), the comma among them; digits are Latin left
// to right, as the editor lays them out there.
inline FriBidiChar DocumentCharacter(BYTE c, int leftToRight) {
  if (c == 0xA1) return 0x060C;
  if (c >= 0x80) return 0x0628;
  if (CCEditBytes::IsDigit(c) && leftToRight) return 'a';
  return c;
}

// A document's characters with their classes and the levels the algorithm
// resolves, each paragraph (up to a CR LF) whole.
struct ResolvedDocument {
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiLevel> levels;
  FriBidiParType base = FRIBIDI_PAR_RTL;
  // FriBidi answered every call.
  mutable bool ok = true;

  ResolvedDocument(const std::string& document, int leftToRight) {
    const size_t count = document.size();
    std::vector<FriBidiChar> characters;
    for (char c : document) characters.push_back(DocumentCharacter((BYTE)c, leftToRight));
    types.resize(count);
    levels.assign(count, leftToRight ? 0 : 1);
    base = leftToRight ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_RTL;
    for (size_t start = 0; start < count;) {
      size_t end = start;
      while (end < count && document[end] != '\r' && document[end] != '\n') ++end;
      const FriBidiStrIndex size = (FriBidiStrIndex)(end - start);
      if (size > 0) {
        std::vector<FriBidiBracketType> brackets((size_t)size);
        fribidi_get_bidi_types(characters.data() + start, size, types.data() + start);
        fribidi_get_bracket_types(characters.data() + start, size, types.data() + start, brackets.data());
        FriBidiParType direction = base;
        ok = fribidi_get_par_embedding_levels_ex(types.data() + start, brackets.data(), size, &direction,
                                                 levels.data() + start) != 0 && ok;
      }
      start = end;
      while (start < count && (document[start] == '\r' || document[start] == '\n')) ++start;
    }
  }

  // The places [first, first + length) of one line, in the order the line
  // draws them from its start (the left edge, or the right edge right to
  // left), the line reordered by itself with the paragraph's levels.
  std::vector<FriBidiStrIndex> Drawn(FriBidiStrIndex first, FriBidiStrIndex length, int leftToRight) const {
    std::vector<FriBidiLevel> lineLevels = levels;
    std::vector<FriBidiStrIndex> map(levels.size());
    for (size_t k = 0; k < map.size(); ++k) map[k] = (FriBidiStrIndex)k;
    ok = fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), length, first, base, lineLevels.data(), nullptr,
                              map.data()) != 0 && ok;
    std::vector<FriBidiStrIndex> drawn(map.begin() + first, map.begin() + first + length);
    if (!leftToRight) std::reverse(drawn.begin(), drawn.end());
    return drawn;
  }
  // Whether the character at place reads right to left.
  bool RightToLeft(size_t place) const { return levels[place] & 1; }
};
