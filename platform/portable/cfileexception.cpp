/*
 * Turns a system error code into one of the class's causes, and a cause into an English sentence.
 * The first step folds many codes into few causes, so the code cannot be worked back from the
 * cause; ThrowOsError therefore puts both into the exception it throws. The second step,
 * GetErrorMessage, uses just the stored cause and file name, and the system code plays no part in
 * its text.
 */
#include "platform/portable/cfileexception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

// The cause and the system error are stored as given and not checked against each other. CFile
// passes -1 as the system error where it refuses a call itself, as Seek does for an unknown
// origin.
CFileException::CFileException(int cause, LONG osError, LPCTSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

int CFileException::OsErrorToException(LONG osError) {
#ifdef _WIN32
  switch ((DWORD)osError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_SHARING_BUFFER_EXCEEDED:
      return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_ACCESS:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CANNOT_MAKE:
    case ERROR_NETWORK_ACCESS_DENIED:
      return accessDenied;
    case ERROR_INVALID_HANDLE:
    case ERROR_BAD_FORMAT:
      return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
      return badSeek;
    case ERROR_CRC:
    case ERROR_NOT_READY:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
      return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_DRIVE_LOCKED:
      return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
  }
#else
  switch (osError) {
    case 0: return none;
    // ENOENT does not tell a missing file from a missing folder. CauseFor in CFile looks at the
    // folder afterwards and may change this cause to badPath; ThrowOsError makes no such check.
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
      return accessDenied;
    case EBADF: return invalidFile;
    // EINVAL is not in this table and would end as genericException, which is why CFile::Seek
    // turns it into badSeek before asking here.
    case ESPIPE:
    case EOVERFLOW:
      return badSeek;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY:
      return sharingViolation;
    case ENOLCK: return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return diskFull;
    default: return genericException;
  }
#endif
}

void CFileException::ThrowOsError(LONG osError, LPCTSTR fileName) {
  throw CFileException(OsErrorToException(osError), osError, fileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!error || maxError == 0) return FALSE;
  // Emptied before the cause is looked at, so that the return for none leaves a valid empty text.
  error[0] = '\0';

  const char* pattern = nullptr;
  switch (m_cause) {
    case none: return FALSE;
    case fileNotFound: pattern = "The file %s was not found."; break;
    case badPath: pattern = "The path of %s is invalid or does not exist."; break;
    case tooManyOpenFiles: pattern = "Too many files are open to open %s."; break;
    case accessDenied: pattern = "Access to %s was denied."; break;
    case invalidFile: pattern = "%s is not a valid open file."; break;
    case removeCurrentDir: pattern = "%s is the current directory and cannot be removed."; break;
    case directoryFull: pattern = "The directory is full; %s cannot be created."; break;
    case badSeek: pattern = "The file position of %s could not be set."; break;
    case hardIO: pattern = "A hardware error occurred while accessing %s."; break;
    case sharingViolation: pattern = "%s is in use by another program."; break;
    case lockViolation: pattern = "A locked region of %s was accessed."; break;
    case diskFull: pattern = "The disk is full; %s could not be written."; break;
    case endOfFile: pattern = "The end of %s was reached unexpectedly."; break;
    // Takes genericException and also a number outside the enum, since m_cause is a plain public
    // int.
    default: pattern = "An error occurred while accessing %s."; break;
  }
  const char* name = m_strFileName.IsEmpty() ? "the file" : m_strFileName.GetString();
  CString text;
  // The pattern is chosen at run time, so each one must hold exactly one %s to match the single
  // argument.
  text.Format(pattern, name);
  // A sentence that starts with the file name keeps the name as given.
  if (text[0] >= 'a' && text[0] <= 'z' && m_strFileName.IsEmpty()) text.SetAt(0, (char)(text[0] - 'a' + 'A'));
  // One byte is kept for the NUL: with maxError 10, "The file a.txt was not found." is cut to the
  // 9 bytes "The file ". maxError is at least 1 here, so the subtraction cannot wrap.
  const size_t length = std::min<size_t>((size_t)text.GetLength(), (size_t)maxError - 1);
  std::memcpy(error, text.GetString(), length);
  error[length] = '\0';
  return TRUE;
}
