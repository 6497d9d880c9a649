#!/usr/bin/env bash
# A PostgreSQL cluster for one test run, in a temporary folder, reachable only through a Unix
# socket in that folder (no TCP port to collide with anything else on the machine).
#
#   eval "$(bash tests/server/throwaway-postgres.sh start)"   # exports LINDREL_TEST_POSTGRES
#   bash tests/server/throwaway-postgres.sh stop "$LINDREL_TEST_POSTGRES_DIR"
#
# PostgreSQL refuses to run as root: as root the cluster belongs to the "postgres" system user
# that Debian's package creates, and every command runs as that user.
set -euo pipefail

bin_dir() {
    local initdb
    initdb=$(ls /usr/lib/postgresql/*/bin/initdb 2>/dev/null | sort -V | tail -1)
    [[ -n "$initdb" ]] || { echo "no PostgreSQL server found (Debian's postgresql)" >&2; exit 1; }
    dirname "$initdb"
}

as_owner() {
    if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "${1:-}" in
start)
    bin=$(bin_dir)
    dir=$(mktemp -d /tmp/lindrel-pg-XXXXXX)
    chmod 755 "$dir"
    [[ $(id -u) -eq 0 ]] && chown postgres: "$dir"
    user=$([[ $(id -u) -eq 0 ]] && echo postgres || id -un)
    as_owner "$bin/initdb" -D "$dir/data" -U "$user" -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
        -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c max_connections=500 -c fsync=on" \
        start >/dev/null
    as_owner "$bin/createdb" -h "$dir" -U "$user" lindrel_test
    echo "export LINDREL_TEST_POSTGRES='postgresql:///lindrel_test?host=$dir&user=$user'"
    echo "export LINDREL_TEST_POSTGRES_DIR='$dir'"
    ;;
stop)
    dir=${2:?the folder printed by start}
    as_owner "$(bin_dir)/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start | stop DIR" >&2
    exit 2
    ;;
esac
