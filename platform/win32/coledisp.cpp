/*
 * Drives an automation object through its IDispatch pointer. CreateDispatch and AttachDispatch
 * first let go of the interface held before, then store the new one with its release flag;
 * ReleaseDispatch and the destructor use that flag. InvokeHelper packs its variable arguments into
 * variants, calls the member and converts the result, turning every failure it detects into an
 * exception.
 */
#include "platform/win32/coledisp.h"

#include <cstdarg>
#include <vector>

COleDispatchDriver::~COleDispatchDriver() { ReleaseDispatch(); }

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid) {
  ReleaseDispatch();
  LPDISPATCH dispatch = nullptr;
  const HRESULT result = ::CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch,
                                            reinterpret_cast<void**>(&dispatch));
  if (FAILED(result) || !dispatch) return FALSE;
  AttachDispatch(dispatch, TRUE);
  return TRUE;
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease) {
  ReleaseDispatch();
  m_lpDispatch = lpDispatch;
  m_bAutoRelease = bAutoRelease;
}

// No Release here: the reference passes to the caller.
LPDISPATCH COleDispatchDriver::DetachDispatch() {
  LPDISPATCH dispatch = m_lpDispatch;
  m_lpDispatch = nullptr;
  return dispatch;
}

// Without automatic release the pointer is only forgotten and its reference count left alone.
void COleDispatchDriver::ReleaseDispatch() {
  if (m_lpDispatch && m_bAutoRelease) m_lpDispatch->Release();
  m_lpDispatch = nullptr;
}

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const BYTE* pbParamInfo, ...) {
  if (!m_lpDispatch) throw COleDispatchException(E_POINTER);
  if (vtRet != VT_EMPTY && (vtRet != VT_I4 || !pvRet)) throw COleDispatchException(DISP_E_BADVARTYPE);

  // Automation takes the arguments last first.
  std::vector<VARIANTARG> arguments;
  va_list list;
  va_start(list, pbParamInfo);
  // The description ends at a zero byte, and a null one means no arguments. Two VTS_I4 in a row
  // form the bytes 3, 3 and so read two longs.
  for (const BYTE* type = pbParamInfo; type && *type; ++type) {
    if (*type != VT_I4) {
      va_end(list);
      throw COleDispatchException(DISP_E_BADVARTYPE);
    }
    VARIANTARG argument;
    ::VariantInit(&argument);
    argument.vt = VT_I4;
    argument.lVal = va_arg(list, long);
    // Inserting at the front reverses the order: for arguments 10, 20 the array holds 20, 10.
    arguments.insert(arguments.begin(), argument);
  }
  va_end(list);

  DISPPARAMS parameters = {};
  parameters.rgvarg = arguments.empty() ? nullptr : arguments.data();
  parameters.cArgs = UINT(arguments.size());
  VARIANT result;
  ::VariantInit(&result);
  const HRESULT invoked = m_lpDispatch->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &parameters,
                                               vtRet == VT_EMPTY ? nullptr : &result, nullptr, nullptr);
  if (FAILED(invoked)) {
    ::VariantClear(&result);
    throw COleDispatchException(invoked);
  }
  if (vtRet == VT_I4) {
    // The member may answer in another type, such as a short; it is converted in place before lVal
    // is read.
    const HRESULT changed = ::VariantChangeType(&result, &result, 0, VT_I4);
    if (FAILED(changed)) {
      ::VariantClear(&result);
      throw COleDispatchException(changed);
    }
    *static_cast<long*>(pvRet) = result.lVal;
  }
  ::VariantClear(&result);
}
