// The client side of an automation object: holds one IDispatch and calls its
// methods by dispatch id. A failed call throws COleDispatchException by
// value; catch it as const COleDispatchException&.
#pragma once

#include <windows.h>
#include <oleauto.h>

// Parameter descriptions of InvokeHelper, one byte a parameter.
#define VTS_I4 "\x03"

class COleDispatchException {
 public:
  explicit COleDispatchException(HRESULT error) : m_scError(error) {}
  HRESULT m_scError;
};

class COleDispatchDriver {
 public:
  COleDispatchDriver() = default;
  // Releases the interface when it was attached with automatic release.
  ~COleDispatchDriver();
  COleDispatchDriver(const COleDispatchDriver&) = delete;
  COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

  // Creates an object of the class and keeps its IDispatch; FALSE when it
  // cannot be created (COM must be initialised on this thread).
  BOOL CreateDispatch(REFCLSID clsid);
  // Takes the interface; the reference passes to the driver, which releases
  // it when bAutoRelease is set. An interface held before is released first.
  void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
  LPDISPATCH DetachDispatch();
  void ReleaseDispatch();

  // Calls member dwDispID with wFlags (DISPATCH_METHOD, ...). pbParamInfo
  // names the types of the arguments that follow (VTS_I4 only); vtRet is
  // VT_EMPTY for no result or VT_I4, which is stored at pvRet as a long.
  // Throws COleDispatchException when there is no interface, a type is not
  // handled or the call fails.
  void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);

  LPDISPATCH m_lpDispatch = nullptr;
  BOOL m_bAutoRelease = TRUE;
};
