/*
 * Formats each report once, then hands it on twice: the full line goes to the debugger or stderr,
 * the bare text to the installed observer. Observer and context are a pair, replaced together, so
 * a caller that keeps both old values can put them back.
 */
#include "platform/portable/diag.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

DiagObserver g_observer = nullptr;
void* g_observerContext = nullptr;

const char* LevelName(DiagLevel level) {
  switch (level) {
    case DIAG_ERROR: return "error";
    case DIAG_ASSERT: return "assertion";
    default: return "trace";
  }
}

}  // namespace

DiagObserver SetDiagObserver(DiagObserver observer, void* context, void** previousContext) {
  DiagObserver previous = g_observer;
  if (previousContext) *previousContext = g_observerContext;
  g_observer = observer;
  g_observerContext = context;
  return previous;
}

void DiagReportV(DiagLevel level, const char* file, int line, const char* format, va_list args) {
  char text[1024];
  vsnprintf(text, sizeof text, format ? format : "", args);

  // Leaves room for file, line and level in front of a text of full length (1023 characters).
  char full[1300];
  snprintf(full, sizeof full, "%s(%d) : %s: %s\n", file ? file : "?", line, LevelName(level), text);
#ifdef _WIN32
  OutputDebugStringA(full);
#else
  // Traces stay off stderr but still reach the observer.
  if (level != DIAG_TRACE) fputs(full, stderr);
#endif
  if (g_observer) g_observer(level, file, line, text, g_observerContext);
}

void DiagReport(DiagLevel level, const char* file, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  DiagReportV(level, file, line, format, args);
  va_end(args);
}
