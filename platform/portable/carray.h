// The class library's CArray: a growable array of values addressed by index.
//
// Indexes are checked. A bad index is a programming error: it raises an ASSERT
// report, and then
//  - a read or reference (GetAt, ElementAt, operator[]) yields a reference to
//    a dummy element of the array's type, reset to TYPE() on each bad access,
//    so writes through it land outside every array and are lost;
//  - SetAt, RemoveAt and a negative index to InsertAt or SetAtGrow change
//    nothing.
// Nothing outside the array's storage is ever read or written.
#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/portable/diag.h"
#include "platform/portable/wintypes.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
  static_assert(!std::is_same<TYPE, bool>::value, "use BOOL: GetData needs real storage");

 public:
  CArray() = default;
  virtual ~CArray() = default;
  CArray(const CArray& other) = default;
  CArray& operator=(const CArray& other) = default;
  CArray(CArray&& other) noexcept = default;
  CArray& operator=(CArray&& other) noexcept = default;

  INT_PTR GetSize() const { return (INT_PTR)m_items.size(); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_items.empty(); }

  // growBy is the least number of elements added to the storage when it must
  // grow; -1 keeps the current setting, 0 chooses automatically. A larger
  // array grows geometrically regardless, so that adding stays cheap.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    if (newSize < 0) {
      ASSERT(newSize >= 0);
      return;
    }
    if (growBy >= 0) m_growBy = growBy;
    if (newSize == 0) {
      std::vector<TYPE>().swap(m_items);
      return;
    }
    Reserve(newSize);
    m_items.resize((size_t)newSize);
  }

  const TYPE& GetAt(INT_PTR index) const { return IsValid(index) ? m_items[(size_t)index] : OutOfRange(); }
  TYPE& GetAt(INT_PTR index) { return IsValid(index) ? m_items[(size_t)index] : OutOfRange(); }
  TYPE& ElementAt(INT_PTR index) { return GetAt(index); }
  const TYPE& ElementAt(INT_PTR index) const { return GetAt(index); }
  const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
  TYPE& operator[](INT_PTR index) { return GetAt(index); }

  void SetAt(INT_PTR index, ARG_TYPE newElement) {
    if (!IsValid(index)) {
      OutOfRange();
      return;
    }
    m_items[(size_t)index] = newElement;
  }

  // The elements in order, or null when there are none.
  TYPE* GetData() { return m_items.empty() ? nullptr : m_items.data(); }
  const TYPE* GetData() const { return m_items.empty() ? nullptr : m_items.data(); }

  INT_PTR Add(ARG_TYPE newElement) {
    const INT_PTR index = GetSize();
    SetAtGrow(index, newElement);
    return index;
  }

  // Returns the index of the first appended element.
  INT_PTR Append(const CArray& source) {
    const INT_PTR first = GetSize();
    const std::vector<TYPE> copy(source.m_items);  // source may be this array
    Reserve(first + (INT_PTR)copy.size());
    m_items.insert(m_items.end(), copy.begin(), copy.end());
    return first;
  }

  void Copy(const CArray& source) {
    if (&source != this) m_items = source.m_items;
  }

  // An index past the end first grows the array up to it, as the class
  // library does.
  void InsertAt(INT_PTR index, ARG_TYPE newElement, INT_PTR count = 1) {
    if (index < 0 || count < 0) {
      ASSERT(index >= 0 && count >= 0);
      return;
    }
    const TYPE value(newElement);  // newElement may live in this array
    if (index > GetSize()) SetSize(index);
    Reserve(GetSize() + count);
    m_items.insert(m_items.begin() + index, (size_t)count, value);
  }

  void InsertAt(INT_PTR startIndex, const CArray* newArray) {
    if (!newArray || startIndex < 0) {
      ASSERT(newArray != nullptr && startIndex >= 0);
      return;
    }
    const std::vector<TYPE> copy(newArray->m_items);
    if (startIndex > GetSize()) SetSize(startIndex);
    Reserve(GetSize() + (INT_PTR)copy.size());
    m_items.insert(m_items.begin() + startIndex, copy.begin(), copy.end());
  }

  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (index < 0 || index > GetSize() || count < 0 || count > GetSize() - index) {
      ASSERT(!"CArray::RemoveAt range outside the array");
      return;
    }
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
  }

  void RemoveAll() { SetSize(0); }

  void SetAtGrow(INT_PTR index, ARG_TYPE newElement) {
    if (index < 0) {
      ASSERT(index >= 0);
      return;
    }
    if (index >= GetSize()) {
      const TYPE value(newElement);  // newElement may live in this array
      SetSize(index + 1);
      m_items[(size_t)index] = value;
    } else {
      m_items[(size_t)index] = newElement;
    }
  }

  void FreeExtra() { m_items.shrink_to_fit(); }

 private:
  bool IsValid(INT_PTR index) const { return index >= 0 && index < GetSize(); }

  static TYPE& OutOfRange() {
    ASSERT(!"CArray index out of range");
    static TYPE dummy;
    dummy = TYPE();
    return dummy;
  }

  void Reserve(INT_PTR needed) {
    const size_t capacity = m_items.capacity();
    if ((size_t)needed <= capacity) return;
    size_t step = m_growBy > 0 ? (size_t)m_growBy : 4;
    step = std::max(step, capacity / 2);
    m_items.reserve(std::max((size_t)needed, capacity + step));
  }

  std::vector<TYPE> m_items;
  INT_PTR m_growBy = 0;
};
