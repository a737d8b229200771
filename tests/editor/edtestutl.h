// Helpers shared by the editor tests: paths in the library's form and back,
// a folder's files, the text keys type, and a fixture that installs a
// temporary-file manager.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedtext.h"
#include "lib/editor/cctmpfil.h"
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

  TempFolder m_folder;
  std::unique_ptr<CCTempFiles> m_manager;
};
