#!/usr/bin/env bash
# The text view against pango-view on one megabyte of Persian text.
#
#   bench/viewbench.sh            (after the Windows tree is built)
#
# The view (build/win/bench/view_bench.exe) lays out and draws the corpus
# page by page into a memory device context under Wine; its whole process is
# timed, Wine's start included. pango-view renders the same paragraphs as
# UTF-8 with Noto Naskh Arabic, 20 pixels, justified, 760 pixels wide, to PNG
# images, in pieces of about 100 KB, one process a piece (its time grows
# faster than its text, so one process over the whole corpus would be far
# slower). Prints both times and their ratio; the goal is a ratio of 5 or more.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

start_pango_bench viewbench view_bench.exe

now_ms() { date +%s%3N; }

t0=$(now_ms)
"$WINE" "$bench" >"$work/view.txt"
t1=$(now_ms)
view_ms=$((t1 - t0))
paragraphs=$(awk '/^paragraphs/ {print $2}' "$work/view.txt")

# The same corpus as viewbench.cpp builds it: paragraph k holds the sentences
# k, k + 1, ... (1 + k % 4 of them, round the sample list), joined by blanks;
# the pieces end at paragraph ends once they hold 100 KB.
python3 - "$(dirname "$0")/../tests/views/samples.txt" "$paragraphs" "$work" <<'EOF'
import sys
samples, count, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open(samples, encoding='utf-8') as f:
    sentences = [l.rstrip('\n') for l in f if not l.startswith('#') and l.strip()]
piece, size, n = [], 0, 0
def flush():
    global piece, size, n
    if piece:
        with open('%s/piece%03d.txt' % (work, n), 'w', encoding='utf-8') as out:
            out.write('\n'.join(piece) + '\n')
        n += 1
    piece, size = [], 0
for k in range(count):
    text = ' '.join(sentences[(k + j) % len(sentences)] for j in range(1 + k % 4))
    piece.append(text)
    size += len(text.encode('utf-8')) + 1
    if size >= 100 * 1024:
        flush()
flush()
EOF

pieces=("$work"/piece*.txt)
t2=$(now_ms)
for piece in "${pieces[@]}"; do
  pango-view --pixels --width=760 --wrap=word --justify --font="Noto Naskh Arabic 20" -q \
    -o "${piece%.txt}.png" "$piece"
done
t3=$(now_ms)
pango_ms=$((t3 - t2))

cat "$work/view.txt"
utf8_bytes=$(cat "${pieces[@]}" | wc -c)
echo "text view, whole process under Wine: ${view_ms} ms"
echo "pango-view, ${#pieces[@]} pieces (${utf8_bytes} bytes of UTF-8): ${pango_ms} ms"
awk -v p="$pango_ms" -v v="$view_ms" 'BEGIN { printf "ratio (pango-view / text view): %.1f\n", p / v }'
