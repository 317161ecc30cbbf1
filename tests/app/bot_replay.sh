#!/bin/sh
# One seed, one game: the scripted player's rides end in a state hash (the store and a line per
# ride) that must not depend on the machine or on how busy its cores are.
#
#   bot_replay.sh cores GALLOP WORKDIR ARGS...   the route once on one core, once with every core
#                                               busy: the two reports must be the same
#   bot_replay.sh held GALLOP WORKDIR FILE       each line of FILE is a route's arguments and the
#                                               hash it ends in; a change of the game's rules or
#                                               motion changes the hash, and FILE with it
set -u
mode=$1 gallop=$2 work=$3
shift 3

# Runs the route with a fresh data folder; the ride lines and the hash line go to $work/$name.
ride() {
    name=$1
    shift
    rm -rf "$work/$name.data"
    "$@" --headless --speed max --bot --data-dir "$work/$name.data" >"$work/$name.out" 2>"$work/$name.err" || {
        echo "the run '$name' failed:"
        tail -n 20 "$work/$name.err"
        exit 1
    }
    grep -E '^(ride [0-9]+:|state hash )' "$work/$name.out" >"$work/$name.report"
    grep -q '^state hash ' "$work/$name.report" || {
        echo "the run '$name' printed no state hash"
        exit 1
    }
}

mkdir -p "$work" || exit 1
case $mode in
cores)
    if taskset -c 0 true 2>/dev/null; then
        ride one-core taskset -c 0 "$gallop" "$@"
    else
        echo "(taskset cannot pin here; the first run is unpinned)"
        ride one-core "$gallop" "$@"
    fi
    cores=$(nproc 2>/dev/null || echo 2)
    hogs=""
    i=0
    while [ "$i" -lt "$cores" ]; do
        sh -c 'while :; do :; done' &
        hogs="$hogs $!"
        i=$((i + 1))
    done
    # shellcheck disable=SC2086
    trap 'kill $hogs 2>/dev/null' EXIT
    ride busy "$gallop" "$@"
    kill $hogs 2>/dev/null
    trap - EXIT
    if ! cmp -s "$work/one-core.report" "$work/busy.report"; then
        echo "one core and $cores busy cores rode different games:"
        diff "$work/one-core.report" "$work/busy.report"
        exit 1
    fi
    tail -n 1 "$work/busy.report"
    ;;
held)
    file=$1
    failed=0
    n=0
    while IFS= read -r line; do
        case $line in '' | '#'*) continue ;; esac
        n=$((n + 1))
        want=${line##* }
        args=${line% *}
        # shellcheck disable=SC2086
        ride "route$n" "$gallop" $args
        got=$(sed -n 's/^state hash \([0-9a-f]*\).*/\1/p' "$work/route$n.report")
        if [ "$got" = "$want" ]; then
            echo "$args: $got"
        else
            echo "$args: hash $got, $want held in $file; if the game was meant to change, the line is:"
            echo "$args $got"
            cat "$work/route$n.report"
            failed=1
        fi
    done <"$file"
    [ "$n" -gt 0 ] || {
        echo "no routes in $file"
        exit 1
    }
    exit $failed
    ;;
*)
    echo "usage: bot_replay.sh cores|held GALLOP WORKDIR ..."
    exit 2
    ;;
esac
