/*
 * Keeps a key pad's settings, its key tables and its lock and enable bits, and serves callers
 * whether or not the page is shown. While a pad is borrowed, calls that change or read locks go to
 * the pad; otherwise the item works on its own tables and applies the single-lock and keep-one
 * rules itself. Questions about the current or pressed key need a pad. The bits are loaded from
 * the profile on construction and written back on destruction, and the pad's events reach the
 * listeners through Inform.
 */
#include "lib/tabs/cctabkyp.h"

#include <algorithm>
#include <vector>

#include "lib/controls/cckeypad.h"
#include "lib/controls/cctoltip.h"
#include "platform/portable/diag.h"

namespace {
const CCRect kOwnFrame(-1, -1, 0, 0);
}  // namespace

CCTabKeyPad::CCTabKeyPad(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                         CCImage* backPicture, CCImage* upPicture, CCImage* downPicture, short fontNumber,
                         int fontLanguage, CCSuperCollect* captions, COLORREF textColor, COLORREF focusTextColor,
                         BOOL pagedCaptions, int itemId, BOOL tipAbove)
    : CCTabItem(bank, left, top, right, bottom, name, itemId, nullptr) {
  m_attr.bPagedCaptions = pagedCaptions != FALSE;
  m_attr.clrFocusText = focusTextColor;
  m_attr.clrText = textColor;
  m_attr.clrFrame = CCColor(255, 0, 0);
  m_attr.pUpPicture = upPicture;
  m_attr.pDownPicture = downPicture;
  m_attr.pBackPicture = backPicture;
  m_attr.nFontLanguage = fontLanguage;
  m_attr.nFontNumber = fontNumber;
  m_attr.pCaptions = captions;
  // The record points into this item (tables, sink, tooltip), so the item must stay alive and in
  // place as long as a pad uses the record.
  m_attr.pTables = &m_tables;
  m_attr.pSink = this;
  m_toolTip = MakeControlToolTip(tipAbove);
  m_attr.pToolTip = m_toolTip.get();
  // The base constructor has already set the name, which LoadBits needs as the profile section. No
  // key exists yet, so the stored bits are taken without regard to the number of keys.
  LoadBits("BitSetLock", &m_tables.LockBits());
  LoadBits("BitSetEnable", &m_tables.EnableBits());
}

CCTabKeyPad::CCTabKeyPad(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                         CCImage* backPicture, CCImage* upPicture, CCImage* downPicture, short fontNumber,
                         int fontLanguage, short rows, short columns, CCSuperCollect* captions, COLORREF textColor,
                         COLORREF focusTextColor, BOOL pagedCaptions, int itemId, BOOL tipAbove)
    : CCTabKeyPad(bank, left, top, right, bottom, name, backPicture, upPicture, downPicture, fontNumber,
                  fontLanguage, captions, textColor, focusTextColor, pagedCaptions, itemId, tipAbove) {
  ASSERT(backPicture && upPicture && downPicture);
  // This also guards the divisions below; the item then stays usable but has no keys.
  if (rows <= 0 || columns <= 0) {
    REPORT_ERROR("KeyPad Error : Grid has no cells\nRows : %d, columns : %d", rows, columns);
    return;
  }
  // Key rectangles count from the item's own corner, and the division drops the remainder: edges 0
  // to 99 with 3 columns give keys 33 wide, and the last pixel column belongs to no key. Keys are
  // added row by row, so with 4 columns the key at row 1, column 2 is the seventh added.
  const int width = (right - left + 1) / columns;
  const int height = (bottom - top + 1) / rows;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      AddKey(CCRect(column * width, row * height, (column + 1) * width, (row + 1) * height), nullptr, kOwnFrame);
}

CCTabKeyPad::~CCTabKeyPad() {
  // The two sets differ in length: lock bits are counted by slot, enable bits by key.
  SaveBits("BitSetLock", m_tables.LockBits(), m_tables.GetSlotCount());
  SaveBits("BitSetEnable", m_tables.EnableBits(), m_tables.GetKeyCount());
}

// A stored value shorter or longer than the sets, or one whose text is
// damaged (which reads as missing), never changes their size: the bits it
// has replace the first ones and the others keep their starting values.
void CCTabKeyPad::LoadBits(const char* key, CCBitSet* bits) {
  std::vector<BYTE> stored;
  if (!ReadProfileBinary(key, &stored) || stored.empty()) return;
  // Whole bytes are taken, so 2 stored bytes replace the first 16 bits, even if fewer were in use
  // when they were saved.
  const size_t byteCount = std::min(stored.size(), size_t(CCKeyPadTables::kBits / 8));
  CCKeyPadTables::TakeBits(bits, stored.data(), int(byteCount * 8), true);
}

