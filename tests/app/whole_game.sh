#!/bin/sh
# The bot plays a whole (short) game from the home screen on a fresh data folder: three courses,
# two races and three free-roam rides, with a quit and a fresh start of the app half-way.
#   whole_game.sh GALLOP WORKDIR SOURCEDIR
set -u
gallop=$1 work=$2 src=$3
rm -rf "$work"
mkdir -p "$work/content" || exit 1
cp "$src"/content/data/*.json "$work/content/" && cp "$src"/tests/data/short-game/*.json "$work/content/" || exit 1
GALLOP_CONTENT_DIR="$work/content" "$gallop" --headless --speed max --seed 7 --bot --data-dir "$work/data" \
    >"$work/out" 2>"$work/err"
code=$?
fail() {
    echo "$1"
    cat "$work/out"
    grep -E '^\[error\]|bot:' "$work/err" | tail -n 40
    exit 1
}
[ "$code" -eq 0 ] || fail "the game ended with $code"
grep -q 'bot: quitting half-way' "$work/err" || fail "the app was not quit half-way"
grep -q 'bot: the app started again' "$work/err" || fail "the app did not start again"
grep -q 'bot: every level of every chapter done' "$work/err" || fail "the game was not played to its end"
rides=$(grep -c '^ride [0-9]*: ' "$work/out")
[ "$rides" -ge 8 ] || fail "only $rides rides"
for want in 'chapter 1 level 3 .* won' 'chapter 2 level 2 .* won' 'chapter 3 level 3 .* won'; do
    grep -q "^ride [0-9]*: $want" "$work/out" || fail "no ride '$want'"
done
grep -q '^state hash ' "$work/out" || fail "no state hash"
[ ! -e "$work/data/bot-rides.txt" ] || fail "the bot's notes outlived the game"
grep -E '^(ride|state hash)' "$work/out"
