// Dialogs: the modal loop and what it offers each message to, EndDialog from
// OnInitDialog, nested modal dialogs, WM_QUIT inside the loop, and a
// modeless dialog.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tests/platform/win32/test_resource.h"
#include "tests/support/testapp.h"

namespace {

// Message numbers from WM_APP upwards are left to applications. Numbers from WM_USER would be a
// poor choice here, since dialogs and controls use some of them for their own messages.
const UINT WM_TEST_SEND_KEYS = WM_APP + 10;
const UINT WM_TEST_END = WM_APP + 11;
const UINT WM_TEST_OPEN_INNER = WM_APP + 12;

// Sends itself keys from a timer (as the system would queue them) and
// records what its PreTranslateMessage sees; swallows 'B'.
class CKeysDialog : public CDialog {
 public:
  CKeysDialog() : CDialog(IDD_TEST_KEYS) {}

  std::vector<MSG> m_seen;
  // Keeps its value after the window is gone, so the test can still compare it with the recorded
  // messages.
  HWND m_hWndEdit = nullptr;
  bool m_initDialogCalled = false;

  BOOL OnInitDialog() override {
    m_initDialogCalled = true;
    m_hWndEdit = ::GetDlgItem(m_hWnd, IDC_TEST_EDIT);
    SetTimer(1, 10);
    return TRUE;
  }

  // Records a key before the base class can act on it. TRUE for 'B' ends its way here: it goes
  // neither to the base class nor to the application, and is not dispatched.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN) {
      m_seen.push_back(*pMsg);
      if (pMsg->wParam == 'B') return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
  }

 protected:
  // Posted messages keep their order, so WM_TEST_END arrives after both keys and the dialog cannot
  // end before they went through the loop. The keys are addressed to the edit, so the dialog sees
  // them only through PreTranslateMessage.
  afx_msg void OnTimer(UINT_PTR nIDEvent) {
    KillTimer(nIDEvent);
    ::PostMessageA(m_hWndEdit, WM_KEYDOWN, 'A', 1);
    ::PostMessageA(m_hWndEdit, WM_KEYDOWN, 'B', 1);
    PostMessage(WM_TEST_END);
  }
  afx_msg LRESULT OnEnd(WPARAM, LPARAM) {
    EndDialog(IDOK);
    return 0;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeysDialog, CDialog)
ON_WM_TIMER()
ON_MESSAGE(WM_TEST_END, OnEnd)
END_MESSAGE_MAP()

TEST(ModalDialog, KeyMessagesAreOfferedToTheDialogThenTheApplication) {
  // The application object is shared by the tests; keys recorded earlier would spoil the exact
  // count below.
  g_testApp.m_keyMessages.clear();
  CKeysDialog dialog;
  EXPECT_EQ(IDOK, dialog.DoModal());
  EXPECT_TRUE(dialog.m_initDialogCalled);
  EXPECT_EQ(nullptr, dialog.m_hWnd);
  ASSERT_NE(nullptr, dialog.m_hWndEdit);

  ASSERT_EQ(2u, dialog.m_seen.size());
  EXPECT_EQ(dialog.m_hWndEdit, dialog.m_seen[0].hwnd);
  EXPECT_EQ((WPARAM)'A', dialog.m_seen[0].wParam);
  EXPECT_EQ((WPARAM)'B', dialog.m_seen[1].wParam);
  // The dialog kept 'B' to itself.
  ASSERT_EQ(1u, g_testApp.m_keyMessages.size());
  EXPECT_EQ(dialog.m_hWndEdit, g_testApp.m_keyMessages[0].hwnd);
  EXPECT_EQ((WPARAM)'A', g_testApp.m_keyMessages[0].wParam);
}

// An edit whose own PreTranslateMessage takes every key, as a picture button
// takes Enter; the dialog's first look at the keys comes before it.
class CGreedyEdit : public CWnd {
 public:
  std::vector<WPARAM> m_seen;
  // FALSE for other messages lets them go on to the edit as usual; only keys are held back.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message != WM_KEYDOWN) return FALSE;
    m_seen.push_back(pMsg->wParam);
    return TRUE;
  }
};

