#include "lib/tabs/ccitmbnk.h"

#include <climits>

#include "lib/controls/ccbutton.h"
#include "lib/controls/ccedit.h"
#include "lib/controls/ccfredit.h"
#include "lib/controls/ccimgscr.h"
#include "lib/controls/cckeypad.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccmap.h"
#include "lib/controls/ccprogrs.h"
#include "lib/controls/ccradbtn.h"
#include "lib/controls/ccscrbar.h"
#include "lib/controls/ccstatic.h"
#include "lib/tabs/cctabwin.h"
#include "lib/views/cchyptxt.h"
#include "lib/views/ccview.h"
#include "platform/portable/diag.h"

namespace {
const RECT kParkedRect = {-100, -100, 10, 10};

const int kKindCount = ikGenealogy + 1;

// The makers the higher libraries registered, by kind; shared by every pool
// of the program, which registers them on its one thread before use.
CCWindowMaker g_kindMakers[kKindCount] = {};

// The kinds whose windows live in a library above this one.
bool IsKindOfHigherLibrary(int kind) {
  return kind == ikChart || kind == ikEditWin || kind == ikTree || kind == ikEditor || kind == ikEditTree ||
         kind == ikGenealogy;
}
}  // namespace

BOOL CCItemBank::RegisterKind(int kind, CCWindowMaker maker) {
  if (!IsKindOfHigherLibrary(kind)) {
    REPORT_ERROR("window pool: the kind is not open to a maker\nKind : %d", kind);
    return FALSE;
  }
  g_kindMakers[kind] = maker;
  return TRUE;
}

CCWindowMaker CCItemBank::GetKindMaker(int kind) {
  return IsKindOfHigherLibrary(kind) ? g_kindMakers[kind] : nullptr;
}

CCItemBank::CCItemBank() {
  m_records.SetSize(3);
  m_windows.SetSize(3);
}

CCItemBank::~CCItemBank() {
  for (short i = 0; i < m_nCount; ++i) {
    CWnd* window = m_windows.GetAt(i);
    if (!window) continue;
    if (window->GetSafeHwnd()) window->DestroyWindow();
    delete window;
  }
}

CWnd* CCItemBank::MakeWindow(int kind, CWnd* parent, UINT id) {
  switch (kind) {
    case ikButton: {
      CCButton* button = new CCButton();
      if (button->Create(0, kParkedRect, parent, id)) return button;
      delete button;
      return nullptr;
    }
    case ikEdit: {
      CCEdit* edit = new CCEdit();
      if (edit->Create(0, kParkedRect, parent, id)) return edit;
      delete edit;
      return nullptr;
    }
    case ikFrEdit: {
      CCFrEdit* box = new CCFrEdit();
      if (box->Create(0, kParkedRect, parent, id)) return box;
      delete box;
      return nullptr;
    }
    case ikImgScrollBar: {
      CCImgScrollBar* bar = new CCImgScrollBar(1, nullptr, nullptr, FALSE, 0, 100, 10, 0);
      if (static_cast<CCSuperScrollBar*>(bar)->Create(0, kParkedRect, parent, id)) return bar;
      delete bar;
      return nullptr;
    }
    case ikKeyPad: {
      CCKeyPad* pad = new CCKeyPad();
      if (pad->Create(0, kParkedRect, parent, id)) return pad;
      delete pad;
      return nullptr;
    }
    case ikListBox: {
      CCListBox* list = new CCListBox();
      if (list->Create(0, kParkedRect, parent, id)) return list;
      delete list;
      return nullptr;
    }
    case ikMap: {
      CCMap* map = new CCMap();
      if (map->Create(WS_VISIBLE, kParkedRect, parent, id)) return map;
      delete map;
      return nullptr;
    }
    case ikProgress: {
      CCProgress* bar = new CCProgress();
      if (bar->Create(0, kParkedRect, parent, id)) return bar;
      delete bar;
      return nullptr;
    }
    case ikRadioBtn: {
      CCRadioBtn* group = new CCRadioBtn();
      if (group->Create(0, kParkedRect, parent, id)) return group;
      delete group;
      return nullptr;
    }
    case ikScrollBar: {
      CCScrollBar* bar = new CCScrollBar(0, 100, 10);
      if (static_cast<CCSuperScrollBar*>(bar)->Create(0, kParkedRect, parent, id)) return bar;
      delete bar;
      return nullptr;
    }
    case ikStatic: {
      CCStatic* label = new CCStatic();
      if (label->Create(0, kParkedRect, parent, id)) return label;
      delete label;
      return nullptr;
    }
    case ikTabWin: {
      CCTabWin* window = new CCTabWin();
      if (window->Create(0, kParkedRect, parent, id)) return window;
      delete window;
      return nullptr;
    }
    case ikView: {
      CCView* view = new CCView();
      if (view->Create(CRect(kParkedRect), parent, id)) return view;
      delete view;
      return nullptr;
    }
    case ikHyperText: {
      CCHyperText* view = new CCHyperText();
      if (view->Create(CRect(kParkedRect), parent, id)) return view;
      delete view;
      return nullptr;
    }
    default: {
      CCWindowMaker maker = GetKindMaker(kind);
      if (maker) return maker(parent, kParkedRect, id);
      // Kind 4, unknown kinds and the kinds of a library that registered
      // no maker make no window.
      return nullptr;
    }
  }
}