void CCTabKeyPad::SaveBits(const char* key, CCBitSet& bits, int count) {
  // The count is rounded up to whole bytes: 12 bits take 2 bytes, 16 also take 2, and 17 take 3.
  WriteProfileBinary(key, bits.GetBits(), UINT((count + 7) / 8));
}

CCKeyPad* CCTabKeyPad::Pad() const { return dynamic_cast<CCKeyPad*>(m_pWnd); }

BOOL CCTabKeyPad::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  // Read afresh at each attach, since SetRect may have moved the item while it was hidden.
  m_attr.rect = GetRect();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  return TRUE;
}

BOOL CCTabKeyPad::ReleaseWnd() {
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  ReturnWnd();
  return TRUE;
}

BOOL CCTabKeyPad::AddKey(CCRect keyRect, const char* toolTipText, CCRect imageRect) {
  // The key is added with the caption source and paging flag in force at this moment, so set those
  // before adding keys.
  return m_tables.AddKey(keyRect, toolTipText, imageRect, m_attr.pCaptions, m_attr.bPagedCaptions, m_toolTip.get());
}

void CCTabKeyPad::Inform(UINT code) {
  m_listeners.Send(CCWM_KEYPAD_NOTIFY, WORD(code), reinterpret_cast<LPARAM>(this), true);
}

// ---------------------------------------------------------------------------
// Setters

void CCTabKeyPad::SetPictures(CCImage* backPicture, CCImage* upPicture, CCImage* downPicture) {
  m_attr.pBackPicture = backPicture;
  m_attr.pUpPicture = upPicture;
  m_attr.pDownPicture = downPicture;
  if (CCKeyPad* pad = Pad()) pad->SetPictures(backPicture, upPicture, downPicture);
}

void CCTabKeyPad::SetHotPictures(CCImage* upHotPicture, CCImage* downHotPicture) {
  m_attr.pUpHotPicture = upHotPicture;
  m_attr.pDownHotPicture = downHotPicture;
  if (CCKeyPad* pad = Pad()) pad->SetHotPictures(upHotPicture, downHotPicture);
}

void CCTabKeyPad::SetCaptionSource(CCSuperCollect* captions) {
  m_attr.pCaptions = captions;
  if (CCKeyPad* pad = Pad()) pad->SetCaptionSource(captions);
}

void CCTabKeyPad::SetColorOption(COLORREF frameColor, BOOL dotted) {
  m_attr.clrFrame = frameColor;
  m_attr.bDottedFrame = dotted != FALSE;
}

void CCTabKeyPad::SetReadOnly(BOOL readOnly) {
  m_attr.bReadOnly = readOnly != FALSE;
  if (CCKeyPad* pad = Pad()) pad->SetReadOnly(m_attr.bReadOnly);
}

void CCTabKeyPad::SetNeedOne(BOOL keepOne) {
  m_attr.bKeepOneLocked = keepOne != FALSE;
  if (CCKeyPad* pad = Pad()) {
    pad->SetKeepOneLocked(m_attr.bKeepOneLocked);
  } else if (m_attr.bKeepOneLocked && m_tables.IsNoneLocked()) {
    // With no pad to apply the rule, slot 0 is locked here so that it holds from now on.
    m_tables.SetLocked(0, true);
  }
}

void CCTabKeyPad::SetLockBits(const BYTE* bits, short count) {
  // Cut to the capacity of the bit set before either path uses it, so a larger count cannot run
  // past the set's end.
  const short bitCount = count > CCKeyPadTables::kBits ? short(CCKeyPadTables::kBits) : count;
  if (CCKeyPad* pad = Pad()) {
    pad->SetLockBits(bits, bitCount);
    return;
  }
  if (bits && bitCount > 0) CCKeyPadTables::TakeBits(&m_tables.LockBits(), bits, bitCount, false);
}

void CCTabKeyPad::EnableKey(short key, BOOL enable) {
  if (CCKeyPad* pad = Pad()) {
    pad->EnableKey(key, enable != FALSE);
    return;
  }
  if (m_tables.CheckEnableIndex(key, "EnableKey")) m_tables.SetEnabled(key, enable != FALSE);
}

void CCTabKeyPad::EnableAll(BOOL enable) {
  if (CCKeyPad* pad = Pad()) {
    pad->EnableAll(enable != FALSE);
    return;
  }
  if (enable)
    m_tables.EnableBits().SetAll();
  else
    m_tables.EnableBits().ClearAll();
}

