// The window pool: creates the library's control windows by kind, once, and
// lends them to tab items while their page is shown. A returned window waits
// hidden and without a parent until an item of the same kind asks again.
#pragma once

#include <windows.h>

#include "platform/gui.h"

// The pool's window kinds, the value of CCTabItem::GetKind.
enum CCItemKind {
  ikButton = 0,
  ikChart = 1,
  ikEdit = 2,
  ikEditWin = 3,
  ikReserved = 4,
  ikHyperText = 5,
  ikImgScrollBar = 6,
  ikKeyPad = 7,
  ikListBox = 8,
  ikMap = 9,
  ikProgress = 10,
  ikRadioBtn = 11,
  ikScrollBar = 12,
  ikStatic = 13,
  ikTabWin = 14,
  ikTree = 15,
  ikView = 16,
  ikEditor = 17,
  ikEditTree = 18,
  ikFrEdit = 19,
  ikGenealogy = 20
};

// Makes the window of one kind for the pool: constructs it with new and
// creates it in parent at rect with the control id; null when it could not
// be made. The pool owns the window from then on and deletes it.
typedef CWnd* (*CCWindowMaker)(CWnd* parent, const RECT& rect, UINT id);

class CCSuperItemBank {
 public:
  virtual CWnd* GetWnd(int kind, CWnd* parent) = 0;
  virtual BOOL ReleaseWnd(CWnd* window) = 0;
  virtual ~CCSuperItemBank() = default;
};

struct CCItemInfo {
  BOOL inUse;
  int kind;
};

class CCItemBank : public CCSuperItemBank {
 public:
  CCItemBank();
  CCItemBank(const CCItemBank&) = delete;
  CCItemBank& operator=(const CCItemBank&) = delete;

  CWnd* GetWnd(int kind, CWnd* parent) override;
  BOOL ReleaseWnd(CWnd* window) override;
  // Creates a window of the kind and adds it, free, to the pool; its index,
  // or −1 when the kind makes no window (yet).
  virtual int CreateWnd(int kind, CWnd* parent);
  ~CCItemBank() override;

  short GetCount() const { return m_nCount; }
  CWnd* GetPooledWnd(short index) const { return index >= 0 && index < m_nCount ? m_windows.GetAt(index) : nullptr; }
  BOOL IsInUse(short index) const { return index >= 0 && index < m_nCount && m_records.GetAt(index).inUse; }

  // The windows of the libraries above this one (charts, editor, trees)
  // cannot be named here, so each of those libraries registers a maker for
  // its kinds once, before the first page is shown; every pool then lends
  // them. Only the kinds this library makes no window for are open to a
  // maker (1, 3, 15, 17, 18, 20); a null maker takes the kind's maker away.
  // FALSE, with a report, for any other kind.
  static BOOL RegisterKind(int kind, CCWindowMaker maker);
  static CCWindowMaker GetKindMaker(int kind);

 private:
  // The window object of a kind, built with its pool constructor and created
  // with its own Create, or by the maker registered for the kind; null for
  // a kind that has neither.
  CWnd* MakeWindow(int kind, CWnd* parent, UINT id);

  // Replaces the free list box at index with a new one in parent; false
  // when none could be made.
  bool RenewListBox(int index, CWnd* parent);

  CArray<CCItemInfo, const CCItemInfo&> m_records;
  CArray<CWnd*, CWnd*> m_windows;
  short m_nCount = 0;
};
