// Messages a parent offers its child control first: owner-draw messages
// (also the WM_MEASUREITEM sent while the list box is being created),
// WM_COMMAND notifications and WM_CTLCOLOR*.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/messagepump.h"
#include "tests/support/testtopwindow.h"

namespace {

const UINT kListId = 100;
const UINT kButtonId = 101;
const UINT kEditId = 102;
// Differs from the 11 that CRecordingParent answers, so the resulting item height tells which of
// the two was asked.
const int kItemHeight = 23;

// A parent that records what reaches its own handlers.
class CRecordingParent : public CTestTopWindow {
 public:
  explicit CRecordingParent(bool visible) : CTestTopWindow(visible) {}

  std::vector<UINT> m_measured;  // control ids
  std::vector<UINT> m_drawn;     // control ids
  std::vector<UINT> m_clicked;   // control ids
  std::vector<UINT> m_ctlColorTypes;
  // A stock object, so nobody has to delete it; it is a different brush from the one CColouredEdit
  // returns.
  HBRUSH m_parentBrush = reinterpret_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));

 protected:
  afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    m_measured.push_back((UINT)nIDCtl);
    lpMeasureItemStruct->itemHeight = 11;
  }
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT) { m_drawn.push_back((UINT)nIDCtl); }
  // A BN_CLICKED handler gets no arguments, so the id is the one its map entry is bound to.
  afx_msg void OnButtonClicked() { m_clicked.push_back(kButtonId); }
  afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor) {
    m_ctlColorTypes.push_back(nCtlColor);
    return m_parentBrush;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingParent, CTestTopWindow)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_BN_CLICKED(kButtonId, OnButtonClicked)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// An owner-draw list box that measures and draws its items itself.
class COwnerDrawList : public CListBox {
 public:
  int m_measureCalls = 0;
  bool m_attachedWhenMeasured = false;
  std::vector<UINT> m_drawnItems;

  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override {
    ++m_measureCalls;
    // Sampled inside the call, because the question is whether handle and object are already
    // joined while Create is still running; afterwards they would be in any case.
    m_attachedWhenMeasured = m_hWnd != nullptr && CWnd::FromHandlePermanent(m_hWnd) == this;
    lpMeasureItemStruct->itemHeight = kItemHeight;
  }
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override {
    // An empty list box can ask for its focus rectangle with an itemID of -1, which names no item
    // and is not recorded.
    if ((int)lpDrawItemStruct->itemID >= 0) m_drawnItems.push_back(lpDrawItemStruct->itemID);
  }
};

TEST(Reflection, MeasureItemDuringCreationReachesTheListBoxObject) {
  CRecordingParent parent(false);
  COwnerDrawList list;
  // With LBS_OWNERDRAWFIXED the list box asks for its item height once, during creation. The
  // parent receives that message before Create has returned and must already be able to find the
  // list object.
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 150, 200), &parent,
                          kListId));
  EXPECT_EQ(1, list.m_measureCalls);
  EXPECT_TRUE(list.m_attachedWhenMeasured);
  EXPECT_TRUE(parent.m_measured.empty());
  list.AddString("one");
  // The 23 set in MeasureItem has to travel back through the parent to the list box, not merely be
  // recorded.
  EXPECT_EQ(kItemHeight, list.GetItemHeight(0));
}

TEST(Reflection, MeasureItemOfAForeignListBoxReachesTheParentHandler) {
  CRecordingParent parent(false);
  // Created directly through the system, this list box has no object to reflect to, so the
  // parent's own handler must answer with its height of 11.
  HWND hWndList =
      ::CreateWindowExA(0, "LISTBOX", "", WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0, 0, 100, 100, parent.m_hWnd,
                        reinterpret_cast<HMENU>(kListId), ::GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, hWndList);
  ASSERT_EQ(1u, parent.m_measured.size());
  EXPECT_EQ(kListId, parent.m_measured[0]);
  EXPECT_EQ(11, (int)::SendMessageA(hWndList, LB_GETITEMHEIGHT, 0, 0));
}

TEST(Reflection, DrawItemOfAPaintedListBoxReachesTheControlNotTheParent) {
  CRecordingParent parent(true);
  COwnerDrawList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 150, 200), &parent,
                          kListId));
  list.AddString("first");
  list.AddString("second");
  // Both strings are in place before this full repaint, so items 0 and 1 are drawn in order.
  list.Invalidate();
  list.UpdateWindow();
  // Painting may need messages still in the queue, so the test pumps until both items have been
  // drawn instead of checking at once.
  ASSERT_TRUE(PumpUntil([&] { return list.m_drawnItems.size() >= 2; }));
  EXPECT_EQ(0u, list.m_drawnItems[0]);
  EXPECT_EQ(1u, list.m_drawnItems[1]);
  EXPECT_TRUE(parent.m_drawn.empty());
}

