// The editor's version asked through automation, against a small editor
// object of the test's own: its class is registered in the prefix's registry
// under the editor's ProgID and served from this process, and a running
// editor is one put in the running-object table.
#include <gtest/gtest.h>
#include <objbase.h>
#include <oleauto.h>
#include <windows.h>

#include <string>

#include "setup/tavoeditver.h"

namespace {

// {5B7C2E4A-9D31-4F6B-8A10-3C2D7E9F0A41}, the test editor's class.
const CLSID kEditorClass = {0x5b7c2e4a, 0x9d31, 0x4f6b, {0x8a, 0x10, 0x3c, 0x2d, 0x7e, 0x9f, 0x0a, 0x41}};
const char kEditorClassText[] = "{5B7C2E4A-9D31-4F6B-8A10-3C2D7E9F0A41}";
const char kProgIdKey[] = "Software\\Classes\\TavoEdit.App";

// What the editors did, for the test to read.
struct EditorLog {
  // Counts only the editors the factory makes, not one a test creates itself.
  int created = 0;
  // Raised by the constructor and lowered by the destructor, so 0 after a query means that no
  // reference was left behind.
  int alive = 0;
  int versionCalls = 0;
  int shutdowns = 0;
  // The -1 cannot be mistaken for the 0 and 1 that a shutdown is expected to bring.
  long shutdownA = -1, shutdownB = -1;
  long version = 0;
  bool failVersion = false;
};
// Shared by the editors and the tests; SetUp resets it, so no count carries over from one test to
// the next.
EditorLog g_log;

// An editor that is driven by dispatch id alone: 1 returns the version and 13 takes a shutdown
// with two long arguments. It resolves no names, so a caller has to know the ids beforehand.
class TestEditor : public IDispatch {
 public:
  TestEditor() { ++g_log.alive; }
  virtual ~TestEditor() { --g_log.alive; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    // Tests the bit rather than the whole value, so a call that also carries the property-get flag
    // is accepted.
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    if (id == 1) {
      // Counted before the failure below, so a failed call shows up as well.
      ++g_log.versionCalls;
      if (g_log.failVersion) return DISP_E_EXCEPTION;
      if (params->cArgs != 0 || !result) return DISP_E_BADPARAMCOUNT;
      result->vt = VT_I4;
      result->lVal = g_log.version;
      return S_OK;
    }
    if (id == 13) {
      // Arguments come last first.
      if (params->cArgs != 2 || params->rgvarg[0].vt != VT_I4 || params->rgvarg[1].vt != VT_I4)
        return DISP_E_BADPARAMCOUNT;
      ++g_log.shutdowns;
      // A call with (0, 1) arrives as rgvarg[0] = 1 and rgvarg[1] = 0, which gives shutdownA 0 and
      // shutdownB 1.
      g_log.shutdownA = params->rgvarg[1].lVal;
      g_log.shutdownB = params->rgvarg[0].lVal;
      return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  // Starts at 1: whoever creates the editor owns that reference and must release it.
  ULONG m_refs = 1;
};

// Lives as a member of the test fixture, so its reference counts are constants, Release never
// deletes it and QueryInterface has nothing to count.
class TestEditorFactory : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    TestEditor* editor = new TestEditor();
    ++g_log.created;
    const HRESULT result = editor->QueryInterface(iid, object);
    // Drops the creation reference. After a successful QueryInterface the caller's reference
    // remains; after a refused one the count reaches 0 and the editor is deleted here.
    editor->Release();
    return result;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

// When removing, the CLSID subkey goes first, because RegDeleteKey refuses a key that still has
// subkeys. Removing twice does no harm, as the results are ignored.
void SetProgIdRegistered(bool registered) {
  if (!registered) {
    ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kProgIdKey) + "\\CLSID").c_str());
    ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kProgIdKey);
    return;
  }
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, (std::string(kProgIdKey) + "\\CLSID").c_str(), 0,
                                             nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  ::RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kEditorClassText),
                   sizeof kEditorClassText);
  ::RegCloseKey(key);
}

class EditorVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SUCCEEDED also lets S_FALSE through, which means COM was already initialised on this thread
    // and still needs its matching CoUninitialize.
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    g_log = EditorLog();
    SetProgIdRegistered(true);
  }
  void TearDown() override {
    // A zero cookie means the test never served the class. Revoking comes before CoUninitialize
    // and while m_factory still exists.
    if (m_classCookie) ::CoRevokeClassObject(m_classCookie);
    SetProgIdRegistered(false);
    ::CoUninitialize();
  }
  // The editor's class served from this process, as a started editor's
  // would be.
  void ServeEditorClass() {
    ASSERT_EQ(S_OK, ::CoRegisterClassObject(kEditorClass, &m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                            &m_classCookie));
  }

  TestEditorFactory m_factory;
  DWORD m_classCookie = 0;
};

// The class is served here, so the missing ProgID alone accounts for the result.
TEST_F(EditorVersionTest, NoEditorRegisteredGivesMinusTwo) {
  SetProgIdRegistered(false);
  ServeEditorClass();
  EXPECT_EQ(-2, GetEditorVersion());
  EXPECT_EQ(0, g_log.created);
}

// The ProgID leads to the class id, but nothing serves that class.
TEST_F(EditorVersionTest, ARegisteredEditorThatCannotBeStartedGivesMinusThree) {
  EXPECT_EQ(-3, GetEditorVersion());
}

TEST_F(EditorVersionTest, AStartedEditorIsAskedAndShutDown) {
  ServeEditorClass();
  g_log.version = 70305;
  EXPECT_EQ(70305, GetEditorVersion());
  EXPECT_EQ(1, g_log.created);
  EXPECT_EQ(1, g_log.versionCalls);
  EXPECT_EQ(1, g_log.shutdowns);
  EXPECT_EQ(0, g_log.shutdownA);
  EXPECT_EQ(1, g_log.shutdownB);
  // The query keeps no reference to it.
  EXPECT_EQ(0, g_log.alive);
}

TEST_F(EditorVersionTest, ARunningEditorIsAskedAndLeftRunning) {
  ServeEditorClass();
  // The test holds the creation reference and the strong registration holds another, so both must
  // be given up before alive can return to 0.
  TestEditor* running = new TestEditor();
  DWORD cookie = 0;
  ASSERT_EQ(S_OK, ::RegisterActiveObject(running, kEditorClass, ACTIVEOBJECT_STRONG, &cookie));
  g_log.version = 12;
  EXPECT_EQ(12, GetEditorVersion());
  // The class is served too, so 0 shows that the running editor was used instead of a new one.
  EXPECT_EQ(0, g_log.created);
  EXPECT_EQ(0, g_log.shutdowns);
  ::RevokeActiveObject(cookie, nullptr);
  running->Release();
  EXPECT_EQ(0, g_log.alive);
}

TEST_F(EditorVersionTest, AFailedCallGivesMinusOneAndShutsTheStartedEditorDown) {
  ServeEditorClass();
  g_log.failVersion = true;
  EXPECT_EQ(-1, GetEditorVersion());
  // A started editor is shut down even when its version could not be read.
  EXPECT_EQ(1, g_log.shutdowns);
  EXPECT_EQ(0, g_log.alive);
}

}  // namespace
