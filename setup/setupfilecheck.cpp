/*
 * Finds out why a data file did not serve and keeps the first such finding. The two checks test
 * the loaded picture or the font itself, and ask FileProblem for a reason only after a failure.
 * Fail stores the file and the reason, and Message puts them into the user's text. A non-empty
 * m_problem is what marks failure, so a reason must never be empty.
 */
#include "setup/setupfilecheck.h"

#include <windows.h>

#include <cstdio>

#include "lib/controls/ccimage.h"
#include "platform/portable/diag.h"
#include "setup/setupargs.h"

namespace {

// The data file's name, for a message that cannot give its whole path.
std::string DataFileName(int dataFile) {
  // Pads the number to five digits: 42 gives Er00042.cdf. The buffer holds numbers of up to nine
  // digits.
  char name[16];
  std::snprintf(name, sizeof name, "Er%05d.cdf", dataFile);
  return name;
}

// The folder the program runs from, with its backslash; empty when it cannot
// be read.
std::string ProgramFolder() {
  char path[MAX_PATH + 1] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A path that does not fit comes back cut, with the buffer size as its length, so that length
  // counts as failure too.
  if (length == 0 || length >= MAX_PATH) return std::string();
  std::string folder(path, length);
  const size_t slash = folder.rfind('\\');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

}  // namespace

void CSetupFileCheck::CheckBitmap(int dataFile, CCImage* bitmap, int neededWidth, int neededHeight) {
  if (Failed()) return;
  const std::string path = g_SetupArgs.GetDataFilePath(dataFile);
  // Tested before the size, so a null picture is never asked for its width.
  if (!bitmap || !bitmap->IsValid()) {
    Fail(dataFile, path, FileProblem(path, "is damaged: it is not a picture the setup can read"));
    return;
  }
  // Larger pictures pass. With 800 by 600 needed, one of 800 by 599 fails. The file was readable
  // here, so the reason is given directly, without FileProblem.
  if (bitmap->GetWidth() < neededWidth || bitmap->GetHeight() < neededHeight) {
    char problem[160];
    std::snprintf(problem, sizeof problem, "is damaged: its picture is %d by %d pixels, not at least %d by %d",
                  bitmap->GetWidth(), bitmap->GetHeight(), neededWidth, neededHeight);
    Fail(dataFile, path, problem);
  }
}

void CSetupFileCheck::CheckFont(int dataFile) {
  if (Failed()) return;
  const std::string path = g_SetupArgs.GetDataFilePath(dataFile);
  // Added for this process only and removed at once: the font manager adds
  // it again when a page first draws with it.
  const int fonts = path.empty() ? 0 : ::AddFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
  // The call returns the number of fonts added, zero meaning failure. Removal needs the same flag
  // as the adding.
  if (fonts > 0) {
    ::RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
    return;
  }
  Fail(dataFile, path, FileProblem(path, "is damaged: it is not a font file"));
}

// Goes from the plainest cause to the least certain; the caller's reason is used only when a
// non-empty file is there.
std::string CSetupFileCheck::FileProblem(const std::string& path, const char* damaged) {
  if (path.empty()) return "cannot be reached: the path of the setup's folder is too long";
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return "is missing";
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return "is missing: a folder stands in its place";
  // Both halves count: a file of exactly 4 GB has a low half of zero but is not empty.
  if (data.nFileSizeHigh == 0 && data.nFileSizeLow == 0) return "is empty";
  return damaged;
}

void CSetupFileCheck::Fail(int dataFile, const std::string& path, const std::string& problem) {
  if (Failed()) return;
  // With no path the name is shown after the program's folder, or alone when that folder cannot be
  // read either.
  m_file = path.empty() ? ProgramFolder() + DataFileName(dataFile) : path;
  m_problem = problem;
  REPORT_ERROR("Setup Error : A data file of the setup cannot be used\nFile : %s\nProblem : %s", m_file.c_str(),
               m_problem.c_str());
}

// Each problem is a phrase starting with its verb and lacking a full stop, so that "is empty"
// reads "Problem: the file is empty."
std::string CSetupFileCheck::Message() const {
  return "Setup cannot start: one of its files cannot be used.\r\n\r\nFile: " + m_file + "\r\nProblem: the file " +
         m_problem +
         ".\r\n\r\nThe setup's files come from the product's CD. Run the setup from the CD, or copy the whole "
         "CD again and run the copy.";
}
