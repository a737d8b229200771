#include "setup/tavoeditver.h"

#include <objbase.h>

namespace {

const wchar_t kEditorProgId[] = L"TavoEdit.App";
const DISPID kGetVersionId = 1;
const DISPID kShutdownId = 13;
// The close options the setup passes when it ends an editor it started.
const long kShutdownFirst = 0;
const long kShutdownSecond = 1;

// COM for the time of one question, unless the thread has it already in
// another model (which serves as well).
class CComScope {
 public:
  CComScope() : m_bOwned(SUCCEEDED(::CoInitialize(nullptr))) {}
  ~CComScope() {
    if (m_bOwned) ::CoUninitialize();
  }
  CComScope(const CComScope&) = delete;
  CComScope& operator=(const CComScope&) = delete;

 private:
  bool m_bOwned;
};

}  // namespace

long CEditorDispatch::GetVersion() {
  long version = 0;
  InvokeHelper(kGetVersionId, DISPATCH_METHOD, VT_I4, &version, nullptr);
  return version;
}

void CEditorDispatch::Shutdown(long a, long b) {
  static const BYTE kParameters[] = VTS_I4 VTS_I4;
  InvokeHelper(kShutdownId, DISPATCH_METHOD, VT_EMPTY, nullptr, kParameters, a, b);
}

int GetEditorVersion() {
  CComScope com;
  CLSID clsid;
  if (FAILED(::CLSIDFromProgID(kEditorProgId, &clsid))) return -2;

  CEditorDispatch editor;
  bool started = false;
  try {
    IUnknown* running = nullptr;
    if (SUCCEEDED(::GetActiveObject(clsid, nullptr, &running)) && running) {
      IDispatch* dispatch = nullptr;
      const HRESULT queried = running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
      running->Release();
      // A running editor without automation cannot answer: the question
      // fails as a failed call does.
      if (FAILED(queried) || !dispatch) return -1;
      editor.AttachDispatch(dispatch);
    } else {
      if (!editor.CreateDispatch(clsid)) return -3;
      started = true;
    }
    const long version = editor.GetVersion();
    if (started) editor.Shutdown(kShutdownFirst, kShutdownSecond);
    return int(version);
  } catch (const COleDispatchException&) {
    if (started) {
      try {
        editor.Shutdown(kShutdownFirst, kShutdownSecond);
      } catch (const COleDispatchException&) {
        // The editor that failed the question may fail this too; the answer
        // is the failure either way.
      }
    }
    return -1;
  }
}
