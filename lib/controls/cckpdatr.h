// The settings a key pad copies when an item attaches it, the item's working
// objects that the pad then uses in place (key tables, bit sets, tooltip), and
// the focus key it writes back when the item detaches it. Locks and enables
// need no write-back: the pad made them on the item's own sets.
#pragma once

#include <windows.h>

#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"

class CCEventSink;
class CCImage;
class CCKeyPadTables;
class CCSuperCollect;
class CCToolTip;

// The pictures of one key when keys are drawn from pictures of their own;
// any may be null except the one that is drawn. The mask, when set, is drawn
// first with SRCAND and the picture over it with SRCPAINT.
struct CCKeyImages {
  CCImage* pUp = nullptr;
  CCImage* pDown = nullptr;
  CCImage* pUpFocused = nullptr;
  CCImage* pDownFocused = nullptr;
  CCImage* pMask = nullptr;
};

struct CCKeyPadAttr {
  bool bKeepOneLocked = false;
  bool bDottedFrame = true;
  bool bPagedCaptions = false;
  bool bSingleLock = true;
  bool bReadOnly = false;
  CCColor clrFocusText;
  CCColor clrText;
  CCColor clrFrame;
  // Pictures, per-key records and captions belong to the caller; the
  // per-key table holds one record for each key.
  const CCKeyImages* pKeyImages = nullptr;
  CCImage* pUpPicture = nullptr;
  CCImage* pUpHotPicture = nullptr;
  CCImage* pDownPicture = nullptr;
  CCImage* pDownHotPicture = nullptr;
  CCImage* pBackPicture = nullptr;
  CCSuperCollect* pCaptions = nullptr;
  HCURSOR hKeyCursor = nullptr;
  short nFontNumber = -1;
  int nFontLanguage = 0;
  // The item's own objects, worked on in place while attached.
  CCKeyPadTables* pTables = nullptr;
  CCToolTip* pToolTip = nullptr;
  // Given to the pad on attach and written back on detach.
  short nFocusKey = 0;
  CCRect rect;  // where the pad goes in its parent
  // Receives the pad's events while attached.
  CCEventSink* pSink = nullptr;
};
