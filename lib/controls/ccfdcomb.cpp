/*
 * The pane shows the folder tree around the current folder in a combo and passes a chosen folder
 * to the file list. BuildFolderList climbs from the current folder to the desktop, walks back down
 * collecting entries, and fills the combo only when all of that succeeded. Each combo entry keeps
 * an absolute id list in its item data, which the pane owns and frees through the shell allocator
 * in ResetList. A choice comes up from the inner window, goes to the file list as a copy, and may
 * lead to the list being built anew.
 */
#include "lib/controls/ccfdcomb.h"

#include <vector>

#include "lib/controls/ccbutton.h"
#include "lib/controls/ccfdcmb2.h"
#include "lib/controls/ccfdlist.h"
#include "lib/controls/ccinform.h"
#include "platform/portable/diag.h"

namespace {
// GetAttributesOf takes this mask in and returns what the item has of it; the code below tests
// only SFGAO_FILESYSANCESTOR, so folders that cannot lead to the file system are left out.
const ULONG kChildAttributes = SFGAO_FILESYSANCESTOR | SFGAO_FILESYSTEM | SFGAO_FOLDER;
}

BEGIN_MESSAGE_MAP(CCFDCombo, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
  ON_MESSAGE(CCWM_FDCOMBO_NOTIFY, OnChoose)
  ON_MESSAGE(CCWM_BUTTON_NOTIFY, OnButtonNotify)
END_MESSAGE_MAP()

CCFDCombo::CCFDCombo(CCButton* dropButton, int left, int top, int right, int bottom, COLORREF backColour,
                     COLORREF textColour)
    : m_pDropButton(dropButton), m_pInner(new CCFDCombo2()), m_buttonRect(left, top, right, bottom) {
  m_clrBack = backColour;
  m_clrText = textColour;
  // A failure leaves the pointer null, and BuildFolderList then returns with an empty combo.
  if (FAILED(::SHGetDesktopFolder(&m_pDesktop))) {
    m_pDesktop = nullptr;
    REPORT_ERROR("Folder combo: no desktop folder");
  }
  if (FAILED(::SHGetMalloc(&m_pMalloc))) {
    m_pMalloc = nullptr;
    REPORT_ERROR("Folder combo: no shell allocator");
  }
}

CCFDCombo::~CCFDCombo() {
  // The entries' id lists are freed earlier, in OnDestroy, while the combo still exists and the
  // allocator is held. The window should therefore be destroyed before the object is deleted.
  if (m_pInner->GetSafeHwnd()) m_pInner->DestroyWindow();
  delete m_pInner;
  if (m_pDesktop) m_pDesktop->Release();
  if (m_pMalloc) m_pMalloc->Release();
}

BOOL CCFDCombo::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Stored before CreateEx, because OnCreate runs inside that call and uses it to turn the button
  // rectangle from the parent's coordinates into the pane's own.
  m_windowRect = rect;
  return CreateEx(0, nullptr, "CCFDCombo", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

CComboBoxEx* CCFDCombo::GetComboBoxEx() const { return m_pInner->GetComboBoxEx(); }

int CCFDCombo::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  CRect comboRect;
  GetClientRect(&comboRect);
  // A null button rectangle means the button takes a strip as wide as a scroll bar at the pane's
  // right end. Otherwise the combo ends where the button starts: with the pane at left 10 and the
  // button at left 190, the combo is 180 wide and the button starts at 180.
  const bool besideCombo = m_buttonRect.IsRectNull() != FALSE;
  // Without a drop button the combo takes the whole pane; a button rectangle
  // means nothing then.
  if (m_pDropButton) {
    if (besideCombo)
      comboRect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    else
      comboRect.right = m_buttonRect.left - m_windowRect.left;
  }
  if (!m_pInner->Create(0x50000803, comboRect, this, 0)) return -1;
  CRect inner;
  // Read after Create, since the inner window has by then shrunk to the height of the closed
  // combo; the button beside the combo and the pane itself take that height.
  m_pInner->GetClientRect(&inner);
  if (m_pDropButton) {
    CRect place = besideCombo ? CRect(comboRect.right, inner.top, comboRect.right + ::GetSystemMetrics(SM_CXVSCROLL),
                                      inner.bottom)
                              : CRect(m_buttonRect.left - m_windowRect.left, m_buttonRect.top - m_windowRect.top,
                                      m_buttonRect.right - m_windowRect.left, m_buttonRect.bottom - m_windowRect.top);
    if (m_pDropButton->Create(WS_CHILD | WS_VISIBLE, place, this, kButtonId))
      m_pDropButton->AddInform(this, 3);
    else
      REPORT_ERROR("Folder combo: the drop button could not be created");
  }
  MoveWindow(createStruct->x, createStruct->y, createStruct->cx, inner.Height(), TRUE);
  return 0;
}

void CCFDCombo::OnDestroy() {
  // A window gets WM_DESTROY before its children do, so the combo is still there and its item data
  // can be read.
  ResetList();
  CWnd::OnDestroy();
}

void CCFDCombo::OnSetFocus(CWnd*) {
  // The pane keeps no focus of its own; the combo gets it.
  if (GetComboBoxEx()->GetSafeHwnd()) GetComboBoxEx()->SetFocus();
}

void CCFDCombo::SetCurSel(int index) {
  if (GetComboBoxEx()->GetSafeHwnd()) GetComboBoxEx()->SetCurSel(index);
}

void CCFDCombo::SetImageList(CImageList* images) {
  if (GetComboBoxEx()->GetSafeHwnd()) GetComboBoxEx()->SetImageList(images);
}

void CCFDCombo::ResetList() {
  CComboBoxEx* combo = GetComboBoxEx();
  if (!combo->GetSafeHwnd()) return;
  // The pointers are gathered first and freed only after the combo is emptied, so no entry ever
  // refers to a freed list.
  std::vector<LPITEMIDLIST> lists;
  for (int i = 0; i < combo->GetCount(); ++i) lists.push_back(reinterpret_cast<LPITEMIDLIST>(combo->GetItemData(i)));
  combo->ResetContent();
  for (LPITEMIDLIST list : lists)
    if (list && m_pMalloc) m_pMalloc->Free(list);
}

void CCFDCombo::AddItem(const char* name, LPITEMIDLIST idList, int icon, int level) {
  // The pane takes over idList: the combo's item data holds it on success, and it is freed at once
  // when the insert fails.
  if (m_pInner->AddItem(name, idList, icon, level) < 0 && idList && m_pMalloc) m_pMalloc->Free(idList);
}

void CCFDCombo::ReserveItems(int count, int bytes) {
  // Only sets memory aside for that many further entries and their text; it adds none.
  if (CWnd* combo = GetComboBoxEx()->GetComboBoxCtrl()) combo->SendMessage(CB_INITSTORAGE, WPARAM(count), bytes);
}

void CCFDCombo::Describe(LPCITEMIDLIST absolute, std::string* name, int* icon) {
  // Stays an empty string if the icon lookup writes no name.
  char displayName[MAX_PATH] = "";
  *icon = m_shell.GetIconIndex(absolute, 0, displayName, CC_ICON_OPEN);
  *name = displayName;
}

void CCFDCombo::FreeEntries(std::vector<CCFDPathEntry>& entries) {
  for (CCFDPathEntry& entry : entries)
    if (entry.idList && m_pMalloc) m_pMalloc->Free(entry.idList);
  entries.clear();
}

// Fills the combo in tree order and always returns 0; the position of the current folder goes out
// through outIndex, which may be null. For a path Computer, C:, Docs the order is the desktop
// (level 0), Computer (1), the drives up to C: (2), Docs (3), the remaining drives (2), then the
// other top-level folders (1).
int CCFDCombo::BuildFolderList(LPCITEMIDLIST current, int* outIndex) {
  ASSERT(m_pInner->GetSafeHwnd());
  int unused = 0;
  int& out = outIndex ? *outIndex : unused;
  m_pathChildName.clear();
  ResetList();
  out = 0;
  if (!m_pInner->GetSafeHwnd() || !current || !m_pDesktop || !m_pMalloc) return 0;

  // Climb from the current folder to the desktop; the stack's top ends as
  // the desktop, the current folder at its bottom.
  std::vector<CCFDPathEntry> stack;
  // Nothing in the loop shortens this copy, so the loop relies on m_shell.SHBindToParent to cut
  // off the last id on each pass and to fail at the top. The id it hands out goes on the stack and
  // is freed later as a separate list.
  LPITEMIDLIST climbing = m_shell.MakeCopy(current);
  for (;;) {
    IShellFolder* parent = nullptr;
    LPITEMIDLIST last = nullptr;
    if (!climbing || FAILED(m_shell.SHBindToParent(climbing, IID_IShellFolder, reinterpret_cast<void**>(&parent), &last)))
      break;
    STRRET name = {};
    std::string text;
    if (SUCCEEDED(parent->GetDisplayNameOf(last, SHGDN_NORMAL, &name))) {
      // The type is noted before the conversion, as it decides whether chars must be freed; the
      // text is copied into a string before that.
      const UINT kind = name.uType;
      LPSTR chars = nullptr;
      m_shell.StrRetToBufA(last, &name, &chars);
      text = chars ? chars : "";
      if (kind == STRRET_WSTR && chars) m_pMalloc->Free(chars);
    }
    stack.push_back(CCFDPathEntry{text, last, 0, 0});
    parent->Release();
  }
  if (climbing) m_pMalloc->Free(climbing);
  LPITEMIDLIST desktopList = nullptr;
  if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktopList)) || !desktopList) {
    FreeEntries(stack);
    return 0;
  }
  stack.push_back(CCFDPathEntry{std::string(), desktopList, 0, 0});
  // Kept because the stack shrinks during the walk, while the test for the top-level ancestor
  // compares with the full depth.
  const size_t depth = stack.size();

  std::vector<CCFDPathEntry> collected;
  // The ancestor's sub-folders after the path's own; a vector, so however
  // many there are, none is lost.
  std::vector<CCFDPathEntry> deferred;
  IShellFolder* folder = m_pDesktop;
  // The extra reference balances the Release in bindTo or at the end, so m_pDesktop keeps its own.
  folder->AddRef();
  LPITEMIDLIST prev = nullptr;
  int level = 0;
  bool started = false;
  std::string savedName;
  bool failed = false;

  // Moves folder one level down and gives up the old reference. After a failure folder is null,
  // and a later enumeration then fails the whole build.
  auto bindTo = [&](LPCITEMIDLIST relative) {
    IShellFolder* next = nullptr;
    if (folder && FAILED(folder->BindToObject(relative, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&next))))
      next = nullptr;
    if (folder) folder->Release();
    folder = next;
  };

  while (!stack.empty() && !failed) {
    CCFDPathEntry e = stack.back();
    stack.pop_back();
    // Stack entries hold single ids, so the absolute list is the parent's list in prev plus this
    // id; the desktop comes first and has no prev.
    LPITEMIDLIST abs = prev ? m_shell.Append(prev, e.idList) : m_shell.MakeCopy(e.idList);
    std::string name;
    int icon = -1;
    if (abs) Describe(abs, &name, &icon);
    bool expand = false;
    CCFDPathEntry below{std::string(), nullptr, 0, 0};
    // True once, on the second pop: with the desktop and three folders depth is 4, and after two
    // pops 2 are left. When the current folder is the desktop itself, depth is 1 and nothing is
    // expanded.
    if (stack.size() + 2 == depth) {
      // e is the top-level ancestor of the current folder.
      savedName = name;
      expand = true;
      LPITEMIDLIST joined = prev ? m_shell.Append(prev, e.idList) : m_shell.MakeCopy(e.idList);
      if (prev) m_pMalloc->Free(prev);
      prev = joined;
      // The next path folder leaves the stack here, because the enumeration below meets it among
      // the children and adds it there; handling it again would list it twice.
      if (!stack.empty()) {
        below = stack.back();
        stack.pop_back();
        m_pathChildName = below.name;
      }
    }
    // The first entry is the desktop, to which folder is already bound.
    if (started) bindTo(e.idList);
    m_pMalloc->Free(e.idList);
    if (abs) collected.push_back(CCFDPathEntry{name, abs, level, icon});
    // Moves along with the last entry added, so it ends on the current folder.
    out = int(collected.size()) - 1;
    started = true;

    LPITEMIDLIST found = nullptr;
    if (expand) {
      ++level;
      IEnumIDList* children = nullptr;
      if (!folder || FAILED(folder->EnumObjects(GetSafeHwnd(), SHCONTF_FOLDERS, &children)) || !children) {
        failed = true;
      } else {
        bool foundCollected = false;
        LPITEMIDLIST child = nullptr;
        ULONG fetched = 0;
        while (children->Next(1, &child, &fetched) == S_OK && fetched == 1 && child) {
          ULONG attributes = kChildAttributes;
          LPCITEMIDLIST asked = child;
          if (SUCCEEDED(folder->GetAttributesOf(1, &asked, &attributes)) && (attributes & SFGAO_FILESYSANCESTOR) &&
              prev) {
            LPITEMIDLIST childAbs = m_shell.Append(prev, child);
            if (childAbs) {
              std::string childName;
              int childIcon = -1;
              Describe(childAbs, &childName, &childIcon);
              // The path's child is recognised by its display name, and only the first match
              // counts.
              const bool isPathChild = !found && childName == m_pathChildName;
              if (isPathChild) {
                // Its index is the size before the push. This is the final result when the current
                // folder is this child, because the stack is then empty.
                out = int(collected.size());
                found = m_shell.MakeCopy(childAbs);
              }
              // Siblings met after the path's child wait in deferred, so that the deeper path
              // folders can follow their parent directly.
              if (!foundCollected)
                collected.push_back(CCFDPathEntry{childName, childAbs, level, childIcon});
              else
                deferred.push_back(CCFDPathEntry{childName, childAbs, level, childIcon});
              if (isPathChild) foundCollected = true;
            }
          }
          m_pMalloc->Free(child);
          child = nullptr;
        }
        children->Release();
        // The path's child was taken off the stack, so folder has to step into it here before the
        // next pop binds further down.
        if (below.idList) bindTo(below.idList);
      }
    }
    if (below.idList) m_pMalloc->Free(below.idList);
    ++level;
    // The new list is made before the old prev is freed; a found child becomes the parent for the
    // next pop, otherwise this entry does.
    LPITEMIDLIST nextPrev = found ? found : (abs ? m_shell.MakeCopy(abs) : nullptr);
    if (prev) m_pMalloc->Free(prev);
    prev = nextPrev;
  }
  if (folder) folder->Release();
  if (prev) m_pMalloc->Free(prev);
  FreeEntries(stack);

  if (!failed) {
    // The path is complete now, so the held-back siblings can follow it at their own level.
    collected.insert(collected.end(), deferred.begin(), deferred.end());
    deferred.clear();
    IEnumIDList* topLevel = nullptr;
    if (FAILED(m_pDesktop->EnumObjects(GetSafeHwnd(), SHCONTF_FOLDERS, &topLevel)) || !topLevel) {
      failed = true;
    } else {
      LPITEMIDLIST child = nullptr;
      ULONG fetched = 0;
      while (topLevel->Next(1, &child, &fetched) == S_OK && fetched == 1 && child) {
        ULONG attributes = kChildAttributes;
        LPCITEMIDLIST asked = child;
        if (SUCCEEDED(m_pDesktop->GetAttributesOf(1, &asked, &attributes)) &&
            (attributes & SFGAO_FILESYSANCESTOR)) {
          std::string childName;
          int childIcon = -1;
          Describe(child, &childName, &childIcon);
          // The ancestor of the current folder is already listed with its sub-folders, so it is
          // skipped by name.
          if (childName != savedName) {
            collected.push_back(CCFDPathEntry{childName, child, 1, childIcon});
            // An id relative to the desktop is already absolute, so it is stored without a copy;
            // clearing child keeps the Free below from releasing it.
            child = nullptr;
          }
        }
        if (child) m_pMalloc->Free(child);
        child = nullptr;
      }
      topLevel->Release();
    }
  }
  if (failed) {
    // The combo stays empty.
    FreeEntries(collected);
    FreeEntries(deferred);
    return 0;
  }
  // AddItem takes over the lists, so collected is cleared without freeing them.
  for (CCFDPathEntry& entry : collected) AddItem(entry.name.c_str(), entry.idList, entry.icon, entry.level);
  collected.clear();

  CRect inner;
  m_pInner->GetClientRect(&inner);
  const int extra = m_pDropButton ? 22 : 0;
  // A combo's window height includes its dropped list: with a field 20 high and 10 entries it
  // becomes 2 * 20 + 18 * 10 = 220.
  if (CWnd* combo = GetComboBoxEx()->GetComboBoxCtrl())
    combo->MoveWindow(inner.left, inner.top, inner.Width() + extra,
                      2 * inner.Height() + 18 * GetComboBoxEx()->GetCount(), TRUE);
  Invalidate();
  return 0;
}

