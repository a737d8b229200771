// The library's stack: a CArray whose last element is the top. Elements are
// copied in and out by value; element 0 is the oldest. Popping or reading an
// empty stack is a programming error: it is reported and yields a
// default-constructed element, never a read outside the array.
#pragma once

#include "platform/core.h"

template <class T>
class CCStack {
 public:
  CCStack() = default;
  CCStack(const CCStack& other) { m_aItems.Copy(other.m_aItems); }
  CCStack& operator=(const CCStack& other) {
    if (this != &other) m_aItems.Copy(other.m_aItems);
    return *this;
  }
  virtual ~CCStack() = default;

  void Push(const T& item) { m_aItems.Add(item); }

  T Pop() {
    if (m_aItems.IsEmpty()) {
      ASSERT(!"ccstack: Pop on an empty stack");
      return T();
    }
    const INT_PTR top = m_aItems.GetUpperBound();
    T item = m_aItems.GetAt(top);
    m_aItems.RemoveAt(top);
    return item;
  }

  // Element i, 0 the oldest; out-of-range indexes are the array's own
  // checked error.
  T GetAt(int i) const {
    if (m_aItems.IsEmpty()) {
      ASSERT(!"ccstack: GetAt on an empty stack");
      return T();
    }
    return m_aItems.GetAt(i);
  }

  int GetCount() const { return (int)m_aItems.GetSize(); }
  BOOL IsEmpty() const { return m_aItems.IsEmpty(); }
  void RemoveAll() { m_aItems.RemoveAll(); }

 private:
  CArray<T> m_aItems;
};
