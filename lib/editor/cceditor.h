// The editor surface: a child window that shows one plain text of the
// library's two-shape code with the product's fonts, right to left (the
// default) or left to right, wrapped at its width, unwrapped or in a single
// line, and takes keys and the mouse to edit it. The text, its lines, the
// caret and the selection live in the portable text model (CCEditText); the
// window draws them, scrolls with its two scroll bars, and tells its
// listeners with CCWM_EDITOR_NOTIFY (wParam = event, lParam = the editor)
// what happened.
//
// Events: 4 the caret's offset or line changed, 8 the first change since the
// text was loaded, saved or cleared, 16 Enter in a single line, 32 Escape,
// 128 the editor got the focus, 256 Tab went down, 512 any key went down
// (before it is handled), 1024 a character was handled.
#pragma once

#include <windows.h>

#include <vector>

#include "lib/controls/ccinform.h"
#include "lib/editor/ccedcart.h"
#include "lib/editor/ccedmark.h"
#include "lib/editor/ccedtext.h"
#include "lib/editor/ccedunkp.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

class CCEventSink;
class CCFontManager;
class CCImage;
class CCSuperScrollBar;

class CCEditor : public CWnd {
 public:
  enum Event {
    EVENT_CARET = 4,
    EVENT_MODIFIED = 8,
    EVENT_ENTER = 16,
    EVENT_ESCAPE = 32,
    EVENT_FOCUS = 128,
    EVENT_TAB = 256,
    EVENT_KEY = 512,
    EVENT_CHAR = 1024
  };
  // The editor's font until SetFont names another.
  static constexpr int DEFAULT_FONT = 72;
  // Timers: the scrolling of a selection dragged outside the window, and
  // the wait after a press in the selection before its text is dragged.
  static constexpr UINT_PTR SCROLL_TIMER = 1000, DRAG_TIMER = 1001;
  static constexpr UINT SCROLL_PERIOD = 100, DRAG_DELAY = 500;

  // The bars stay the caller's; the vertical one is not needed for a single
  // line. A font manager given here becomes the editor's and is deleted
  // with it; without one the global manager serves.
  CCEditor(CCSuperScrollBar* vertical, CCSuperScrollBar* horizontal, int singleLine, int leftToRight,
           CCFontManager* fontManager);
  // The editor of the frame window's pool: no bars and no text block until
  // one is lent or the first character is typed.
  CCEditor();
  ~CCEditor() override;

  BOOL Create(const CRect& rect, CWnd* parent, UINT id);
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  // Text and lines.
  int GetText(char* buffer, int size) const;
  int GetTextLength() const { return m_Text.GetTextLength(); }
  void GetCaretPos(int* letter, int* line) const;
  const CCEditCaret& GetCaret() const { return m_Text.GetCaret(); }
  int CountLines() const { return m_Text.GetLineCount(); }
  int GetFirstVisibleLine() const { return m_Text.GetFirstVisibleLine(); }
  int GetSelStart() const { return m_Text.GetSelStart(); }
  int GetSelEnd() const { return m_Text.GetSelEnd(); }
  int IsModified() const { return m_Text.IsModified(); }
  // Set by the frame window when a loaded or saved text comes back.
  void SetModified(int on) { m_Text.SetModified(on); }
  int SetBufferScope(int maxLength) { return m_Text.SetBufferScope(maxLength); }
  void SetEndLineChar(int on) { m_Text.SetEndLineChar(on); }
  void SetWordWrap(int on);
  // After a caret was written from outside: kept in the text and off a
  // line end's middle, its line and x recomputed; event 4.
  void ValidateCaret(const CCEditCaret& caret);
  // Lends a block of the owner's (see CCEditText::LendBlock) and takes it
  // back.
  void LendBlock(char* block, int capacity, int length);
  char* TakeBlock(int* capacity, int* length);
  int GetCapacity() const { return m_Text.GetCapacity(); }

  // Documents. OpenFile reads path (converted with convType, lines
  // reversed back when reverseLines is set, paragraph marks expanded in
  // paragraph-mark mode, Latin runs turned for display right to left) and
  // shows it from its start, unchanged; 0 with a report and the current
  // text kept when anything fails. SaveFile writes a copy of the text the
  // same way back; the target is replaced only once whole, and the text
  // counts as saved only then. Both need the temporary-file manager for
  // right-to-left text; loading always does. A file with characters the
  // format's reader cannot keep opens without them, with a report
  // (GetUnkept), and counts as changed; a save over that file is refused
  // with the same report until the text is saved under another name: under
  // any name that file has by then (another spelling, a short name, a
  // link, its new name after a rename or a move); a new file at its old
  // name is another file, saved over as usual.
  int OpenFile(const char* path, int convType, int reverseLines);
  int SaveFile(const char* path, int convType, int reverseLines);
  // What the last open could not keep of its file, and which file that is
  // (CCEditUnkept::GetFile); the item that lends the editor its document
  // keeps it and gives it back.
  const CCEditUnkept& GetUnkept() const { return m_unkept; }
  void SetUnkept(const CCEditUnkept& unkept) { m_unkept = unkept; }
  // For each byte of text[start, end): an ASCII sign that stands among
  // Latin words, drawn with the Latin font rather than the screen font,
  // which shares its glyphs with the Persian signs.
  static std::vector<bool> LatinPunctuation(const BYTE* text, int start, int end);
  // After a save refused because its format cannot hold a letter of the
  // text: the offset of that letter, for the caller to show; else -1.
  int GetUnheldOffset() const { return m_nUnheldOffset; }

