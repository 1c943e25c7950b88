#!/usr/bin/env bash
# Two builds of the page-timing harness measured side by side, alternating, so that both see the
# same load on a shared machine: ROUNDS rounds of the old one then the new one, each painting
# REPEATS times per column. Prints each run's table under its label, then a Markdown table of the
# whole page with the shortcuts on, old against new.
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
# Per case, as a Markdown table row: the median over the rounds of the whole page's median with the
# shortcuts on, old and new and their ratio; then the fastest page of all rounds, likewise. Cases
# only the new harness has show its figures alone.
for round in $(seq "$rounds"); do
    echo "== old"; tr -d '\r' <"$out/old.$round"
    echo "== new"; tr -d '\r' <"$out/new.$round"
done | awk '
/^== old/ { who = "old"; next }
/^== new/ { who = "new"; next }
/\|/ && $0 ~ /^[a-z0-9]/ {
    split($0, f, "|"); name = f[1]; sub(/ +[0-9]+ +[0-9.]+ *$/, "", name)
    if (name ~ /^case/) next
    split(f[3], p, /[ \/]+/)  # off median, off fastest, on median, on fastest
    key = who SUBSEP name; count[key]++; medians[key, count[key]] = p[4] + 0
    if (!(key in fastest) || p[5] + 0 < fastest[key]) fastest[key] = p[5] + 0
    if (!(name in seen)) { seen[name] = 1; order[++cases] = name }
}
function median(key,   i, j, t, a, n) {
    n = count[key]
    for (i = 1; i <= n; i++) a[i] = medians[key, i]
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return a[int((n + 1) / 2)]
}
END {
    print "| case | old median | new median | new/old | old fastest | new fastest | new/old |"
    print "|---|---|---|---|---|---|---|"
    for (i = 1; i <= cases; i++) {
        name = order[i]; o = "old" SUBSEP name; w = "new" SUBSEP name
        if (count[o] > 0)
            printf "| %s | %.1f | %.1f | %.0f %% | %.1f | %.1f | %.0f %% |\n", name, median(o), median(w),
                   100 * median(w) / median(o), fastest[o], fastest[w], 100 * fastest[w] / fastest[o]
        else
            printf "| %s | | %.1f | | | %.1f | |\n", name, median(w), fastest[w]
    }
}'
