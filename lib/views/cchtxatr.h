// The settings a hypertext view copies when an item attaches it: the text
// view's own, the help file's topics it browses, and the topic and external
// link value the item keeps for it. The item sends the CCViewAttr part of
// its record (the base subobject) as the lParam of CCWM_ATTACH_ITEM.
#pragma once

#include "lib/views/ccviwatr.h"

class CCHprTxtParag;

struct CCHyperTextAttr : CCViewAttr {
  // The topics the view browses; the item sets pParagraph to the same
  // source, so that the view lays out what the topics show.
  CCHprTxtParag* pTopics = nullptr;
  int nCurrentTopic = -1;
  int nLinkValue = -1;
};