  // Editing.
  int InsertText(const char* text, int reverseLines);
  // The selection onto the clipboard (in Windows-1256); 1 only when the
  // whole of it is there.
  int Copy();
  // Copy, then the selection is deleted only when the copy succeeded.
  int Cut();
  int Delete();
  int Paste();
  int FindText(const char* text, int wrap);
  int Replace(const char* find, const char* replacement);
  int ReplaceAll(const char* find, const char* replacement);
  int GetSelText(char* buffer, int size) const { return m_Text.GetSelText(buffer, size); }
  void SelectAll();
  void SetSel(int start, int end);
  // Selects start..end and leaves the caret where it is: a selection
  // given back by the item that kept it.
  void RestoreSelection(int start, int end);
  void NewText(int language);
  void Clear();
  void SetKeyboardType(int type) { m_Text.SetKeyboardType(type); }
  void SetLatinInput() { m_Text.SetLatinInput(); }
  void SetPersianInput() { m_Text.SetPersianInput(); }
  int GetInputLanguage() const { return m_Text.GetInputLanguage(); }

  // Display.
  void SetColors(COLORREF text, COLORREF background);
  void SetSelColors(COLORREF text, COLORREF background);
  // A font the font manager cannot give leaves the current one (0).
  int SetFont(int fontNumber);
  int GetFontNumber() const { return m_nFontNumber; }
  int GetLineHeight() const { return m_Text.GetLineHeight(); }
  void SetBackImage(CCImage* image, int offsetX, int offsetY);
  void SetDragCursor(int cursorId) { m_nDragCursorId = cursorId; }
  // Refused (0) for a rectangle too large to keep found text out of.
  int SetHiddenRect(CRect rect);

  // Listeners and keys.
  void AddInform(CWnd* listener);
  // Where the events go besides the listeners: the item the frame window is
  // lent to (null: none).
  void SetEventSink(CCEventSink* sink) { m_pSink = sink; }
  // The bars a lent frame scrolls with, and who sends their notifications
  // (an item's bar item, or the bar itself).
  void SetScrollBars(CCSuperScrollBar* vertical, CCSuperScrollBar* horizontal, const void* verticalSender,
                     const void* horizontalSender);
  void StopScrollTimer();
  // The settings a lent frame copies.
  void SetSingleLine(int on);
  void SetLeftToRight(int on) { m_Text.SetLeftToRight(on); }
  void ClearBufferScope() { m_Text.ClearBufferScope(); }
  void SetLastTyped(BYTE c) { m_Text.SetLastTyped(c); }
  void SetFirstVisibleLine(int line);
  void GetColors(COLORREF* text, COLORREF* background, COLORREF* selText, COLORREF* selBackground) const;
  int GetDragCursor() const { return m_nDragCursorId; }
  int HasFocus() const { return m_bHasFocus; }
  // Forgets a press of the mouse and a drag in progress.
  void ClearMouseState();
  // The number of listeners told.
  int Notify(int code);
  // A negative code is the key -code went down, any other a character.
  int SendKey(int code);
  void GetLastKey(int* key, int* modifiers) const;

