// The editor frame window: one editing surface (CCEditor) with its optional
// scroll bars, a border and margins. The pool makes it for both editor items
// (kinds 3 and 17), which lend it their text and settings through a
// CCEditWinAttr; application code can also make one directly, and then it
// makes its own bars. Nearly every operation goes to the surface; the frame
// decides the layout, paints the border and background, and turns the text
// into tagged text with the font presets.
#pragma once

#include <windows.h>

#include <string>

#include "lib/editor/ccedwatr.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

class CCEditor;
class CCFontManager;
class CCImage;
class CCScrollBar;
class CCSuperScrollBar;

class CCEditWin : public CWnd {
 public:
  static constexpr int BAR_SIZE = 16;
  static constexpr UINT SURFACE_ID = 100, HORZ_BAR_ID = 440, VERT_BAR_ID = 443;

  // madeByPool: the frame takes every setting from an item and owns no bar.
  // Otherwise it makes a horizontal bar when none is given and a vertical
  // one when none is given and the text is not a single line. The given
  // bars stay the caller's; a font manager goes on to the surface, which
  // owns it.
  CCEditWin(int madeByPool, CCSuperScrollBar* vertical, CCSuperScrollBar* horizontal, int frameStyle,
            int singleLine, int leftToRight, CCFontManager* fontManager);
  ~CCEditWin() override;

  // Tells every window pool how to make the frame for the two editor items
  // (kinds 3 and 17). The items' constructors do it.
  static BOOL RegisterWindowKinds();

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  // Forwarded to the surface; see CCEditor.
  int InsertText(const char* text, int reverseLines);
  int Copy();
  int Cut();
  int Delete();
  int Paste();
  void NewText(int language);
  void Clear();
  void SetLatinInput();
  void SetPersianInput();
  int GetInputLanguage() const;
  int IsModified() const;
  int FindText(const char* text, int wrap);
  int Replace(const char* find, const char* replacement);
  int ReplaceAll(const char* find, const char* replacement);
  int GetText(char* buffer, int size) const;
  int GetSelText(char* buffer, int size) const;
  void GetCaretPos(int* letter, int* line) const;
  void GetLastKey(int* key, int* modifiers) const;
  int SendKey(int code);
  int SetSel(int start, int end);
  void SelectAll();
  int OpenFile(const char* path, int convType, int reverseLines);
  int SaveFile(const char* path, int convType, int reverseLines);
  int AddInform(CWnd* listener);
  void SetBackImage(CCImage* picture, int offsetX, int offsetY);
  int SetBufferScope(int size);
  // Also the frame's own background, repainted.
  void SetColors(COLORREF text, COLORREF background);
  void SetSelColors(COLORREF text, COLORREF background);
  void SetDragCursor(int cursorId);
  void SetEndLineChar(int on);
  // Kept as the frame's font number too.
  int SetFont(int fontNumber);
  int SetHiddenRect(int left, int top, int right, int bottom);
  void SetKeyboardType(int type);

  // The frame's own.
  bool HasFocus() const;
  // 0 with nothing changed when the margins leave no room in the window.
  int SetMargins(int left, int right, int top, int bottom);
  void SetWordWrap(int on);
  // The text (or the selection) as tagged text with the font presets,
  // converted into buffer when it is larger than the result; the result's
  // length either way.
  int GetTaggedText(char* buffer, int size, int selectionOnly);
  // Marks text with the Latin and other presets of the font number.
  static std::string ToTaggedText(const char* text, int fontNumber);

  // The surface's live state and settings into attr (the text block stays
  // lent to the surface); with colours also the four colours and the font.
  CCEditWinAttr* GetState(CCEditWinAttr* attr, int withColours) const;
  // Takes attr's settings and state as an attach does, without stopping
  // the scroll timer and without scrolling to the caret.
  void ApplyItem(const CCEditWinAttr* attr);

  CCEditor* GetEditor() const { return m_pEditor; }
  const CCRect& GetEditArea() const { return m_rectEdit; }
  int GetFrameStyle() const { return m_nFrameStyle; }
  int GetFontNumber() const { return m_nFontNumber; }
  int OwnsHorzBar() const { return m_bOwnHBar; }
  int OwnsVertBar() const { return m_bOwnVBar; }
  CCSuperScrollBar* GetHorzBar() const { return m_pHBar; }
  CCSuperScrollBar* GetVertBar() const { return m_pVBar; }
  void GetMargins(int* left, int* right, int* top, int* bottom) const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnScrollNotify(WPARAM code, LPARAM sender);
  afx_msg LRESULT OnLoadItem(WPARAM, LPARAM item);
  afx_msg LRESULT OnSaveItem(WPARAM, LPARAM item);
  DECLARE_MESSAGE_MAP()

 private:
  int BorderWidth() const;
  void Layout();
  // The settings of attr into the frame and the surface (the shared part
  // of attaching and ApplyItem).
  void TakeSettings(const CCEditWinAttr& attr);
  // The surface's state into attr, without its text block.
  void SaveSettings(CCEditWinAttr* attr, bool withColours) const;

  int m_bSingleLine;
  int m_bLeftToRight;
  int m_bOwnHBar = 0;
  int m_bOwnVBar = 0;
  int m_bMadeByPool;
  int m_bWordWrap = 1;
  int m_nFontNumber = CCEditWinAttr::DEFAULT_FONT;
  int m_nHBarHeight = 0;
  int m_nLeftMargin = 0;
  int m_nRightMargin = 0;
  int m_nTopMargin = 0;
  int m_nBottomMargin = 0;
  int m_nVBarWidth = 0;
  int m_nFrameStyle;
  CCColor m_clrBack = CCColor(255, 255, 255);
  CCFontManager* m_pFontManager;
  CCSuperScrollBar* m_pHBar;
  CCSuperScrollBar* m_pVBar;
  CCRect m_rectEdit;
  CCEditor* m_pEditor = nullptr;
  // The bars the frame made, owned here.
  CCScrollBar* m_pOwnHBar = nullptr;
  CCScrollBar* m_pOwnVBar = nullptr;
};
