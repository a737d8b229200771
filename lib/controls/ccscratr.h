// The settings both kinds of scroll bar copy when an item attaches them, and
// the state they write back when it detaches them: the Windows bar its
// range and position, the picture bar its position.
#pragma once

#include <windows.h>

#include "lib/foundation/ccrect.h"

class CCEventSink;
class CCImage;

struct CCScrollBarAttr {
  BOOL bHorizontal = TRUE;
  int nMin = 0;
  int nMax = 0;
  int nPage = 0;
  int nPos = 0;
  int nLineStep = 1;
  // The picture bar's skin (the caller's pictures) and arrow length.
  CCImage* pBarPicture = nullptr;
  CCImage* pThumbPicture = nullptr;
  short nArrowSize = 16;
  CCRect rect;  // where the bar goes in its parent
  // Receives the bar's scroll codes while attached.
  CCEventSink* pSink = nullptr;
};
