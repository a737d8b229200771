// The settings a chart window copies when a chart item attaches it, and the
// state it writes back when the item detaches it: every setting of the
// chart, the series colours, the label group while the item holds it, and
// where the window stood (scroll position, table row).
#pragma once

#include <windows.h>

#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"

class CCChartSuperData;
class CCEventSink;
class CCGroup;
class CCImage;
class CCTabScrollBar;

struct CCChartAttr {
  enum { kMaxColours = 255, kDefaultColours = 15 };

  BOOL bShowGrid = FALSE;
  BOOL bShowGroupLabels = TRUE;
  BOOL bLogScale = FALSE;
  BOOL bShowValues = TRUE;
  BOOL bUseSeriesColours = TRUE;
  BOOL bScrollDragEnabled = TRUE;
  BOOL bHasScrollCursor = FALSE;
  BOOL bFixedGap = FALSE;
  BOOL bZoomDragEnabled = TRUE;
  BOOL bHasZoomCursor = FALSE;
  int nBorderStyle = 0;  // 0 none, 1 single sunken, 2 double sunken; also its width
  CCChartSuperData* pData = nullptr;
  int nKind = 3;
  COLORREF clrBack = g_clrBlack;
  COLORREF clrLine = g_clrBlack;
  COLORREF clrHintBack = g_clrBlack;
  COLORREF clrHintText = g_clrWhite;
  COLORREF clrText = g_clrBlack;
  int nDirection = 0;
  // The label group: the item's while it is detached, the window's while
  // attached; whoever holds it owns it, the other holds none.
  CCGroup* pGroup = nullptr;
  CCImage* pBackImage = nullptr;  // not owned
  int nLanguage = 0;
  CCTabScrollBar* pHScrollItem = nullptr;
  CCTabScrollBar* pVScrollItem = nullptr;
  COLORREF colours[kMaxColours] = {};
  HCURSOR hScrollCursor = nullptr;
  // No cursor change until a zoom cursor is given.
  HCURSOR hZoomCursor = nullptr;
  int nItemSize = 50;  // pie radius, bar thickness
  int nFontNumber = 1;
  int nDepthPercent = 40;
  int nGroupGap = -1;
  int nHintFontNumber = 90;
  int nColourCount = kDefaultColours;
  int nBarDepthPercent = 50;
  // Where the window stood when it was detached.
  int nSavedRow = 0;
  int nSavedScrollPos = 0;
  // The item, which relays the window's events to its listeners.
  CCEventSink* pSink = nullptr;
  CCRect rect;  // the item's rectangle in the page's window
  // Set by the window while it works with this record, cleared when it
  // lets it go (detached or destroyed): the item then knows not to call it.
  BOOL bAttached = FALSE;

  // The fifteen default series colours; the rest of the table cleared.
  void InitColours();
  // A depth setting (of the box, or of a bar within it) held to its range
  // of 0 to 100 percent: more turns the box inside out and leaves no room
  // for the chart, less has no meaning. Out of range, the setting is
  // reported by name and the nearest end of the range is used.
  static int ClampDepthPercent(int percent, const char* setting);
};
