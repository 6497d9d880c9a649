#!/usr/bin/env bash
# Launch times of the windowed game, from starting the process under a virtual display:
#  - to its first frame: the window shows the splash and answers input (the stderr line
#    "first frame shown");
#  - to the first game taking input: the answer of the script's first command, which comes once
#    the opening deal has been played (that animation alone lasts about three seconds).
# Ten launches over fresh data folders; prints each and the medians, in milliseconds.
#
#   bench/app/launch_time.sh [path/to/lindrel]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
APP=${1:-$ROOT/build/default/app/lindrel}
DISPLAY_NUMBER=${LINDREL_XVFB_DISPLAY:-97}

Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
SCRATCH=$(mktemp -d)
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$SCRATCH"' EXIT
export DISPLAY=":$DISPLAY_NUMBER"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

now_ms() { echo $(($(date +%s%N) / 1000000)); }
median() { local s; s=($(printf '%s\n' "$@" | sort -n)); echo $(((s[4] + s[5]) / 2)); }

firsts=()
readies=()
for i in $(seq 10); do
    start=$(now_ms)
    mark="$SCRATCH/first$i"
    # stderr is read line by line; the moment of the first-frame line is written to $mark.
    answer=$(echo game | "$APP" --data-dir "$SCRATCH/data$i" --script - \
        2> >(while IFS= read -r line; do
                 [[ "$line" == *"first frame shown"* && ! -e "$mark" ]] && now_ms >"$mark"
             done) | head -n 1)
    ready=$(now_ms)
    for _ in $(seq 50); do [[ -s "$mark" ]] && break; sleep 0.02; done
    [[ "$answer" == *'"dealID"'* ]] || { echo "launch $i gave no game: $answer" >&2; exit 1; }
    [[ -s "$mark" ]] || { echo "launch $i showed no first frame" >&2; exit 1; }
    firsts+=($(($(cat "$mark") - start)))
    readies+=($((ready - start)))
    echo "launch $i: first frame ${firsts[-1]} ms, first game takes input ${readies[-1]} ms"
done
echo "median to the first frame: $(median "${firsts[@]}") ms"
echo "median to the first game taking input: $(median "${readies[@]}") ms"
