// The settings a pooled editor frame copies when an item attaches it, and
// the state it writes back when the item detaches it. Both editor items own
// one and hand a pointer to it; the frame never learns which item it serves.
//
// The text block passes by pointer: while attached the surface works in it
// and may move or grow it, so the block written back on detach is the one
// that holds the text then, and the item owns that one.
#pragma once

#include <windows.h>

#include <string>

#include "lib/editor/ccedcart.h"
#include "lib/editor/ccedunkp.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"

class CCEventSink;
class CCImage;
class CCSuperScrollBar;

struct CCEditWinAttr {
  static constexpr int DEFAULT_FONT = 72;

  // The text differs from its file.
  int bModified = 0;
  // What the open of the document's file could not keep, and which file
  // that is: a save over it stays refused while another item uses the
  // window.
  CCEditUnkept unkept;
  int bSingleLine = 0;
  // The text runs left to right.
  int bLeftToRight = 0;
  // The surface had the keyboard focus.
  int bFocus = 0;
  // The text size limit is on, and the limit.
  int bScope = 0;
  int nScopeSize = 0;
  int bWordWrap = 1;
  // Line ends carry a paragraph mark before CR LF.
  int bEndLineChar = 0;
  BYTE chLastTyped = 0;
  int nKeyboardType = 0;
  CCEditCaret caret;
  CCColor clrBack = CCColor(255, 255, 255);
  CCColor clrText = CCColor(0, 0, 0);
  CCColor clrSelBack = CCColor(0, 0, 0);
  CCColor clrSelText = CCColor(255, 255, 255);
  // 0 no border, 1 one black pixel, any other a two-pixel sunken border.
  int nFrameStyle = 0;
  // The typing language: 2 English, 0 Persian.
  int nLanguage = 0;
  CCImage* pBackImage = nullptr;
  int nBackOffsetX = 0;
  int nBackOffsetY = 0;
  int nWidth = 0;
  int nHeight = 0;
  // The text block (null: none yet), its size and the text's length with
  // its NUL.
  char* pText = nullptr;
  int nCapacity = 0;
  int nTextLength = 1;
  int nFontNumber = DEFAULT_FONT;
  int nStartLine = 0;
  int nSelStart = -1;
  int nSelEnd = -1;
  // Cursor resource shown while text is dragged; 0 keeps the current one.
  int nDragCursor = 0;
  int nLeftMargin = 0;
  int nRightMargin = 0;
  int nTopMargin = 0;
  int nBottomMargin = 0;

  // Where the frame goes in its parent.
  CCRect rect;
  // The bars the surface scrolls with (the item's bar items' windows) and
  // the senders of their notifications (the bar items themselves).
  CCSuperScrollBar* pVertBar = nullptr;
  CCSuperScrollBar* pHorzBar = nullptr;
  const void* pVertSender = nullptr;
  const void* pHorzSender = nullptr;
  // Receives the surface's events while attached.
  CCEventSink* pSink = nullptr;
};
