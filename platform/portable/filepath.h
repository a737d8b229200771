// File-name handling shared by CFile and CFileFind. The library's code builds
// paths the Windows way, with '\\'; on other systems those separators become
// '/' so that the same code finds the same files in the native build.
#pragma once

#include <string>

#include "platform/portable/cstring.h"

namespace filepath {

// The path as the operating system expects it: unchanged on Windows, with
// every '\\' turned into '/' elsewhere.
std::string ToNative(const char* path);

// An absolute form of path (relative paths are taken from the current
// directory); the path as given when it cannot be made absolute.
CString FullPath(const char* path);

// The index just past the last separator ('\\' or '/', and a drive colon on
// Windows): where the last component of path begins.
int NameStart(const char* path);

// The last component of path ("dir\\name.ext" gives "name.ext") and that
// component without its extension ("name"). A leading dot is not an
// extension: ".profile" is its own title.
CString NameOf(const char* path);
CString TitleOf(const char* path);

// Creates a new empty file with a unique name in folder (which ends with a
// separator) and writes its name into name (size bytes). The name is up to
// three letters of prefix, four hexadecimal digits and ".TMP" (the platform
// makes it on Windows); the file is created exclusively, so a name that
// anybody else uses is never handed out. false when no file can be made.
bool CreateUniqueFile(const char* folder, const char* prefix, char* name, int size);

// What the file system knows a file by, whatever name reaches it: on
// Windows the volume's serial number and the file's index, elsewhere the
// device and the inode. Of the file path opens (links and junctions
// followed), or of the file an open handle holds (a CFile's). false when no
// file opens or the file system gives no identity (an index of 0).
bool ReadFileIdentity(const char* path, unsigned long long* volume, unsigned long long* index);
bool ReadOpenFileIdentity(HANDLE file, unsigned long long* volume, unsigned long long* index);

// Whether a file or folder of that name exists, links followed.
bool Exists(const char* path);

// Whether the two names open one and the same existing file, by the file's
// identity: links and different spellings of one path count as the same.
// false when either file does not exist.
bool IsSameFile(const char* first, const char* second);

// path as the system resolves it when it opens a file: absolute, without
// "." and ".." steps; on Windows also without the long-path prefix
// ("\\?\") and the dots and blanks the system drops at a name's end, and
// with every step that exists under its long name (never an 8.3 one).
// Resolves names of files that need not exist; the path as given when it
// cannot be resolved.
CString ResolvedPath(const char* path);

// Whether a write to second would reach the file first names: one and the
// same file when both exist (IsSameFile), else the same resolved name
// (ResolvedPath; letter case aside on Windows). false for an empty name.
bool NamesSameFile(const char* first, const char* second);

}  // namespace filepath
