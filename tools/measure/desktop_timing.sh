#!/usr/bin/env bash
# Timing harness of the Linux program against the floor of a GTK 3 program (tools/measure/start_floor_gtk.cpp),
# side by side in one run on a virtual display inside a session bus of its own, with a stand-in for
# the desktop's notification-area host:
#   - process start to the first completed frame, warm (two unmeasured starts of each first), the
#     two programs started in turn, the order swapped every round;
#   - private (written) memory once it has settled after the first frame (/proc/PID/smaps_rollup),
#     and how much of the executable's read-only data, which holds the catalogue, is resident;
#   - CPU time (utime + stime of every thread) over a minute idle, visible and, for orlendis, hidden
#     behind the close box while the host is present.
# Run by hand after the native build:  bash tools/measure/desktop_timing.sh [--wayland] [RUNS]   (RUNS
# rounds, 10 by default). With --wayland both run in a headless Weston (1400 x 1000, desktop shell)
# instead of on Xvfb; the first frame is then the first commit of a surface with a buffer attached,
# from the client's own protocol log (WAYLAND_DEBUG=client, which slows both programs alike), and the
# close-box minute is left out (it needs an X window to close).
# A measurement that fails says so and ends the harness with status 1; it never prints a figure.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${ORLENDIS_TIMING_SESSION:-}" ]; then
    ORLENDIS_TIMING_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
build="$here/build/native"
wayland=""
if [ "${1:-}" = --wayland ]; then
    wayland=1
    shift
fi
runs=${1:-10}
probe="$build/first-paint-probe"
for binary in "$probe" "$build/start-floor" "$build/orlendis"; do
    [ -x "$binary" ] || { echo "missing $binary: build the native tree first" >&2; exit 1; }
done
. "$here/scripts/display_session.sh"
display_session_start 1280x1024
export XDG_CONFIG_HOME="$work/config"  # no stored site: the Greenwich example
weston_pid=""
if [ -n "$wayland" ]; then
    export XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=orlendis-timing GDK_BACKEND=wayland
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    weston --backend=headless-backend.so --use-pixman --width=1400 --height=1000 --shell=desktop-shell.so \
        --socket="$WAYLAND_DISPLAY" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    deadline=$((SECONDS + 20))
    until [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; do
        [ $SECONDS -lt $deadline ] && kill -0 "$weston_pid" 2>/dev/null || { echo "FAILED: Weston did not start" >&2; exit 1; }
        sleep 0.1
    done
fi

# Both programs paint the page background; this point lies on it, left of the floor's text and
# above the page's chart and buttons.
probe_x=10
probe_y=40
background=101F26
name_of() { case $1 in floor) echo "GTK floor" ;; orlendis) echo Orlendis ;; esac; }
command_of() { case $1 in floor) echo "$build/start-floor" ;; orlendis) echo "$build/orlendis" ;; esac; }

die() { echo "FAILED: $*" >&2; exit 1; }

# An X server resets when its last client leaves, and with it the root window's properties, where
# GDK keeps the visuals it chose with OpenGL: the next GTK program would load OpenGL again. A
# desktop's server never resets, so one client stays connected throughout.
xprop -root -spy >/dev/null 2>&1 &
holder_pid=$!

# The notification-area host: only with it does the close box hide orlendis instead of ending it.
/usr/bin/python3 "$here/tests/desktop/status_notifier.py" watch "$work/watcher-ready" &
watcher_pid=$!
deadline=$((SECONDS + 20))
until [ -s "$work/watcher-ready" ]; do
    kill -0 "$watcher_pid" 2>/dev/null || die "the notification-area host did not start"
    [ $SECONDS -lt $deadline ] || die "the notification-area host was not ready within 20 s"
    sleep 0.1
done
trap 'kill "$watcher_pid" "$holder_pid" $weston_pid 2>/dev/null; display_session_end' EXIT

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# start PROGRAM: starts it and sets pid, ms (start to first frame), poll_ms (the mean time from one
# look at the window to the next) and cpu_ms (CPU time of the process by then, in clock ticks).
start() {
    [ -z "$wayland" ] || { start_on_wayland "$1"; return; }
    local line
    line=$("$probe" paint "$(name_of "$1")" "$probe_x" "$probe_y" "$background" -- "$(command_of "$1")" \
        2>"$work/probe.err" </dev/null) || die "$1: $(cat "$work/probe.err")"
    read -r pid ms polls <<<"$line"
    poll_ms=$(awk -v ms="$ms" -v n="$polls" 'BEGIN { printf "%.2f", ms / n }')
    cpu_ms=$(($(cpu_ticks "$pid") * 1000 / ticks_per_second))
}

