#!/usr/bin/env bash
# CPU an untouched window costs: the game started over a fresh data folder under a virtual
# display, its opening deal played, then left alone. Over the next 20 s (LINDREL_IDLE_SECONDS)
# the game's and the display server's CPU time (utime + stime of /proc/<pid>/stat) is taken, as
# a percentage of one core. The game is driven by a script on standard input that stays open
# and silent after its first command, as a driving process that waits would leave it.
# Several runs (LINDREL_IDLE_RUNS, 3 by default); prints each and the medians.
#
#   bench/app/idle_cpu.sh [path/to/lindrel ...]     (several binaries: measured in turns)
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
APPS=("$@")
[[ ${#APPS[@]} -gt 0 ]] || APPS=("$ROOT/build/default/app/lindrel")
DISPLAY_NUMBER=${LINDREL_XVFB_DISPLAY:-96}
SECONDS_IDLE=${LINDREL_IDLE_SECONDS:-20}
RUNS=${LINDREL_IDLE_RUNS:-3}
TICKS=$(getconf CLK_TCK)

Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
SCRATCH=$(mktemp -d)
APP_PID=
cleanup() {
    [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
    exec 3>&- 2>/dev/null || true
    kill "$XVFB" 2>/dev/null || true
    rm -rf "$SCRATCH"
}
trap cleanup EXIT
export DISPLAY=":$DISPLAY_NUMBER"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
median() {
    printf '%s\n' "$@" | sort -g |
        awk '{ v[NR] = $1 } END { printf "%.2f\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
percent() { awk -v t="$1" -v hz="$TICKS" -v s="$SECONDS_IDLE" 'BEGIN { printf "%.2f\n", 100 * t / (hz * s) }'; }

declare -A GAME XSERVER
for run in $(seq "$RUNS"); do
    for a in "${!APPS[@]}"; do
        app=${APPS[$a]}
        fifo="$SCRATCH/in$run-$a"
        out="$SCRATCH/out$run-$a"
        mkfifo "$fifo"
        "$app" --data-dir "$SCRATCH/data$run-$a" --script - <"$fifo" >"$out" 2>/dev/null &
        APP_PID=$!
        exec 3>"$fifo"
        echo game >&3
        # The answer comes once the opening deal has been played.
        for _ in $(seq 300); do [[ -s "$out" ]] && break; sleep 0.05; done
        grep -q '"dealID"' "$out" || { echo "$app gave no game" >&2; exit 1; }
        sleep 2
        g0=$(cpu_ticks "$APP_PID")
        x0=$(cpu_ticks "$XVFB")
        sleep "$SECONDS_IDLE"
        g1=$(cpu_ticks "$APP_PID")
        x1=$(cpu_ticks "$XVFB")
        exec 3>&-
        wait "$APP_PID" 2>/dev/null || true
        APP_PID=
        GAME[$a]+="$(percent $((g1 - g0))) "
        XSERVER[$a]+="$(percent $((x1 - x0))) "
        echo "run $run, $app: game $(percent $((g1 - g0))) %, display server $(percent $((x1 - x0))) % of a core"
    done
done
for a in "${!APPS[@]}"; do
    echo "${APPS[$a]}: median idle CPU over ${SECONDS_IDLE} s: game $(median ${GAME[$a]}) %," \
        "display server $(median ${XSERVER[$a]}) % of a core"
done
