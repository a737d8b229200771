/*
 * Keeps a set of bits packed in a byte array, together with a count of the set ones. Bit changes
 * through Set adjust the count as they go, while operations that work on whole bytes work it out
 * from the size or call Recount at the end. The array has size / 8 + 1 bytes, so there are bits
 * past the size: they may hold anything and are left out of the count. The byte length is derived
 * from m_nSize, so code that replaces the array compares lengths before it stores the new size.
 */
#include "lib/foundation/ccbitset.h"

#include <cstring>

#include "platform/portable/diag.h"

namespace {

const BYTE kBitMask[8] = {1, 2, 4, 8, 16, 32, 64, 128};

int CountBitsInByte(BYTE value) {
  int count = 0;
  // Each step clears the lowest set bit, so the loop runs once per set bit: 22 becomes 20, 16,
  // then 0, which gives 3.
  for (; value; value &= static_cast<BYTE>(value - 1)) ++count;
  return count;
}

}  // namespace

CCBitSet::CCBitSet(int size) : m_nSize(0), m_nCount(0) {
  if (size < 0) {
    REPORT_ERROR("BitSet Error : Size is negative\nSize : %d", size);
    size = 0;
  }
  Resize(size);
}

CCBitSet::CCBitSet(const CCBitSet& other) : m_nSize(0), m_nCount(0) {
  // Gives the set its one-byte array first. Without it, a source of fewer than 8 bits would match
  // the byte length of the empty set, and the assignment would copy into a null pointer.
  Resize(0);
  *this = other;
}

CCBitSet::~CCBitSet() = default;

void CCBitSet::Resize(int size) {
  const int length = ByteLengthFor(size);
  // GetByteLength still reports the old size here; the null test covers construction, when size 0
  // already implies one byte but nothing is allocated.
  if (!m_pBits || length != GetByteLength()) m_pBits.reset(new BYTE[length]);
  memset(m_pBits.get(), 0, length);
  m_nSize = size;
  m_nCount = 0;
}

BOOL CCBitSet::IsValidIndex(int index) const {
  ASSERT(index >= 0 && index < m_nSize);
  return index >= 0 && index < m_nSize ? TRUE : FALSE;
}

BOOL CCBitSet::IsSet(int index) const {
  if (!IsValidIndex(index)) return FALSE;
  // Index 13 lies in byte 1 (13 >> 3) under mask 32 (bit 13 & 7 = 5).
  return (m_pBits[index >> 3] & kBitMask[index & 7]) != 0 ? TRUE : FALSE;
}

void CCBitSet::Set(int index, BOOL value) {
  if (!IsValidIndex(index)) return;
  BYTE& byte = m_pBits[index >> 3];
  const BYTE mask = kBitMask[index & 7];
  if (value) {
    // The count moves only when the bit really changes, so setting a bit twice counts it once.
    if (!(byte & mask)) {
      byte |= mask;
      ++m_nCount;
    }
  } else if (byte & mask) {
    byte &= static_cast<BYTE>(~mask);
    --m_nCount;
  }
}

void CCBitSet::ClearAll() {
  memset(m_pBits.get(), 0, GetByteLength());
  m_nCount = 0;
}

void CCBitSet::SetAll() {
  // The spare bits become 1 as well: a 10-bit set ends with the byte 0xFF, not 0x03, and
  // operator== sees that difference.
  memset(m_pBits.get(), 0xFF, GetByteLength());
  m_nCount = m_nSize;
}

void CCBitSet::Invert() {
  BYTE* bits = m_pBits.get();
  for (int i = 0; i < GetByteLength(); ++i) bits[i] = static_cast<BYTE>(~bits[i]);
  // Spare bits are not in the count, so the complement is exact: 3 set out of 10 become 7.
  m_nCount = m_nSize - m_nCount;
}

int CCBitSet::FindFirstSet() const {
  for (int byteIndex = 0; byteIndex * 8 < m_nSize; ++byteIndex) {
    if (!m_pBits[byteIndex]) continue;
    for (int bit = 0; bit < 8; ++bit) {
      const int index = byteIndex * 8 + bit;
      // With size 10, byte 1 holds indexes 8 to 15; reaching index 10 means that bits 8 and 9 were
      // clear.
      if (index >= m_nSize) return -1;  // only spare bits are set here
      if (m_pBits[byteIndex] & kBitMask[bit]) return index;
    }
  }
  return -1;
}

void CCBitSet::Recount() {
  const int wholeBytes = m_nSize / 8;
  int count = 0;
  for (int i = 0; i < wholeBytes; ++i) count += CountBitsInByte(m_pBits[i]);
  // The last byte also holds the spare bits, which never count.
  const int remainingBits = m_nSize % 8;
  // For size 12 the mask is (1 << 4) - 1 = 15, which keeps bits 8 to 11 of the set.
  if (remainingBits) count += CountBitsInByte(static_cast<BYTE>(m_pBits[wholeBytes] & ((1 << remainingBits) - 1)));
  m_nCount = count;
}

