// An off-screen device context compatible with a reference one. The caller
// selects a bitmap into it, paints, copies the result out and selects the old
// bitmap back; the device context itself goes with the object.
#pragma once

#include "platform/gui.h"

class CCMemDc : public CDC {
 public:
  // A null reference makes the context compatible with the screen.
  explicit CCMemDc(CDC* pReferenceDC);
  ~CCMemDc() override;
};
