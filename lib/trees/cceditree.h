// The search box bound to a tree view: a one-line edit (CCSuperEdit, id 400)
// in which the user types a path of record texts separated by backslashes.
// After each typed character the box walks the path through the tree's
// record source level by level and lists, in an auto-complete drop-down,
// every record of the last level whose text begins with the unfinished last
// part; choosing an entry completes the text, Enter makes the tree go to
// the record the text names, and a new current row of the tree writes its
// path into the box. In right-to-left text the slash's key types the
// separator: the Persian keyboard map gives the backslash's key to the
// letter peh.
//
// Record texts are stored in the reverse of their reading order, so each
// typed part is reversed before it is compared, and each candidate's text
// is turned round before its beginning is compared with the unfinished
// part. Every byte 0x50 and a final 0xAA count as separators as well as the
// backslash.
//
// Made directly (full constructor, its own listeners) or by the window pool
// as kind 18 (default constructor), when a CCEditTreeAttr arrives with
// CCWM_ATTACH_ITEM; then the events go to the item and the bound tree is
// the tree item's window of the moment: while the tree's page has no view,
// typing lists nothing and Enter goes nowhere.
//
// Events (CCWM_EDIT_NOTIFY, the codes of CCEditEvent): 1 text changed, 2
// Down, 4/8 left button down/up in the edit, 16 right button down, 64 a
// record chosen with Enter, 128 Escape.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "lib/controls/ccacownr.h"
#include "lib/controls/ccinform.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

struct CCEditTreeAttr;
class CCAutoComplete;
class CCImage;
class CCListBox;
class CCSuperCollect;
class CCSuperEdit;
class CCTree;

class CCEditTree : public CWnd, public CCAutoCompleteOwner {
 public:
  enum { kEditId = 400, kDropDownId = 1000 };

