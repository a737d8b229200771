// The settings a radio group copies when an item attaches it, and the
// current choice, which the group keeps current in the record itself: every
// change of the choice is written here at once, so nothing is written back
// when the item detaches it. The captions stay in the record and are drawn
// from it while the group is attached.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"

class CCEventSink;
class CCImage;

struct CCRadioAttr {
  BOOL bAnimated = FALSE;
  BOOL bRightToLeft = TRUE;
  BOOL bSwitchMode = FALSE;
  // The choice changed while no group showed it: the group reports it when
  // it is next attached.
  BOOL bNotifyPending = FALSE;
  std::vector<std::string> captions;  // one a choice
  CCColor clrSelected = CCColor(0, 0, 0);
  CCColor clrText = CCColor(192, 192, 192);
  CCImage* pFocusPicture = nullptr;  // the caller's
  CCImage* pPicture = nullptr;       // the caller's
  short nColumns = 1;
  short nCount = 0;
  short nCurSel = 0;
  short nFontNumber = -1;
  short nRows = 1;
  CCRect rect;  // where the group goes in its parent
  // Receives the group's change reports while attached.
  CCEventSink* pSink = nullptr;
};
