/*
 * Holds a key pad's rectangles, slots and bit sets, and answers the lookups the pad makes on them.
 * AddKey grows the two rectangle lists together, so one key index serves both and the enable set,
 * while AddKeyCode grows the slot list, whose index serves the lock set. Lookups scan from index 0
 * upward, so the lowest index wins where rectangles overlap or a key sits in two slots.
 */
#include "lib/controls/cckpdtbl.h"

#include "lib/controls/cctoltip.h"
#include "lib/foundation/ccsprclc.h"
#include "platform/portable/diag.h"

// Enabling all bits up front makes a key usable as soon as AddKey gives it a rectangle.
CCKeyPadTables::CCKeyPadTables() : m_enableBits(kBits), m_lockBits(kBits) { m_enableBits.SetAll(); }

BOOL CCKeyPadTables::AddKey(const CCRect& keyRect, const char* toolTipText, const CCRect& imageRect,
                            CCSuperCollect* captions, bool pagedCaptions, CCToolTip* toolTip) {
  const int keyCount = GetKeyCount();
  if (keyCount >= kBits) {
    REPORT_ERROR("KeyPad Error : Too many keys\nKey count : %d", keyCount);
    return FALSE;
  }
  if (captions) {
    const int count = captions->GetCount();
    // With 12 captions and 3 slots a page holds 12 / 4 = 3, so a fourth key is refused. The slot
    // count is the one at the time of this call.
    const int perPage = pagedCaptions ? count / (GetSlotCount() + 1) : count;
    if (perPage < keyCount + 1) return FALSE;
  }
  const bool ownFrame = !(imageRect.left == -1 && imageRect.top == -1 && imageRect.right == 0 && imageRect.bottom == 0);
  m_imageRects.push_back(ownFrame ? imageRect : keyRect);
  m_keyRects.push_back(keyRect);
  // The rectangle is already stored, so the count is the new index plus one: key 0 becomes tool 1.
  if (toolTip) toolTip->AddTool(nullptr, toolTipText, &keyRect, UINT(GetKeyCount()));
  return TRUE;
}

BOOL CCKeyPadTables::AddKeyCode(short key) {
  if (GetSlotCount() >= kBits) {
    REPORT_ERROR("KeyPad Error : Too many slots\nSlot count : %d", int(GetSlotCount()));
    return FALSE;
  }
  // The test is against the bit sets, not the key table, so a slot may name a key without a
  // rectangle. Check IsKey before passing such a key to KeyRect, which does not check its index.
  if (!CheckEnableIndex(key, "AddKeyCode")) return FALSE;
  m_keyCodes.push_back(key);
  return TRUE;
}

bool CCKeyPadTables::CheckKey(int key, const char* operation) const {
  if (IsKey(key)) return true;
  REPORT_ERROR("KeyPad Error : Key is out of range\nOperation : %s, key %d of %d", operation, key,
               int(GetKeyCount()));
  return false;
}

bool CCKeyPadTables::CheckSlot(int slot, const char* operation) const {
  if (IsSlot(slot)) return true;
  REPORT_ERROR("KeyPad Error : Slot is out of range\nOperation : %s, slot %d of %d", operation, slot,
               int(GetSlotCount()));
  return false;
}

bool CCKeyPadTables::CheckEnableIndex(int key, const char* operation) const {
  if (key >= 0 && key < kBits) return true;
  REPORT_ERROR("KeyPad Error : Key is outside the bit sets\nOperation : %s, key %d", operation, key);
  return false;
}

short CCKeyPadTables::FindSlot(short key) const {
  for (short slot = 0; slot < GetSlotCount(); ++slot)
    if (m_keyCodes[size_t(slot)] == key) return slot;
  return -1;
}

short CCKeyPadTables::FindLockedSlot(bool enabledOnly, short except) const {
  for (short slot = 0; slot < GetSlotCount(); ++slot) {
    // The default except of -1 matches no slot, so nothing is left out.
    if (slot == except || !IsLocked(slot)) continue;
    if (enabledOnly && !IsEnabled(KeyOfSlot(slot))) continue;
    return slot;
  }
  return -1;
}

bool CCKeyPadTables::IsAllLocked() const {
  for (short slot = 0; slot < GetSlotCount(); ++slot)
    if (!IsLocked(slot)) return false;
  return true;
}

short CCKeyPadTables::FindFirstLocked(bool enabledOnly) const {
  const short slot = FindLockedSlot(enabledOnly);
  return slot < 0 ? short(-1) : KeyOfSlot(slot);
}

short CCKeyPadTables::FirstEnabledKey() const {
  for (short key = 0; key < GetKeyCount(); ++key)
    if (IsEnabled(key)) return key;
  return -1;
}

short CCKeyPadTables::CountEnabledUpTo(short n) const {
  short count = 0;
  for (short key = 0; key <= n && key < GetKeyCount(); ++key)
    if (IsEnabled(key)) ++count;
  return count == 0 ? short(-1) : count;
}

// n counts from one: with keys 1 and 3 enabled, n = 2 gives key 3.
short CCKeyPadTables::FindNthEnabled(short n) const {
  short count = 0;
  for (short key = 0; key < GetKeyCount(); ++key) {
    if (IsEnabled(key)) ++count;
    if (count == n) return key;
  }
  return -1;
}

short CCKeyPadTables::HitTest(int x, int y) const {
  for (short key = 0; key < GetKeyCount(); ++key)
    if (m_keyRects[size_t(key)].PtInRect(CPoint(x, y))) return key;
  return -1;
}

void CCKeyPadTables::TakeBits(CCBitSet* set, const BYTE* bytes, int bitCount, bool keepRest) {
  // Missing or empty input leaves the set as it was, even without keepRest.
  if (!set || !bytes || bitCount <= 0) return;
  CCBitSet source(0);
  source.SetBits(bytes, bitCount);
  // Clearing has to precede the copy, or it would wipe the bits just taken.
  if (!keepRest) set->ClearAll();
  set->CopyCommon(source);
}
