// What an opened document's file holds that the editor's text cannot keep.
//
// A format's reader may give no letter, or another one, for some bytes of a
// file another program wrote (a Windows-Arabic file's French letters, its
// euro sign, a control byte; a byte the format's writer never writes). The
// editor opens such a file all the same, but tells the user at once, and a
// save over the file is refused: the text would write the file back without
// those characters.
//
// The file is judged by what an unedited save writes: the characters of the
// file that the save does not write again. What only normalises the file is
// no loss: a format's own header and the markers that switch it between
// Persian and Latin text (both the format's markup, not characters), and a
// line end written as another kind of line end (CR LF, CR and LF are one
// kind here: a format with one kind writes its own).
#pragma once

#include <string>
#include <vector>

#include "platform/portable/ccfileid.h"

class CCEditUnkept {
 public:
  // Nothing lost.
  CCEditUnkept() = default;

  // How a format stores what is no character of its text.
  struct Markup {
    // The length of the format's header in front of the file and of the
    // rewritten file (0 for none).
    size_t fileHeader = 0, rewrittenHeader = 0;
    // Strings of the format's own, no characters wherever they stand.
    std::vector<std::string> markers;
    // Line ends are the bytes CR and LF (in a format of cells they are
    // cells of their own, and those bytes are parts of other cells).
    bool lineEndBytes = true;
  };
  // file: the document's bytes as stored; rewritten: what a save of the
  // text read from it writes.
  static CCEditUnkept Compare(const std::string& file, const std::string& rewritten, const Markup& markup);

  bool KeepsAll() const { return m_nCount == 0; }
  // How many characters of the file the save does not write again (at
  // least one when it writes anything else): the file's characters less
  // the longest run of them, in order, that the save writes too. For a
  // file that differs in very many places the count stops being exact and
  // is the least there are (IsCountAtLeast).
  long long GetCount() const { return m_nCount; }
  bool IsCountAtLeast() const { return m_bCountAtLeast; }
  // The first place where the save writes something other than the file:
  // the offset in the file of the character there and its byte (the last
  // character when the save only adds something at the end). -1 when
  // nothing is lost.
  long long GetOffset() const { return m_nOffset; }
  int GetByte() const { return m_nByte; }

  // The file the characters are in: a save over it is refused whatever
  // its name is by then, and a save anywhere else is not.
  const CCFileIdentity& GetFile() const { return m_file; }
  void SetFile(const CCFileIdentity& file) { m_file = file; }
  // Whether a save to path would write over that file without them.
  bool RefusesSaveTo(const char* path) const { return !KeepsAll() && m_file.IsReachedBy(path); }

  // The error report of an open that cannot keep everything (path names
  // the document; what says what happens to it).
  void Report(const char* path, const char* what) const;

  // One line of text that keeps the figures (for a document kept across a
  // restart; the file goes beside it), and what that line gives back:
  // nothing lost for an empty or damaged line.
  std::string ToStored() const;
  static CCEditUnkept FromStored(const std::string& stored);

 private:
  long long m_nCount = 0;
  bool m_bCountAtLeast = false;
  long long m_nOffset = -1;
  int m_nByte = -1;
  CCFileIdentity m_file;
};
