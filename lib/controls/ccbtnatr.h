// The settings a picture button copies when an item attaches it: everything
// it shows and how it behaves. The item owns one and keeps it current; the
// button copies it on attach and writes nothing back.
#pragma once

#include <windows.h>

#include <string>

#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"

class CCEventSink;
class CCImage;
class CCRgn;
class CCSuperMM;

struct CCButtonAttr {
  // Pictures, region and clip player belong to the caller.
  CCImage* pPictures[3] = {};       // normal, focused, pressed
  CCImage* pStatePictures[4] = {};  // the four transitions
  CCImage* pBackPicture = nullptr;
  CCRgn* pRegion = nullptr;
  CCSuperMM* pClipPlayer = nullptr;
  BOOL bClipOnPress = TRUE;
  BOOL bHoverFocus = FALSE;
  CCColor clrText;
  CCColor clrText2;
  CCColor clrBack;
  CCColor clrBack2;
  int nFontLanguage = 0;
  short nFontNumber = -1;
  short nPressOffsetX = 0;
  short nPressOffsetY = 0;
  short nTextOffsetY = 0;
  bool bHasCaption = false;
  std::string caption;
  CCRect rect;  // where the button goes in its parent
  // Receives the button's events while attached; null: the button's own
  // listeners get them.
  CCEventSink* pSink = nullptr;
};