class CKeyFirstDialog : public CKeysDialog {
 public:
  CGreedyEdit m_edit;
  std::vector<WPARAM> m_firstLook;

  BOOL OnInitDialog() override {
    // Must come first: the base class finds the edit and stores the m_hWndEdit that SubclassWindow
    // needs. It also starts the timer that sends the keys.
    CKeysDialog::OnInitDialog();
    m_edit.SubclassWindow(m_hWndEdit);
    return TRUE;
  }
  // Takes 'B' by returning TRUE and lets 'A' go on to the edit. Both are recorded first, so
  // m_firstLook shows every key offered here.
  BOOL PreTranslateKeyFirst(MSG* pMsg) override {
    m_firstLook.push_back(pMsg->wParam);
    return pMsg->wParam == 'B';
  }
};

TEST(ModalDialog, TheTopWindowSeesAKeyBeforeTheControlThatHasIt) {
  CKeyFirstDialog dialog;
  EXPECT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ((std::vector<WPARAM>{'A', 'B'}), dialog.m_firstLook);
  // 'B' was taken at the first look; the edit took 'A' before the dialog's
  // own PreTranslateMessage could see it.
  EXPECT_EQ(std::vector<WPARAM>{'A'}, dialog.m_edit.m_seen);
  EXPECT_TRUE(dialog.m_seen.empty());
}

// Ends at once; records whether it was ever shown.
class CEndsAtOnceDialog : public CDialog {
 public:
  CEndsAtOnceDialog() : CDialog(IDD_TEST_VISIBLE) {}
  bool m_everShown = false;
  // Starts with the value that fails the test, so an OnInitDialog that never ran is noticed.
  bool m_visibleAtInit = true;

  BOOL OnInitDialog() override {
    m_visibleAtInit = IsWindowVisible() != FALSE;
    // Called before the modal loop has begun, so DoModal has to keep 77 as its result and skip
    // showing the window.
    EndDialog(77);
    return TRUE;
  }

 protected:
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus) {
    if (bShow) m_everShown = true;
    CDialog::OnShowWindow(bShow, nStatus);
  }
  // A window can also become visible through a position change that carries SWP_SHOWWINDOW, so
  // this is watched besides WM_SHOWWINDOW.
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos) {
    if (lpwndpos->flags & SWP_SHOWWINDOW) m_everShown = true;
    CDialog::OnWindowPosChanged(lpwndpos);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEndsAtOnceDialog, CDialog)
ON_WM_SHOWWINDOW()
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

TEST(ModalDialog, EndDialogInOnInitDialogReturnsItsResultAndNeverShows) {
  CEndsAtOnceDialog dialog;
  EXPECT_EQ(77, dialog.DoModal());
  EXPECT_FALSE(dialog.m_visibleAtInit);
  EXPECT_FALSE(dialog.m_everShown);
  EXPECT_EQ(nullptr, dialog.m_hWnd);
}

class CInnerDialog : public CDialog {
 public:
  explicit CInnerDialog(CWnd* pParent) : CDialog(IDD_TEST_INNER, pParent) {}
  bool m_ownerDisabledDuringInit = false;

  BOOL OnInitDialog() override {
    // The owner must already be disabled at this point, not only once the inner loop runs. Without
    // a parent the flag stays false.
    m_ownerDisabledDuringInit = m_pParentWnd != nullptr && !m_pParentWnd->IsWindowEnabled();
    // Closed as the user would: the OK button.
    PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDOK)));
    return TRUE;
  }
};

class COuterDialog : public CDialog {
 public:
  COuterDialog() : CDialog(IDD_TEST_OUTER) {}
  INT_PTR m_innerResult = 0;
  bool m_innerOwnerDisabled = false;
  bool m_enabledAfterInner = false;
  bool m_visibleDuringInner = false;

