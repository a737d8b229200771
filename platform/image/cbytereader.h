// A bounded little-endian reader over a byte buffer that the decoders use for
// every access to file data: each read checks what is left and fails instead
// of reading past the end, so a truncated or lying file cannot take a decoder
// outside its buffer.
#pragma once

#include <cstddef>

#include "platform/portable/wintypes.h"

class CByteReader {
 public:
  CByteReader(const BYTE* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

  size_t Size() const { return m_size; }
  size_t Position() const { return m_position; }
  size_t Remaining() const { return m_size - m_position; }

  // True when count bytes start at offset inside the buffer.
  bool Has(size_t offset, size_t count) const {
    return offset <= m_size && count <= m_size - offset;
  }

  // Absolute reads; the position does not move.
  bool ByteAt(size_t offset, BYTE& value) const {
    if (!Has(offset, 1)) return false;
    value = m_data[offset];
    return true;
  }
  bool WordAt(size_t offset, WORD& value) const {
    if (!Has(offset, 2)) return false;
    value = WORD(m_data[offset] | (m_data[offset + 1] << 8));
    return true;
  }
  bool DwordAt(size_t offset, DWORD& value) const {
    if (!Has(offset, 4)) return false;
    value = DWORD(m_data[offset]) | (DWORD(m_data[offset + 1]) << 8) | (DWORD(m_data[offset + 2]) << 16) |
            (DWORD(m_data[offset + 3]) << 24);
    return true;
  }
  bool LongAt(size_t offset, LONG& value) const {
    DWORD raw = 0;
    if (!DwordAt(offset, raw)) return false;
    value = LONG(raw);  // two's complement, as the file stores it
    return true;
  }
  // A pointer to count bytes at offset, or null when they are not all there.
  const BYTE* BytesAt(size_t offset, size_t count) const { return Has(offset, count) ? m_data + offset : nullptr; }

  // Sequential reads from the current position; a failed read leaves the
  // position where it was.
  bool Seek(size_t offset) {
    if (offset > m_size) return false;
    m_position = offset;
    return true;
  }
  bool Skip(size_t count) {
    if (!Has(m_position, count)) return false;
    m_position += count;
    return true;
  }
  bool ReadByte(BYTE& value) {
    if (!ByteAt(m_position, value)) return false;
    ++m_position;
    return true;
  }
  bool ReadWord(WORD& value) {
    if (!WordAt(m_position, value)) return false;
    m_position += 2;
    return true;
  }
  bool ReadBytes(size_t count, const BYTE*& bytes) {
    bytes = BytesAt(m_position, count);
    if (!bytes) return false;
    m_position += count;
    return true;
  }

 private:
  const BYTE* m_data;
  size_t m_size;
  size_t m_position = 0;
};
