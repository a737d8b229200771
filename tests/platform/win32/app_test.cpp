// The application object: the program entry's sequence, the message loop,
// window class registration and the message box helper.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/platform/win32/test_resource.h"
#include "tests/support/testapp.h"
#include "tests/support/testtopwindow.h"

namespace {

// Ends the application's loop with a code, from a timer: the loop is idle
// while it waits for it.
class CQuittingWindow : public CWnd {
 public:
  int m_exitCode = 0;

 protected:
  // The timer is killed before the quit is posted, so the code is posted only once. GetMessage
  // hands out WM_QUIT when no other posted message waits, and its wParam is m_exitCode.
  afx_msg void OnTimer(UINT_PTR nIDEvent) {
    KillTimer(nIDEvent);
    ::PostQuitMessage(m_exitCode);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CQuittingWindow, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

// Restores the members that the program entry fills in.
class ApplicationState {
 public:
  // Only the pointers are saved, not the strings behind them, so those strings must stay alive
  // until the destructor puts the pointers back.
  ApplicationState()
      : m_profileName(g_testApp.m_pszProfileName), m_exeName(g_testApp.m_pszExeName), m_mainWnd(g_testApp.m_pMainWnd) {}
  // Runs on the early return of a failed ASSERT too, so later tests find the shared application
  // with its old pointers. m_initInstanceResult is not saved: it becomes true whatever it was
  // before.
  ~ApplicationState() {
    g_testApp.m_pszProfileName = m_profileName;
    g_testApp.m_pszExeName = m_exeName;
    g_testApp.m_pMainWnd = m_mainWnd;
    g_testApp.m_initInstanceResult = true;
  }

 private:
  LPCTSTR m_profileName;
  LPCTSTR m_exeName;
  CWnd* m_mainWnd;
};

TEST(Application, IsTheOneApplicationObject) {
  EXPECT_EQ(&g_testApp, AfxGetApp());
  EXPECT_STREQ("Win32 Test Application", AfxGetAppName());
  EXPECT_EQ(::GetModuleHandleA(nullptr), AfxGetInstanceHandle());
  EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
}

TEST(Application, ProgramEntryRunsTheLoopAndReturnsTheQuitCode) {
  // Declared before the window, so it is destroyed after it, and m_pMainWnd gets its old value
  // back last.
  ApplicationState restore;
  // With both names null, the values expected after the run can only have been filled in by the
  // program entry.
  g_testApp.m_pszProfileName = nullptr;
  g_testApp.m_pszExeName = nullptr;
  const int initCalls = g_testApp.m_initInstanceCalls;
  const int exitCalls = g_testApp.m_exitInstanceCalls;

  CQuittingWindow mainWindow;
  ASSERT_TRUE(mainWindow.CreateEx(0, TestWindowClass(), "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  g_testApp.m_pMainWnd = &mainWindow;
  mainWindow.m_exitCode = 9;
  // The timer is set before the loop exists; its WM_TIMER waits until AfxWinMain's loop fetches
  // and dispatches it.
  mainWindow.SetTimer(1, 30);
  // A temporary object made before the loop is gone once the loop was idle.
  AfxDeleteTemporaryObjects();
  // The desktop window has no permanent object here, so FromHandle makes a temporary one. The
  // cleanup just before starts the count at 0, which makes exactly 1 the expected value.
  CWnd::FromHandle(::GetDesktopWindow());
  ASSERT_EQ(1u, CHandleMap::ForCurrentThread()->TemporaryCount());

  char commandLine[] = "/lang:en install";
  EXPECT_EQ(9, AfxWinMain(::GetModuleHandleA(nullptr), nullptr, commandLine, SW_HIDE));
  EXPECT_EQ(initCalls + 1, g_testApp.m_initInstanceCalls);
  EXPECT_EQ(exitCalls + 1, g_testApp.m_exitInstanceCalls);
  EXPECT_EQ(0u, CHandleMap::ForCurrentThread()->TemporaryCount());
  // Compares addresses, not text: the application is expected to keep the caller's own buffer.
  EXPECT_EQ(commandLine, g_testApp.m_lpCmdLine);
  EXPECT_EQ(SW_HIDE, g_testApp.m_nCmdShow);
  EXPECT_STREQ("platform_win32_test", g_testApp.m_pszExeName);
  EXPECT_STREQ("platform_win32_test.INI", g_testApp.m_pszProfileName);
  EXPECT_STREQ("Win32 Test Application", g_testApp.m_pszAppName);

  // Freed the class library's way; the application must not free them again.
  std::free(const_cast<char*>(g_testApp.m_pszProfileName));
  std::free(const_cast<char*>(g_testApp.m_pszExeName));
  // Null takes the place of the freed addresses until the restore object puts the earlier pointers
  // back.
  g_testApp.m_pszProfileName = nullptr;
  g_testApp.m_pszExeName = nullptr;

  // The main window's end ends the program's loop.
  mainWindow.DestroyWindow();
  EXPECT_EQ(nullptr, g_testApp.m_pMainWnd);
  MSG msg;
  // Removing the message matters beyond this check: a WM_QUIT left in the thread's queue would end
  // the next message loop that a later test runs.
  ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(0u, msg.wParam);
}

TEST(Application, FailedInitInstanceSkipsTheLoop) {
  ApplicationState restore;
  g_testApp.m_initInstanceResult = false;
  const int exitCalls = g_testApp.m_exitInstanceCalls;
  ::PostMessageA(nullptr, WM_APP + 99, 0, 0);
  char commandLine[] = "";
  EXPECT_EQ(0, AfxWinMain(::GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW));
  EXPECT_EQ(exitCalls + 1, g_testApp.m_exitInstanceCalls);
  // The loop never ran: the message is still queued.
  MSG msg;
  // PM_REMOVE also keeps the message from reaching a later test.
  EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_APP + 99, WM_APP + 99, PM_REMOVE));
}

TEST(WindowClass, EachCombinationIsRegisteredOnceWithOurProcedure) {
  HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  LPCTSTR first = AfxRegisterWndClass(CS_HREDRAW, arrow);
  LPCTSTR again = AfxRegisterWndClass(CS_HREDRAW, arrow);
  LPCTSTR other = AfxRegisterWndClass(CS_VREDRAW, arrow);
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, other);
  // EXPECT_EQ on character pointers compares addresses, so the second call must return the very
  // same string. The names are also read after further calls, so a later registration must not
  // overwrite them.
  EXPECT_EQ(first, again);
  EXPECT_STRNE(first, other);
  WNDCLASSA info;
  ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), first, &info));
  EXPECT_EQ(AfxGetAfxWndProc(), info.lpfnWndProc);
  EXPECT_EQ((UINT)CS_HREDRAW, info.style);
  EXPECT_EQ(arrow, info.hCursor);
}

