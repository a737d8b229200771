// A program that crashes at once, on purpose, with a write to an address
// that no program may touch. crash_test starts it.
#include <cstdint>
#include <cstdio>

int main() {
  std::fputs("crash_on_purpose: writing to address 16\n", stderr);
  std::fflush(stderr);
  // Read through a volatile, so that the compiler cannot see the address.
  volatile std::uintptr_t address = 16;
  *reinterpret_cast<volatile int*>(std::uintptr_t(address)) = 1;
  return 0;
}
