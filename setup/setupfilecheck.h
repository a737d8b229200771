// The data files next to the program that the wizard cannot work without:
// the skin bitmaps of its language and the font files. They come from the
// product's CD, and a copy that lacks one, or holds a damaged one, would
// show a blank wizard with invisible buttons. The check finds the first
// such file and says, in a fixed English text (no language's fonts can be
// trusted then), which file it is and what is wrong with it.
#pragma once

#include <string>

class CCImage;

class CSetupFileCheck {
 public:
  // A skin bitmap: it must have loaded and reach as far as the pictures cut
  // out of it.
  void CheckBitmap(int dataFile, CCImage* bitmap, int neededWidth, int neededHeight);
  // A font file: the system must take it as a font.
  void CheckFont(int dataFile);

  bool Failed() const { return !m_problem.empty(); }
  // The file's full path (or its name, when its path cannot be made) and
  // what is wrong with it; empty while every file checked is whole.
  const std::string& File() const { return m_file; }
  const std::string& Problem() const { return m_problem; }
  // The text shown to the user.
  std::string Message() const;

 private:
  // Keeps the first file found wanting; later ones are not shown.
  void Fail(int dataFile, const std::string& path, const std::string& problem);
  // Why a file that did not serve cannot be used, as the file system sees
  // it: missing, empty, or present and damaged (then the given reason).
  static std::string FileProblem(const std::string& path, const char* damaged);

  std::string m_file;
  std::string m_problem;
};
