#!/bin/sh
# A stand-in for the game that breaks the promise the kill harness checks: it logs a save of
# cash 5 and leaves a damaged store that holds cash 4. The harness must call both faults.
# Called as the game is: --headless --bot --speed max --data-dir DIR --seed N
dir=$6
mkdir -p "$dir"
printf 'gallop-prefs 1\ni cash 4\n' >"$dir/prefs.dat"
echo "[info] prefs: saving cash=5; levels_played=3" >&2
echo "[info] prefs: save complete" >&2
