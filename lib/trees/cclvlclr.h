// The text and connector colours of the tree levels: one colour a level for
// the first hundred levels (the deepest a tree view walks), black until the
// application adds its own, level by level.
#pragma once

#include "lib/foundation/cccolor.h"

class CCLevelColors {
 public:
  enum { MAX_LEVELS = 100 };

  CCLevelColors() : m_nCount(0) {}

  // The next level's colour; with all hundred levels given the colour is
  // refused (reported) and FALSE returned.
  BOOL Add(const CCColor& color);
  // The colour of a level; a level outside the table is drawn black.
  CCColor Get(int level) const;
  int GetCount() const { return m_nCount; }
  void Clear();

 private:
  CCColor m_aColors[MAX_LEVELS];
  int m_nCount;
};
