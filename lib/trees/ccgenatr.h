// The settings a pooled genealogy view copies when an item attaches it, and
// the state it writes back when the item detaches it: the part both tree
// views share, and the chart's own.
#pragma once

#include <windows.h>

#include "lib/trees/cctvatr.h"

class CCImage;

struct CCGenealogyAttr : CCTreeViewAttr {
  CCImage* pIcon = nullptr;
  short nNodeWidth = 64;
  HCURSOR hNodeCursor = nullptr;
  BOOL bShowChart = TRUE;
  int nBorder = 0;

  // Given on attach and written back on detach.
  int nCurrentRecord = 0;
  int nDeltaV = 0;
  int nDeltaH = 0;
  int nNodeCount = 0;
  int nCurrentIndex = 1;
};
