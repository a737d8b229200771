// Faults of the program's own code while an object lives. Windows on 64
// bits, and Wine with it, swallow an exception raised inside a window
// procedure that a message from the system called ("ignoring exception"):
// a read of freed memory there does not end the test, the message just
// ends early. A COwnFaults counts every access violation, illegal
// instruction or stack overflow raised at an instruction of the test
// program itself (not of Wine's libraries, which raise and catch some on
// purpose) while it lives, so that a test can say none happened.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

class COwnFaults {
 public:
  COwnFaults() : m_handler(::AddVectoredExceptionHandler(1, &COwnFaults::Count)) {
    Counter().store(0);
    FirstAddress().store(0);
  }
  ~COwnFaults() {
    if (m_handler) ::RemoveVectoredExceptionHandler(m_handler);
  }
  COwnFaults(const COwnFaults&) = delete;
  COwnFaults& operator=(const COwnFaults&) = delete;

  int Faults() const { return Counter().load(); }
  // Where the first fault was raised, as an offset into the program.
  std::uintptr_t FirstOffset() const {
    const std::uintptr_t at = FirstAddress().load();
    return at ? at - reinterpret_cast<std::uintptr_t>(::GetModuleHandleA(nullptr)) : 0;
  }

 private:
  static std::atomic<int>& Counter() {
    static std::atomic<int> count{0};
    return count;
  }
  static std::atomic<std::uintptr_t>& FirstAddress() {
    static std::atomic<std::uintptr_t> address{0};
    return address;
  }
  static bool InProgram(const void* address) {
    const auto* base = reinterpret_cast<const unsigned char*>(::GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto* at = static_cast<const unsigned char*>(address);
    return at >= base && at < base + nt->OptionalHeader.SizeOfImage;
  }
  static LONG CALLBACK Count(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    const DWORD code = record->ExceptionCode;
    if ((code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_ILLEGAL_INSTRUCTION ||
         code == EXCEPTION_STACK_OVERFLOW) &&
        InProgram(record->ExceptionAddress)) {
      std::uintptr_t none = 0;
      FirstAddress().compare_exchange_strong(none, reinterpret_cast<std::uintptr_t>(record->ExceptionAddress));
      ++Counter();
    }
    return EXCEPTION_CONTINUE_SEARCH;
  }

  PVOID m_handler;
};