class COwnerDrawButton : public CButton {
 public:
  int m_drawCalls = 0;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override {
    ++m_drawCalls;
    CDC::FromHandle(lpDrawItemStruct->hDC)->FillSolidRect(&lpDrawItemStruct->rcItem, RGB(0, 0, 255));
  }
};

TEST(Reflection, OwnerDrawButtonDrawsItselfAndAPlainOneLeavesItToTheParent) {
  CRecordingParent parent(true);
  COwnerDrawButton drawn;
  CButton plain;  // owner-draw style, but its class draws nothing
  ASSERT_TRUE(drawn.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 30), &parent, kButtonId));
  // The id becomes 111, which lets the parent's record tell the two buttons apart.
  ASSERT_TRUE(plain.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(50, 0, 90, 30), &parent, kButtonId + 10));
  drawn.Invalidate();
  plain.Invalidate();
  parent.UpdateWindow();
  // Waits for both outcomes, since the two buttons are painted independently and either may come
  // first.
  ASSERT_TRUE(PumpUntil([&] { return drawn.m_drawCalls > 0 && !parent.m_drawn.empty(); }));
  EXPECT_EQ(kButtonId + 10, parent.m_drawn.front());
  // Looks at the whole record, as the parent may have been asked to draw the plain button more
  // than once.
  for (UINT id : parent.m_drawn) EXPECT_NE(kButtonId, id);

  // What the button drew is on its client area.
  CClientDC dc(&drawn);
  // The point (20, 15) is the middle of the 40 by 30 button, well inside the rectangle that
  // DrawItem filled.
  EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(20, 15));
}

// A button that takes its own clicks.
class CSelfClickingButton : public CButton {
 public:
  int m_clicks = 0;
  // Read by OnClickedEx alone; OnClicked ignores it.
  bool m_passOn = false;

 protected:
  afx_msg void OnClicked() { ++m_clicks; }
  // The result says whether the notification is finished: TRUE keeps it from the parent, FALSE
  // lets it go on. With m_passOn set this returns FALSE.
  afx_msg BOOL OnClickedEx() {
    ++m_clicks;
    return !m_passOn;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClickingButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CPassingButton : public CSelfClickingButton {
 protected:
  DECLARE_MESSAGE_MAP()
};

// This entry is found before the base class's entry for the same code, so a click runs OnClickedEx
// and not OnClicked as well; the test sees m_clicks at 1, not 2.
BEGIN_MESSAGE_MAP(CPassingButton, CSelfClickingButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClickedEx)
END_MESSAGE_MAP()

TEST(Reflection, ControlNotificationHandledByTheControlIsNotSeenByTheParent) {
  CRecordingParent parent(true);
  CSelfClickingButton button;
  ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 60, 24), &parent, kButtonId));
  // BM_CLICK makes the button behave as if clicked, so it sends its parent a real BN_CLICKED,
  // which the parent offers back to the button.
  button.SendMessage(BM_CLICK);
  EXPECT_EQ(1, button.m_clicks);
  EXPECT_TRUE(parent.m_clicked.empty());
}

TEST(Reflection, ExtendedReflectionCanPassTheNotificationOnToTheParent) {
  CRecordingParent parent(true);
  CPassingButton button;
  button.m_passOn = true;
  ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 60, 24), &parent, kButtonId));
  button.SendMessage(BM_CLICK);
  EXPECT_EQ(1, button.m_clicks);
  EXPECT_EQ(1u, parent.m_clicked.size());
}

// An edit that chooses its own colours; a null brush declines.
class CColouredEdit : public CEdit {
 public:
  int m_ctlColorCalls = 0;
  // The start value matches no CTLCOLOR_ constant, so a type that was never delivered cannot look
  // like a real one.
  UINT m_lastType = 0xFFFF;
  bool m_decline = false;
  // A member because the window goes on using the brush after the handler has returned; a local
  // one would be deleted too early.
  CBrush m_brush{RGB(255, 255, 0)};

 protected:
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) {
    // Counted before the decision to decline, so that a test can tell a control that declined from
    // one that was not asked.
    ++m_ctlColorCalls;
    m_lastType = nCtlColor;
    if (m_decline) return nullptr;
    // Sets the background behind the characters themselves; the returned brush fills the rest of
    // the edit in the same yellow.
    pDC->SetBkColor(RGB(255, 255, 0));
    return m_brush;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredEdit, CEdit)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST(Reflection, CtlColorIsAnsweredByTheControl) {
  CRecordingParent parent(true);
  CColouredEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 24), &parent, kEditId));
  edit.Invalidate();
  edit.UpdateWindow();
  ASSERT_TRUE(PumpUntil([&] { return edit.m_ctlColorCalls > 0; }));
  EXPECT_EQ((UINT)CTLCOLOR_EDIT, edit.m_lastType);
  EXPECT_TRUE(parent.m_ctlColorTypes.empty());

  // The brush the control gave is what its parent answers.
  CClientDC dc(&edit);
  // Sends the message by hand, as the edit would, to see the answer itself: it must be the
  // control's own brush handle passed through unchanged.
  EXPECT_EQ(
      reinterpret_cast<LRESULT>(static_cast<HBRUSH>(edit.m_brush)),
      parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(edit.m_hWnd)));
}

