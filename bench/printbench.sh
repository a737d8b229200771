#!/usr/bin/env bash
# Printing against pango-view on one megabyte of Persian text.
#
#   bench/printbench.sh            (after the Windows tree is built)
#
# The Persian lines are the translations of the Persian catalogues under
# /usr/share/locale/fa, each line once, in Windows-1256: the Persian yeh,
# which that code lacks, written as the Arabic yeh it holds, the hamza above
# and the direction marks dropped (about 58 KB). Ours
# (build/win/bench/print_bench.exe) builds a megabyte of tagged text from
# them, converted as printing converts it, and paginates it and prints every
# page into a page-sized memory bitmap under Wine; its whole
# process is timed, Wine's start included. pango-view renders the same lines,
# repeated to a megabyte of UTF-8, with Noto Naskh Arabic 14, 760 pixels wide,
# justified, to PDF, in pieces of about 100 KB, one process a piece. Each side
# is run three times and its best time kept; prints both and their ratio (the
# goal is 5 or more).
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

start_pango_bench printbench print_bench.exe

python3 - "$work" <<'PY'
import glob, gettext, sys
work = sys.argv[1]
seen, lines = set(), []
# Windows-1256 has the Arabic yeh but not the Persian one, no hamza above
# and no direction marks.
fold = {0x06CC: 0x064A, 0x0654: None}
fold.update({c: None for c in list(range(0x202A, 0x202F)) + list(range(0x2066, 0x206A)) + [0x200E, 0x200F]})
for path in sorted(glob.glob('/usr/share/locale/fa/LC_MESSAGES/*.mo')):
    with open(path, 'rb') as f:
        catalog = gettext.GNUTranslations(f)._catalog
    for key, text in catalog.items():
        for line in str(text).split('\n'):
            line = line.translate(fold).strip()
            if not line or line in seen or not any('\u0600' <= c <= '\u06ff' for c in line):
                continue
            try:
                line.encode('cp1256')
            except UnicodeEncodeError:
                continue
            seen.add(line)
            lines.append(line)
with open(work + '/lines.txt', 'wb') as f:
    f.write(('\n'.join(lines) + '\n').encode('cp1256'))
utf8 = ('\n'.join(lines) + '\n').encode('utf-8')
whole = (utf8 * (1 + (1 << 20) // len(utf8)))[: 1 << 20].decode('utf-8', 'ignore')
piece, n = [], 0
for line in whole.split('\n'):
    piece.append(line)
    if sum(len(p) for p in piece) * 2 >= 100 * 1024:
        open('%s/piece%03d.txt' % (work, n), 'w', encoding='utf-8').write('\n'.join(piece) + '\n')
        piece, n = [], n + 1
if piece:
    open('%s/piece%03d.txt' % (work, n), 'w', encoding='utf-8').write('\n'.join(piece) + '\n')
print('distinct lines: %d (%d bytes of Windows-1256)' % (len(lines), len('\n'.join(lines).encode('cp1256'))))
PY

now_ms() { date +%s%3N; }
lines_win=$("$WINE" winepath -w "$work/lines.txt" 2>/dev/null)

ours=999999999
for run in 1 2 3; do
  t0=$(now_ms)
  "$WINE" "$bench" "$lines_win" >"$work/print.txt"
  t1=$(now_ms)
  [ $((t1 - t0)) -lt "$ours" ] && ours=$((t1 - t0))
done

pieces=("$work"/piece*.txt)
pango=999999999
for run in 1 2 3; do
  t2=$(now_ms)
  for piece in "${pieces[@]}"; do
    pango-view --width=760 --wrap=word --justify --font="Noto Naskh Arabic 14" -q \
      -o "${piece%.txt}.pdf" "$piece"
  done
  t3=$(now_ms)
  [ $((t3 - t2)) -lt "$pango" ] && pango=$((t3 - t2))
done

cat "$work/print.txt"
echo "printing, whole process under Wine, best of three: ${ours} ms"
echo "pango-view, ${#pieces[@]} pieces to PDF, best of three: ${pango} ms"
awk -v p="$pango" -v v="$ours" 'BEGIN { printf "ratio (pango-view / printing): %.1f\n", p / v }'
