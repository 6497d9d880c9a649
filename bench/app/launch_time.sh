#!/usr/bin/env bash
# Launch to the first interactive frame of the windowed game: from starting the process to
# the answer of its script's first command, which the game gives once its first game has been
# dealt and takes input. Ten launches over fresh data folders under a virtual display; prints
# each time and the median, in milliseconds.
#
#   bench/app/launch_time.sh [path/to/lindrel]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
APP=${1:-$ROOT/build/default/app/lindrel}
DISPLAY_NUMBER=${LINDREL_XVFB_DISPLAY:-97}

Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$SCRATCH"' EXIT
SCRATCH=$(mktemp -d)
export DISPLAY=":$DISPLAY_NUMBER"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

times=()
for i in $(seq 10); do
    start=$(date +%s%N)
    # The answer to `game` comes once the first game takes input; the script's end then closes.
    answer=$(echo game | "$APP" --data-dir "$SCRATCH/data$i" --script - 2>/dev/null | head -n 1)
    end=$(date +%s%N)
    [[ "$answer" == *'"dealID"'* ]] || { echo "launch $i gave no game: $answer" >&2; exit 1; }
    times+=($(((end - start) / 1000000)))
    echo "launch $i: ${times[-1]} ms"
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "median: $(((sorted[4] + sorted[5]) / 2)) ms"
