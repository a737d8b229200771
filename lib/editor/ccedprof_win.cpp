// The editor's profile access over the application object (Windows tree).
#include "lib/editor/ccedprof.h"

#include "platform/gui.h"

namespace {

// The application whose profile holds the values; null (and the default
// used) when there is none or no section is named.
CWinApp* ProfileOwner(const char* section) {
  if (!section || !*section) return nullptr;
  return AfxGetApp();
}

}  // namespace

int EditorProfileGetInt(const char* section, const char* entry, int defaultValue) {
  CWinApp* app = ProfileOwner(section);
  return app ? (int)app->GetProfileInt(section, entry, defaultValue) : defaultValue;
}

CString EditorProfileGetString(const char* section, const char* entry, const char* defaultValue) {
  CWinApp* app = ProfileOwner(section);
  return app ? app->GetProfileString(section, entry, defaultValue) : CString(defaultValue);
}

void EditorProfileWriteInt(const char* section, const char* entry, int value) {
  if (CWinApp* app = ProfileOwner(section)) app->WriteProfileInt(section, entry, value);
}

void EditorProfileWriteString(const char* section, const char* entry, const char* value) {
  if (CWinApp* app = ProfileOwner(section)) app->WriteProfileString(section, entry, value);
}