  BOOL OnInitDialog() override {
    // Posted rather than opened directly: the message is handled by the outer dialog's own loop,
    // when that dialog is already on the screen. Opening the inner one here would run its loop
    // before the outer dialog was shown.
    PostMessage(WM_TEST_OPEN_INNER);
    return TRUE;
  }

 protected:
  afx_msg LRESULT OnOpenInner(WPARAM, LPARAM) {
    m_visibleDuringInner = IsWindowVisible() != FALSE;
    CInnerDialog inner(this);
    m_innerResult = inner.DoModal();
    // The inner window is gone after DoModal, but the C++ object still holds the flag.
    m_innerOwnerDisabled = inner.m_ownerDisabledDuringInit;
    // Read before EndDialog, while the outer dialog is still in normal use: the inner one must
    // have enabled its owner again.
    m_enabledAfterInner = IsWindowEnabled() != FALSE;
    EndDialog(42);
    return 0;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COuterDialog, CDialog)
ON_MESSAGE(WM_TEST_OPEN_INNER, OnOpenInner)
END_MESSAGE_MAP()

TEST(ModalDialog, ModalDialogsNest) {
  COuterDialog outer;
  EXPECT_EQ(42, outer.DoModal());
  EXPECT_EQ(IDOK, outer.m_innerResult);
  EXPECT_TRUE(outer.m_visibleDuringInner);
  EXPECT_TRUE(outer.m_innerOwnerDisabled);
  EXPECT_TRUE(outer.m_enabledAfterInner);
}

class CQuitDialog : public CDialog {
 public:
  CQuitDialog() : CDialog(IDD_TEST_OUTER) {}
  BOOL OnInitDialog() override {
    ::PostQuitMessage(5);
    return TRUE;
  }
};

TEST(ModalDialog, QuitMessageEndsTheLoopAndIsPostedAgain) {
  CQuitDialog dialog;
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ(nullptr, dialog.m_hWnd);
  MSG msg;
  // The dialog's loop took the first WM_QUIT out of the queue. An outer loop learns of the quit
  // only if it is posted again with the same code, 5. Removing it here keeps it from ending a
  // later test's loop.
  ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(5u, msg.wParam);
}

class CFailingDialog : public CDialog {
 public:
  CFailingDialog() : CDialog(IDD_TEST_OUTER) {}
  // Thrown while Windows is calling the dialog procedure; it has to be caught on the library's
  // side of that call, and DoModal reports it as -1.
  BOOL OnInitDialog() override { throw std::runtime_error("no data for the dialog"); }
};

TEST(ModalDialog, ExceptionInOnInitDialogEndsTheDialogAsFailed) {
  CFailingDialog dialog;
  EXPECT_EQ(-1, dialog.DoModal());
  EXPECT_EQ(nullptr, dialog.m_hWnd);
}

TEST(ModalDialog, MissingTemplateIsReportedAndFails) {
  CDialog dialog(9999);
  EXPECT_EQ(-1, dialog.DoModal());
  EXPECT_EQ(nullptr, dialog.m_hWnd);
}

TEST(ModelessDialog, CreatedFromItsTemplateAndDestroyed) {
  CKeysDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_TEST_KEYS));
  // Windows sends WM_INITDIALOG during the creation, so OnInitDialog has run when Create returns,
  // without any message loop.
  EXPECT_TRUE(dialog.m_initDialogCalled);
  EXPECT_EQ(&dialog, CWnd::FromHandlePermanent(dialog.m_hWnd));
  CWnd* edit = dialog.GetDlgItem(IDC_TEST_EDIT);
  ASSERT_NE(nullptr, edit);
  dialog.GotoDlgCtrl(edit);
  // OnInitDialog started this timer. No loop runs in this test, so its keys are never posted.
  dialog.KillTimer(1);
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_EQ(nullptr, dialog.m_hWnd);
}

}  // namespace
