// The application profile as the editor's window-less classes reach it. In
// the Windows program these are the application object's profile functions;
// the native build has no application object, so there a read gives its
// default and a write is dropped. A null or empty section means "no profile".
#pragma once

#include "platform/portable/cstring.h"

int EditorProfileGetInt(const char* section, const char* entry, int defaultValue);
CString EditorProfileGetString(const char* section, const char* entry, const char* defaultValue);
void EditorProfileWriteInt(const char* section, const char* entry, int value);
void EditorProfileWriteString(const char* section, const char* entry, const char* value);
