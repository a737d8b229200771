// Lets the holder of a pointer to an object it does not own learn whether
// that object still lives, without the object knowing its holders: the
// object keeps a CLifeToken, the holder keeps the CLifeWatch taken from it
// beside the pointer, and touches the object only while the watch says it
// is alive. Listener lists use it, so that a listener that goes is never
// called again, whichever of the two goes first.
//
// One thread: a watch answers for the moment it is asked.
#pragma once

#include <memory>

class CLifeWatch {
 public:
  // A watch of nothing: never alive.
  CLifeWatch() = default;
  bool IsAlive() const { return !m_life.expired(); }

 private:
  friend class CLifeToken;
  explicit CLifeWatch(const std::shared_ptr<char>& life) : m_life(life) {}

  std::weak_ptr<char> m_life;
};

class CLifeToken {
 public:
  CLifeToken() = default;
  // A copy belongs to another object, which lives and dies on its own: it
  // starts with a token of its own, and an assignment keeps the target's.
  CLifeToken(const CLifeToken&) {}
  CLifeToken& operator=(const CLifeToken&) { return *this; }
  ~CLifeToken() = default;

  // Made on the first watch, so that objects nobody watches pay nothing.
  CLifeWatch Watch() const {
    if (!m_life) m_life = std::make_shared<char>(0);
    return CLifeWatch(m_life);
  }

 private:
  mutable std::shared_ptr<char> m_life;
};
