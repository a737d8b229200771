// Windows of ours: attachment during creation, message maps and their
// chaining, registered messages, the original procedure behind a subclassed
// control, the end of a window, and temporary objects for foreign windows.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/diagcapture.h"
#include "tests/support/testtopwindow.h"

namespace {

// Numbers from WM_APP up are left to applications, so the system sends none of these itself.
const UINT WM_TEST_BASE_ONLY = WM_APP + 1;
const UINT WM_TEST_OVERRIDDEN = WM_APP + 2;
const UINT WM_TEST_DERIVED_ONLY = WM_APP + 3;

// ---------------------------------------------------------------------------
// Messages sent while the window is being created

class CCreationWindow : public CWnd {
 public:
  std::vector<UINT> m_seen;
  // The handle as the object knew it during each message; comparing it with the final m_hWnd shows
  // that attachment came before the first creation messages.
  HWND m_hWndAtNcCreate = nullptr;
  HWND m_hWndAtCreate = nullptr;
  LPVOID m_createParams = nullptr;
  // Returned from WM_CREATE: 0 lets creation go on, -1 makes the system destroy the window again.
  int m_createResult = 0;
  bool m_postNcDestroyCalled = false;

 protected:
  afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct) {
    m_seen.push_back(WM_NCCREATE);
    m_hWndAtNcCreate = m_hWnd;
    // The base call has to supply the result, since a FALSE answer to WM_NCCREATE would end the
    // creation.
    return CWnd::OnNcCreate(lpCreateStruct);
  }
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    m_seen.push_back(WM_CREATE);
    m_hWndAtCreate = m_hWnd;
    m_createParams = lpCreateStruct->lpCreateParams;
    return m_createResult;
  }
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info) {
    m_seen.push_back(WM_GETMINMAXINFO);
    CWnd::OnGetMinMaxInfo(info);
  }
  // Must not delete the object: the tests keep it on the stack and read its fields after the
  // window has gone.
  void PostNcDestroy() override { m_postNcDestroyCalled = true; }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCreationWindow, CWnd)
ON_WM_NCCREATE()
ON_WM_CREATE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

TEST(WindowCreation, MessagesSentDuringCreationReachTheObject) {
  CCreationWindow window;
  int marker = 0;
  // The address of marker travels as the creation parameter and must arrive unchanged in OnCreate.
  ASSERT_TRUE(window.CreateEx(0, TestWindowClass(), "creation", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              &marker));
  EXPECT_NE(nullptr, window.m_hWnd);
  EXPECT_EQ(window.m_hWnd, window.m_hWndAtNcCreate);
  EXPECT_EQ(window.m_hWnd, window.m_hWndAtCreate);
  EXPECT_EQ(&marker, window.m_createParams);
  ASSERT_GE(window.m_seen.size(), 2u);
  // WM_GETMINMAXINFO comes first for an overlapped window, before WM_NCCREATE.
  EXPECT_EQ(WM_GETMINMAXINFO, window.m_seen.front());
  // Last among the three recorded kinds; other messages of the creation are not recorded.
  EXPECT_EQ(WM_CREATE, window.m_seen.back());
  EXPECT_EQ(&window, CWnd::FromHandlePermanent(window.m_hWnd));
  EXPECT_TRUE(window.DestroyWindow());
  EXPECT_EQ(nullptr, window.m_hWnd);
  EXPECT_TRUE(window.m_postNcDestroyCalled);
}