void CCTabKeyPad::CheckKey(short slot) {
  if (CCKeyPad* pad = Pad()) {
    pad->LockKey(slot);
    return;
  }
  if (!m_tables.CheckSlot(slot, "CheckKey")) return;
  // The old lock must go before the new one is set. If the slot is itself the locked one, it is
  // cleared and locked again; in the opposite order it could end up unlocked. With slot 2 locked,
  // checking slot 5 leaves 5 locked and 2 free.
  if (m_attr.bSingleLock) {
    const short locked = m_tables.FindLockedSlot(false);
    if (locked >= 0) m_tables.SetLocked(locked, false);
  }
  m_tables.SetLocked(slot, true);
}

void CCTabKeyPad::UncheckKey(short slot) {
  if (CCKeyPad* pad = Pad()) {
    pad->UnlockKey(slot);
    return;
  }
  if (!m_tables.CheckSlot(slot, "UncheckKey")) return;
  // Under the keep-one rule the last lock stays: if only slot 3 is locked, unchecking it changes
  // nothing.
  if (m_attr.bKeepOneLocked && m_tables.FindLockedSlot(false, slot) < 0) return;
  m_tables.SetLocked(slot, false);
}

void CCTabKeyPad::SetKeyChecked(short slot, BOOL check) {
  if (check)
    CheckKey(slot);
  else
    UncheckKey(slot);
}

void CCTabKeyPad::CheckAll() {
  // Locking everything would break the single-lock rule, so the request is dropped before either
  // the pad or the tables see it.
  if (m_attr.bSingleLock) return;
  if (CCKeyPad* pad = Pad()) {
    pad->LockAll();
    return;
  }
  for (short slot = 0; slot < m_tables.GetSlotCount(); ++slot) m_tables.SetLocked(slot, true);
}

BOOL CCTabKeyPad::SetFocusKey(short key) {
  // The item stores no focus key, so a request made while the page is hidden fails and is not
  // remembered.
  CCKeyPad* pad = Pad();
  return pad ? pad->SetFocusKey(key) : FALSE;
}

// ---------------------------------------------------------------------------
// Queries

BOOL CCTabKeyPad::IsKeyChecked(short slot) {
  if (CCKeyPad* pad = Pad()) return pad->IsLockedAt(slot);
  return m_tables.IsLocked(slot);
}

BOOL CCTabKeyPad::IsAllChecked() {
  if (CCKeyPad* pad = Pad()) return pad->IsAllLocked();
  return m_tables.IsAllLocked();
}

BOOL CCTabKeyPad::IsNoneChecked() {
  if (CCKeyPad* pad = Pad()) return pad->IsNoneLocked();
  return m_tables.IsNoneLocked();
}

short CCTabKeyPad::FindFirstLocked(BOOL enabledOnly) {
  if (CCKeyPad* pad = Pad()) return pad->FindFirstLocked(enabledOnly != FALSE);
  return m_tables.FindFirstLocked(enabledOnly != FALSE);
}

void CCTabKeyPad::GetLockBits(CCBitSet& out) {
  if (CCKeyPad* pad = Pad()) {
    pad->GetLockBits(out);
    return;
  }
  out = m_tables.LockBits();
}

// Unlike GetLockBits, which fills the caller's set, this hands out a pointer to the live set of
// the pad or of the item. Ask again after the page is shown or left instead of keeping the
// pointer.
CCBitSet* CCTabKeyPad::GetLockBitSet() {
  if (CCKeyPad* pad = Pad()) return pad->GetLockBitSet();
  return &m_tables.LockBits();
}

BOOL CCTabKeyPad::IsKeyLocked(short key) {
  // Without a pad the answer is FALSE whatever the lock bits say; IsKeyChecked, which takes a
  // slot, also works while the page is hidden.
  CCKeyPad* pad = Pad();
  return pad ? pad->IsKeyLocked(key) : FALSE;
}

short CCTabKeyPad::GetCurKey() {
  // Without a pad this and the three queries below answer 0 without consulting the tables, so a
  // caller that needs a real key must know that the page is shown.
  CCKeyPad* pad = Pad();
  return pad ? pad->GetCurKey() : short(0);
}

short CCTabKeyPad::GetPressedKey() {
  CCKeyPad* pad = Pad();
  return pad ? pad->GetPressedKey() : short(0);
}

short CCTabKeyPad::CountEnabledUpTo(short n) {
  CCKeyPad* pad = Pad();
  return pad ? pad->CountEnabledUpTo(n) : short(0);
}

short CCTabKeyPad::FindNthEnabled(short n) {
  CCKeyPad* pad = Pad();
  return pad ? pad->FindNthEnabled(n) : short(0);
}
