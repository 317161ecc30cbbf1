#!/usr/bin/env bash
# A new player's first visit, played in a window with real mouse and key events (xdotool) from a
# fresh data folder: the first-run notice, the six horses, the shop without cash, the steering
# question and first screens of level 1, the win of level 1 and a few more (ridden by --bot in the
# window, then at full speed), the achievement back home, a purchase, every setting changed, quit,
# restart, and every change found again. Screenshots go to OUT (default build/walk); the script
# ends with a line per check and fails when one does not hold.
#
#   bash scripts/walk.sh [OUT]
#
# Needs a release build, xdotool, xvfb-run and ImageMagick's import. The clicks are places on the
# 1280 x 720 window, so a change of the home screen's layout means a change here too. Not part of
# the tests: it takes about two minutes and depends on a real window's timing.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=$(realpath -m "${1:-build/walk}")
GAME="$ROOT/build/release/app/gallop"

if [ -z "${WALK_IN_DISPLAY:-}" ]; then
  for tool in xdotool xvfb-run /usr/bin/import; do
    command -v "$tool" >/dev/null || { echo "walk: needs $tool (apt-get install xdotool xvfb imagemagick)"; exit 2; }
  done
  [ -x "$GAME" ] || { echo "walk: build the game first (bash scripts/build.sh)"; exit 2; }
  export WALK_IN_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$OUT"
fi

rm -rf "$OUT"
mkdir -p "$OUT"
DATA="$OUT/data"
mkdir -p "$DATA"
export SDL_AUDIODRIVER=dummy
PID=""
failures=0

log() { echo "walk: $*"; }
shot() {
  /usr/bin/import -window root "$OUT/$1.png"
  log "screenshot $1.png"
}
click() {
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep "${3:-0.7}"
}
press() {
  xdotool key "$1"
  sleep "${2:-0.6}"
}
# The colour of one pixel of the screen, as "r g b".
pixel() {
  /usr/bin/import -window root -crop "1x1+$1+$2" -depth 8 rgb:- | od -An -tu1 | xargs
}
# A full-screen ad is up when both bottom corners of its card are cream.
adUp() {
  for x in 300 1000; do
    read -r r g b <<<"$(pixel "$x" 610)"
    [ "$r" -gt 240 ] && [ "$g" -gt 235 ] && [ "$b" -gt 215 ] || return 1
  done
}
# Waits out a full-screen ad's countdown and closes it.
closeAd() {
  for _ in $(seq 1 16); do
    if adUp; then
      sleep 4
      click 1070 140 2
      return
    fi
    sleep 0.5
  done
}
launch() {
  "$GAME" --data-dir "$DATA" "$@" >>"$OUT/game.log" 2>&1 &
  PID=$!
  xdotool search --sync --onlyvisible --pid "$PID" >/dev/null
  sleep 1.5
}
quitByEsc() {
  press Escape
  shot "$1"
  click 785 455 0.5
  for _ in $(seq 1 20); do
    kill -0 "$PID" 2>/dev/null || { PID=""; return; }
    sleep 0.25
  done
  log "the game did not quit from the quit panel"
  failures=$((failures + 1))
  kill "$PID"
  PID=""
}
stored() { grep -E "^[if] $1 " "$DATA/prefs.dat" | awk '{print $3}'; }
expect() { # NAME WANTED GOT
  if [ "$2" == "$3" ]; then
    log "ok   $1 = $3"
  else
    log "FAIL $1 = '$3', wanted '$2'"
    failures=$((failures + 1))
  fi
}
trap '[ -n "$PID" ] && kill "$PID" 2>/dev/null; true' EXIT

# ---- first visit: the notice, the six horses, the shop with no cash ----
launch
sleep 1
shot 01-first-run-notice
press space
shot 02-showroom-first-run-ranks
for i in 1 2 3 4 5 6; do
  click 1030 380 0.8
  shot "03-horse-$i"
done
click 1030 380
click 538 598 1.5
shot 04-shop-ember
click 268 455
shot 05-not-enough-cash
press Return
press Escape
click 580 380 # back to Duke, the horse a new player owns: PLAY on another opens the shop