# The client's protocol log stamps each message with the wall clock's microseconds cut to 32 bits,
# written as milliseconds: the same reading, and differences taken around its wrap (71 minutes).
wall_ms() { awk -v us="$(date +%s%6N)" 'BEGIN { printf "%.3f", (us % 4294967296) / 1000 }'; }

# start_on_wayland PROGRAM: as start; the first frame is the first commit after a buffer was
# attached, as the program's own protocol log records it to the microsecond.
start_on_wayland() {
    local log="$work/protocol.log" began frame deadline=$((SECONDS + 20))
    : >"$log"
    began=$(wall_ms)
    WAYLAND_DEBUG=client "$(command_of "$1")" </dev/null >/dev/null 2>"$log" &
    pid=$!
    until frame=$(awk '/wl_surface@[0-9]+\.attach\(wl_buffer@/ { attached = 1 }
                       attached && /wl_surface@[0-9]+\.commit\(\)/ { gsub(/[][]/, "", $1); print $1; exit }' "$log") &&
        [ -n "$frame" ]; do
        kill -0 "$pid" 2>/dev/null || die "$1 ended before its first frame: $(tail -n 3 "$log")"
        [ $SECONDS -lt $deadline ] || die "$1 showed no frame within 20 s"
        sleep 0.01
    done
    ms=$(awk -v f="$frame" -v b="$began" 'BEGIN { d = f - b; if (d < 0) d += 4294967.296; printf "%.0f", d }')
    poll_ms=0
    cpu_ms=$(($(cpu_ticks "$pid") * 1000 / ticks_per_second))
}

# finish: ends the program started last and waits until it is gone (a zombie counts as gone).
finish() {
    kill "$pid" 2>/dev/null || true
    local deadline=$((SECONDS + 10))
    while [ -e "/proc/$pid" ] && [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" != Z ]; do
        [ $SECONDS -lt $deadline ] || die "process $pid did not end within 10 s"
        sleep 0.05
    done
}

# private_kib PID: the private memory the process wrote (Private_Dirty), in KiB. Private_Clean is
# left out: it counts the pages of files that no other process maps at the moment, so on a shared
# machine it rises and falls by megabytes as other people's programs map the same libraries.
private_kib() { awk '/^Private_Dirty:/ { print $2 }' "/proc/$1/smaps_rollup"; }

# settle PID: waits until the private memory has stayed the same for 1 s (10 samples).
settle() {
    local last="" same=0 now deadline=$((SECONDS + 20))
    while [ $same -lt 10 ]; do
        now=$(private_kib "$1") || die "cannot read the memory of process $1"
        if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; last=$now; fi
        [ $SECONDS -lt $deadline ] || die "the memory of process $1 did not settle within 20 s"
        sleep 0.1
    done
}

# memory_line PID: the smaps_rollup figures in MiB.
memory_line() {
    awk '/^(Rss|Pss|Private_Clean|Private_Dirty):/ { v[$1] = $2 }
         END { printf "private dirty %.1f, private clean %.1f, Pss %.1f, Rss %.1f\n", v["Private_Dirty:"] / 1024,
               v["Private_Clean:"] / 1024, v["Pss:"] / 1024, v["Rss:"] / 1024 }' "/proc/$1/smaps_rollup"
}

# summary LABEL VALUES...: median, least and greatest.
summary() {
    local label=$1
    shift
    printf '%s\n' "$@" | sort -g | awk -v label="$label" '{ v[NR] = $1 }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "%s: median %.1f (%.1f–%.1f, %d runs)\n", label, m, v[1], v[NR], NR }'
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start; TZ=$TZ LANG=$LANG"

# ---- start to first frame and private memory, warm
for program in floor orlendis floor orlendis; do
    start "$program"
    finish
done
declare -A first_frame first_frame_cpu memory
poll_intervals=""
for round in $(seq 1 "$runs"); do
    order="floor orlendis"
    [ $((round % 2)) = 0 ] && order="orlendis floor"
    for program in $order; do
        start "$program"
        first_frame[$program]+=" $ms"
        first_frame_cpu[$program]+=" $cpu_ms"
        poll_intervals+=" $poll_ms"
        settle "$pid"
        memory[$program]+=" $(private_kib "$pid")"
        finish
    done
done
for program in floor orlendis; do
    # shellcheck disable=SC2086
    summary "start to first frame, $program (ms)" ${first_frame[$program]}
done
# shellcheck disable=SC2086
[ -n "$wayland" ] || summary "mean interval between two looks at the window (ms)" $poll_intervals
# shellcheck disable=SC2086
summary "start to first frame, orlendis minus floor of the same round (ms)" \
    $(paste <(printf '%s\n' ${first_frame[orlendis]}) <(printf '%s\n' ${first_frame[floor]}) | awk '{ print $1 - $2 }')
for program in floor orlendis; do
    # shellcheck disable=SC2086
    summary "CPU time by the first frame, $program (ms)" ${first_frame_cpu[$program]}
done
for program in floor orlendis; do
    # shellcheck disable=SC2086
    summary "private (written) memory, $program (MiB)" $(printf '%s\n' ${memory[$program]} | awk '{ print $1 / 1024 }')
done
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) after the starts"

# ---- the memory in detail, and idle CPU; both programs run at once from here on
start floor
floor_pid=$pid
start orlendis
orlendis_pid=$pid
settle "$floor_pid"
settle "$orlendis_pid"
echo "memory, floor (MiB): $(memory_line "$floor_pid")"
echo "memory, orlendis (MiB): $(memory_line "$orlendis_pid")"
# The catalogue is read-only data in the executable, in its largest mapping: that mapping stays
# the file's, so only the pages read are resident, as clean pages the system may drop at will; a
# copy would show as anonymous (private, written) memory.
awk -v exe="$(readlink -f "$build/orlendis")" '
    /^[0-9a-f]+-[0-9a-f]+ / { n++; mine[n] = ($6 == exe) }
    /^(Size|Rss|Private_Clean|Private_Dirty|Anonymous):/ { v[n, $1] = $2 }
    END { for (i = 1; i <= n; i++) if (mine[i] && v[i, "Size:"] > v[best, "Size:"]) best = i
          if (!best) { print "FAILED: no mapping of the executable"; exit 1 }
          printf "orlendis read-only data with the catalogue (MiB): mapped %.1f, resident %.2f (private clean %.2f, private dirty %.2f, anonymous %.2f)\n",
              v[best, "Size:"] / 1024, v[best, "Rss:"] / 1024, v[best, "Private_Clean:"] / 1024,
              v[best, "Private_Dirty:"] / 1024, v[best, "Anonymous:"] / 1024 }' "/proc/$orlendis_pid/smaps"

# Context switches of every thread: each wake-up of the process counts.
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches:/ { s += $2 } END { print s }'; }
# idle_minute LABEL PID...: CPU time and wake-ups of each process over one minute.
idle_minute() {
    local label=$1 p
    shift
    declare -A ticks wakes
    for p in "$@"; do ticks[$p]=$(cpu_ticks "$p"); wakes[$p]=$(switches "$p"); done
    sleep 60
    for p in "$@"; do
        [ -e "/proc/$p/stat" ] || die "process $p ended during the idle minute"
        awk -v label="$label" -v name="$(tr -d '\0' <"/proc/$p/comm")" -v t=$(($(cpu_ticks "$p") - ${ticks[$p]})) \
            -v w=$(($(switches "$p") - ${wakes[$p]})) -v hz="$ticks_per_second" \
            'BEGIN { printf "idle CPU over 60 s, %s, %s: %.2f s (%d context switches)\n", label, name, t / hz, w }'
    done
}
idle_minute visible "$floor_pid" "$orlendis_pid"
if [ -z "$wayland" ]; then
    "$probe" hide "$orlendis_pid" Orlendis >/dev/null 2>"$work/probe.err" || die "hide: $(cat "$work/probe.err")"
    idle_minute "hidden by the close box (host present)" "$orlendis_pid"
fi
pid=$orlendis_pid; finish
pid=$floor_pid; finish
echo "machine: load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
