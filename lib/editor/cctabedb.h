// What the two editor items share: the editor's settings record, which the
// item keeps while its page is hidden and hands to the borrowed frame
// window on attach; the scroll-bar items the frame is given; the listeners
// that hear the surface's events; and the operations that either need the
// window or set a setting that is kept either way. The items differ in
// where the document lives (in the item itself, or in a text buffer the
// application owns) and so in the window's borrowing and the documents.
#pragma once

#include <windows.h>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccinform.h"
#include "lib/editor/ccedwatr.h"
#include "lib/tabs/cctabitm.h"

class CCEditWin;
class CCImage;
class CCTabScrollBar;

class CCTabEditorBase : public CCTabItem, public CCEventSink {
 public:
  BOOL HasFocus() override;
  BOOL SetFocus(BOOL forward) override;

  // Need a window: 0 (or nothing) while detached.
  int Copy();
  int Cut();
  int Delete();
  int Paste();
  int FindText(const char* text, int wrap);
  int GetText(char* buffer, int size);
  int GetSelText(char* buffer, int size);
  int GetTaggedText(char* buffer, int size, int selectionOnly);
  int SendKey(int code);
  int Replace(const char* find, const char* replacement);
  int ReplaceAll(const char* find, const char* replacement);
  int SetHiddenRect(int left, int top, int right, int bottom);
  int SelectAll();

  // Attached or not: the setting is kept for the next attach and, with a
  // window, applied at once (1 then; 0 while detached).
  int SetBackImage(CCImage* picture, int x, int y);
  int SetBufferScope(int size);
  int SetColors(COLORREF text, COLORREF background);
  int SetSelColors(COLORREF text, COLORREF background);
  int SetDragCursor(int cursorId);
  int SetEndLineChar(int on);
  int SetFont(int fontNumber);
  void SetKeyboardType(int type);
  int SetMargins(int left, int right, int top, int bottom);
  void SetWordWrap(int on);

  void GetColors(int* text, int* background) const;
  int GetFormat() const { return m_nFormat; }
  int GetFont() const { return m_attr.nFontNumber; }
  int GetLanguage() const { return m_attr.nLanguage; }
  int GetWordWrap() const { return m_attr.bWordWrap; }

  int AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }
  int AddListenerItem(CCTabItem* item, WORD mask) { return m_listeners.Add(item, mask); }
  void Inform(UINT event) override;

 protected:
  // The rectangle is inclusive. Both bar items must be given. The editor's
  // window kinds are lent to the pool if no item has done so yet.
  CCTabEditorBase(CCSuperItemBank* bank, const CRect& rect, const char* name, CCTabScrollBar* vertBarItem,
                  CCTabScrollBar* horzBarItem, int id, int frameStyle, int singleLine, int leftToRight,
                  COLORREF background, COLORREF text);

  CCEditWin* Frame() const;
  // The settings both items keep in the profile under the item's name.
  void ReadSettings();
  void WriteSettings() const;
  // The bars as an empty text leaves them; the item listens to both.
  void SetupScrollBars();
  // The bar items the frame is handed on attach.
  void LendBars();

  CCEditWinAttr m_attr;
  int m_bReverseLines = 0;
  int m_nFormat;
  CCTabScrollBar* m_pHorzItem;
  CCTabScrollBar* m_pVertItem;
  CCInformList m_listeners;
};