# ---- level 1: the steering question and the ride's first screens ----
click 228 598
click 470 638 1
click 127 378 2
closeAd
sleep 1
shot 06-tutorial-steering-question
click 960 415 1.5
shot 07-tutorial-confirmation
sleep 2.5
shot 08-tutorial-ready
click 640 605 2.5
shot 09-ride-mounted
xdotool keydown Left
sleep 0.8
xdotool keyup Left
press Escape
closeAd # pausing may show an interstitial first
shot 10-ride-paused
click 755 475 2
closeAd
sleep 1
quitByEsc 11-quit-question
expect "steering question answered" 1 "$(stored tutorial)"
expect "steering chosen in it" 1 "$(stored useButtons)"

# ---- level 1 won in the window by the scripted player, levels 2 to 6 at full speed ----
"$GAME" --data-dir "$DATA" --bot --level 1.1 >"$OUT/bot.log" 2>&1 &
BOT=$!
sleep 18
shot 12-level-1-ride
for _ in $(seq 1 240); do
  grep -q "PlayScene level 1 complete" "$OUT/bot.log" && break
  sleep 0.5
done
sleep 2
shot 13-level-1-complete
kill "$BOT" 2>/dev/null || true
wait "$BOT" 2>/dev/null || true
if grep -q "PlayScene level 1 complete" "$OUT/bot.log"; then
  log "ok   level 1 won in the window"
else
  log "FAIL level 1 was not won"
  failures=$((failures + 1))
fi
"$GAME" --data-dir "$DATA" --headless --speed max --bot --level 1.2 >"$OUT/bot-fast.log" 2>&1 &
BOT=$!
for _ in $(seq 1 600); do
  grep -q "PlayScene level 6 complete" "$OUT/bot-fast.log" && break
  sleep 0.1
done
kill "$BOT" 2>/dev/null || true
wait "$BOT" 2>/dev/null || true
expect "levels won" 6 "$(stored levels_played)"
cash=$(stored cash)
log "cash after six levels: $cash"

# ---- back home: the achievement, the ranks raised, a purchase ----
launch
sleep 1
shot 14-achievement-notice
press Return
shot 15-showroom-raised-ranks
click 1030 380
shot 16-ember-rank-2
click 538 598 1.5
click 268 455 1
shot 17-shop-bought
expect "Ember bought" 1 "$(stored Horse1)"
expect "cash paid" "$((cash - 2500))" "$(stored cash)"
press Escape

# ---- every setting ----
click 900 162
shot 18-settings-as-found
click 358 236             # music off
xdotool mousemove 583 340 # effects level down by dragging its handle
xdotool mousedown 1
xdotool mousemove 560 340
sleep 0.1
xdotool mousemove 520 340
sleep 0.1
xdotool mouseup 1
sleep 0.5
click 753 250                 # wheel
click 935 250                 # tilt
click 1116 250                # buttons
click 1122 366                # invert steering
click 1122 496                # colour-safe jump cue
click 1027 607                # text size: larger
click 527 500                 # high
click 163 500                 # low
click 345 500                 # medium
shot 19-settings-changed
press Escape
quitByEsc 20-quit-again

expect "music" -80 "$(stored vol_music)"
sfx=$(stored sfx_level)
awk -v v="${sfx:-0}" 'BEGIN { exit !(v < -1) }' && log "ok   effects level lowered to $sfx dB" ||
  { log "FAIL effects level '$sfx'"; failures=$((failures + 1)); }
expect "button steering" 1 "$(stored useButtons)"
expect "no tilt" "" "$(stored useAccelerometer)"
expect "quality" 1 "$(stored QualityLevel)"
expect "inverted steering" 1 "$(stored invertSteering)"
expect "colour-safe cue" 1 "$(stored colourSafeIndicator)"
expect "text size" 1 "$(stored textSize)"

# ---- restart: the panel shows every choice, and a ride has them ----
launch
sleep 1
shot 21-home-after-restart
click 900 162
shot 22-settings-after-restart
press Escape
quitByEsc 23-quit-last
"$GAME" --data-dir "$DATA" --scene PlayScene --level 1.2 --bot --screenshot "$OUT/24-ride-with-the-settings.png" \
  --at 9 >>"$OUT/game.log" 2>&1 || true
log "screenshot 24-ride-with-the-settings.png"

if [ "$failures" -gt 0 ]; then
  log "$failures checks failed; pictures and logs in $OUT"
  exit 1
fi
log "every check held; pictures and logs in $OUT"
