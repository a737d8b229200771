// Where a control lent to an item hands its events while it is attached:
// the item, which relays them to its own listeners. A control knows its item
// only through this interface and the settings record the item gave it.
#pragma once

#include <windows.h>

class CCEventSink {
 public:
  virtual void Inform(UINT event) = 0;

 protected:
  ~CCEventSink() = default;
};