// Answers the next message box of this thread with a button and records its
// caption and text.
class MessageBoxAnswer {
 public:
  // A hook procedure gets no pointer of the caller's, so s_current leads it to this object and is
  // set before the hook is installed. Only one answer object may live at a time: a second would
  // replace the first in s_current.
  explicit MessageBoxAnswer(int button) {
    s_current = this;
    m_button = button;
    m_hook = ::SetWindowsHookExA(WH_CBT, &MessageBoxAnswer::Hook, nullptr, ::GetCurrentThreadId());
  }
  ~MessageBoxAnswer() {
    ::UnhookWindowsHookEx(m_hook);
    s_current = nullptr;
  }

  std::string m_caption;
  std::string m_text;

 private:
  // Runs inside the activation of the box, when its caption and text are already set. The click is
  // posted, not sent, so the box's own loop handles it after the activation is over.
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    // A recorded caption marks the box as answered, and later activations pass through. A box with
    // an empty caption would be answered again at each activation.
    if (code == HCBT_ACTIVATE && s_current != nullptr && s_current->m_caption.empty()) {
      HWND hWnd = reinterpret_cast<HWND>(wParam);
      // Used for both reads; a caption or text beyond 255 characters is cut.
      char buffer[256] = "";
      ::GetWindowTextA(hWnd, buffer, sizeof(buffer));
      s_current->m_caption = buffer;
      ::GetDlgItemTextA(hWnd, 0xFFFF, buffer, sizeof(buffer));
      s_current->m_text = buffer;
      ::PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(s_current->m_button, BN_CLICKED), 0);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static MessageBoxAnswer* s_current;
  HHOOK m_hook;
  int m_button;
};

MessageBoxAnswer* MessageBoxAnswer::s_current = nullptr;

TEST(MessageBox, CaptionIsTheApplicationNameAndTheAnswerComesBack) {
  // The button must be one that the box has: MB_YESNO offers IDNO, while the plain box of the next
  // test offers IDOK.
  MessageBoxAnswer answer(IDNO);
  EXPECT_EQ(IDNO, AfxMessageBox("Continue?", MB_YESNO));
  EXPECT_EQ("Win32 Test Application", answer.m_caption);
  EXPECT_EQ("Continue?", answer.m_text);
}

TEST(MessageBox, TextFromTheStringTable) {
  MessageBoxAnswer answer(IDOK);
  EXPECT_EQ(IDOK, AfxMessageBox(IDS_TEST_PROMPT));
  EXPECT_EQ("Prompt from the string table", answer.m_text);
}

}  // namespace