TEST(WindowCreation, RefusedInOnCreateLeavesTheObjectDetached) {
  DiagCapture diag;
  CCreationWindow window;
  // -1 is the answer to WM_CREATE that refuses the window.
  window.m_createResult = -1;
  EXPECT_FALSE(window.CreateEx(0, TestWindowClass(), "refused", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(nullptr, window.m_hWnd);
  // The handle was real when OnCreate ran, so the object had been attached and then had to be
  // detached again; the map must have forgotten that handle too.
  EXPECT_NE(nullptr, window.m_hWndAtCreate);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(window.m_hWndAtCreate));
  // The cleanup hook runs for a refused window as well, so a class that frees itself there is
  // already gone when CreateEx reports failure.
  EXPECT_TRUE(window.m_postNcDestroyCalled);
  EXPECT_EQ(1, diag.Errors());
}

TEST(WindowCreation, ChildCreateNeedsAParent) {
  DiagCapture diag;
  CWnd child;
  EXPECT_FALSE(child.Create(TestWindowClass(), "orphan", WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 5));
  EXPECT_EQ(nullptr, child.m_hWnd);
  EXPECT_EQ(1, diag.Errors());
}

// ---------------------------------------------------------------------------
// Message maps chained to the base class

class CMapBase : public CWnd {
 public:
  std::vector<std::string> m_calls;

 protected:
  afx_msg LRESULT OnBaseOnly(WPARAM wParam, LPARAM) {
    m_calls.push_back("base-only");
    // Adding one to wParam shows that the argument arrives and the result returns: the test sends
    // 41 and expects 42.
    return (LRESULT)wParam + 1;
  }
  // Returns 1 where the derived handler returns 2, so the result alone tells which of them ran.
  afx_msg LRESULT OnOverriddenInBase(WPARAM, LPARAM) {
    m_calls.push_back("base-overridden");
    return 1;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMapBase, CWnd)
ON_MESSAGE(WM_TEST_BASE_ONLY, OnBaseOnly)
ON_MESSAGE(WM_TEST_OVERRIDDEN, OnOverriddenInBase)
END_MESSAGE_MAP()

// Adds no map of its own: its messages go by CMapBase's.
class CMapMiddle : public CMapBase {};

class CMapDerived : public CMapMiddle {
 protected:
  afx_msg LRESULT OnOverriddenInDerived(WPARAM, LPARAM) {
    m_calls.push_back("derived-overridden");
    return 2;
  }
  afx_msg LRESULT OnDerivedOnly(WPARAM, LPARAM) {
    m_calls.push_back("derived-only");
    return 3;
  }

  DECLARE_MESSAGE_MAP()
};

// Names the direct base although CMapMiddle declares no map; the chain then goes on with the map
// that CMapMiddle inherits from CMapBase.
BEGIN_MESSAGE_MAP(CMapDerived, CMapMiddle)
ON_MESSAGE(WM_TEST_OVERRIDDEN, OnOverriddenInDerived)
ON_MESSAGE(WM_TEST_DERIVED_ONLY, OnDerivedOnly)
END_MESSAGE_MAP()

TEST(MessageMap, LookupWalksTheChainMostDerivedFirst) {
  CMapDerived window;
  ASSERT_TRUE(window.CreateEx(0, TestWindowClass(), "map", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(42, window.SendMessage(WM_TEST_BASE_ONLY, 41));
  // The search stops at the first match, so the base handler is not run afterwards;
  // "base-overridden" is missing from the expected calls.
  EXPECT_EQ(2, window.SendMessage(WM_TEST_OVERRIDDEN));
  EXPECT_EQ(3, window.SendMessage(WM_TEST_DERIVED_ONLY));
  const std::vector<std::string> expected = {"base-only", "derived-overridden", "derived-only"};
  EXPECT_EQ(expected, window.m_calls);
  window.DestroyWindow();
}

TEST(MessageMap, UnhandledMessageGoesToTheDefaultProcedure) {
  CMapBase window;
  ASSERT_TRUE(window.CreateEx(0, TestWindowClass(), "before", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // No map in the chain handles the text messages, so the text is kept and returned by the default
  // window procedure.
  window.SetWindowText("after");
  CString text;
  window.GetWindowText(text);
  EXPECT_STREQ("after", text);
  EXPECT_TRUE(window.m_calls.empty());
  window.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Commands: menu and accelerator commands (no control) reach ON_COMMAND
// entries; a range entry gets the id.

class CCommandWindow : public CWnd {
 public:
  std::vector<UINT> m_ranged;
  int m_single = 0;

 protected:
  afx_msg void OnSingle() { ++m_single; }
  afx_msg void OnRanged(UINT nID) { m_ranged.push_back(nID); }

  DECLARE_MESSAGE_MAP()
};

// Both ends of the range belong to it: 309 is taken and 310 is not. One handler serves all ten
// ids, which is why it is passed the id.
BEGIN_MESSAGE_MAP(CCommandWindow, CWnd)
ON_COMMAND(200, OnSingle)
ON_COMMAND_RANGE(300, 309, OnRanged)
END_MESSAGE_MAP()

TEST(MessageMap, CommandsFromMenusAndAcceleratorsReachTheirEntries) {
  CCommandWindow window;
  ASSERT_TRUE(window.CreateEx(0, TestWindowClass(), "commands", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  window.SendMessage(WM_COMMAND, MAKEWPARAM(200, 0), 0);  // menu
  // The high word is 1 for an accelerator and 0 for a menu, and lParam is 0 for both as no control
  // is involved. Both must find the same entry, so m_single ends at 2.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(200, 1), 0);  // accelerator
  window.SendMessage(WM_COMMAND, MAKEWPARAM(305, 1), 0);
  window.SendMessage(WM_COMMAND, MAKEWPARAM(309, 0), 0);
  window.SendMessage(WM_COMMAND, MAKEWPARAM(310, 0), 0);  // outside the range
  EXPECT_EQ(2, window.m_single);
  EXPECT_EQ((std::vector<UINT>{305, 309}), window.m_ranged);
  window.DestroyWindow();
}

// ---------------------------------------------------------------------------
// An exception in a handler never leaves the window procedure

class CThrowingWindow : public CWnd {
 public:
  bool m_throwInCreate = false;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // A standard exception here and a library exception in OnFileWork, so both kinds have to be
    // caught on the way out of a handler.
    if (m_throwInCreate) throw std::runtime_error("cannot create");
    return CWnd::OnCreate(lpCreateStruct);
  }
  afx_msg LRESULT OnFileWork(WPARAM, LPARAM) {
    throw CFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "file.dat");
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWindow, CWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_APP + 50, OnFileWork)
END_MESSAGE_MAP()

TEST(HandlerExceptions, AreReportedAndGiveTheFailureValue) {
  DiagCapture diag;
  CThrowingWindow window;
  ASSERT_TRUE(window.CreateEx(0, TestWindowClass(), "throwing", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // The sender sees an ordinary result of 0 in place of the exception, and the report is counted
  // as one error.
  EXPECT_EQ(0, window.SendMessage(WM_APP + 50, 0, 0));
  EXPECT_EQ(1, diag.Errors());
  // The window must remain usable after a failed handler, with its messages still being
  // dispatched.
  window.SetWindowText("still works");
  CString text;
  window.GetWindowText(text);
  EXPECT_STREQ("still works", text);
  window.DestroyWindow();

  CThrowingWindow refused;
  refused.m_throwInCreate = true;
  // During WM_CREATE the failure value has to refuse the window; a plain 0 would let the creation
  // continue.
  EXPECT_FALSE(refused.CreateEx(0, TestWindowClass(), "refused", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(nullptr, refused.m_hWnd);
  EXPECT_EQ(3, diag.Errors());  // the exception, then the failed creation
}

// ---------------------------------------------------------------------------
// Registered messages: the number is read when the message arrives

const UINT g_registeredAtStart = ::RegisterWindowMessageA("CorvanelTest.Registered.Start");
// Stays 0 until the test registers the message, long after the message map naming this variable
// was built.
UINT g_registeredLater = 0;

class CRegisteredWindow : public CWnd {
 public:
  int m_startCalls = 0;
  int m_laterCalls = 0;

 protected:
  afx_msg LRESULT OnStart(WPARAM wParam, LPARAM) {
    ++m_startCalls;
    // Doubling wParam, 5 to 10 in the test, shows that the argument reached this handler.
    return (LRESULT)wParam * 2;
  }
  afx_msg LRESULT OnLater(WPARAM, LPARAM) {
    ++m_laterCalls;
    return 7;
  }

  DECLARE_MESSAGE_MAP()
};

// An entry must follow its variable and not a copied number, otherwise a message registered after
// start-up would never match.
BEGIN_MESSAGE_MAP(CRegisteredWindow, CWnd)
ON_REGISTERED_MESSAGE(g_registeredAtStart, OnStart)
ON_REGISTERED_MESSAGE(g_registeredLater, OnLater)
END_MESSAGE_MAP()

TEST(MessageMap, RegisteredMessagesDispatchByTheirCurrentNumber) {
  CRegisteredWindow window;
  ASSERT_TRUE(window.CreateEx(0, TestWindowClass(), "registered", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // RegisterWindowMessage returns 0 on failure, and a send of message 0 would make the check below
  // meaningless.
  ASSERT_NE(0u, g_registeredAtStart);
  EXPECT_EQ(10, window.SendMessage(g_registeredAtStart, 5));

  // Not registered yet: its 0 must not take WM_NULL.
  window.SendMessage(WM_NULL);
  EXPECT_EQ(0, window.m_laterCalls);

  // Just the variable changes here; the window and its map stay as they were, and the next send
  // must already reach OnLater.
  g_registeredLater = ::RegisterWindowMessageA("CorvanelTest.Registered.Later");
  ASSERT_NE(0u, g_registeredLater);
  EXPECT_EQ(7, window.SendMessage(g_registeredLater));
  EXPECT_EQ(1, window.m_startCalls);
  EXPECT_EQ(1, window.m_laterCalls);
  window.DestroyWindow();
}

// ---------------------------------------------------------------------------
// A standard control subclassed: what the map does not take reaches the
// control's own procedure, also through Default() from a handler.

class CCountingEdit : public CEdit {
 public:
  std::string m_charsSeen;

 protected:
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    m_charsSeen.push_back((char)nChar);
    // Passes the character on to the edit's own procedure; without this call it would be recorded
    // but never appear in the text.
    CEdit::OnChar(nChar, nRepCnt, nFlags);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

TEST(Subclassing, EditCreatedByUsKeepsItsBehaviour) {
  CTestTopWindow parent;
  CCountingEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 200, 24), &parent, 10));
  EXPECT_EQ(&edit, CWnd::FromHandlePermanent(edit.m_hWnd));
  for (char ch : std::string("abc")) edit.SendMessage(WM_CHAR, (WPARAM)ch, 1);
  // Selects from position 1 up to 2, which is the "b" of "abc". Replacing it with "XY" gives
  // "aXYc", four characters long.
  edit.SetSel(1, 2);
  edit.ReplaceSel("XY");
  CString text;
  edit.GetWindowText(text);
  EXPECT_STREQ("aXYc", text);
  // ReplaceSel changes the text without sending WM_CHAR, so X and Y do not appear here.
  EXPECT_EQ("abc", edit.m_charsSeen);
  EXPECT_EQ(4, edit.GetWindowTextLength());
}

TEST(Subclassing, SubclassDlgItemTakesOverAnExistingControlAndDetachGivesItBack) {
  CTestTopWindow parent;
  HWND hWndEdit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent.m_hWnd,
                                    reinterpret_cast<HMENU>(11), ::GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, hWndEdit);
  // Read before subclassing, to check later that Detach restores exactly this procedure.
  const LONG_PTR originalProc = ::GetWindowLongPtrA(hWndEdit, GWLP_WNDPROC);
  {
    CCountingEdit edit;
    // Finds the child by its id, 11, and puts the object in front of a control that already
    // exists.
    ASSERT_TRUE(edit.SubclassDlgItem(11, &parent));
    EXPECT_EQ(hWndEdit, edit.m_hWnd);
    ::SendMessageA(hWndEdit, WM_CHAR, 'q', 1);
    EXPECT_EQ("q", edit.m_charsSeen);
    // Detach has to come before the end of the scope, because an object that still holds a window
    // destroys it in its destructor.
    EXPECT_EQ(hWndEdit, edit.Detach());
  }
  EXPECT_EQ(originalProc, ::GetWindowLongPtrA(hWndEdit, GWLP_WNDPROC));
  EXPECT_TRUE(::IsWindow(hWndEdit));
  ::SendMessageA(hWndEdit, WM_CHAR, 'r', 1);
  char text[16] = "";
  ::GetWindowTextA(hWndEdit, text, sizeof(text));
  // The "q" went through the object and the "r" straight to the control, yet both are in the text:
  // subclassing neither replaced the control nor lost its contents.
  EXPECT_STREQ("qr", text);
}

TEST(Subclassing, AWindowHasOneObject) {
  DiagCapture diag;
  CTestTopWindow parent;
  CWnd second;
  // The handle already belongs to parent. Both ways of claiming it must fail, each with one
  // reported error, and leave the first object in the map.
  EXPECT_FALSE(second.SubclassWindow(parent.m_hWnd));
  EXPECT_FALSE(second.Attach(parent.m_hWnd));
  EXPECT_EQ(&parent, CWnd::FromHandlePermanent(parent.m_hWnd));
  EXPECT_EQ(2, diag.Errors());
}

// ---------------------------------------------------------------------------
// The end of a window

class CSelfDeletingWindow : public CWnd {
 public:
  // Kept outside the window object, which deletes itself before the test can look at the results.
  struct Record {
    bool postNcDestroyCalled = false;
    bool handleGoneAtPostNcDestroy = false;
    bool mapEmptyAtPostNcDestroy = false;
    bool destructorCalled = false;
    // Filled in by the test after creation, as m_hWnd is already null when PostNcDestroy wants to
    // look the handle up.
    HWND hWnd = nullptr;
  };
  // The record is borrowed and has to outlive the window, since even the destructor writes to it.
  explicit CSelfDeletingWindow(Record* record) : m_record(record) {}
  ~CSelfDeletingWindow() override { m_record->destructorCalled = true; }

 protected:
  void PostNcDestroy() override {
    m_record->postNcDestroyCalled = true;
    m_record->handleGoneAtPostNcDestroy = m_hWnd == nullptr;
    m_record->mapEmptyAtPostNcDestroy = CWnd::FromHandlePermanent(m_record->hWnd) == nullptr;
    // Must stay the last statement, as no member may be touched after it, and it requires the
    // object to have been created with new.
    delete this;
  }
  afx_msg void OnClose() { DestroyWindow(); }

  DECLARE_MESSAGE_MAP()

 private:
  Record* m_record;
};

BEGIN_MESSAGE_MAP(CSelfDeletingWindow, CWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST(WindowEnd, PostNcDestroyRunsAfterTheHandleIsDetached) {
  CSelfDeletingWindow::Record record;
  // There is no matching delete: closing the window frees the object, after which this pointer is
  // dangling and the checks use the record alone.
  CSelfDeletingWindow* window = new CSelfDeletingWindow(&record);
  ASSERT_TRUE(window->CreateEx(0, TestWindowClass(), "self", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  record.hWnd = window->m_hWnd;
  // Closed by a message, as a user would: the object deletes itself.
  ::SendMessageA(record.hWnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(::IsWindow(record.hWnd));
  EXPECT_TRUE(record.postNcDestroyCalled);
  EXPECT_TRUE(record.handleGoneAtPostNcDestroy);
  EXPECT_TRUE(record.mapEmptyAtPostNcDestroy);
  EXPECT_TRUE(record.destructorCalled);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(record.hWnd));
}

TEST(WindowEnd, ObjectGoingFirstDestroysItsWindow) {
  HWND hWnd = nullptr;
  {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, TestWindowClass(), "scoped", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Copied out so that the handle can still be checked once the object has gone out of scope.
    hWnd = window.m_hWnd;
  }
  EXPECT_FALSE(::IsWindow(hWnd));
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

// ---------------------------------------------------------------------------
// Temporary objects for windows that are not ours

TEST(HandleMap, ForeignWindowGetsAUsableTemporaryObject) {
  HWND hWndForeign = ::CreateWindowExA(0, "STATIC", "foreign text", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                       ::GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, hWndForeign);
  // Drops wrappers left over from earlier work on this thread, so that the count of 1 further down
  // stands for this window alone.
  AfxDeleteTemporaryObjects();
  CWnd* wrapper = CWnd::FromHandle(hWndForeign);
  ASSERT_NE(nullptr, wrapper);
  EXPECT_EQ(hWndForeign, wrapper->m_hWnd);
  // The wrapper is in the temporary map, not the permanent one, yet a second FromHandle finds it
  // again instead of making another.
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWndForeign));
  EXPECT_EQ(wrapper, CWnd::FromHandle(hWndForeign));
  CString text;
  wrapper->GetWindowText(text);
  EXPECT_STREQ("foreign text", text);
  wrapper->SetWindowText("changed");
  // Reads the text back through the system directly, to prove that the wrapper changed the real
  // window.
  char buffer[32] = "";
  ::GetWindowTextA(hWndForeign, buffer, sizeof(buffer));
  EXPECT_STREQ("changed", buffer);
  EXPECT_EQ(1u, CHandleMap::ForCurrentThread()->TemporaryCount());

  // Deleting the wrapper leaves the window alone.
  AfxDeleteTemporaryObjects();
  EXPECT_EQ(0u, CHandleMap::ForCurrentThread()->TemporaryCount());
  EXPECT_TRUE(::IsWindow(hWndForeign));
  ::DestroyWindow(hWndForeign);
  EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
}

TEST(HandleMap, ObjectsOfOurWindowsComeBackFromTheirHandles) {
  CTestTopWindow parent;
  CButton button;
  ASSERT_TRUE(button.Create("Go", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 60, 20), &parent, 42));
  // The addresses must be those of the test's own objects; a temporary wrapper for the same handle
  // would have a different one.
  EXPECT_EQ(&button, parent.GetDlgItem(42));
  EXPECT_EQ(&parent, button.GetParent());
  EXPECT_EQ(42, button.GetDlgCtrlID());
  // The parent is itself a top-level window, so the walk upwards from the button ends there.
  EXPECT_EQ(&parent, button.GetTopLevelParent());
}

}  // namespace
