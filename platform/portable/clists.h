// The class library's typed lists, as classes so that headers can declare them
// ahead.
#pragma once

#include "platform/portable/clist.h"
#include "platform/portable/cstring.h"

class CPtrList : public CList<void*, void*> {
 public:
  using CList<void*, void*>::CList;
};

class CStringList : public CList<CString, const CString&> {
 public:
  using CList<CString, const CString&>::CList;
};
