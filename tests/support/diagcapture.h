// Collects the diagnostics reported while it lives, so a test can check that
// a failure was reported (or that nothing was).
#pragma once

#include <string>
#include <vector>

#include "platform/portable/diag.h"

class DiagCapture {
 public:
  struct Report {
    DiagLevel level;
    std::string text;
  };

  DiagCapture() { previous_ = SetDiagObserver(&DiagCapture::Observe, this, &previousContext_); }
  ~DiagCapture() { SetDiagObserver(previous_, previousContext_); }
  DiagCapture(const DiagCapture&) = delete;
  DiagCapture& operator=(const DiagCapture&) = delete;

  const std::vector<Report>& reports() const { return reports_; }

  // Errors and assertions; trace output does not count as a failure report.
  size_t failures() const {
    size_t n = 0;
    for (const Report& r : reports_) n += r.level != DIAG_TRACE;
    return n;
  }

  bool Contains(const std::string& fragment) const {
    for (const Report& r : reports_)
      if (r.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  void Clear() { reports_.clear(); }

 private:
  static void Observe(DiagLevel level, const char*, int, const char* text, void* context) {
    static_cast<DiagCapture*>(context)->reports_.push_back({level, text ? text : ""});
  }

  std::vector<Report> reports_;
  DiagObserver previous_ = nullptr;
  void* previousContext_ = nullptr;
};