  // A press held in the selection has become a drag of its text.
  int IsDragging() const { return m_bDragging; }
  const CCEditText& GetModel() const { return m_Text; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnCaptureChanged(CWnd* newOwner);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg UINT OnGetDlgCode();
  afx_msg LRESULT OnScrollNotify(WPARAM code, LPARAM sender);
  afx_msg LRESULT OnMouseWheelRaw(WPARAM wParam, LPARAM lParam);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  // Drawing. A byte of a line as it is drawn: its glyph, the window x of
  // its cell's left edge and its advance; a mark takes no room and names
  // the cell of its letter (-1: none in the line; LETTER_NOT_LAID_OUT: its
  // letter lies beyond the cells laid out, away from the window).
  static constexpr int LETTER_NOT_LAID_OUT = -2;
  struct Cell {
    BYTE chGlyph = 0;
    bool bLatin = false;
    bool bSelected = false;
    bool bMark = false;
    int nLeft = 0;
    int nAdvance = 0;
    int nLetter = -1;
  };
  void DrawClient(CDC* dc, const CRect& area);
  // The cells of line near the window, from the line's start.
  std::vector<Cell> LayOutLine(int line) const;
  // The background and the runs of the editor's font, or the runs of the
  // Latin font, of the row at y.
  void DrawLine(CDC* dc, const std::vector<Cell>& cells, int y, bool latinPass);
  // The marks over and under the letters of the row at y.
  void DrawMarks(CDC* dc, const std::vector<Cell>& cells, int y);
  // The room above the first row for the marks over its tallest letters,
  // as far as the window has room to spare for it.
  int TopInset() const;
  void PaintBackground(CDC* dc, const CRect& rect);
  void ShowCaretAt();
  void InvalidateLines(int from, int to);
  int HPos() const;
  // Text x of the model to the window's x.
  int ScreenX(int textX) const;
  // The I-beam cursor and the editor's first font.
  void TakeDefaultFont();
  bool AllocateFont(int fontNumber, struct CCFontInfo* info, int language) const;
  // Latin letters and digits are drawn with an English face.
  static bool IsLatinGlyph(BYTE c);
  static int ChooseLatinFont(int size);

  // Scrolling.
  void UpdateVScroll();
  void UpdateHScroll();
  // Brings the caret's line into the view and, unwrapped, its x into the
  // strip; true when the view moved.
  bool FollowCaret();
  void VScroll(int code);
  // The line shown at window y; the first or last shown for a point above
  // or below them.
  int LineAtY(int y) const;
  // The text x of window x: the horizontal bar's position added where
  // lines are not wrapped.
  int TextX(int x) const;
  void CaretFromPoint(int x, int y);

  // Keys.
  void KeyHorizontal(bool forward, bool control);
  void KeyVertical(int lines);
  void KeyHome(bool control);
  void KeyEnd(bool control);
  // Selects from anchor to the caret as drawn (CCEditText::SelectFrom) and
  // paints what changed, the caret having moved from fromLine.
  void ExtendSel(const CCEditText::SelectionEnd& anchor, int fromLine, bool ownPlace = false);
  void StartScrollTimer();
  // Drops the dragged selection where it was let go at text x on line, the
  // caret put there (CCEditText::DropSelectionAt), or at the caret for a
  // line of -1 (let go outside the window); false with nothing changed
  // where it stays.
  bool DropSelection(int line, int x);

  // Sends the model's events since the last call, and event 4 when the
  // caret moved from before.
  void SendEvents(const CCEditCaret& before);
  // Marks the text changed by the user, with the notice of the first
  // change; false when a listener deleted the editor on it.
  bool SetModifiedByUser();
  // A change was made: bars, view and the rows from line down repainted.
  void AfterChange(int fromLine);

  CCEditText m_Text;
  // Windows only, no masks.
  CCInformList m_listeners;
  std::vector<int> m_anWidths;
  CCColor m_clrBack{255, 255, 255};
  CCColor m_clrText{0, 0, 0};
  CCColor m_clrSelBack{0, 0, 0};
  CCColor m_clrSelText{255, 255, 255};
  CCRect m_rectHidden;
  CCFontManager* m_pFontManager = nullptr;
  CCImage* m_pBackImage = nullptr;
  CCSuperScrollBar* m_pHBar = nullptr;
  CCSuperScrollBar* m_pVBar = nullptr;
  const void* m_pHSender = nullptr;
  const void* m_pVSender = nullptr;
  CCEventSink* m_pSink = nullptr;
  HCURSOR m_hCursor = nullptr;
  int m_bOwnFontManager = 0;
  int m_bMouseSelecting = 0;
  int m_bDragging = 0;
  int m_bSingleLine = 0;
  int m_bHasFocus = 0;
  int m_bScrollTimer = 0;
  // 0 left, 1 down, 2 up, 3 none, 4 right.
  int m_nAutoScroll = 3;
  int m_nUnheldOffset = -1;
  CCEditUnkept m_unkept;
  int m_nBackOffsetX = 0;
  int m_nBackOffsetY = 0;
  int m_nClientWidth = 0;
  int m_nClientHeight = 0;
  int m_nFontNumber = DEFAULT_FONT;
  // The English font of the Latin letters (-1: none), and how far its
  // smaller ascent puts its top below the row's, so that both share one
  // baseline.
  int m_nLatinFontNumber = -1;
  int m_nLatinDrop = 0;
  // Where the editor's font sets its marks.
  CCEditMarks m_Marks;
  // The two fonts while a paint draws.
  HFONT m_hFont = nullptr;
  HFONT m_hLatinFont = nullptr;
  enum { CARET_NONE, CARET_SOLID, CARET_GRAY };
  int m_nCaretShape = CARET_NONE;
  int m_nCaretHeight = 0;
  int m_nLastKey = 0;
  int m_nDragCursorId = 0;
  // Where a press of the mouse put the caret: the fixed end of the
  // selection it makes; not anchored while a press waits to drag the
  // selection.
  CCEditText::SelectionEnd m_anchor;
  bool m_bAnchored = false;
  // The editor lets go of the mouse itself, at the button's release.
  bool m_bReleasingCapture = false;
};
