// Resource identifiers of the Win32 class-library tests.
#pragma once

#define IDD_TEST_KEYS 101
#define IDD_TEST_VISIBLE 102
#define IDD_TEST_OUTER 103
#define IDD_TEST_INNER 104

#define IDC_TEST_EDIT 1001

#define IDS_TEST_PROMPT 201
