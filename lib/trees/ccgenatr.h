// The settings a pooled genealogy view copies when an item attaches it, and
// the state it writes back when the item detaches it. The item's open and
// expandable flags are worked on in place, so what the user opens lands in
// the item; the source, pictures, cursors and bars stay the caller's.
#pragma once

#include <windows.h>

#include "lib/foundation/ccbitset.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"
#include "lib/trees/cclvlclr.h"

class CCEventSink;
class CCImage;
class CCImageArray;
class CCSuperScrollBar;
class CCTreeSource;

struct CCGenealogyAttr {
  enum { MAX_LEVELS = 100 };

  // The bars the view scrolls with, and the senders of their scroll
  // notifications (the item's bar items relay them with themselves).
  CCSuperScrollBar* pHorzBar = nullptr;
  CCSuperScrollBar* pVertBar = nullptr;
  const void* pHorzSender = nullptr;
  const void* pVertSender = nullptr;

  CCTreeSource* pSource = nullptr;
  CCImage* pIcon = nullptr;
  CCImage* pBackPicture = nullptr;
  CCImageArray* pBackPictures = nullptr;
  int nLanguage = 0;
  short nFontNumber = 0;
  short nNodeWidth = 64;
  // The item's flags, in place: one open bit a visible node, one
  // expandable bit a record number.
  CCBitSet* pOpenFlags = nullptr;
  CCBitSet* pExpandableFlags = nullptr;

  CCColor clrBack = CCColor(255, 255, 255);
  CCColor clrSelFocus = CCColor(0, 0, 128);
  CCColor clrSelNoFocus = CCColor(128, 128, 128);
  CCColor clrSelTextFocus = CCColor(255, 255, 255);
  CCColor clrSelTextNoFocus = CCColor(255, 255, 255);
  short nCloseLevel = 0;
  CCLevelColors levelColors;
  HCURSOR hNodeCursor = nullptr;
  HCURSOR hDragCursor = nullptr;
  BOOL bShowChart = TRUE;
  int nBorder = 0;

  // Given on attach and written back on detach.
  int nCurrentRecord = 0;
  int nDeltaV = 0;
  int nDeltaH = 0;
  int nStartRecord = 1;
  int nNodeCount = 0;
  int nCurrentIndex = 1;
  // The node opened last at each depth below the close level.
  int aLevelRecords[MAX_LEVELS] = {};

  CCRect rect;  // where the view goes in its parent
  // Receives the view's events while attached.
  CCEventSink* pSink = nullptr;
};
