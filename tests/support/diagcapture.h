// Collects the diagnostics reported while it lives, so a test can check that a
// failure or a programming error was reported rather than silently absorbed,
// or that nothing was reported at all.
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

  DiagCapture() { m_previous = SetDiagObserver(&DiagCapture::Observe, this, &m_previousContext); }
  ~DiagCapture() { SetDiagObserver(m_previous, m_previousContext); }
  DiagCapture(const DiagCapture&) = delete;
  DiagCapture& operator=(const DiagCapture&) = delete;

  const std::vector<Report>& Reports() const { return m_reports; }

  int Count(DiagLevel level) const {
    int count = 0;
    for (const Report& report : m_reports)
      if (report.level == level) ++count;
    return count;
  }
  int Asserts() const { return Count(DIAG_ASSERT); }
  int Errors() const { return Count(DIAG_ERROR); }
  // Errors and assertions; trace output is not a failure.
  int Failures() const { return Asserts() + Errors(); }

  // The font manager tells once a process that this machine has no file for
  // a font, from whichever test meets the font first: a test that runs alone
  // meets it where a whole run would not. Not a failure of what it tests.
  static bool IsMissingFontFile(const Report& report) {
    return report.text.find("There is no font file for this font") != std::string::npos;
  }
  int FailuresBesideMissingFontFiles() const {
    int count = 0;
    for (const Report& report : m_reports)
      if (report.level != DIAG_TRACE && !IsMissingFontFile(report)) ++count;
    return count;
  }

  bool Contains(const std::string& fragment) const {
    for (const Report& report : m_reports)
      if (report.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  void Clear() { m_reports.clear(); }

 private:
  static void Observe(DiagLevel level, const char*, int, const char* text, void* context) {
    static_cast<DiagCapture*>(context)->m_reports.push_back({level, text ? text : ""});
  }

  DiagObserver m_previous = nullptr;
  void* m_previousContext = nullptr;
  std::vector<Report> m_reports;
};
