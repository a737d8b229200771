/*
 * Turns an exception in flight into an error report and a return value, choosing the report's text
 * by exception type.
 */
#include "platform/win32/handlerguard.h"

#include <exception>

#include "platform/portable/cfileexception.h"
#include "platform/portable/diag.h"

LRESULT AfxReportHandlerException(const char* where, UINT message) {
  try {
    // Rethrows what the caller's catch block is handling; with nothing being handled, a bare throw
    // ends in std::terminate.
    throw;
  } catch (const CFileException& error) {
    REPORT_ERROR("%s: file error %d (system error %ld, file %s) escaped the handler of message 0x%04X", where,
                 error.m_cause, (long)error.m_lOsError, error.m_strFileName.GetString(), message);
  } catch (const std::exception& error) {
    REPORT_ERROR("%s: exception \"%s\" escaped the handler of message 0x%04X", where, error.what(), message);
  } catch (...) {
    REPORT_ERROR("%s: an exception escaped the handler of message 0x%04X", where, message);
  }
  return message == WM_CREATE ? -1 : 0;
}
