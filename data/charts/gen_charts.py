#!/usr/bin/env python3
"""Turns the code charts (L.tsv, S.tsv, W.tsv, T.tsv, M.tsv, T4.tsv) into C++ tables.

The charts are the one source of the byte maps that the converters leave to
us: the display map L -> S (type 52), its joined forms, and the copy map
S -> L (types 76 and 77) are derived here from the shared keys and forms, so
that a chart row changed once changes every converter that reads it.

usage: gen_charts.py CHART_DIR OUTPUT.cpp
       gen_charts.py --keymaps CHART_DIR OUTPUT.cpp
           (the letter joiner's keyboard maps and two-shape tables)
"""
import sys

# The generator runs from the source tree in the build: it leaves no compiled
# modules there.
sys.dont_write_bytecode = True

from chartlib import ChartError, Charts  # noqa: E402
from maps_export import export_maps  # noqa: E402
from maps_doc50 import doc50_maps  # noqa: E402
from maps_form import form_maps  # noqa: E402
from maps_join import join_maps  # noqa: E402
from maps_keys import emit_keymaps  # noqa: E402
from maps_lam import lam_alef_maps  # noqa: E402
from maps_mac import mac_maps  # noqa: E402
from maps_neighbour import nbr_tables, neighbour_maps  # noqa: E402
from maps_run import latin_run_maps, mls_maps, run_maps  # noqa: E402
from maps_screen import emit, lib_to_screen, screen_to_lib  # noqa: E402
from maps_shape import diacritic_shaping_maps, shaping_maps  # noqa: E402
from maps_tail import complete_4102_4104, complete_4103, tail_export_maps, tail_import_maps, tail_join_maps  # noqa: E402


def converter_maps(charts):
    """The maps of the clipboard, export and map converters, in the order of
    the generated source."""
    nbr = nbr_tables(charts)
    complete_4103(charts, nbr)
    complete_4102_4104(charts, nbr)
    return (export_maps(charts) + mac_maps(charts) + neighbour_maps(charts, nbr) +
            run_maps(charts, nbr) + mls_maps(charts) + tail_export_maps(charts, nbr) +
            latin_run_maps(charts) + tail_join_maps(charts) + lam_alef_maps(charts) +
            tail_import_maps(charts, nbr) + shaping_maps(charts) +
            diacritic_shaping_maps(charts) + join_maps(charts) + form_maps(charts, nbr) +
            doc50_maps(charts))


def main():
    args = sys.argv[1:]
    keymaps = bool(args) and args[0] == '--keymaps'
    if keymaps:
        args = args[1:]
    if len(args) != 2:
        sys.exit(__doc__)
    try:
        charts = Charts(args[0])
        if keymaps:
            emit_keymaps(charts, args[1])
            return
        plain, joined = lib_to_screen(charts['L'], charts['S'])
        s2l = screen_to_lib(charts['L'], charts['S'])
        emit(charts, plain, joined, s2l, args[1], converter_maps(charts))
    except ChartError as e:
        sys.exit('gen_charts: %s' % e)


if __name__ == '__main__':
    main()
