// The settings a Windows edit box copies when an item attaches it: its font,
// limit, colours, text and place. The box writes nothing back on detach, so
// the item's text stays the text last given to the item.
#pragma once

#include <windows.h>

#include <string>

#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"

class CCEventSink;

struct CCFrEditAttr {
  short nFontNumber = 0;
  short nMaxLength = 0;  // the text holds at most nMaxLength - 1 characters
  CCColor clrBack;
  CCColor clrText;
  std::string text;
  CCRect rect;  // where the box goes in its parent
  // Receives the box's events while attached.
  CCEventSink* pSink = nullptr;
};
