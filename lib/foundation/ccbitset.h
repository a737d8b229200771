// A fixed-size set of bits with a running count of the set ones: the enable,
// lock, open, mark and selection states of key pads, list boxes, trees and
// transitions. IsSet and Set sit in paint and hit-test loops, so they are a
// shift, a mask and a table look-up with no allocation.
#pragma once

#include <memory>

#include "platform/portable/wintypes.h"

class CCBitSet {
 public:
  // Allocates size/8 + 1 bytes, all clear: a size that is a multiple of 8
  // still gets one spare byte, and size 0 gets one byte.
  explicit CCBitSet(int size);
  CCBitSet(const CCBitSet& other);
  ~CCBitSet();

  int GetSize() const { return m_nSize; }
  int GetSetCount() const { return m_nCount; }
  // Raw bytes for callers that fill them directly; they call Recount (or
  // SetBits) afterwards. The array holds GetByteLength() bytes.
  BYTE* GetBits() const { return m_pBits.get(); }
  int GetByteLength() const { return m_nSize / 8 + 1; }

  BOOL IsSet(int index) const;
  void Set(int index, BOOL value);

  void ClearAll();
  void SetAll();  // sets the spare bits too; the count stays the size
  void Invert();  // inverts the spare bits too
  BOOL IsEmpty() const { return m_nCount <= 0 ? TRUE : FALSE; }
  BOOL IsFull() const { return m_nCount == m_nSize ? TRUE : FALSE; }
  int FindFirstSet() const;
  void Recount();

  // Takes n bits from bytes, which holds (n + 7) / 8 bytes; n = 0 keeps the
  // current size. The array is reallocated when its byte length changes.
  void SetBits(const BYTE* bytes, int n);

  // Combine byte by byte over the bytes both sets have.
  void And(const CCBitSet& other);
  void Or(const CCBitSet& other);
  void Xor(const CCBitSet& other);

  // Equal byte arrays, spare bits included; sets of different byte lengths
  // are unequal.
  BOOL operator==(const CCBitSet& other) const;
  // Becomes a copy of the other: its size, its bytes and its count.
  CCBitSet& operator=(const CCBitSet& other);
  // Copies the bits both sets have; this set keeps its own size.
  void CopyCommon(const CCBitSet& other);
  // Grows to size bits, keeping the bits it has; the new ones take value.
  // A size no larger than the set's changes nothing.
  void Grow(int size, BOOL value);

 private:
  static int ByteLengthFor(int size) { return size / 8 + 1; }
  BOOL IsValidIndex(int index) const;
  // Makes the array the byte length for size, keeping nothing of the old.
  void Resize(int size);
  // Combines the common bytes and recounts; reports a smaller other set.
  template <typename Combine>
  void CombineWith(const CCBitSet& other, const char* operation, Combine combine);

  std::unique_ptr<BYTE[]> m_pBits;
  int m_nSize;
  int m_nCount;
};
