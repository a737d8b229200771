// Coordinate arithmetic shared by CPoint, CSize and CRect. Windows computes
// coordinates in 32-bit two's complement and lets them wrap; doing the same
// here (through unsigned arithmetic, which is defined to wrap) keeps extreme
// rectangles from being undefined behaviour and makes both builds agree.
#pragma once

#include "platform/portable/wintypes.h"

namespace geomarith {

inline LONG Add(LONG a, LONG b) { return (LONG)((ULONG)a + (ULONG)b); }
inline LONG Sub(LONG a, LONG b) { return (LONG)((ULONG)a - (ULONG)b); }
inline LONG Neg(LONG a) { return (LONG)(0u - (ULONG)a); }
// The midpoint of two coordinates without overflow of the intermediate sum.
inline LONG Mid(LONG a, LONG b) { return (LONG)(((LONGLONG)a + (LONGLONG)b) / 2); }

}  // namespace geomarith
