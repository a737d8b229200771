// The portable half of the class library in one include: the Windows scalar
// types, diagnostics, geometry, strings, collections and files. Code that
// needs no window, device context, registry or shell includes only this.
#pragma once

#include "platform/portable/wintypes.h"
#include "platform/portable/diag.h"

#include "platform/portable/cpoint.h"
#include "platform/portable/crect.h"
#include "platform/portable/csize.h"

#include "platform/portable/cstring.h"

#include "platform/portable/carray.h"
#include "platform/portable/carrays.h"
#include "platform/portable/clist.h"
#include "platform/portable/clists.h"
#include "platform/portable/position.h"

#include "platform/portable/cfile.h"
#include "platform/portable/cfileexception.h"
#include "platform/portable/cfilefind.h"
#include "platform/portable/cmemfile.h"
#include "platform/portable/filepath.h"

#include "platform/portable/geomarith.h"
