// Records the reports that the code under test makes while it is alive, so
// that a test can tell a reported fault from a silent one.
#pragma once

#include <string>
#include <vector>

#include "platform/portable/diag.h"

class ReportCapture {
 public:
  struct Report {
    DiagLevel level;
    std::string text;
  };

  ReportCapture() { m_previous = SetDiagObserver(&Observe, this, &m_previousContext); }
  ~ReportCapture() { SetDiagObserver(m_previous, m_previousContext); }
  ReportCapture(const ReportCapture&) = delete;
  ReportCapture& operator=(const ReportCapture&) = delete;

  const std::vector<Report>& Reports() const { return m_reports; }
  int Count(DiagLevel level) const {
    int n = 0;
    for (const Report& r : m_reports) n += r.level == level;
    return n;
  }
  bool Contains(const std::string& fragment) const {
    for (const Report& r : m_reports)
      if (r.text.find(fragment) != std::string::npos) return true;
    return false;
  }
  void Clear() { m_reports.clear(); }

 private:
  static void Observe(DiagLevel level, const char*, int, const char* text, void* context) {
    if (level == DIAG_TRACE) return;
    static_cast<ReportCapture*>(context)->m_reports.push_back({level, text ? text : ""});
  }

  std::vector<Report> m_reports;
  DiagObserver m_previous = nullptr;
  void* m_previousContext = nullptr;
};
