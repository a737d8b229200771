// A whole file as read-only memory. The system maps the file into the process
// instead of copying it, so reading a large file (a skin bitmap of several
// megabytes) costs neither a buffer of its size nor the time to fill one. The
// view stays valid while the object lives; the file must not be cut shorter
// meanwhile, which is why it is opened so that no one else may write it.
#pragma once

#include <cstddef>

#include "platform/portable/wintypes.h"

class CFileView {
 public:
  CFileView() = default;
  ~CFileView();
  CFileView(const CFileView&) = delete;
  CFileView& operator=(const CFileView&) = delete;

  // Maps the file (a Windows path is taken on every system, as CFile takes
  // it). False, reported, when it cannot be opened or mapped; an empty file
  // gives an empty view.
  bool Open(const char* fileName);
  void Close();

  // Null for an empty view.
  const BYTE* Data() const { return m_data; }
  size_t Size() const { return m_size; }

 private:
  const BYTE* m_data = nullptr;
  size_t m_size = 0;
};
