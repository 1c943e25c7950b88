#!/usr/bin/env bash
# Two builds of the page-timing harness measured side by side, alternating, so that both see the
# same load on a shared machine: ROUNDS rounds of the old one then the new one, each painting
# REPEATS times per column. Prints each run's table under its label, then for every case of the
# old harness the median over the rounds of the whole page with the shortcuts on, old and new, and
# their ratio.
#
#   page_timing_side_by_side.sh OLD NEW [ROUNDS [REPEATS]]
# OLD and NEW are harness executables; a .exe runs under Wine (scripts/wine-run.sh).
set -euo pipefail
old=$1
new=$2
rounds=${3:-3}
repeats=${4:-30}
here=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {  # run HARNESS FILE
    case "$1" in
        *.exe) "$here/scripts/wine-run.sh" "$1" "$repeats" >"$2" 2>/dev/null ;;
        *) "$1" "$repeats" >"$2" ;;
    esac
}
for round in $(seq "$rounds"); do
    run "$old" "$out/old.$round"
    run "$new" "$out/new.$round"
    echo "== round $round, old"; tr -d '\r' <"$out/old.$round"
    echo "== round $round, new"; tr -d '\r' <"$out/new.$round"
done
# The case rows: the name is everything before the hit count; "page, on" is the median before the
# slash of the second page column; "moon" the last column of the new harness.
tr -d '\r' <"$out/old.1" | awk -F'|' 'NF >= 3 && $1 ~ /[0-9]/ { sub(/ +[0-9]+ +[0-9.]+ *$/, "", $1); print $1 }' |
while IFS= read -r name; do
    page() { tr -d '\r' <"$1" | awk -F'|' -v name="$name" 'index($1, name) == 1 { split($3, p, /[ \/]+/); print p[4] }'; }
    olds=$(for r in $(seq "$rounds"); do page "$out/old.$r"; done | sort -g | tr '\n' ' ')
    news=$(for r in $(seq "$rounds"); do page "$out/new.$r"; done | sort -g | tr '\n' ' ')
    awk -v name="$name" -v olds="$olds" -v news="$news" 'BEGIN {
        n = split(olds, o, " "); split(news, w, " "); m = int((n + 1) / 2)
        printf "%-26s old %5.2f ms  new %5.2f ms  new/old %4.0f %%\n", name, o[m], w[m], 100 * w[m] / o[m] }'
done
