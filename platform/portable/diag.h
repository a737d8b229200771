// Diagnostics shared by the whole program: the error-level debug report that
// names the source file and line, assertions that report and go on, and trace
// output. On Windows reports go to OutputDebugString; natively to stderr.
// Tests install an observer to see what was reported.
#pragma once

#include <cstdarg>

enum DiagLevel { DIAG_TRACE = 0, DIAG_ERROR = 1, DIAG_ASSERT = 2 };

// Receives every report after formatting: level, source file, line, text.
typedef void (*DiagObserver)(DiagLevel level, const char* file, int line, const char* text, void* context);

// Formats and emits one report. The text is cut at a fixed length, never
// overflowing; a report never throws and never ends the program.
void DiagReport(DiagLevel level, const char* file, int line, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;
void DiagReportV(DiagLevel level, const char* file, int line, const char* format, va_list args);

// Installs an observer (null removes it) and returns the previous one.
DiagObserver SetDiagObserver(DiagObserver observer, void* context, void** previousContext = nullptr);

// An error-level report: the area and the fault, then the offending value.
#define REPORT_ERROR(...) DiagReport(DIAG_ERROR, __FILE__, __LINE__, __VA_ARGS__)

// A programming error: reported with file and line; the caller goes on.
#ifndef ASSERT
#define ASSERT(expr) \
  ((expr) ? (void)0 : DiagReport(DIAG_ASSERT, __FILE__, __LINE__, "Assertion failed: %s", #expr))
#endif
#ifndef VERIFY
#define VERIFY(expr) ASSERT(expr)
#endif

#define TRACE(...) DiagReport(DIAG_TRACE, __FILE__, __LINE__, __VA_ARGS__)
