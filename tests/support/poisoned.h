// Makes a use of a deleted object show without a sanitizer (there is none
// under Wine). An object made as CPoisoned<T> keeps its memory when it is
// deleted: the block is filled with kPoison and held until the program ends,
// so that no later allocation reuses it. A write into it after the delete
// leaves a byte that is not kPoison (PoisonedBlocksIntact says so), and a
// read takes the pattern for a pointer, a handle or a count, which mostly
// crashes or shows in what the program does.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

const unsigned char kPoison = 0xDD;

class CPoisonQuarantine {
 public:
  static CPoisonQuarantine& Get() {
    static CPoisonQuarantine quarantine;
    return quarantine;
  }
  void Keep(void* block, std::size_t size) {
    std::memset(block, kPoison, size);
    m_blocks.emplace_back(static_cast<unsigned char*>(block), size);
  }
  // False when a byte of a deleted object was written after its delete.
  bool Intact() const {
    for (const auto& block : m_blocks)
      for (std::size_t i = 0; i < block.second; ++i)
        if (block.first[i] != kPoison) return false;
    return true;
  }
  ~CPoisonQuarantine() {
    for (const auto& block : m_blocks) ::operator delete(block.first);
  }

 private:
  std::vector<std::pair<unsigned char*, std::size_t>> m_blocks;
};

inline bool PoisonedBlocksIntact() { return CPoisonQuarantine::Get().Intact(); }

// T's virtual destructor runs as usual; only the memory is kept.
template <class T>
class CPoisoned : public T {
 public:
  using T::T;
  static void operator delete(void* block, std::size_t size) { CPoisonQuarantine::Get().Keep(block, size); }
};
