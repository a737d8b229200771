// A listener may delete the editor that tells it of an event (an editor in
// place that closes on Enter or Escape): the notice stops there, the
// listeners after it hear nothing of it, and the program goes on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccinform.h"
#include "lib/controls/ccscrbar.h"
#include "lib/editor/cceditor.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/ownfaults.h"
#include "tests/support/poisoned.h"

namespace {

class EditorCloseTest : public ::testing::Test {
 protected:
  // A single-line editor with its two bars, in the foreground with the
  // focus unless asked otherwise.
  CCEditor* Make(bool focus) {
    m_vBar.reset(new CCScrollBar(0, 100, 10));
    m_hBar.reset(new CCScrollBar(0, 100, 10));
    static_cast<CCSuperScrollBar*>(m_vBar.get())->Create(SBS_VERT, RECT{600, 0, 616, 200}, &m_host, 11);
    static_cast<CCSuperScrollBar*>(m_hBar.get())->Create(0, RECT{0, 440, 400, 456}, &m_host, 12);
    // Kept and poisoned when deleted: a later write shows, a later read
    // faults.
    CCEditor* editor = new CPoisoned<CCEditor>(m_vBar.get(), m_hBar.get(), 1, 1, nullptr);
    EXPECT_TRUE(editor->Create(CRect(0, 0, 400, 40), &m_host, 100));
    ::SetForegroundWindow(m_host.GetSafeHwnd());
    if (focus) editor->SetFocus();
    PumpPending();
    return editor;
  }

  CHostWindow m_host{640, 460};
  std::unique_ptr<CCScrollBar> m_vBar, m_hBar;
};

TEST_F(EditorCloseTest, AListenerThatDeletesTheEditorEndsTheNoticeThere) {
  struct Case {
    const char* name;
    int event;
    bool focused;
    std::function<void(CCEditor*)> act;
  };
  const Case cases[] = {
      {"Enter typed", CCEditor::EVENT_ENTER, true, [](CCEditor* e) { e->SendMessage(WM_CHAR, 13, 1); }},
      {"Escape pressed", CCEditor::EVENT_ESCAPE, true, [](CCEditor* e) { e->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1); }},
      {"a letter typed", CCEditor::EVENT_CARET, true, [](CCEditor* e) { e->SendMessage(WM_CHAR, 'a', 1); }},
      {"the focus taken", CCEditor::EVENT_FOCUS, false, [](CCEditor* e) { e->SetFocus(); }},
      {"a key's notice", CCEditor::EVENT_KEY, true, [](CCEditor* e) { e->SendMessage(WM_KEYDOWN, VK_LEFT, 1); }},
      {"Tab pressed", CCEditor::EVENT_TAB, true, [](CCEditor* e) { e->SendMessage(WM_KEYDOWN, VK_TAB, 1); }},
      {"the first letter's change", CCEditor::EVENT_MODIFIED, true,
       [](CCEditor* e) { e->SendMessage(WM_CHAR, 'a', 1); }},
      {"the first change by Delete", CCEditor::EVENT_MODIFIED, true,
       [](CCEditor* e) { e->SendMessage(WM_KEYDOWN, VK_DELETE, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCEditor* editor = Make(c.focused);
    const HWND handle = editor->GetSafeHwnd();
    CListenerWindow closer, after;
    bool deleted = false;
    closer.onHeard = [&](const HeardMessage& m) {
      if (deleted || m.message != CCWM_EDITOR_NOTIFY || int(m.wParam) != c.event) return;
      deleted = true;
      delete editor;
    };
    editor->AddInform(&closer);
    editor->AddInform(&after);
    {
      const COwnFaults faults;
      c.act(editor);
      ASSERT_TRUE(PumpUntil([&] { return deleted; }));
      PumpPending();
      EXPECT_EQ(0, faults.Faults()) << "the program faulted after the delete, first at offset 0x" << std::hex
                                    << faults.FirstOffset();
    }
    EXPECT_TRUE(PoisonedBlocksIntact()) << "the deleted editor was written to";
    EXPECT_FALSE(::IsWindow(handle)) << "the editor's window went with it";
    ASSERT_FALSE(closer.heard.empty());
    EXPECT_EQ(closer.heard.size() - 1, after.heard.size())
        << "a listener after the one that deleted the editor heard its notice";
    // The program goes on: a new editor takes keys and tells of them.
    std::unique_ptr<CCEditor> next(Make(true));
    CListenerWindow listener;
    next->AddInform(&listener);
    next->SendMessage(WM_CHAR, 'b', 1);
    EXPECT_EQ(2, next->GetTextLength()) << "the letter and the end";
    EXPECT_FALSE(listener.Codes(CCWM_EDITOR_NOTIFY).empty());
  }
}

}  // namespace