LRESULT CCFDCombo::OnChoose(WPARAM, LPARAM) {
  CComboBoxEx* combo = GetComboBoxEx();
  const int selected = combo->GetCurSel();
  // GetCurSel is negative when nothing is selected, and then no folder is set.
  LPITEMIDLIST chosen = selected >= 0 ? reinterpret_cast<LPITEMIDLIST>(combo->GetItemData(selected)) : nullptr;
  ASSERT(m_pFileList);
  if (chosen && m_pFileList) {
    // The file pane's fill rebuilds this list, which frees the entry: it
    // goes over as a copy.
    LPITEMIDLIST copy = m_shell.MakeCopy(chosen);
    if (copy) {
      m_pFileList->SetFolder(copy);
      m_pMalloc->Free(copy);
    }
  }
  // OnSetFocus passes this on to the combo.
  SetFocus();
  return 0;
}

LRESULT CCFDCombo::OnButtonNotify(WPARAM event, LPARAM) {
  if (event == beClick) {
    // Focus first: a combo that loses the focus closes its list.
    GetComboBoxEx()->SetFocus();
    GetComboBoxEx()->ShowDropDown(TRUE);
  }
  return 0;
}

BOOL CCFDCombo::PreTranslateMessage(MSG* msg) {
  if (m_pInner->GetSafeHwnd()) m_pInner->SendMessage(msg->message, msg->wParam, msg->lParam);
  return CWnd::PreTranslateMessage(msg);
}
