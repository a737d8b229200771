// The item of a key pad. Unlike most items it owns the pad's working
// objects (key rectangles, frame rectangles, slot table, enable and lock sets,
// tooltip) and lends them to the pad it attaches, so that what the user locks
// or enables lands in the item directly; while detached, the item's own
// operations change them. The enable and lock sets outlive the program in the
// profile ("BitSetEnable", "BitSetLock" in the item's section).
#pragma once

#include <windows.h>

#include <memory>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/cckpdatr.h"
#include "lib/controls/cckpdtbl.h"
#include "lib/tabs/cctabitm.h"

class CCBitSet;
class CCImage;
class CCKeyPad;
class CCSuperCollect;
class CCToolTip;

class CCTabKeyPad : public CCTabItem, public CCEventSink {
 public:
  // Grid form: rows by columns keys laid over the item's rectangle (all
  // three pictures must be given).
  CCTabKeyPad(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
              CCImage* backPicture, CCImage* upPicture, CCImage* downPicture, short fontNumber, int fontLanguage,
              short rows, short columns, CCSuperCollect* captions, COLORREF textColor, COLORREF focusTextColor,
              BOOL pagedCaptions, int itemId, BOOL tipAbove);
  // List form: the caller adds the keys with AddKey.
  CCTabKeyPad(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
              CCImage* backPicture, CCImage* upPicture, CCImage* downPicture, short fontNumber, int fontLanguage,
              CCSuperCollect* captions, COLORREF textColor, COLORREF focusTextColor, BOOL pagedCaptions, int itemId,
              BOOL tipAbove);
  ~CCTabKeyPad() override;

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 7; }  // ikKeyPad

  BOOL AddKey(CCRect keyRect, const char* toolTipText, CCRect imageRect);
  int AddKeyCode(short key) { return m_tables.AddKeyCode(key); }
  int AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }
  int AddListenerItem(CCTabItem* item, WORD mask) { return m_listeners.Add(item, mask); }
  // Called by the attached pad for each of its events.
  void Inform(UINT code) override;

  void SetPictures(CCImage* backPicture, CCImage* upPicture, CCImage* downPicture);
  void SetHotPictures(CCImage* upHotPicture, CCImage* downHotPicture);
  void SetCaptionSource(CCSuperCollect* captions);
  void SetReadOnly(BOOL readOnly);
  void SetNeedOne(BOOL keepOne);
  // count is cut to 256; count 0 takes nothing.
  void SetLockBits(const BYTE* bits, short count);
  void EnableKey(short key, BOOL enable);
  void EnableAll(BOOL enable);
  void CheckKey(short slot);
  void UncheckKey(short slot);
  void SetKeyChecked(short slot, BOOL check);
  void CheckAll();
  BOOL SetFocusKey(short key);
  // Stored only: the pad takes them at the next attach.
  void SetKeyImages(const CCKeyImages* keyImages) { m_attr.pKeyImages = keyImages; }
  void SetColorOption(COLORREF frameColor, BOOL dotted);
  void SetKeyCursor(HCURSOR cursor) { m_attr.hKeyCursor = cursor; }
  void SetExclusive(BOOL singleLock) { m_attr.bSingleLock = singleLock != FALSE; }

  BOOL IsKeyChecked(short slot);
  BOOL IsAllChecked();
  BOOL IsNoneChecked();
  short FindFirstLocked(BOOL enabledOnly);
  void GetLockBits(CCBitSet& out);
  CCBitSet* GetLockBitSet();
  // The pad's answers while the page is shown; 0 while it is hidden.
  BOOL IsKeyLocked(short key);
  short GetCurKey();
  short GetPressedKey();
  short CountEnabledUpTo(short n);
  short FindNthEnabled(short n);

  short GetKeyCount() const { return m_tables.GetKeyCount(); }
  short GetSlotCount() const { return m_tables.GetSlotCount(); }
  // What the pad copies when it is attached.
  const CCKeyPadAttr& GetAttr() const { return m_attr; }

 private:
  CCKeyPad* Pad() const;
  void LoadBits(const char* key, CCBitSet* bits);
  void SaveBits(const char* key, CCBitSet& bits, int count);

  CCInformList m_listeners;
  CCKeyPadTables m_tables;
  std::unique_ptr<CCToolTip> m_toolTip;
  CCKeyPadAttr m_attr;
};
