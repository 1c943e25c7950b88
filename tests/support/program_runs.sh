# Sourced by the tests that start programs in the background and judge how they end: each run's
# process id, output and exit code go to files in the scratch folder $work, numbered by run.
#
#   run_in_background COMMAND...  starts a run: $work/pid.N, $work/log.N, then $work/rc.N when it
#                                 ends; N is left in last_run
#   exit_code N [SECONDS]         waits (default 20 s) for run N to end and prints its exit code,
#                                 or "running" when it did not end
#   exit_unseen N COMMAND...      as exit_code N, watching meanwhile with COMMAND for a window that
#                                 may not show: " and a window showed" follows the code when
#                                 COMMAND succeeded at any time
#   end_runs                      ends the runs still going and waits for their launchers

run_count=0
run_launchers=()

run_in_background() {
    run_count=$((run_count + 1))
    local n=$run_count
    (
        "$@" >"$work/log.$n" 2>&1 &
        echo $! >"$work/pid.$n"
        wait $!
        echo $? >"$work/rc.$n"
    ) &
    run_launchers+=($!)
    last_run=$n
}

exit_code() {
    local deadline=$((SECONDS + ${2:-20}))
    while [ $SECONDS -lt $deadline ]; do
        [ -s "$work/rc.$1" ] && { cat "$work/rc.$1"; return; }
        sleep 0.1
    done
    echo running
}

exit_unseen() {
    local deadline=$((SECONDS + 20)) shown=""
    while :; do
        "${@:2}" && shown=" and a window showed"
        if [ -s "$work/rc.$1" ]; then echo "$(cat "$work/rc.$1")$shown"; return; fi
        [ $SECONDS -lt $deadline ] || { echo "running$shown"; return; }
        sleep 0.1
    done
}

end_runs() {
    local n
    for n in $(seq 1 "$run_count"); do
        [ -s "$work/rc.$n" ] || kill "$(cat "$work/pid.$n" 2>/dev/null)" 2>/dev/null
    done
    [ ${#run_launchers[@]} = 0 ] || wait "${run_launchers[@]}" 2>/dev/null
    run_launchers=()
}