void CCBitSet::SetBits(const BYTE* bytes, int n) {
  if (n < 0) {
    REPORT_ERROR("BitSet Error : Bit count is negative\nBit count : %d", n);
    return;
  }
  if (n == 0) n = m_nSize;
  if (!bytes) {
    REPORT_ERROR("BitSet Error : No source bytes\nBit count : %d", n);
    return;
  }
  // A source of n bits holds only (n + 7) / 8 bytes; the spare byte that a
  // multiple of 8 gets here is cleared, not read past the source's end.
  const int sourceLength = (n + 7) / 8;
  // For n = 16 the source has 2 bytes and the array 3; for n = 12 both have 2.
  const int length = ByteLengthFor(n);
  if (length != GetByteLength()) {
    // The source may be this set's own array: fill the new one before the
    // old one goes.
    std::unique_ptr<BYTE[]> bits(new BYTE[length]);
    memset(bits.get(), 0, length);
    memcpy(bits.get(), bytes, sourceLength);
    m_pBits = std::move(bits);
  } else {
    // memmove because the source may overlap this set's own array.
    memmove(m_pBits.get(), bytes, sourceLength);
    if (sourceLength < length) memset(m_pBits.get() + sourceLength, 0, length - sourceLength);
  }
  m_nSize = n;
  Recount();
}

template <typename Combine>
void CCBitSet::CombineWith(const CCBitSet& other, const char* operation, Combine combine) {
  int length = GetByteLength();
  if (other.GetByteLength() < length) {
    REPORT_ERROR("BitSet Error : Other set is smaller\nOperation : %s, size %d with size %d", operation, m_nSize,
                 other.m_nSize);
    // The bytes past the shorter set keep their values, even for And: sizes 20 and 10 combine two
    // bytes and leave the third alone.
    length = other.GetByteLength();
  }
  BYTE* bits = m_pBits.get();
  const BYTE* otherBits = other.m_pBits.get();
  for (int i = 0; i < length; ++i) bits[i] = combine(bits[i], otherBits[i]);
  Recount();
}

void CCBitSet::And(const CCBitSet& other) {
  CombineWith(other, "And", [](BYTE a, BYTE b) { return static_cast<BYTE>(a & b); });
}

void CCBitSet::Or(const CCBitSet& other) {
  CombineWith(other, "Or", [](BYTE a, BYTE b) { return static_cast<BYTE>(a | b); });
}

void CCBitSet::Xor(const CCBitSet& other) {
  CombineWith(other, "Xor", [](BYTE a, BYTE b) { return static_cast<BYTE>(a ^ b); });
}

BOOL CCBitSet::operator==(const CCBitSet& other) const {
  // Sets of different byte lengths differ; comparing would read past the
  // shorter array.
  if (other.GetByteLength() != GetByteLength()) return FALSE;
  return memcmp(m_pBits.get(), other.m_pBits.get(), GetByteLength()) == 0 ? TRUE : FALSE;
}

CCBitSet& CCBitSet::operator=(const CCBitSet& other) {
  if (&other == this) return *this;
  // The whole array, spare byte included, so that the copy compares equal
  // to its source.
  const int length = other.GetByteLength();
  // Must run before m_nSize changes, since GetByteLength describes the array now held.
  if (length != GetByteLength()) m_pBits.reset(new BYTE[length]);
  memcpy(m_pBits.get(), other.m_pBits.get(), length);
  m_nSize = other.m_nSize;
  m_nCount = other.m_nCount;
  return *this;
}

void CCBitSet::CopyCommon(const CCBitSet& other) {
  const int n = m_nSize < other.m_nSize ? m_nSize : other.m_nSize;
  if (n == 0) return;
  memcpy(m_pBits.get(), other.m_pBits.get(), n / 8);
  // The bits of a partly shared byte go one by one, so this set's bits from n on survive. With n =
  // 10, one byte is copied whole and bits 8 and 9 singly.
  for (int i = n / 8 * 8; i < n; ++i) Set(i, other.IsSet(i));
  // The memcpy above bypassed the count, so the adjustments made by Set started from a stale
  // number.
  Recount();
}

void CCBitSet::Grow(int size, BOOL value) {
  if (size <= m_nSize) return;
  CCBitSet grown(size);
  // The fill comes before the copy, which then overwrites the old range: growing from 10 to 20
  // with TRUE leaves bits 10 to 19 set and restores 0 to 9.
  if (value) grown.SetAll();
  grown.CopyCommon(*this);
  *this = grown;
}
