// The editor's profile access in the native build, which has no application
// profile: every value reads as its default and nothing is kept.
#include "lib/editor/ccedprof.h"

int EditorProfileGetInt(const char*, const char*, int defaultValue) { return defaultValue; }

CString EditorProfileGetString(const char*, const char*, const char* defaultValue) {
  return CString(defaultValue ? defaultValue : "");
}

void EditorProfileWriteInt(const char*, const char*, int) {}

void EditorProfileWriteString(const char*, const char*, const char*) {}
