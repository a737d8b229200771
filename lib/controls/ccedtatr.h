// The settings an edit box copies when an item attaches it, and the two
// values it writes back when the item detaches it: its text (display order)
// and the history entry chosen last. The item owns one and keeps it current.
#pragma once

#include <windows.h>

#include <string>

#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"

class CCEventSink;
class CCmdTarget;
class CCImage;
class CCSuperCollect;

struct CCEditAttr {
  BOOL bHasDropDown = FALSE;
  BOOL bSelectAllOnFocus = FALSE;
  BOOL bStyleFlag = TRUE;
  BOOL bCloseOnOutside = FALSE;
  // Text mode 3 shows a followed list's current row as its number.
  BOOL bNumberOption = TRUE;
  int nFrameStyle = 0;      // 0 none, 1 black, 2 sunken
  int nDropFrameStyle = 0;  // the drop-down's, same values
  int nInputMode = 0;
  int nHistoryKind = 1;  // 0 memory, 1 none, 2 profile, 3 caller's list
  CCColor clrSelectedText;
  CCColor clrBack;
  CCColor clrDarkFrame;
  CCColor clrText;
  CCColor clrLightFrame;
  int nTextMode = 0;
  int nButtonPos = 1;  // 0 left, 2 right, else drawn over the line's right end
  int nListKind = 2;   // 1 leaves room for a scroll bar
  // The caller's pictures; null for none.
  CCImage* pBackPicture = nullptr;
  CCImage* pButtonUpPicture = nullptr;
  CCImage* pButtonDownPicture = nullptr;
  CCImage* pScrollPicture = nullptr;
  CCImage* pScrollPicture2 = nullptr;
  CCImage* pDropBackPicture = nullptr;
  // Rectangles of the drop-down; (-1, -1, -1, -1) = computed.
  BOOL bDropRectAbsolute = FALSE;
  CCRect dropRect{-1, -1, -1, -1};
  CCRect listRect{-1, -1, -1, -1};
  CCRect scrollRect{-1, -1, -1, -1};
  CCSuperCollect* pHistory = nullptr;  // stays the item's
  CCmdTarget* pValue = nullptr;        // the caller's object; stays the item's
  short nColumns = -1;
  short nRows = -1;
  int nLanguage = 0;
  short nFontNumber = 0;      // the line's font
  short nDropFontNumber = 0;  // the drop-down's list
  short nDropHeight = 140;
  short nButtonWidth = 18;
  short nScrollWidth = 18;
  short nMaxLength = 0;  // 0 or less: 200
  BYTE passwordChar = 0;
  CCRect rect;  // where the box goes in its parent

  // Given on attach and written back on detach.
  int nHistoryIndex = 0;
  std::string text;

  // Receives the box's events while attached.
  CCEventSink* pSink = nullptr;
};
