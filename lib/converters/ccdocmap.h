// The code of the documents of types 48, 49 and 50, from its chart
// (data/charts/D50.tsv) by the generator into the same source: letters in
// ASCII letter and sign positions and, from 128 on, the letters of L.
#pragma once

#include "platform/portable/wintypes.h"

// The byte of L that a document byte stands for, when no rule names it.
extern const BYTE g_abDocMap50[256];
// What a document letter does to its neighbours (DOC50_JOINS_* bits).
extern const BYTE g_abDocKind50[256];
enum : BYTE { DOC50_JOINS_NEXT = 1, DOC50_JOINS_PREVIOUS = 2 };
