#!/usr/bin/env bash
# Timing harness of the Windows program under Wine on a virtual display: time from process start
# to the first completed paint (cold and warm wineserver), the running program's memory, and its
# CPU time while idle for a minute, visible and hidden in the tray.
# Run after scripts/build.sh: bash tools/measure/program_timing.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program="$here/build/win64/Orlendis.exe"
runs=${1:-5}
. "$here/scripts/gui_session.sh"
gui_session_start "$here/build/wineprefix-gui" 1280x800

now_ms() { date +%s%3N; }

# Starts the program and sets elapsed to the milliseconds until its window shows the painted page:
# the pixel just inside the client area's top-left corner has the page background colour.
start_to_first_paint() {
    local start window
    start=$(now_ms)
    wine "$program" >/dev/null 2>&1 &
    program_pid=$!
    while :; do
        window=$(gui_windows '^Orlendis$' | head -n 1)
        if [ -n "$window" ] &&
           [ "$(import -window "$window" -crop 1x1+10+40 +repage -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}')" = "#101F26" ]; then
            break
        fi
        sleep 0.02
    done
    elapsed=$(($(now_ms) - start))
}

quit_program() { gui_choose_in_popup 5; wait "$program_pid" || true; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

cold=()
warm=()
for i in $(seq 1 "$runs"); do
    wineserver -k >/dev/null 2>&1 || true
    sleep 1
    start_to_first_paint
    cold+=("$elapsed")
    quit_program
    start_to_first_paint
    warm+=("$elapsed")
    quit_program
done
echo "start to first paint, cold wineserver: median $(printf '%s\n' "${cold[@]}" | median) ms (${cold[*]})"
echo "start to first paint, warm wineserver: median $(printf '%s\n' "${warm[@]}" | median) ms (${warm[*]})"

# Memory and idle CPU of the running program (the Linux process that runs Orlendis.exe).
start_to_first_paint
sleep 3
pid=$(pgrep -f 'Orlendis.exe' | head -n 1)
# Private memory is what the process wrote (Private_Dirty); the catalogue stays a mapped file.
grep -E '^(Rss|Private_Dirty):' "/proc/$pid/smaps_rollup" | tr -s ' \t' ' ' | sed 's/^/memory: /'
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
ticks_per_second=$(getconf CLK_TCK)
idle_cpu() {  # idle_cpu LABEL: CPU seconds over one minute
    local before after
    before=$(cpu_ticks)
    sleep 60
    after=$(cpu_ticks)
    echo "idle for 60 s, $1: $(awk -v t=$((after - before)) -v hz="$ticks_per_second" 'BEGIN { printf "%.2f", t / hz }') s CPU"
}
idle_cpu visible
window=$(gui_wait_window '^Orlendis$')
gui_geometry "$window"
xdotool mousemove $((X + WIDTH / 3)) $((Y + HEIGHT / 2)) sleep 0.2 key alt+F4
gui_wait_gone '^Orlendis$' 10
idle_cpu "hidden in the tray"
quit_program
