// The settings a pooled search box copies when its item attaches it, and
// what it writes back when the item detaches it: the edit's text (display
// order, the edit's own) and the drop-down entry chosen last. The item owns
// one, with the history the drop-down lists; the tree the box is bound to is
// the tree item's window of the moment, read through the item's target
// interface whenever the box needs it.
#pragma once

#include <windows.h>

#include <string>

#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"

class CCEventSink;
class CCImage;
class CCInformTarget;
class CCSuperCollect;

struct CCEditTreeAttr {
  BOOL bScreenRect = FALSE;
  BOOL bSelectOnFocus = FALSE;
  BOOL bAutoDropDown = TRUE;
  BOOL bStyleFlag = TRUE;
  // Passed to the drop-down as its close-on-outside-press setting too.
  BOOL bDragRelease = FALSE;
  int nSpareValue = 1;
  int nFrameStyle = 0;      // 0 none, 1 black, 2 sunken
  int nDropFrameStyle = 1;  // the drop-down's, same values
  int nInputMode = 1;
  // The drop-down's list takes the edit's two colours; the other three are
  // handed on for the drop-down's sake.
  CCColor clrDropFirst{0, 0, 0};
  CCColor clrBack{255, 255, 255};
  CCColor clrDropSecond{0, 0, 0};
  CCColor clrText{0, 0, 0};
  CCColor clrDropThird{0, 0, 0};
  int nTextMode = 1;
  int nInsetMode = 1;
  // The caller's pictures; null for none.
  CCImage* pListPicture = nullptr;
  CCImage* pBackPicture = nullptr;
  CCImage* pScrollPicture = nullptr;
  CCImage* pPictureValue = nullptr;
  int nLanguage = 0;
  // (-1, -1, -1, -1) = computed.
  CCRect dropRect{-1, -1, -1, -1};
  CCRect listRect{-1, -1, -1, -1};
  CCRect scrollRect{-1, -1, -1, -1};
  CCSuperCollect* pCollection = nullptr;  // stays the item's
  // The tree item; its window is the bound tree while it is a tree view.
  const CCInformTarget* pTreeItem = nullptr;
  short nAllocFontNumber = 0;
  short nFontNumber = 0;
  short nListHeight = 140;
  short nScrollWidth = 18;
  short nMaxLength = 0;  // 0 or less: 200
  BYTE userValue = 0;
  CCRect rect;  // where the box goes in its parent

  // Given on attach and written back on detach.
  int nCurrentEntry = 0;
  std::string text;

  // Receives the box's events while attached.
  CCEventSink* pSink = nullptr;
};
