// One highlight: it covers the positions p with start <= p < end.
#pragma once

#include "lib/foundation/cccolor.h"
#include "lib/textview/ccvpos.h"

class CCHilit {
 public:
  CCHilit() = default;
  CCHilit(const CCVPos& start, const CCVPos& end, CCColor color, int id)
      : osEnd(end), osStart(start), clrColor(color), nId(id) {}
  CCHilit(const CCHilit& other) = default;
  CCHilit& operator=(const CCHilit& other) = default;
  virtual ~CCHilit() = default;

  bool Covers(const CCVPos& pos) const { return osStart <= pos && pos < osEnd; }

  CCVPos osEnd;  // exclusive
  CCVPos osStart;
  CCColor clrColor;
  int nId = 0;
};
