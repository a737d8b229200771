// The class library's CList: a doubly linked list whose elements are reached
// through POSITIONs.
//
// A POSITION is checked against the list that issued it. A null or foreign
// POSITION is a programming error: it raises an ASSERT report, and then a read
// or reference yields a dummy element (reset to TYPE() each time), GetNext and
// GetPrev end the walk by setting the POSITION to null, and SetAt, RemoveAt and
// the inserts change nothing. A POSITION of an element already removed cannot
// be detected and must not be used, as with the class library.
#pragma once

#include "platform/portable/diag.h"
#include "platform/portable/position.h"
#include "platform/portable/wintypes.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
 public:
  // The block size of the class library's node allocator; nodes here are
  // allocated one by one, so it is accepted and ignored.
  explicit CList(INT_PTR blockSize = 10) { (void)blockSize; }
  CList(const CList& other) { AddTail(&other); }
  CList& operator=(const CList& other) {
    if (&other != this) {
      RemoveAll();
      AddTail(&other);
    }
    return *this;
  }
  virtual ~CList() { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }

  TYPE& GetHead() { return m_head ? m_head->data : Dummy("CList::GetHead on an empty list"); }
  const TYPE& GetHead() const { return m_head ? m_head->data : Dummy("CList::GetHead on an empty list"); }
  TYPE& GetTail() { return m_tail ? m_tail->data : Dummy("CList::GetTail on an empty list"); }
  const TYPE& GetTail() const { return m_tail ? m_tail->data : Dummy("CList::GetTail on an empty list"); }

  TYPE RemoveHead() {
    if (!m_head) return Dummy("CList::RemoveHead on an empty list");
    TYPE value(m_head->data);
    Unlink(m_head);
    return value;
  }
  TYPE RemoveTail() {
    if (!m_tail) return Dummy("CList::RemoveTail on an empty list");
    TYPE value(m_tail->data);
    Unlink(m_tail);
    return value;
  }

  POSITION AddHead(ARG_TYPE newElement) { return ToPosition(LinkBefore(m_head, newElement)); }
  POSITION AddTail(ARG_TYPE newElement) { return ToPosition(LinkAfter(m_tail, newElement)); }

  // The other list may be this one: only the elements present at the call
  // are added.
  void AddHead(const CList* newList) {
    if (!newList) {
      ASSERT(newList != nullptr);
      return;
    }
    INT_PTR remaining = newList->m_count;
    for (Node* node = newList->m_tail; node && remaining > 0; --remaining) {
      Node* previous = node->prev;
      LinkBefore(m_head, node->data);
      node = previous;
    }
  }
  void AddTail(const CList* newList) {
    if (!newList) {
      ASSERT(newList != nullptr);
      return;
    }
    INT_PTR remaining = newList->m_count;
    for (Node* node = newList->m_head; node && remaining > 0; --remaining) {
      Node* next = node->next;
      LinkAfter(m_tail, node->data);
      node = next;
    }
  }

  void RemoveAll() {
    Node* node = m_head;
    while (node) {
      Node* next = node->next;
      delete node;
      node = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
  }

  POSITION GetHeadPosition() const { return ToPosition(m_head); }
  POSITION GetTailPosition() const { return ToPosition(m_tail); }

  TYPE& GetNext(POSITION& position) { return Step(position, true); }
  const TYPE& GetNext(POSITION& position) const { return const_cast<CList*>(this)->Step(position, true); }
  TYPE& GetPrev(POSITION& position) { return Step(position, false); }
  const TYPE& GetPrev(POSITION& position) const { return const_cast<CList*>(this)->Step(position, false); }

  TYPE& GetAt(POSITION position) {
    Node* node = FromPosition(position);
    return node ? node->data : Dummy(nullptr);
  }
  const TYPE& GetAt(POSITION position) const { return const_cast<CList*>(this)->GetAt(position); }

  void SetAt(POSITION position, ARG_TYPE newElement) {
    if (Node* node = FromPosition(position)) node->data = newElement;
  }

  void RemoveAt(POSITION position) {
    if (Node* node = FromPosition(position)) Unlink(node);
  }

  // A null POSITION inserts at the head (before) or the tail (after).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    if (!position) return AddHead(newElement);
    Node* node = FromPosition(position);
    return node ? ToPosition(LinkBefore(node, newElement)) : nullptr;
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    if (!position) return AddTail(newElement);
    Node* node = FromPosition(position);
    return node ? ToPosition(LinkAfter(node, newElement)) : nullptr;
  }

  // Compares with operator==; starts after startAfter, or at the head.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    Node* node = m_head;
    if (startAfter) {
      Node* start = FromPosition(startAfter);
      if (!start) return nullptr;
      node = start->next;
    }
    for (; node; node = node->next)
      if (node->data == searchValue) return ToPosition(node);
    return nullptr;
  }

  POSITION FindIndex(INT_PTR index) const {
    if (index < 0 || index >= m_count) return nullptr;
    Node* node = m_head;
    while (index-- > 0) node = node->next;
    return ToPosition(node);
  }

 private:
  struct Node {
    Node(const TYPE& value, const CList* list) : data(value), owner(list) {}
    Node* next = nullptr;
    Node* prev = nullptr;
    TYPE data;
    const CList* owner;
  };

  static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }

  Node* FromPosition(POSITION position) const {
    Node* node = reinterpret_cast<Node*>(position);
    if (!node || node->owner != this) {
      ASSERT(!"CList: null POSITION or one of another list");
      return nullptr;
    }
    return node;
  }

  static TYPE& Dummy(const char* fault) {
    if (fault)
      DiagReport(DIAG_ASSERT, __FILE__, __LINE__, "%s", fault);
    static TYPE dummy;
    dummy = TYPE();
    return dummy;
  }

  TYPE& Step(POSITION& position, bool forward) {
    Node* node = FromPosition(position);
    if (!node) {
      position = nullptr;
      return Dummy(nullptr);
    }
    position = ToPosition(forward ? node->next : node->prev);
    return node->data;
  }

  // Both link with a copy made first: newElement may be an element of this
  // list, even the neighbour being linked to.
  Node* LinkBefore(Node* next, ARG_TYPE newElement) {
    Node* node = new Node(newElement, this);
    node->next = next;
    node->prev = next ? next->prev : m_tail;
    if (node->prev)
      node->prev->next = node;
    else
      m_head = node;
    if (next)
      next->prev = node;
    else
      m_tail = node;
    ++m_count;
    return node;
  }
  Node* LinkAfter(Node* previous, ARG_TYPE newElement) {
    return LinkBefore(previous ? previous->next : m_head, newElement);
  }

  void Unlink(Node* node) {
    if (node->prev)
      node->prev->next = node->next;
    else
      m_head = node->next;
    if (node->next)
      node->next->prev = node->prev;
    else
      m_tail = node->prev;
    delete node;
    --m_count;
  }

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  INT_PTR m_count = 0;
};
