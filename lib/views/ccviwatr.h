// The settings a text view copies when an item attaches it, and the state it
// writes back when the item detaches it. The item owns the record and every
// object it points at (tables, format state, mark lists, source, pictures);
// the view copies the tables and the format state whole and only borrows the
// rest while it is attached.
#pragma once

#include <windows.h>

#include "lib/foundation/ccrect.h"
#include "lib/textview/cclninfo.h"
#include "lib/textview/ccvcaret.h"
#include "lib/textview/ccvpos.h"

class CCEventSink;
class CCImage;
class CCParagraph;
class CCRgn;
class CCSuperList;
class CCSuperScrollBar;
class CCVDataManager;
class CCVInfo;
class CCVState;
class CWnd;

struct CCViewAttr {
  enum { ID_COUNTERS = 4 };

  // Read at attach --------------------------------------------------------
  CCRect rect;  // where the view goes in its parent
  // The bar window of the item's scroll-bar item; null when it has none,
  // and the view then lays nothing out until it gets one.
  CCSuperScrollBar* pScrollBar = nullptr;
  // The lParam of the CCWM_SCROLL_NOTIFY with which the item relays its
  // bar's moves; the view scrolls only on those while attached.
  LPARAM scrollSender = 0;
  CWnd* pProgress = nullptr;  // the progress window of the item's progress item
  // Receives the view's events while attached; null: the view's own
  // listeners get them.
  CCEventSink* pSink = nullptr;
  CCParagraph* pParagraph = nullptr;
  CCSuperList* pList = nullptr;
  const CCVInfo* pInfo = nullptr;  // copied whole; null keeps the view's
  CCImage* pBackPicture = nullptr;
  CCImage* pMarkPictureA = nullptr;
  CCImage* pMarkPictureB = nullptr;
  CCImage* pMarkPictureC = nullptr;
  CCRgn* pRegion = nullptr;
  HCURSOR hCursorLink = nullptr;
  HCURSOR hCursorIcon = nullptr;
  HCURSOR hCursorMarkB = nullptr;
  HCURSOR hCursorMarkC = nullptr;
  POINT ptBackOrigin = {0, 0};
  BYTE bTransition = 0;
  BYTE bSolidCurrentParag = 0;
  BYTE bSolidColorGroups = 0;
  BYTE bCaretOn = 1;
  BYTE bSelectionOn = 1;
  int nFrameStyle = 0;
  int nScrollY = 0;  // pixels added to every baseline
  // The view restores selection, marks, first line and caret from here.
  BYTE bHasSavedState = 0;

  // Read at attach and written back at detach ----------------------------
  BYTE bEnterActivates = 1;
  int nActiveHotValue = 0;
  int aNextId[ID_COUNTERS] = {1, 1, 1, 1};  // mark list A, list C, highlights, list B
  CCVState* pState = nullptr;               // the format state; null keeps the view's
  // The item's mark lists and highlights; null: the view's start empty and
  // are not written back.
  CCVDataManager* pMarks = nullptr;

  // Written back at detach (read at attach with bHasSavedState) -----------
  CCLineInfo osFirstLine;  // the line shown at the top
  CCViewCaret osCaret;
  CCVPos osSelStart;
  CCVPos osSelEnd;
};
