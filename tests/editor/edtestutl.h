// Helpers shared by the editor tests: paths in the library's form and back,
// a folder's files, the text keys type, and a fixture that installs a
// temporary-file manager.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedtext.h"
#include "lib/editor/cctmpfil.h"
#include "tests/support/diagcapture.h"
#include "tests/support/namechanges.h"
#include "tests/support/tempfolder.h"

#ifdef _WIN32
#include <direct.h>
#include <windows.h>
#else
#include <dirent.h>
#include <unistd.h>
#endif

// The library builds paths with backslashes; the native build's file
// functions take them as '/'. This gives the path the test's own system
// calls understand.
inline std::string NativePath(std::string path) {
#ifndef _WIN32
  for (char& c : path)
    if (c == '\\') c = '/';
#endif
  return path;
}

inline bool FileExists(const std::string& path) {
  FILE* file = std::fopen(NativePath(path).c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

// Removes a folder; fails while anything is left in it.
inline bool RemoveEmptyFolder(const std::string& path) {
#ifdef _WIN32
  return _rmdir(path.c_str()) == 0;
#else
  return rmdir(NativePath(path).c_str()) == 0;
#endif
}

// Bytes as hexadecimal pairs, each followed by a blank, for failure messages.
inline std::string Hex(const std::string& bytes) {
  std::string out;
  char hex[4];
  for (unsigned char c : bytes) {
    std::snprintf(hex, sizeof hex, "%02X ", c);
    out += hex;
  }
  return out;
}

// The buffer's text without its NUL.
inline std::string TextOf(const CCEditBuffer& buffer) {
  return std::string(buffer.GetText(), (size_t)buffer.GetTextLength() - 1);
}

// Types keys into text through its own key handling: '\n' is Enter; '`'
// switches to Latin input and '~' back to Persian (neither key types
// anything the tests need).
inline void TypeKeys(CCEditText* text, const std::string& keys) {
  for (char key : keys) {
    if (key == '`')
      text->SetLatinInput();
    else if (key == '~')
      text->SetPersianInput();
    else
      text->TypeChar(key == '\n' ? (BYTE)13 : (BYTE)key);
  }
}

// A new editor text of the layout, with every letter as wide, wrapping
// lines, in the Persian input.
inline std::unique_ptr<CCEditText> NewEditorText(int leftToRight) {
  std::unique_ptr<CCEditText> text(new CCEditText(0, leftToRight));
  const std::vector<int> widths(256, 10);
  text->SetFontMetrics(widths.data(), 16);
  text->SetClientSize(4000, 160);
  text->SetWordWrap(1);
  text->SetPersianInput();
  return text;
}

// A new editor text of the layout (NewEditorText) that holds bytes, laid
// out as the editor keeps them.
inline std::unique_ptr<CCEditText> EditorTextHolding(int leftToRight, const std::string& bytes) {
  std::unique_ptr<CCEditText> text = NewEditorText(leftToRight);
  const int capacity = (int)(bytes.size() / CCEditText::BLOCK_SIZE + 1) * CCEditText::BLOCK_SIZE;
  char* block = new char[(size_t)capacity];
  std::memcpy(block, bytes.c_str(), bytes.size() + 1);
  text->ReplaceText(block, capacity, (int)bytes.size() + 1);
  return text;
}

inline std::string TextOf(const CCEditText& text) {
  return std::string(text.GetText(), (size_t)text.GetTextLength() - 1);
}

// The text keys leave in a new editor text of the layout, typed from the
// Persian input.
inline std::string TypedKeys(int leftToRight, const std::string& keys) {
  std::unique_ptr<CCEditText> text = NewEditorText(leftToRight);
  TypeKeys(text.get(), keys);
  return TextOf(*text);
}

// A test with a temporary-file manager of its own installed for the editor
// classes, making its scratch files in the folder "scratch" of the test's
// folder.
class TempFilesTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.Created());
    ASSERT_TRUE(m_folder.MakeFolder("scratch"));
    m_manager.reset(new CCTempFiles(m_folder.Join("scratch").c_str(), "edb"));
    g_pTempFiles = m_manager.get();
  }
  void TearDown() override {
    g_pTempFiles = nullptr;
    m_manager.reset();
  }
  std::string Path(const char* name) const { return m_folder.Join(name); }

  // The Windows Arabic document a save of the editor's text writes in the
  // layout; "(refused)" when the save refuses it.
  std::string Saved(int leftToRight, const std::string& text) const {
    std::string stored;
    if (!CCEditBuffer::EncodeEditorText(text.data(), text.size(), Path("doc").c_str(),
                                        CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_WINDOWS_ARABIC, 0), 0, 0,
                                        leftToRight, &stored))
      return "(refused)";
    return stored;
  }

  TempFolder m_folder;
  std::unique_ptr<CCTempFiles> m_manager;
};

// The current folder for the life of the object, the old one back after.
class CurrentFolderScope {
 public:
  explicit CurrentFolderScope(const std::string& folder) {
    char old[4096] = "";
#ifdef _WIN32
    m_changed = _getcwd(old, sizeof old) != nullptr && _chdir(folder.c_str()) == 0;
#else
    m_changed = getcwd(old, sizeof old) != nullptr && chdir(NativePath(folder).c_str()) == 0;
#endif
    m_old = old;
  }
  ~CurrentFolderScope() {
#ifdef _WIN32
    if (m_changed) (void)_chdir(m_old.c_str());
#else
    if (m_changed) (void)chdir(m_old.c_str());
#endif
  }
  CurrentFolderScope(const CurrentFolderScope&) = delete;
  CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;
  bool Changed() const { return m_changed; }

 private:
  std::string m_old;
  bool m_changed = false;
};

