// The key pad: a window of keys drawn as rectangles of whole-pad pictures
// (or of pictures of their own), each with a caption. Keys that a slot holds
// lock and unlock, alone or one at a time; the others are momentary push
// keys. The arrow keys move a focus key over the enabled keys. Every change
// goes out as CCWM_KEYPAD_NOTIFY to the pad's listeners, or through its item
// while a key-pad item has borrowed it from the window pool; the item then
// lends the pad its own key tables, bit sets and tooltip.
//
// Event codes (values, not bits: a listener hears a code when its mask
// shares a bit with it): 1 momentary press, 2 its release, 3 a change is
// about to be made, 4 double click, 5 slot locked, 6 slot unlocked, 7 Escape.
#pragma once

#include <windows.h>

#include <memory>

#include "lib/controls/ccinform.h"
#include "lib/controls/cckpdatr.h"
#include "lib/controls/cckpdtbl.h"
#include "lib/controls/cctxtfnt.h"
#include "lib/foundation/cccolor.h"
#include "platform/gui.h"

class CCBitSet;
class CCImage;
class CCSuperCollect;
class CCToolTip;

class CCKeyPad : public CWnd {
 public:
  enum State { kUnfocused = 0, kFocused = 1, kHeld = 2 };
  enum Event { kePress = 1, keRelease = 2, keChanging = 3, keDoubleClick = 4, keLocked = 5, keUnlocked = 6,
               keEscape = 7 };

  // The pool's pad: no tables until an item attaches it.
  CCKeyPad();
  // A pad of its own, with rows by columns keys laid over the client area
  // when it is created (none when either is 0; keys are then added with
  // AddKey).
  CCKeyPad(CCImage* backPicture, CCImage* upPicture, CCImage* downPicture, short fontNumber, int language,
           short rows, short columns, CCSuperCollect* captions, COLORREF textColor, COLORREF focusTextColor,
           bool pagedCaptions, BOOL tipAbove);
  CCKeyPad(CCImage* backPicture, CCImage* upPicture, CCImage* downPicture, short fontNumber, int language,
           CCSuperCollect* captions, COLORREF textColor, COLORREF focusTextColor, bool pagedCaptions,
           BOOL tipAbove);
  ~CCKeyPad() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Pads are made only with the four-argument Create.
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  BOOL AddKey(CCRect keyRect, const char* toolTipText, CCRect imageRect);
  BOOL AddKeyCode(short key);
  BOOL AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }

  void SetPictures(CCImage* backPicture, CCImage* upPicture, CCImage* downPicture);
  void SetHotPictures(CCImage* upHotPicture, CCImage* downHotPicture);
  void SetKeyImages(const CCKeyImages* keyImages) { m_pKeyImages = keyImages; }
  void SetCaptionSource(CCSuperCollect* captions);
  void SetFrameStyle(COLORREF color, bool dotted);
  void SetKeyCursor(HCURSOR cursor) { m_hKeyCursor = cursor; }
  void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
  // Paged captions need single-lock mode, so it cannot be switched off then.
  void SetSingleLock(bool singleLock);
  void SetKeepOneLocked(bool keepOne);
  // Takes count bits (at most 256) as the lock set; count 0 takes nothing.
  void SetLockBits(const BYTE* bits, short count);
  BOOL SetFocusKey(short key);

  void LockKey(short slot);
  void UnlockKey(short slot);
  void SetKeyLocked(short slot, bool lock);
  void LockAll();
  void EnableKey(short key, bool enable);
  void EnableAll(bool enable);

  short GetCurKey() const { return m_nFocusKey; }
  short GetPressedKey() const { return m_nPressedKey; }
  CCBitSet* GetLockBitSet() const;
  void GetLockBits(CCBitSet& out) const;
  bool IsLockedAt(short slot) const;
  bool IsKeyLocked(short key) const;
  bool IsAllLocked() const;
  bool IsNoneLocked() const;
  short FindFirstLocked(bool enabledOnly) const;
  short CountEnabledUpTo(short n) const;
  short FindNthEnabled(short n) const;
  int GetState() const { return m_nState; }
  short GetCaptionPage() const { return m_nCaptionPage; }
  short GetKeyCount() const { return m_pTables ? m_pTables->GetKeyCount() : short(0); }
  // The settings of the item that attached the pad; null while detached.
  const CCKeyPadAttr* GetAttr() const { return m_pAttr; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The whole pad through a client-area device context.
  void PaintAll();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnPaint();
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // False when a listener deleted the pad: the caller touches nothing of it
  // again.
  bool Inform(WORD code);
  // The next enabled key along the line from the focus key in an arrow's
  // direction, wrapping once around the client area; the focus key itself
  // when no other lies on the line.
  short ScanFrom(short key, UINT arrow) const;
  void ToggleSlot(short slot);
  void EndMomentaryPress();
  void BuildGrid();
  bool HasKey(short key) const { return m_pTables && m_pTables->IsKey(key); }

  // Drawing on a device context that has the pad's font selected.
  void DrawKey(CDC& dc, short key, bool down);
  void DrawFocusFrame(CDC& dc, short key);
  void DrawCaption(CDC& dc, short key, COLORREF color);
  // Painting one key through its own client-area context.
  void PaintKeyLocked(short key, bool withPicture);
  void PaintKeyUnlocked(short key, bool withPicture);
  // b first, then a, each as its slot's lock says.
  void RepaintTwoKeys(short a, short b);
  // Lets the focus frame show from now on, and shows it.
  void ShowFocusCue();

  bool m_bKeepOneLocked = false;
  bool m_bDottedFrame = false;
  // Whether the focus frame shows: only once the user has come to the pad
  // (Tab, a key, a click), not while the focus was only given to it.
  bool m_bFocusCue = false;
  bool m_bPagedCaptions = false;
  bool m_bCursorShown = false;
  bool m_bSingleLock = false;
  bool m_bInforming = false;
  bool m_bSkipCreateSetup = true;
  bool m_bReadOnly = false;
  CCInformList m_listeners;
  // The tables in use: the item's while attached, else the pad's own (none
  // for a pool pad).
  CCKeyPadTables* m_pTables = nullptr;
  std::unique_ptr<CCKeyPadTables> m_ownTables;
  CCColor m_clrFocusText;
  CCColor m_clrText;
  CCColor m_clrFrame;
  CCTextFont m_font;
  const CCKeyImages* m_pKeyImages = nullptr;
  CCImage* m_pUpPicture = nullptr;
  CCImage* m_pUpHotPicture = nullptr;
  CCImage* m_pDownPicture = nullptr;
  CCImage* m_pDownHotPicture = nullptr;
  CCImage* m_pBackPicture = nullptr;
  int m_nState = kUnfocused;
  CCSuperCollect* m_pCaptions = nullptr;
  CCKeyPadAttr* m_pAttr = nullptr;
  // The tooltip in use, as the tables.
  CCToolTip* m_pToolTip = nullptr;
  std::unique_ptr<CCToolTip> m_ownToolTip;
  short m_nColumns = 0;
  short m_nPressedKey = -1;
  short m_nCaptionPage = 0;
  short m_nFocusKey = 0;
  short m_nRows = 0;
  HCURSOR m_hKeyCursor = nullptr;
  HCURSOR m_hCurrentCursor = nullptr;
};