  // Pooled: everything comes with CCWM_ATTACH_ITEM.
  CCEditTree();
  // On its own, bound to the tree (which may be null). The extra value is
  // taken for the callers' sake and not used.
  CCEditTree(CCTree* tree, short fontNumber, short maxLength, int textMode, int inputMode, int frameStyle,
             int extra, int language);
  ~CCEditTree() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }
  BOOL PreTranslateMessage(MSG* msg) override;

  // The drop-down's list and scroll-bar rectangles, in its client
  // coordinates.
  virtual CCRect GetTextRect();
  virtual CCRect GetButtonRect();
  // The drop-down's window on the screen.
  CCRect GetDropDownRect();
  CCRect GetEditRect();

  // The text in reading order; in the other code when mode is not the
  // input mode. Valid until the next call.
  const char* GetTextAs(int mode);
  const char* GetText() { return GetTextAs(m_nInputMode); }
  // In display order, as the edit keeps it; notifies.
  void SetText(const char* text);
  void ReplaceSel(const char* text, BOOL select);
  int GetNumber();
  void SetNumber(int number);
  // A key as if typed; with bit 31 set no character goes with it.
  void SendKey(int code);
  void AddTextToHistory();
  BOOL HasFocus();
  void EnableWindow(BOOL enable);
  void PostDeferred();
  void ClearMatches();
  void SelectEntry(int index);

  // The path look-up: the record of the last complete part, and whether
  // every complete part named a record.
  bool Search(const char* text, int* record);
  void UpdateMatches();

  // CCAutoCompleteOwner.
  void CloseDropDown() override;
  CWnd* GetOwnerWnd() override { return this; }

  int AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }
  // False when a listener deleted the box: the caller touches nothing
  // of it again.
  bool Inform(UINT event);

  // Settings.
  void SetColors(CCColor back, CCColor text, CCColor dropFirst, CCColor dropThird, CCColor dropSecond);
  void SetTextMode(int mode);
  void SetSelectOnFocus(BOOL flag) { m_bSelectOnFocus = flag; }
  void SetFont(short fontNumber);
  void SetStyleFlag(BOOL flag);
  void SetDropDownRect(int left, int top, int right, int bottom, BOOL screen);
  // These take effect only before the window is made.
  void SetTextRect(int left, int top, int right, int bottom);
  void SetButtonRect(int left, int top, int right, int bottom);
  void SetDropDownFrame(int style);
  void SetInsetMode(int mode);
  void SetPicture(CCImage* back, CCImage* scroll, CCImage* value, CCImage* list);
  void SetFontNumber(short number) { m_nFontNumber = number; }
  void SetListHeight(short pixels);
  void SetScrollBarWidth(short pixels) { m_nScrollBarWidth = pixels; }
  void SetDragRelease(BOOL flag) { m_bDragRelease = flag; }
  void SetAutoDropDown(BOOL flag) { m_bAutoDropDown = flag; }
  void SetUserValue(BYTE value) { m_userValue = value; }
  void SetValue(int value) { m_nSpareValue = value; }
  int GetValue() const { return m_nSpareValue; }
  void SetCollection(CCSuperCollect* collection) { m_pCollection = collection; }

  CCSuperCollect* GetCollection() const { return m_pCollection; }
  int GetCurSel() const { return m_nCurrentEntry; }
  int GetTextMode() const { return m_nTextMode; }

  // What the tests read.
  CCSuperEdit* GetEdit() const { return m_edit.get(); }
  CCAutoComplete* GetDropDown() const { return m_dropDown.get(); }
  CCListBox* GetDropDownList() const { return m_pDropDownList; }
  BOOL IsDropDownOpen() const { return m_bDropDownOpen; }
  // The bound tree: the tree item's window while attached.
  CCTree* BoundTree() const;
  int GetMatchedDepth() const { return m_nMatchedDepth; }
  const std::string& GetMatchedPrefix() const { return m_strPrefix; }
  const std::string& GetUnfinishedPart() const { return m_strUnfinished; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnSuperEditNotify(WPARAM event, LPARAM);
  afx_msg LRESULT OnAutoCompleteNotify(WPARAM code, LPARAM);
  afx_msg LRESULT OnTreeNotify(WPARAM event, LPARAM);
  afx_msg LRESULT OnDeferred(WPARAM, LPARAM);
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM attr);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void MakeEdit(CFont* font);
  void TakeFont(short fontNumber);
  int BorderWidth(int style) const { return style == 1 ? 1 : style == 2 ? 2 : 0; }
  // The font's line height, never below one.
  int LineHeight() const;
  void AddMatch(const char* text);
  // The chosen entry's key in display order; false when the index names
  // no entry.
  bool GetCurMatchText(std::string* text);
  void MakeDropDown();
  bool IsDropDownUsable() const;
  void SelectWhole(BOOL notify);
  void PassKeyToList(UINT key);
  // A typed slash in right-to-left text: the separator itself, not the
  // letter the keyboard map would give a backslash's key.
  void TypeSeparator();
  BYTE ClosedForm(BYTE before, BYTE previous, BYTE after) const;
  // The reading-order text with its last letter in the form that ends a
  // word (right-to-left text only).
  std::string WithLastWordEnded(const std::string& reading) const;

  BOOL m_bTyped = FALSE;
  int m_nMatchedDepth = 0;
  int m_nLastMatched = 0;
  BOOL m_bScreenRect = FALSE;
  BOOL m_bCreated = FALSE;
  BOOL m_bSelectOnFocus = FALSE;
  BOOL m_bIgnoreNextChoice = FALSE;
  BOOL m_bAutoDropDown = FALSE;
  BOOL m_bStyleFlag = TRUE;
  BOOL m_bDropDownOpen = FALSE;
  BOOL m_bDragRelease = FALSE;
  BOOL m_bPressed = FALSE;
  int m_nSpareValue = 1;
  BOOL m_bInforming = FALSE;
  BOOL m_bPooled = FALSE;
  CCInformList m_listeners;
  int m_nFrameStyle = 0;
  int m_nDropFrameStyle = 0;
  int m_nInputMode = 1;
  CCColor m_clrDropFirst{255, 0, 0};
  CCColor m_clrBack{255, 255, 255};
  CCColor m_clrDropSecond{255, 255, 255};
  CCColor m_clrText{0, 0, 0};
  CCColor m_clrDropThird{128, 128, 128};
  int m_nTextMode = 1;
  CCFontInfo m_font;
  std::unique_ptr<CCAutoComplete> m_dropDown;
  int m_nInsetMode = 1;
  CCImage* m_pListPicture = nullptr;
  CCImage* m_pBackPicture = nullptr;
  CCImage* m_pScrollPicture = nullptr;
  CCImage* m_pPictureValue = nullptr;
  int m_nLanguage = 0;
  CCRect m_dropRect{-1, -1, -1, -1};
  CCRect m_listRect{-1, -1, -1, -1};
  CCRect m_scrollRect{-1, -1, -1, -1};
  CCSuperCollect* m_pCollection = nullptr;
  std::unique_ptr<CCSuperEdit> m_edit;
  CCEditTreeAttr* m_pAttr = nullptr;
  CCTree* m_pTree = nullptr;
  CCListBox* m_pDropDownList = nullptr;
  std::string m_strWork, m_strPrefix, m_strUnfinished;
  int m_nCurrentEntry = 0;
  short m_nFontNumber = 0;
  short m_nListHeight = 140;
  short m_nScrollBarWidth = 18;
  short m_nMaxLength = 0;
  std::string m_convertedText;
  BYTE m_userValue = 0;
};
