// The class library's typed arrays. Each is a CArray of its element type; they
// are classes rather than aliases so that headers can declare them ahead.
#pragma once

#include "platform/portable/carray.h"
#include "platform/portable/cstring.h"
#include "platform/portable/wintypes.h"

class CStringArray : public CArray<CString, const CString&> {};
class CPtrArray : public CArray<void*, void*> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
