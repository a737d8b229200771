// The settings a picture map copies when an item attaches it, the item's
// regions and tooltip that the map then uses in place, the scroll bars it
// scrolls with, and the offsets it writes back when the item detaches it.
#pragma once

#include <windows.h>

#include <vector>

#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"

class CCEventSink;
class CCImage;
class CCSuperScrollBar;
class CCToolTip;

struct CCMapAttr {
  BOOL bShowPicture = TRUE;
  int nBorder = 0;  // 0 none, 1 black frame, 2 sunken frame
  CCColor clrBack = CCColor(255, 255, 255);
  int nLanguage = 0;
  CCImage* pPicture = nullptr;  // the caller's
  // The bars the map scrolls with: the windows the item's scroll-bar items
  // hold at the attach (null when one has none), and the values those items
  // pass as lParam when they relay the bars' CCWM_SCROLL_NOTIFY.
  CCSuperScrollBar* pHScroll = nullptr;
  CCSuperScrollBar* pVScroll = nullptr;
  LPARAM hScrollSender = 0;
  LPARAM vScrollSender = 0;
  // The item's own objects, worked on in place while attached. Region i is
  // tool i + 1 of the tooltip.
  std::vector<CCRect>* pRegions = nullptr;
  CCToolTip* pToolTip = nullptr;
  // Given to the map on attach and written back on detach.
  short nScrollX = 0;
  short nScrollY = 0;
  short nFontNumber = -1;
  HCURSOR hRegionCursor = nullptr;
  HCURSOR hPanCursor = nullptr;
  CCRect rect;  // where the map goes in its parent
  // Receives the map's events while attached.
  CCEventSink* pSink = nullptr;
};
