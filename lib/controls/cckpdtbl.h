// The working objects of a key pad: each key's rectangle and frame
// rectangle, the slot table (slot i holds a key index and owns lock bit i)
// and the enable and lock sets. A key-pad item owns one and lends it to the
// pad it attaches; a pad used on its own owns its own.
//
// Both sets always keep 256 bits, so keys and slots are limited to 256: an
// index outside a table or the sets is refused with a report, never used.
#pragma once

#include <windows.h>

#include <vector>

#include "lib/foundation/ccbitset.h"
#include "lib/foundation/ccrect.h"

class CCSuperCollect;
class CCToolTip;

class CCKeyPadTables {
 public:
  enum { kBits = 256 };

  // Every key enabled, no slot locked.
  CCKeyPadTables();

  // Refused (FALSE, nothing changes) when the pad holds 256 keys already, or
  // when captions are given and hold too few for one more key (with paged
  // captions, count / (slots + 1) per page). A frame rectangle of
  // (-1, -1, 0, 0) takes the key rectangle. The key becomes tool key + 1 of
  // the tooltip, when there is one.
  BOOL AddKey(const CCRect& keyRect, const char* toolTipText, const CCRect& imageRect, CCSuperCollect* captions,
              bool pagedCaptions, CCToolTip* toolTip);
  // Appends a slot holding the key; refused (FALSE) for a 257th slot or a
  // key outside the sets.
  BOOL AddKeyCode(short key);

  short GetKeyCount() const { return short(m_keyRects.size()); }
  short GetSlotCount() const { return short(m_keyCodes.size()); }
  bool IsKey(int key) const { return key >= 0 && key < GetKeyCount(); }
  bool IsSlot(int slot) const { return slot >= 0 && slot < GetSlotCount(); }
  // As IsKey and IsSlot, with an error report naming the operation.
  bool CheckKey(int key, const char* operation) const;
  bool CheckSlot(int slot, const char* operation) const;
  // A key index the enable set can hold (0..255), whether or not the key
  // has been added yet; reported otherwise.
  bool CheckEnableIndex(int key, const char* operation) const;

  const CCRect& KeyRect(short key) const { return m_keyRects[size_t(key)]; }
  const CCRect& ImageRect(short key) const { return m_imageRects[size_t(key)]; }
  short KeyOfSlot(short slot) const { return m_keyCodes[size_t(slot)]; }
  // The first slot that holds the key, or -1.
  short FindSlot(short key) const;

  bool IsEnabled(int key) const { return key >= 0 && key < kBits && m_enableBits.IsSet(key); }
  bool IsLocked(int slot) const { return slot >= 0 && slot < kBits && m_lockBits.IsSet(slot); }
  void SetEnabled(int key, bool enabled) { m_enableBits.Set(key, enabled); }
  void SetLocked(int slot, bool locked) { m_lockBits.Set(slot, locked); }
  CCBitSet& EnableBits() { return m_enableBits; }
  CCBitSet& LockBits() { return m_lockBits; }

  // The first locked slot other than `except`, skipping slots whose key is
  // disabled when enabledOnly; -1 when none.
  short FindLockedSlot(bool enabledOnly, short except = -1) const;
  // Every slot locked (true without slots) / no slot locked.
  bool IsAllLocked() const;
  bool IsNoneLocked() const { return FindLockedSlot(false) < 0; }
  // The key of the first locked slot, or -1.
  short FindFirstLocked(bool enabledOnly) const;
  // The first enabled key in index order, or -1.
  short FirstEnabledKey() const;
  // Enabled keys among 0..n; -1 when there are none.
  short CountEnabledUpTo(short n) const;
  // The key at which the count of enabled keys, walking in order, reaches
  // n; -1 when it never does.
  short FindNthEnabled(short n) const;
  // The first key whose rectangle holds the point (right and bottom edges
  // excluded), or -1.
  short HitTest(int x, int y) const;

  // Takes bitCount bits from bytes ((bitCount + 7) / 8 of them) into the
  // first bits of a 256-bit set; the set keeps its size, and the bits the
  // source does not reach are cleared, or kept with keepRest.
  static void TakeBits(CCBitSet* set, const BYTE* bytes, int bitCount, bool keepRest);

 private:
  std::vector<CCRect> m_keyRects;
  std::vector<CCRect> m_imageRects;
  std::vector<short> m_keyCodes;
  CCBitSet m_enableBits;
  CCBitSet m_lockBits;
};
