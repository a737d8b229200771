// The settings a pooled tree view copies when an item attaches it, and the
// state it writes back when the item detaches it. The item's open and
// enabled flags are worked on in place, so what the user opens or disables
// lands in the item; the source, pictures, check flags and bars stay the
// caller's.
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

struct CCTreeAttr {
  enum { MAX_LEVELS = 100 };

  // The bars the view scrolls with, and the senders of their scroll
  // notifications (the item's bar items relay them with themselves).
  CCSuperScrollBar* pHorzBar = nullptr;
  CCSuperScrollBar* pVertBar = nullptr;
  const void* pHorzSender = nullptr;
  const void* pVertSender = nullptr;

  CCTreeSource* pSource = nullptr;
  CCImage* pIconStrip = nullptr;
  CCImage* pClosedIcon = nullptr;
  CCImage* pOpenIcon = nullptr;
  CCImage* pLeafIcon = nullptr;
  CCImage* pBackPicture = nullptr;
  CCImageArray* pBackPictures = nullptr;
  short nIndent = 20;
  int nLanguage = 0;
  short nFontNumber = 0;
  // The item's flags, in place: one open bit a record, one enabled bit a
  // record number.
  CCBitSet* pOpenFlags = nullptr;
  CCBitSet* pEnabledFlags = nullptr;

  CCColor clrBack = CCColor(255, 255, 255);
  CCColor clrBarFocus = CCColor(0, 0, 128);
  CCColor clrBarNoFocus = CCColor(128, 128, 128);
  CCColor clrBarTextFocus = CCColor(255, 255, 255);
  CCColor clrBarTextNoFocus = CCColor(255, 255, 255);
  short nCloseLevel = 0;
  CCLevelColors levelColors;
  HCURSOR hRowCursor = nullptr;
  HCURSOR hDragCursor = nullptr;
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
  int nStartRecord = 1;
  int nRowCount = 0;
  int nCurrentRow = 1;
  int aLevelRecords[MAX_LEVELS] = {};

  CCRect rect;  // where the view goes in its parent
  // Receives the view's events while attached.
  CCEventSink* pSink = nullptr;
};
