// The settings a pooled tree view copies when an item attaches it, and the
// state it writes back when the item detaches it: the part both tree views
// share, and the tree's own. Its check flags stay the caller's.
#pragma once

#include <windows.h>

#include "lib/trees/cctvatr.h"

class CCImage;

struct CCTreeAttr : CCTreeViewAttr {
  CCImage* pIconStrip = nullptr;
  CCImage* pClosedIcon = nullptr;
  CCImage* pOpenIcon = nullptr;
  CCImage* pLeafIcon = nullptr;
  short nIndent = 20;
  HCURSOR hRowCursor = nullptr;
  BOOL bDrawTree = TRUE;
  short nFixedWidth = -1;
  CCBitSet* pChecks = nullptr;
  CCImage* pTicked = nullptr;
  CCImage* pEmptyBox = nullptr;
  BOOL bPropagateChecks = FALSE;
  BOOL bLines = TRUE;
  int nFrameStyle = 0;
  CCImage* pMinus = nullptr;
  CCImage* pPlus = nullptr;

  // Given on attach and written back on detach.
  int nCurrentRecord = 1;
  int nFirstRow = 0;
  int nHorzOffset = 0;
  int nRowCount = 0;
  int nCurrentRow = 1;
};
