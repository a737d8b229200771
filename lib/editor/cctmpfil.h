// The temporary-file manager: makes unique scratch files in one folder,
// remembers every name it handed out and deletes those files when it goes.
//
// The editor classes reach the process-wide manager through g_pTempFiles.
// The library never creates one: an application that wants the editor to
// load documents, grow its buffers and save right-to-left text creates a
// manager at start-up, stores it in g_pTempFiles and deletes it at exit.
// Every user of the pointer reports and fails cleanly while it is null.
#pragma once

#include <vector>

#include "platform/portable/cstring.h"

class CCTempFiles {
 public:
  // The size of the name buffer, the platform's path limit.
  static constexpr int NAME_SIZE = 260;

  // Scratch files in the platform's temporary folder.
  explicit CCTempFiles(const char* prefix);
  // Scratch files in folder; the caller's string is left as it is, the
  // manager's copy gets a trailing backslash when it has none.
  CCTempFiles(const char* folder, const char* prefix);
  // Deletes every file this manager made; one that is already gone is
  // ignored.
  ~CCTempFiles();
  CCTempFiles(const CCTempFiles&) = delete;
  CCTempFiles& operator=(const CCTempFiles&) = delete;

  // Creates a new empty file with a unique name in the folder and returns its
  // full name, valid until the next call of NewName or RemoveAll (keep a copy
  // to use a file twice). Null, with a report, when the platform cannot make
  // one (a missing or unwritable folder); nothing is remembered then.
  char* NewName();

  // Removes the one file named "<folder>*.*" through the C runtime, which
  // takes no wildcards: the files of the folder, this manager's among them,
  // stay. 0 when a file of exactly that name was deleted, -1 otherwise.
  int RemoveAll();

  // Deletes one file this manager made and forgets its name, so that a
  // scratch copy goes as soon as it has been read back. False when the name
  // is not one of this manager's or the file cannot be deleted.
  bool Remove(const char* name);

  // The folder, ending with a backslash (empty when the platform could not
  // report its temporary folder).
  const CString& GetFolder() const { return m_strFolder; }
  const CString& GetPrefix() const { return m_strPrefix; }
  // How many names this manager has handed out.
  int GetNameCount() const { return (int)m_aNames.size(); }

 private:
  static CString WithTrailingBackslash(const char* folder);

  std::vector<CString> m_aNames;
  char m_szName[NAME_SIZE] = "";
  CString m_strFolder;
  CString m_strPrefix;
};

// The process-wide manager of the editor classes; null until an application
// installs one.
extern CCTempFiles* g_pTempFiles;

// A new block of capacity bytes holding the first length bytes of text,
// moved there through a scratch file of g_pTempFiles: the copy is read back,
// compared with the text and the file removed. Null with a report (the text
// untouched) when there is no manager, no memory, or the file fails; the
// caller frees the old block only once it has the new one.
char* MoveBlockThroughScratch(const char* text, int length, int capacity);
