// The folders source of the tree tests: a folder of the project listed at
// test time, one record a folder or file, names sorted, each folder's
// entries below it. Real trees of uneven shape that nobody wrote by hand.
#pragma once

#include <string>

#include "tests/support/outlinesource.h"

// The project's folder of that name (lib, tests, ...), as this program
// reaches it (under Wine through drive Z).
std::string ProjectFolder(const char* name);

// Adds the folder as a top-level record and everything below it; returns
// the number of records added (0 when the folder cannot be read).
int AddFolderOutline(COutlineSource* source, const std::string& folder);
