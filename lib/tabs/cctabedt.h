// The item of an edit box with history. It keeps the text, the history and
// every setting of the box and of its drop-down in an edit settings record,
// which the pooled box copies while the page is shown and writes its text and
// chosen history entry back into when the page is left. Text and history
// index outlive the program in the profile ("Text", "HistIdx" in the item's
// section); a history kept in the profile lives in the section "Hist"
// followed by the item's name. A text set while the page is hidden reaches
// the listeners as event 1 when the page is next shown.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "lib/controls/ccedtatr.h"
#include "lib/controls/ccevtsnk.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntinf.h"
#include "lib/tabs/cctabitm.h"

class CCEdit;
class CCImage;
class CCSuperCollect;

class CCTabEdit : public CCTabItem, public CCEventSink {
 public:
  // Form 1: no history. The rectangle is inclusive; a maximum length of 0 or
  // less means 200 (texts of at most 199 codes).
  CCTabEdit(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, short fontNumber,
            short maxLength, int textMode, int codeKind, int frameStyle, int id, int language);
  // Form 2: with a drop-down history. Kinds 0 and 2 make their own history
  // when none is given; kind 3 needs one.
  CCTabEdit(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, int historyKind,
            short fontNumber, short maxLength, int textMode, int codeKind, int frameStyle, CCSuperCollect* history,
            BOOL ownsHistory, int buttonPos, int listKind, short rows, short columns, int id, int language);
  ~CCTabEdit() override;

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 2; }  // ikEdit
  BOOL HasFocus() override;

  int AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, WORD(mask & ~CC_INFORM_ITEM)); }
  int AddListenerItem(CCTabItem* item, WORD mask) { return m_listeners.Add(item, WORD(mask | CC_INFORM_ITEM)); }
  // CCWM_EDIT_NOTIFY (event, this item) to the listeners whose mask has the
  // event; nothing while the item is disabled or hidden.
  void Inform(UINT event) override;

  // The text in reading order; in another code than the item's converted.
  // Valid until the next call.
  const char* GetTextAs(int code);
  const char* GetText() { return GetTextAs(m_attr.nInputMode); }
  int GetInt();
  BOOL SetText(const char* text);
  void ShowNumber(int number);

  void SelectHistoryItem(short index);
  CCSuperCollect* GetHistory();
  int GetHistoryIndex();
  int GetSelectedIndex();
  void SetHistory(int kind, CCSuperCollect* history, BOOL owns);
  // These act on the shown box only.
  void DropDown();
  void AddToHistory();
  void ReplaceSel(const char* text, BOOL caretBefore);
  void SendKey(UINT key);

  void SetColors(CCColor background, CCColor text, CCColor selectedText, CCColor lightFrame, CCColor darkFrame);
  int SetTextMode(int mode);
  int SetSelectAllOnFocus(BOOL flag);
  int SetFont(short fontNumber, int language);
  void SetDropFont(short fontNumber) { m_attr.nDropFontNumber = fontNumber; }
  void SetStyleFlag(BOOL flag) { m_attr.bStyleFlag = flag; }
  // The drop-down's rectangle, absolute on the screen with the flag set,
  // else from the box's bottom-left corner.
  int SetEditRect(int left, int top, int right, int bottom, BOOL absolute);
  // The list's rectangle inside the drop-down.
  int SetButtonRect(int left, int top, int right, int bottom);
  // The scroll bar's rectangle inside the drop-down.
  CCRect* SetThirdRect(int left, int top, int right, int bottom);
  void SetFrameStyle(int style) { m_attr.nDropFrameStyle = style; }
  void SetListStyle(int value) { m_attr.nButtonPos = value; }
  void SetDropGrid(int listKind, short rows, short columns);
  int SetDropWidth(short height);
  void SetRowHeight(short width);
  void SetLineHeight(short width) { m_attr.nScrollWidth = width; }
  void SetDropPictures(CCImage* back, CCImage* buttonUp, CCImage* buttonDown, CCImage* scroll, CCImage* scroll2,
                       CCImage* dropBack, BOOL takeDropHeight);
  void SetCloseOnOutside(BOOL flag) { m_attr.bCloseOnOutside = flag; }
  int SetOption(BOOL flag);
  void SetUserValue(BYTE value) { m_userValue = value; }
  // An object the caller keeps with the field; the item owns it, deletes the
  // one it replaces, and lends it to the box while the page is shown.
  void SetValue(CCmdTarget* value);
  CCmdTarget* GetValue() const { return m_pValue.get(); }
  BYTE GetUserValue() const { return m_userValue; }

  // What the box copies when it is attached.
  const CCEditAttr& GetAttr() const { return m_attr; }

 private:
  CCEdit* Edit() const;
  int EffectiveMaxLength() const;
  // At most the effective maximum length less one codes.
  std::string Bounded(const char* text) const;
  void MakeOwnHistory(int kind);
  void DeleteOwnedHistory();

  BOOL m_bTextChanged = FALSE;
  BOOL m_bOwnsHistory = FALSE;
  CCInformList m_listeners;
  BOOL m_bTakeDropHeight = FALSE;
  CCFontInfo m_historyFont;
  std::string m_conversionBuffer;
  std::string m_historyKey;
  BYTE m_userValue = 0;
  std::unique_ptr<CCmdTarget> m_pValue;
  CCEditAttr m_attr;
};
