/*
 * Walks a folder on disk depth first into a COutlineSource, so each folder's record comes directly
 * before those of its contents, one depth lower.
 */
#include "tests/support/folderoutline.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "tests/support/winepath.h"

namespace {
int AddEntries(COutlineSource* source, const std::filesystem::path& folder, int depth) {
  std::vector<std::filesystem::path> entries;
  std::error_code error;
  // A folder that cannot be opened yields no entries and no failure: its own record stays,
  // childless.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    entries.push_back(it->path());
  // Directory iteration has no specified order; sorting keeps the records the same from run to
  // run.
  std::sort(entries.begin(), entries.end());
  int added = 0;
  for (const std::filesystem::path& entry : entries) {
    const std::string name = entry.filename().string();
    source->AddRecord(depth, name, name);
    ++added;
    if (std::filesystem::is_directory(entry, error)) added += AddEntries(source, entry, depth + 1);
  }
  return added;
}
}  // namespace

std::string ProjectFolder(const char* name) {
  const std::string path = std::string(PROJECT_ROOT_PATH) + "/" + name;
#ifdef _WIN32
  return WinePath(path.c_str());
#else
  return path;
#endif
}

int AddFolderOutline(COutlineSource* source, const std::string& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return 0;
  const std::string name = std::filesystem::path(folder).filename().string();
  source->AddRecord(0, name, name);
  // The 1 is the folder's own record: one file and one empty subfolder inside give 3.
  return 1 + AddEntries(source, folder, 1);
}
