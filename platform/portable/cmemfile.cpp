/*
 * Keeps a file's contents in one contiguous block, either attached by the caller or allocated
 * here. m_fileSize marks the end of the data inside a block of m_bufferSize bytes and never
 * exceeds it, while m_position may lie beyond both after a seek. Write and SetLength call
 * EnsureRoom before they touch the block, and only EnsureRoom enlarges it and takes ownership of
 * the new one.
 */
#include "platform/portable/cmemfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/portable/diag.h"

namespace {

[[noreturn]] void ThrowMemFailure(const char* operation, int cause) {
  REPORT_ERROR("CMemFile::%s failed (cause %d)", operation, cause);
  throw CFileException(cause);
}

}  // namespace

CMemFile::CMemFile(UINT growBytes) : m_growBytes(growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes) : m_growBytes(growBytes) {
  Attach(buffer, bufferSize, growBytes);
}

CMemFile::~CMemFile() { ReleaseBlock(); }

// Frees the block only when this object allocated it; an attached one is merely forgotten.
// m_growBytes survives, so a file that may grow can be written again after Close or Detach.
void CMemFile::ReleaseBlock() {
  if (m_ownsBuffer) std::free(m_buffer);
  m_buffer = nullptr;
  m_bufferSize = m_fileSize = m_position = 0;
  m_ownsBuffer = false;
}

void CMemFile::Attach(BYTE* buffer, UINT bufferSize, UINT growBytes) {
  ReleaseBlock();
  if (!buffer) bufferSize = 0;
  m_buffer = buffer;
  m_bufferSize = bufferSize;
  m_fileSize = growBytes == 0 ? bufferSize : 0;
  m_growBytes = growBytes;
}

BYTE* CMemFile::Detach() {
  BYTE* buffer = m_buffer;
  m_ownsBuffer = false;  // the caller owns it now
  ReleaseBlock();
  return buffer;
}

BOOL CMemFile::Open(LPCTSTR fileName, UINT, CFileException* error) {
  ASSERT(!"CMemFile cannot be opened by name");
  if (error) *error = CFileException(CFileException::genericException, -1, fileName);
  return FALSE;
}

void CMemFile::EnsureRoom(ULONGLONG needed) {
  // needed is the total size the block must have, not the increase.
  if (needed <= m_bufferSize) return;
  if (m_growBytes == 0 || needed > SIZE_MAX) ThrowMemFailure("Write", CFileException::diskFull);
  // Whole steps of growBytes, and at least half again the present block, so
  // that a file written in small pieces is not copied over and over.
  size_t capacity = (size_t)needed;
  // With a step of 1024, a block of 4096 and a need of 4100, rounding gives 5120 and growth by
  // half gives 6144, so 6144 is allocated. The SIZE_MAX tests skip an enlargement that would
  // overflow.
  const size_t step = m_growBytes;
  if (capacity % step != 0 && capacity <= SIZE_MAX - step) capacity += step - capacity % step;
  if (m_bufferSize / 2 <= SIZE_MAX - m_bufferSize) capacity = std::max(capacity, m_bufferSize + m_bufferSize / 2);

  BYTE* grown;
  // realloc accepts only memory from malloc, so an attached block is copied instead. If either
  // allocation fails the members are still unchanged, and the old contents outlive the exception.
  if (m_ownsBuffer) {
    grown = static_cast<BYTE*>(std::realloc(m_buffer, capacity));
  } else {
    grown = static_cast<BYTE*>(std::malloc(capacity));
    if (grown && m_fileSize > 0) std::memcpy(grown, m_buffer, m_fileSize);
  }
  if (!grown) ThrowMemFailure("Write", CFileException::diskFull);
  m_buffer = grown;
  m_bufferSize = capacity;
  m_ownsBuffer = true;
}

UINT CMemFile::Read(void* buffer, UINT count) {
  if (count == 0 || m_position >= m_fileSize) return 0;
  if (!buffer) {
    ASSERT(buffer != nullptr);
    return 0;
  }
  // A request past the end is cut short: at position 90 of 100 bytes, asking for 20 returns 10.
  const size_t available = std::min<size_t>(count, m_fileSize - m_position);
  std::memcpy(buffer, m_buffer + m_position, available);
  m_position += available;
  return (UINT)available;
}

void CMemFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  if (!buffer) {
    ASSERT(buffer != nullptr);
    ThrowMemFailure("Write", CFileException::genericException);
  }
  // Added in 64 bits, so that the sum cannot wrap where size_t has 32.
  const ULONGLONG end = (ULONGLONG)m_position + count;
  EnsureRoom(end);
  // A write after a seek past the end leaves zeros in the gap, as a disk file
  // does, not whatever the block held.
  if (m_position > m_fileSize) std::memset(m_buffer + m_fileSize, 0, m_position - m_fileSize);
  std::memmove(m_buffer + m_position, buffer, count);
  m_position = (size_t)end;
  m_fileSize = std::max(m_fileSize, m_position);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
  ULONGLONG base = 0;
  switch (from) {
    case begin: base = 0; break;
    case current: base = m_position; break;
    case end: base = m_fileSize; break;
    default:
      ASSERT(from <= end);
      ThrowMemFailure("Seek", CFileException::badSeek);
  }
  // Before the start is an error; past the end is allowed, up to what memory
  // can address.
  ULONGLONG target;
  if (offset < 0) {
    // Negating the lowest LONGLONG directly would overflow, so one is added before the negation
    // and one after it: -5 gives 4, then 5.
    const ULONGLONG back = (ULONGLONG)(-(offset + 1)) + 1;
    if (back > base) ThrowMemFailure("Seek", CFileException::badSeek);
    target = base - back;
  } else {
    if ((ULONGLONG)offset > (ULONGLONG)SIZE_MAX - base) ThrowMemFailure("Seek", CFileException::badSeek);
    target = base + (ULONGLONG)offset;
  }
  m_position = (size_t)target;
  return target;
}

// Growing fills the new bytes with zeros; shrinking keeps the block as large as it was and pulls
// the position back to the new end.
void CMemFile::SetLength(ULONGLONG newLength) {
  EnsureRoom(newLength);
  if (newLength > m_fileSize) std::memset(m_buffer + m_fileSize, 0, (size_t)newLength - m_fileSize);
  m_fileSize = (size_t)newLength;
  if (m_position > m_fileSize) m_position = m_fileSize;
}

void CMemFile::Close() { ReleaseBlock(); }
