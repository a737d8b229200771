// The item of the editor over a text buffer: the document (text, file name,
// format, caret and selection, saved flag) lives in a CCEditBuffer that the
// application makes and that outlives the item's windows; the item keeps
// only the editor's settings, in the profile under its name. While its page
// is shown it borrows a frame window (kind 17), lends it the buffer's block
// and state with its settings, and gives them back to the buffer when the
// page is left. While the block is lent the buffer refuses text operations.
#pragma once

#include <windows.h>

#include "lib/editor/cctabedb.h"

class CCEditBuffer;
class CCTabScrollBar;

class CCTabEditor : public CCTabEditorBase {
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

  // Need a window.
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
  int IsModified();
  void GetCaretPos(int* letter, int* line);

 private:
  // True, with a report, for a path that does not fit the buffer's name.
  bool RefuseName(const char* path) const;

  int m_bSaved = 1;
  CCEditBuffer* m_pBuffer;
};
