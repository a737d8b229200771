// The settings a text label copies when an item attaches it. The label
// keeps no state of its own, so it writes nothing back.
#pragma once

#include <windows.h>

#include <string>

#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"

class CCImage;

struct CCStaticAttr {
  bool bHasText = false;
  std::string text;
  CCColor clrBack;
  CCColor clrText;
  CCImage* pPicture = nullptr;  // the caller's
  int nLanguage = 0;
  int nPlacement = 0;
  short nPersianFont = 1;
  short nEnglishFont = 13;
  CCRect rect;  // where the label goes in its parent
};