int CCItemBank::CreateWnd(int kind, CWnd* parent) {
  if (m_nCount == SHRT_MAX) {
    REPORT_ERROR("window pool: full");
    return -1;
  }
  CWnd* window = MakeWindow(kind, parent, UINT(200 + m_nCount));
  if (!window) {
    // The asking item stays detached; an unregistered kind is a fault of
    // the program's start-up, a failed creation one of the window system.
    REPORT_ERROR("window pool: no window could be made for the kind\nKind : %d", kind);
    return -1;
  }
  m_windows.SetAtGrow(m_nCount, window);
  m_records.SetAtGrow(m_nCount, CCItemInfo{FALSE, kind});
  return m_nCount++;
}

CWnd* CCItemBank::GetWnd(int kind, CWnd* parent) {
  int index = -1;
  for (short i = 0; i < m_nCount; ++i) {
    const CCItemInfo& record = m_records.GetAt(i);
    if (!record.inUse && record.kind == kind) {
      index = i;
      break;
    }
  }
  if (index < 0) {
    index = CreateWnd(kind, parent);
  } else if (kind == ikListBox && !RenewListBox(index, parent)) {
    return nullptr;
  }
  if (index < 0) return nullptr;
  CWnd* window = m_windows.GetAt(index);
  ASSERT(window && ::IsWindow(window->GetSafeHwnd()));
  if (!window || !::IsWindow(window->GetSafeHwnd())) return nullptr;
  m_records.SetAt(index, CCItemInfo{TRUE, kind});
  window->SetParent(parent);
  window->ShowWindow(SW_SHOW);
  return window;
}

// A list box sends its owner-draw requests to the parent it was created in,
// and it takes everything from the item that borrows it, so every loan gets
// a new one in the borrower's parent; the id stays with the pool's place.
bool CCItemBank::RenewListBox(int index, CWnd* parent) {
  CWnd* old = m_windows.GetAt(index);
  const UINT id = old && old->GetSafeHwnd() ? UINT(old->GetDlgCtrlID()) : UINT(200 + index);
  if (old) {
    if (old->GetSafeHwnd()) old->DestroyWindow();
    delete old;
  }
  CCListBox* list = new CCListBox();
  if (!list->Create(0, kParkedRect, parent, id)) {
    REPORT_ERROR("window pool: a list box could not be created\nControl id : %u", id);
    delete list;
    list = nullptr;
  }
  m_windows.SetAt(index, list);
  // A place whose list box could not be made waits, free, for the next try.
  if (!list) m_records.SetAt(index, CCItemInfo{FALSE, ikListBox});
  return list != nullptr;
}

BOOL CCItemBank::ReleaseWnd(CWnd* window) {
  ASSERT(window && ::IsWindow(window->GetSafeHwnd()));
  for (short i = 0; i < m_nCount; ++i) {
    if (m_windows.GetAt(i) != window) continue;
    if (window->GetSafeHwnd()) {
      window->ShowWindow(SW_HIDE);
      window->SetParent(nullptr);
    }
    m_records.SetAt(i, CCItemInfo{FALSE, m_records.GetAt(i).kind});
    return TRUE;
  }
  return FALSE;
}