// A document in a folder with long names, and the other names that reach
// the same file: the one the reported faults named. Those the system has
// (case, the 8.3 name, the long-path prefix, trailing dots and blanks, a
// missing folder's ".." step) only on Windows; natively the separators the library writes ('\\') stand for
// the other kind. Relative names are taken from the document's folder,
// which the caller makes current while it uses them.
struct DocumentNames {
  std::string folder;  // "...\Folder With Long Name", with a folder "sub" in it
  std::string path;    // its "Long Document Name Unkept.txt"
  std::string inBase;  // path inside the base folder, for its Load
  std::vector<std::pair<std::string, std::string>> others;  // (what, name)
};

// Makes the folder, stores bytes as the document and lists its names.
inline DocumentNames MakeDocumentWithLongNames(const TempFolder& base, const std::string& bytes) {
  DocumentNames names;
  const char sep = TempFolder::Separator();
  const std::string folderName = "Folder With Long Name", fileName = "Long Document Name Unkept.txt";
  EXPECT_TRUE(base.MakeFolder(folderName));
  EXPECT_TRUE(base.MakeFolder(folderName + sep + "sub"));
  EXPECT_TRUE(base.Store(folderName + sep + fileName, bytes));
  names.folder = base.Join(folderName);
  names.path = names.folder + sep + fileName;
  names.inBase = folderName + sep + fileName;
  auto swapped = [](std::string s, char from, char to) {
    std::replace(s.begin(), s.end(), from, to);
    return s;
  };
  const std::string s(1, sep);
  names.others = {
      {"other separators", sep == '\\' ? swapped(names.path, '\\', '/') : swapped(names.path, '/', '\\')},
      {"a \".\" step", names.folder + s + "." + s + fileName},
      {"a \"sub..\" step", names.folder + s + "sub" + s + ".." + s + fileName},
      {"relative", fileName},
      {"relative with \".\"", "." + s + fileName},
  };
#ifdef _WIN32
  // Windows takes ".." off the name before it looks for the folders; a
  // POSIX system looks for "missing" and finds no file by this name.
  names.others.push_back({"a missing folder's \"..\" step", names.folder + s + "missing" + s + ".." + s + fileName});
  std::string upper = names.path;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return (char)toupper((unsigned char)c); });
  names.others.push_back({"upper case", upper});
  char shortName[MAX_PATH] = "";
  const DWORD length = GetShortPathNameA(names.path.c_str(), shortName, sizeof shortName);
  EXPECT_TRUE(length > 0 && length < sizeof shortName);
  EXPECT_EQ(std::string::npos, std::string(shortName).find("Long Document")) << shortName;
  names.others.push_back({"8.3", shortName});
  names.others.push_back({"long-path prefix", "\\\\?\\" + names.path});
  names.others.push_back({"trailing dot", names.path + "."});
  names.others.push_back({"trailing blank", names.path + " "});
  names.others.push_back({"trailing dots and blanks", names.path + ". ."});
#endif
  return names;
}

// Saves the document under each of the names (save(name) answers 1 for a
// save that went through): each is refused with the report of what the
// open could not keep, and the file keeps its bytes.
template <class Save>
void ExpectRefusedUnderEachName(const TempFolder& base, const DocumentNames& names, const std::string& bytes,
                                const std::vector<std::pair<std::string, std::string>>& tries, Save save) {
  for (const auto& name : tries) {
    SCOPED_TRACE(name.first + ": " + name.second);
    DiagCapture diag;
    EXPECT_EQ(0, save(name.second.c_str()));
    EXPECT_TRUE(diag.Contains("cannot keep every character"));
    EXPECT_EQ(Hex(bytes), Hex(base.Load(names.inBase)));
  }
}

// For each of the changes other programs make to a file's names: bytes
// stored as "docs/opened.txt" of a new folder, opened by open(folder), which
// answers with the save of the document it opened (1 for a save that went
// through); the change; then the save to the case's name. A name that
// reaches the opened file is refused with the report of what the open
// could not keep, the file whole; any other takes the text (saved: what
// the save writes), the opened file untouched. A link stays a link.
inline void ExpectRefusalFollowsTheFile(
    const std::string& bytes, const std::string& saved,
    const std::function<std::function<int(const char*)>(const TempFolder& folder)>& open) {
  for (const NameChange& c : NameChanges()) {
    SCOPED_TRACE(std::string(c.what) + ", saved to " + c.target);
    TempFolder folder;
    SymbolicLinks links;
    ASSERT_TRUE(folder.Created());
    ASSERT_TRUE(StoreOpenedFile(folder, bytes));
    const std::function<int(const char*)> save = open(folder);
    ASSERT_TRUE(c.change(folder, links));
    DiagCapture diag;
    if (c.reachesOpened) {
      EXPECT_EQ(0, save(NameIn(folder, c.target).c_str()));
      EXPECT_TRUE(diag.Contains("cannot keep every character"));
      EXPECT_EQ(Hex(bytes), Hex(folder.Load(LocalName(c.target)))) << "the name still reaches the file whole";
    } else {
      EXPECT_EQ(1, save(NameIn(folder, c.target).c_str()));
      EXPECT_EQ(Hex(saved), Hex(folder.Load(LocalName(c.target))));
    }
    if (c.openedNow) {
      EXPECT_EQ(Hex(bytes), Hex(folder.Load(LocalName(c.openedNow)))) << "the opened file is whole";
    }
    // A save through a link writes the file it names (one the refusal
    // allows), never a plain file in the link's place.
    if (c.link) {
      EXPECT_TRUE(IsSymbolicLink(NameIn(folder, c.link))) << c.link << " is still a link";
    }
  }
}
