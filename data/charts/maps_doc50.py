"""The code of the documents of types 48, 49 and 50 (chart D50.tsv): the map
that their converters write for a byte that no rule names, and the letters
that join the letters around them."""
from chartlib import ChartError, FORMS, LETTERS, emit_table, first_hit


JOINS_NEXT, JOINS_PREVIOUS = 1, 2


def doc50_maps(charts):
    D, L = charts['D50'], charts['L']
    m, kind = [0] * 256, [0] * 256
    for b in range(256):
        role, keys, forms, _ = D[b]
        if role in ('ornament', 'control', 'space', 'paragraph-end') or not keys:
            m[b] = b
        else:
            hit = first_hit(L, keys, forms or None)
            m[b] = hit if hit is not None else b
        if role in LETTERS:
            if forms & (FORMS['ini'] | FORMS['med']):
                kind[b] |= JOINS_NEXT
            if forms & (FORMS['fin'] | FORMS['med']):
                kind[b] |= JOINS_PREVIOUS
    joins_next = [b for b in range(256) if kind[b] & JOINS_NEXT]
    if len(joins_next) != 28 or joins_next[0] != 0x8C or 0xF1 not in joins_next:
        raise ChartError('D50: the 28 joining letters are those of L, lam F1 among them')
    if any(m[b] != b for b in range(0x80, 0x100)):
        raise ChartError('D50: its letters from 128 on are those of L')
    lines = ['#include "lib/converters/ccdocmap.h"', '']
    emit_table(lines, 'g_abDocMap50', m)
    emit_table(lines, 'g_abDocKind50', kind)
    return lines