TEST(Reflection, CtlColorDeclinedByTheControlReachesTheParent) {
  // The parent stays hidden, so the edit does not paint and the message sent below is the one
  // request recorded.
  CRecordingParent parent(false);
  CColouredEdit edit;
  edit.m_decline = true;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 24), &parent, kEditId));
  CClientDC dc(&edit);
  // Edits send the static form when disabled or read-only. Sending it here also shows that the
  // type handed to the handlers follows the message and not the kind of control.
  const LRESULT answer =
      parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(edit.m_hWnd));
  EXPECT_EQ(reinterpret_cast<LRESULT>(parent.m_parentBrush), answer);
  EXPECT_EQ((UINT)CTLCOLOR_STATIC, edit.m_lastType);
  ASSERT_EQ(1u, parent.m_ctlColorTypes.size());
  EXPECT_EQ((UINT)CTLCOLOR_STATIC, parent.m_ctlColorTypes[0]);
}

// WM_NOTIFY from a control of ours: a reflected handler answers for it, and
// the parent's ON_NOTIFY only sees what the control leaves.
class CNotifyingControl : public CWnd {
 public:
  int m_clicks = 0;

  LRESULT Notify(UINT code) {
    // The header may live on the stack because SendMessage returns after the parent has finished
    // with it. Its result is whatever the answering handler put in *pResult.
    NMHDR header = {m_hWnd, (UINT_PTR)GetDlgCtrlID(), code};
    return GetParent()->SendMessage(WM_NOTIFY, (WPARAM)header.idFrom, reinterpret_cast<LPARAM>(&header));
  }

 protected:
  // Answers 5 where the parent's handler answers 9, so the value Notify returns names the handler
  // that ran.
  afx_msg void OnClickReflect(NMHDR*, LRESULT* pResult) {
    ++m_clicks;
    *pResult = 5;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifyingControl, CWnd)
ON_NOTIFY_REFLECT(NM_CLICK, OnClickReflect)
END_MESSAGE_MAP()

class CNotifiedParent : public CTestTopWindow {
 public:
  CNotifiedParent() : CTestTopWindow(false) {}
  std::vector<UINT> m_codes;

 protected:
  afx_msg void OnChildNotify(NMHDR* pNMHDR, LRESULT* pResult) {
    m_codes.push_back(pNMHDR->code);
    *pResult = 9;
  }

  DECLARE_MESSAGE_MAP()
};

// 104 must match the id the test gives the control, as an ON_NOTIFY entry is chosen by code and id
// together.
BEGIN_MESSAGE_MAP(CNotifiedParent, CTestTopWindow)
ON_NOTIFY(NM_CLICK, 104, OnChildNotify)
ON_NOTIFY(NM_DBLCLK, 104, OnChildNotify)
END_MESSAGE_MAP()

TEST(Reflection, NotificationsGoToTheControlFirst) {
  CNotifiedParent parent;
  CNotifyingControl control;
  ASSERT_TRUE(control.Create(TestWindowClass(), "", 0, CRect(0, 0, 10, 10), &parent, 104));
  EXPECT_EQ(5, control.Notify(NM_CLICK));
  // The control has no reflected entry for NM_DBLCLK, so this one goes on to the parent; the
  // NM_CLICK before it stopped at the control and is missing from m_codes.
  EXPECT_EQ(9, control.Notify(NM_DBLCLK));
  EXPECT_EQ(1, control.m_clicks);
  EXPECT_EQ((std::vector<UINT>{(UINT)NM_DBLCLK}), parent.m_codes);
}

// Scroll messages of a scroll bar control come back to it.
class CReflectingScrollBar : public CScrollBar {
 public:
  std::vector<UINT> m_codes;

 protected:
  afx_msg void HScroll(UINT nSBCode, UINT) { m_codes.push_back(nSBCode); }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingScrollBar, CScrollBar)
ON_WM_HSCROLL_REFLECT()
END_MESSAGE_MAP()

TEST(Reflection, ScrollMessagesReachTheScrollBarObject) {
  CRecordingParent parent(false);
  CReflectingScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 150, 16), &parent, 103));
  // The range comes first: a scroll bar control starts with an empty range, and the position 4
  // would be clamped to it.
  bar.SetScrollRange(0, 10);
  bar.SetScrollPos(4);
  EXPECT_EQ(4, bar.GetScrollPos());
  // A scroll bar reports to its parent with its own handle in lParam; that handle is what lets the
  // parent find the object to give the message to.
  parent.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(bar.m_hWnd));
  ASSERT_EQ(1u, bar.m_codes.size());
  EXPECT_EQ((UINT)SB_LINERIGHT, bar.m_codes[0]);
}

}  // namespace
