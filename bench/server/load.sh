#!/usr/bin/env bash
# Load figures for lindrel-server, measured with wrk (Debian's package, installed when missing).
# Not part of the test run: run it by hand on a quiet machine and quote the medians.
#
#   bench/server/load.sh sqlite       one HTTPS server process pinned to one core over SQLite:
#                                     registrations, then score reports signed with the session
#                                     tokens of 1000 installations in turn
#   bench/server/load.sh postgresql   score reports over one PostgreSQL database: one process on
#                                     one core, then four processes sharing the port on four
#                                     cores (LINDREL_BENCH_POSTGRES names the database; without
#                                     it a throw-away cluster is started)
#
# Settings (environment): RUNS (3) runs of DURATION (10) seconds each; CONNECTIONS (16) kept open by
# wrk's THREADS (4); SERVER_CORES (2-5) and WRK_CORES (8-11) for taskset; SYNC (full) for
# SQLite's --sync.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BENCH=$ROOT/bench/server
SERVER=${SERVER:-$ROOT/build/default/server/lindrel-server}
RUNS=${RUNS:-3}
SECONDS_EACH=${DURATION:-10}
CONNECTIONS=${CONNECTIONS:-16}
THREADS=${THREADS:-4}
SERVER_CORES=${SERVER_CORES:-2-5}
WRK_CORES=${WRK_CORES:-8-11}
SYNC=${SYNC:-full}
engine=${1:?usage: load.sh sqlite|postgresql}

command -v wrk >/dev/null || { sudo=""; [[ $(id -u) -ne 0 ]] && sudo=sudo;
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends wrk; }
[[ -x "$SERVER" ]] || { echo "build first: cmake --build --preset default" >&2; exit 1; }

work=$(mktemp -d /tmp/lindrel-load-XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [[ -n "${PG_DIR:-}" ]] && bash "$ROOT/tests/server/throwaway-postgres.sh" stop "$PG_DIR"
    rm -rf "$work"
}
trap cleanup EXIT

openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj "/CN=127.0.0.1" \
    -addext "subjectAltName=IP:127.0.0.1" -addext "basicConstraints=critical,CA:TRUE" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null

# The first core of a taskset range, and the core n places after it.
core() { local first=${SERVER_CORES%%-*}; echo $((first + $1)); }

# start_servers COUNT DB: COUNT processes on one port, each on a core of its own.
start_servers() {
    local count=$1 db=$2 port=0 i
    for ((i = 0; i < count; i++)); do
        local out="$work/server-$i.out"
        taskset -c "$(core "$i")" "$SERVER" --listen "127.0.0.1:$port" --cert "$work/cert.pem" \
            --key "$work/key.pem" --db "$db" --threads 64 --shared-port --sync "$SYNC" >"$out" 2>"$work/server-$i.err" &
        pids+=($!)
        for _ in $(seq 100); do grep -q listening "$out" 2>/dev/null && break; sleep 0.1; done
        port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\)\/.*/\1/p' "$out")
        [[ -n "$port" ]] || { cat "$work/server-$i.err" >&2; exit 1; }
    done
    PORT=$port
}

stop_servers() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    pids=()
}

# measure NAME SCRIPT: RUNS runs, each figure line, then the median run by requests per second.
measure() {
    local name=$1 script=$2 results=()
    for ((r = 1; r <= RUNS; r++)); do
        local line
        line=$(LINDREL_BENCH_DIR=$BENCH LINDREL_TOKENS=$work/tokens.lua taskset -c "$WRK_CORES" \
            wrk -t"$THREADS" -c"$CONNECTIONS" -d"${SECONDS_EACH}s" --latency -s "$BENCH/$script" \
            "https://127.0.0.1:$PORT" | grep '^RESULT')
        echo "  $name run $r: ${line#RESULT }"
        results+=("${line#RESULT }")
    done
    local median
    median=$(printf '%s\n' "${results[@]}" | sort -t= -k3 -n | sed -n "$(((RUNS + 1) / 2))p")
    echo "$name median: $median"
}

tokens() {
    python3 "$BENCH/make_tokens.py" "https://127.0.0.1:$PORT/" "$work/cert.pem" 1000 "$work/tokens.lua"
}

case $engine in
sqlite)
    start_servers 1 "$work/bench.db"
    echo "SQLite (--sync $SYNC), one process on core $(core 0), $CONNECTIONS connections:"
    measure registrations register.lua
    tokens
    measure scores score.lua
    ;;
postgresql)
    db=${LINDREL_BENCH_POSTGRES:-}
    if [[ -z "$db" ]]; then
        eval "$(bash "$ROOT/tests/server/throwaway-postgres.sh" start)"
        PG_DIR=$LINDREL_TEST_POSTGRES_DIR
        db=$LINDREL_TEST_POSTGRES
    fi
    start_servers 1 "$db"
    tokens
    echo "PostgreSQL, one process on core $(core 0), $CONNECTIONS connections:"
    measure scores-1 score.lua
    stop_servers
    start_servers 4 "$db"
    echo "PostgreSQL, four processes on cores $(core 0)-$(core 3), $((CONNECTIONS * 4)) connections:"
    CONNECTIONS=$((CONNECTIONS * 4)) measure scores-4 score.lua
    ;;
*)
    echo "usage: load.sh sqlite|postgresql" >&2
    exit 2
    ;;
esac
