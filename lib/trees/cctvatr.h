// What a tab item hands a pooled tree or genealogy view alike when it
// attaches it, and the part of the state written back on detach that both
// keep. Each view's own record adds the rest. The item's open and enabled
// flags are worked on in place, so what the user opens lands in the item;
// the source, pictures, cursors and bars stay the caller's.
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

struct CCTreeViewAttr {
  enum { MAX_LEVELS = 100 };

  // The bars the view scrolls with, and the senders of their scroll
  // notifications (the item's bar items relay them with themselves).
  CCSuperScrollBar* pHorzBar = nullptr;
  CCSuperScrollBar* pVertBar = nullptr;
  const void* pHorzSender = nullptr;
  const void* pVertSender = nullptr;

  CCTreeSource* pSource = nullptr;
  CCImage* pBackPicture = nullptr;
  CCImageArray* pBackPictures = nullptr;
  int nLanguage = 0;
  short nFontNumber = 0;
  // The item's flags, in place: the open bits as the view's rows count
  // them, one enabled (expandable) bit a record number.
  CCBitSet* pOpenFlags = nullptr;
  CCBitSet* pEnabledFlags = nullptr;

  // The background, and the current row's or node's selection with the
  // focus and without it.
  CCColor clrBack = CCColor(255, 255, 255);
  CCColor clrSelFocus = CCColor(0, 0, 128);
  CCColor clrSelNoFocus = CCColor(128, 128, 128);
  CCColor clrSelTextFocus = CCColor(255, 255, 255);
  CCColor clrSelTextNoFocus = CCColor(255, 255, 255);
  short nCloseLevel = 0;
  CCLevelColors levelColors;
  HCURSOR hDragCursor = nullptr;

  // Given on attach and written back on detach: the start record, and the
  // node opened last at each depth below the close level.
  int nStartRecord = 1;
  int aLevelRecords[MAX_LEVELS] = {};

  CCRect rect;  // where the view goes in its parent
  // Receives the view's events while attached.
  CCEventSink* pSink = nullptr;
};
