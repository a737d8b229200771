// The root of every object that has a message map: windows and the
// application. A message map is a static table of entries, one per handled
// message, chained to the table of the base class; DispatchMappedMessage walks
// the chain from the most derived class to the root and calls the first entry
// that matches. The tables are written with the macros of msgmap.h.
#pragma once

#include "platform/portable/wintypes.h"

class CCmdTarget;

// Marks the handler declarations of a class, as the class library does. The
// handlers are ordinary member functions: the map calls them by name.
#ifndef afx_msg
#define afx_msg
#endif

// One entry's handler: it cracks wParam and lParam, calls the member function
// on the concrete class and stores the message result. It returns FALSE when
// the handler declined the message (the _EX entries, a null reflected brush),
// which then goes on as if no entry had matched.
typedef BOOL (*AFX_MSG_HANDLER)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

struct AFX_MSGMAP_ENTRY {
  // The message this entry takes. Reflected messages are the originals with
  // AFX_REFLECT_BASE added, all the WM_CTLCOLOR* messages share
  // AFX_WM_CTLCOLOR, and a registered message uses pnRegisteredMessage.
  UINT nMessage;
  // Notification code of WM_COMMAND and WM_NOTIFY entries, 0 for others.
  UINT nCode;
  // Control identifier range of WM_COMMAND and WM_NOTIFY entries; the other
  // entries take the whole range.
  UINT nID;
  UINT nLastID;
  // The variable that holds a registered message number: read when a message
  // arrives, because the number is known only once the program runs.
  const UINT* pnRegisteredMessage;
  // Null ends the table.
  AFX_MSG_HANDLER pfnHandler;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Reflected messages are looked up under the original number with the top bit
// set: no window message has that bit, so a reflected entry can never take a
// message sent to the control itself.
const UINT AFX_REFLECT_BASE = 0x80000000u;
// The common key of the six WM_CTLCOLOR* messages (the old WM_CTLCOLOR).
const UINT AFX_WM_CTLCOLOR = 0x0019;

// Declares the map of a class; BEGIN_MESSAGE_MAP in its source defines it.
// Like the class library's, it leaves the class in its protected section.
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Offers a message to the map chain: lookupMessage, code and id select the
  // entry (code and id are 0 for plain messages), the first match in the
  // chain; message, wParam and lParam are what its handler cracks. TRUE when
  // the handler took it. The handler may have destroyed this object, so
  // callers must not touch it afterwards.
  BOOL DispatchMappedMessage(UINT lookupMessage, UINT code, UINT id, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT* result);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};
