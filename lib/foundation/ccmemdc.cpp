#include "lib/foundation/ccmemdc.h"

#include "platform/portable/diag.h"

CCMemDc::CCMemDc(CDC* pReferenceDC) {
  if (!CreateCompatibleDC(pReferenceDC))
    REPORT_ERROR("DC Error : Memory device context not created\nReference : %p", static_cast<void*>(pReferenceDC));
}

// CDC's destructor deletes the device context that this object created.
CCMemDc::~CCMemDc() = default;
