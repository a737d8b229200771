// A sender's list of listeners that it does not own, each kept with a watch
// of its life (Entry has a CLifeWatch named life). Entries are appended and
// stay in registration order; the 16-bit count says how many of the
// array's entries are in use.
//
// A listener is called while the list is being walked, and may do anything
// then: register another listener, delete itself or another listener, or
// delete the sender, and the list with it (a listener that closes the
// window telling it of a key). The walk never calls a listener that is
// gone, drops the entries of those that went only when no walk is under
// way (a walk's indices would move), and after each call first asks
// whether the list itself still lives: when it is gone the walk stops
// there and reads and writes nothing of it again.
//
// One thread, as the windows that use it.
#pragma once

#include <climits>

#include "platform/portable/carray.h"
#include "platform/portable/clifetoken.h"

template <class Entry>
class CWatchedList {
 public:
  CWatchedList() { m_entries.SetSize(3); }
  // A copy is a list of its own, with the same entries and no walk.
  CWatchedList(const CWatchedList& other) : m_entries(other.m_entries), m_count(other.m_count) {}
  CWatchedList& operator=(const CWatchedList& other) {
    m_entries = other.m_entries;
    m_count = other.m_count;
    return *this;
  }

  // False when the list holds as many entries as its count can say.
  bool Add(const Entry& entry) {
    DropGone();
    if (m_count == SHRT_MAX) return false;
    m_entries.SetAtGrow(m_count, entry);
    ++m_count;
    return true;
  }

  // The entries in use, listeners that are gone included until they are
  // dropped.
  short GetCount() const { return m_count; }

  // Hands each entry whose listener lives to call, in list order; entries
  // registered during the walk are walked too. False when a call deleted
  // the list: nothing of it is touched after that call, and the caller, a
  // member of the same sender, must touch nothing of the sender either.
  template <class Call>
  bool ForEach(Call call) {
    DropGone();
    const CLifeWatch list = m_life.Watch();
    ++m_walking;
    // The count is read again after every call: a listener may register
    // another while it is called.
    for (short i = 0; i < m_count; ++i) {
      // A copy: a registration during the call may move the array, and the
      // list may be gone when the call returns.
      const Entry entry = m_entries.GetAt(i);
      if (!entry.life.IsAlive()) continue;
      call(entry);
      if (!list.IsAlive()) return false;
    }
    --m_walking;
    return true;
  }

 private:
  // Removes the entries whose listeners are gone; not during a walk.
  void DropGone() {
    if (m_walking) return;
    short kept = 0;
    for (short i = 0; i < m_count; ++i) {
      const Entry entry = m_entries.GetAt(i);
      if (!entry.life.IsAlive()) continue;
      if (kept != i) m_entries.SetAt(kept, entry);
      ++kept;
    }
    for (short i = kept; i < m_count; ++i) m_entries.SetAt(i, Entry());
    m_count = kept;
  }

  CArray<Entry, const Entry&> m_entries;
  short m_count = 0;
  int m_walking = 0;
  // Watched by each walk, to learn whether a call deleted the list.
  CLifeToken m_life;
};
