// The item of the editor over a text buffer: the document (text, file name,
// format, caret and selection, saved flag) lives in a CCEditBuffer that the
// application makes and that outlives the item's windows; the item keeps
// only the editor's settings, in the profile under its name. While its page
// is shown it borrows a frame window (kind 17), lends it the buffer's block
// and state with its settings, and gives them back to the buffer when the
// page is left. While the block is lent the buffer refuses text operations.
#pragma once

#include <windows.h>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccinform.h"
#include "lib/editor/ccedwatr.h"
#include "lib/tabs/cctabitm.h"

class CCEditBuffer;
class CCEditWin;
class CCImage;
class CCTabScrollBar;

class CCTabEditor : public CCTabItem, public CCEventSink {
 public:
  // The rectangle is inclusive. The buffer and both bar items must be
  // given; the buffer stays the caller's.
  CCTabEditor(CCSuperItemBank* bank, const CRect& rect, const char* name, CCEditBuffer* buffer,
              CCTabScrollBar* vertBarItem, CCTabScrollBar* horzBarItem, int id, int frameStyle, int singleLine,
              COLORREF background, COLORREF text);
  ~CCTabEditor() override;

  // TRUE only when a window was obtained; the buffer keeps its block
  // otherwise.
  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 17; }  // ikEditor
  BOOL HasFocus() override;
  BOOL SetFocus(BOOL forward) override;

  // Need a window.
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
  int InsertText(const char* text, int reverseLines);
  // Documents, with the buffer's format table. On success the buffer and
  // the item's copies take the path, format and flag; a failure changes
  // nothing. Save answers 0 for an untitled document.
  int OpenFile(const char* path, int format, int reverseLines);
  int SaveFile(const char* path, int format, int reverseLines);
  int Save();
  int New();
  void NewText(int language);
  void GetFileName(char* buffer, int size, int withPath) const;

  // Attached or not.
  int SetLatinInput();
  int SetPersianInput();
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
  int IsModified();
  void GetCaretPos(int* letter, int* line);
  void GetColors(int* text, int* background) const;
  int GetFormat() const { return m_nFormat; }
  int GetFont() const { return m_attr.nFontNumber; }
  int GetLanguage() const { return m_attr.nLanguage; }
  int GetWordWrap() const { return m_attr.bWordWrap; }

  int AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }
  int AddListenerItem(CCTabItem* item, WORD mask) { return m_listeners.Add(item, mask); }
  void Inform(UINT event) override;

 private:
  CCEditWin* Frame() const;
  void ReadProfile();
  void WriteProfile() const;
  void SetupScrollBars();
  // True, with a report, for a path that does not fit the buffer's name.
  bool RefuseName(const char* path) const;

  CCEditWinAttr m_attr;
  int m_bSaved = 1;
  int m_bReverseLines = 0;
  int m_nFormat;
  CCEditBuffer* m_pBuffer;
  CCTabScrollBar* m_pHorzItem;
  CCTabScrollBar* m_pVertItem;
  CCInformList m_listeners;
};
