#!/usr/bin/env bash
# Builds the release benchmarks, measures every speed and size goal of the game and prints them as
# one table: goal, figure, target, verdict. Whole programs are timed from outside (start-up and exit
# included) by build/release/bench/whole_process, with the bare SDL2 + GL window program run in turn
# with the game where a figure is relative to it; the in-process figures come from the Google
# Benchmark programs in bench/. A few minutes; needs a display (runs itself under xvfb-run
# when there is none).
#
#   BENCH_CPUS=6,7 bash scripts/bench.sh     # the two cores for the pinned figures (default: the last two)
#   BENCH_RUNS=11                            # runs of each whole-program figure (default 7; the bot 3)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${BENCH_UNDER_XVFB:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "bench: no display and no xvfb-run" >&2; exit 1; }
  BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi

bash scripts/deps.sh >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target gallop render_bare_window whole_process ride_frame \
  scene_change loading_screen animal_herd >/dev/null

B=build/release/bench
GAME=build/release/app/gallop
RUNS="${BENCH_RUNS:-7}"
CORES=$(nproc)
TWO="${BENCH_CPUS:-$((CORES > 1 ? CORES - 2 : 0)),$((CORES - 1))}"
ONE="${TWO%%,*}"
WORK=$(mktemp -d)
HOGS=()
cleanup() {
  for h in "${HOGS[@]}"; do kill "$h" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

ROWS=()
row() { ROWS+=("| $1 | $2 | $3 | $4 |"); }
verdict() { awk -v a="$1" -v op="$2" -v b="$3" 'BEGIN { ok = op == "<=" ? a <= b : a >= b; print ok ? "met" : "NOT MET" }'; }
field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$2"; }
calc() { awk "BEGIN { printf \"$1\", $2 }"; }
# One column of a Google Benchmark CSV (by header name) for the row whose name matches a pattern.
csv() {
  awk -F, -v want="$2" -v col="$3" 'NR == 1 { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); idx[h] = i }; next }
    $1 ~ want { print $idx[col]; exit }' "$1"
}
gbench() { # program, csv file, extra arguments
  local prog=$1 out=$2
  shift 2
  "$prog" --benchmark_format=csv "$@" >"$out" 2>/dev/null
}
echo "bench: measuring (pinned figures on cores $TWO)" >&2

# 1. Cold start: the whole process to its first presented frame (and its exit), against the bare window.
mkdir -p "$WORK/cold"
r=$("$B/whole_process" -n "$RUNS" --warmup 2 -- "$GAME" --frames 1 --data-dir "$WORK/cold" --vs "$B/render_bare_window")
ratio=$(field wall_ratio "$r")
row "cold start to the first presented frame, against a bare SDL2 + GL window in the same run" \
  "$(calc '%.2f×' "$ratio") ($(field a_wall_ms "$r") vs $(field b_wall_ms "$r") ms)" "≤ 1.5×" "$(verdict "$ratio" "<=" 1.5)"

# 2 and 4. The headless bot over every chapter on one core: its speed and its peak memory.
r=$(taskset -c "$ONE" "$B/whole_process" -n "${BENCH_BOT_RUNS:-3}" --warmup 0 --fresh "$WORK/bot" --stdout "$WORK/bot.out" \
  -- "$GAME" --headless --bot --speed max --seed 1 --data-dir "$WORK/bot")
# A run that restarts the game (as the settings' restart does) prints a line for each part.
simulated=$(sed -n 's/.* \([0-9.]*\) s simulated.*/\1/p' "$WORK/bot.out" | awk '{ s += $1 } END { printf "%.2f", s }')
speed=$(calc '%.0f' "$simulated / ($(field a_wall_ms "$r") / 1000)")
row "headless bot, simulated seconds per wall second, one core" "${speed}× (${simulated} s in $(field a_wall_ms "$r") ms)" \
  "≥ 200×" "$(verdict "$speed" ">=" 200)"
botPeak=$(calc '%.1f' "$(field a_peak_kib "$r") / 1024")

# 3. The simulation alone in a ride (headless frame: logic, physics, navigation, animation, UI input and layout).
taskset -c "$ONE" "$B/ride_frame" --benchmark_filter=Headless --benchmark_format=csv >"$WORK/sim.csv" 2>/dev/null
simRace=$(calc '%.3f' "$(csv "$WORK/sim.csv" 'chapter:2' real_time) / 1000")
simWorst=$(awk -F, 'NR > 1 && $3 > w { w = $3 } END { printf "%.3f", w / 1000 }' "$WORK/sim.csv")
row "simulation per frame in a full race (logic, physics, navigation, animation)" \
  "$simRace ms (worst ride scene $simWorst ms)" "≤ 0.5 ms" "$(verdict "$simWorst" "<=" 0.5)"

row "peak resident memory, headless bot over every chapter" "$botPeak MiB" "≤ 50 MiB" "$(verdict "$botPeak" "<=" 50)"

# 5. Peak memory in a window at quality 0, less the bare window's, each scene opened straight away.
worstExtra=0
extras=""
for s in Home:1.1 PlayScene:1.20 RaceScene:2.10 FreeRoam:3.1; do
  scene=${s%%:*}
  level=${s##*:}
  mkdir -p "$WORK/win"
  r=$("$B/whole_process" -n 3 -- "$GAME" --scene "$scene" --level "$level" --quality 0 --speed max --frames 180 \
    --data-dir "$WORK/win" --vs "$B/render_bare_window")
  extra=$(calc '%.0f' "$(field peak_diff_kib "$r") / 1024")
  extras="$extras$scene +$extra, "
  worstExtra=$(awk -v a="$extra" -v b="$worstExtra" 'BEGIN { print (a + 0 > b + 0 ? a : b) }')
done
row "peak resident memory windowed at quality 0, less a bare window's" "${extras%, } MiB" "≤ +50 MiB" \
  "$(verdict "$worstExtra" "<=" 50)"

# 6. CPU per frame of the ride scenes at 1280 x 720 on software GL, quality 0, on two cores.
LP_NUM_THREADS=2 taskset -c "$TWO" "$B/ride_frame" --benchmark_filter=Windowed --benchmark_format=csv \
  >"$WORK/fps.csv" 2>/dev/null
cpuText=""
cpuWorst=0
for c in 1:PlayScene 2:RaceScene 3:FreeRoam; do
  ms=$(calc '%.1f' "$(csv "$WORK/fps.csv" "chapter:${c%%:*}/" cpu_ms)")
  fps=$(calc '%.0f' "$(csv "$WORK/fps.csv" "chapter:${c%%:*}/" fps)")
  cpuText="$cpuText${c##*:} $ms ms ($fps fps), "
  cpuWorst=$(awk -v a="$ms" -v b="$cpuWorst" 'BEGIN { print (a + 0 > b + 0 ? a : b) }')
done
row "CPU per frame at 1280×720 on software GL, quality 0, ride scenes (two cores)" "${cpuText%, }" "≤ 30 ms" \
  "$(verdict "$cpuWorst" "<=" 30)"

# 7. The worst frame of a scene change at quality 0: alone, then with a busy process on every core.
gbench "$B/scene_change" "$WORK/quiet.csv"
for _ in $(seq "$CORES"); do
  sh -c 'while :; do :; done' &
  HOGS+=($!)
done
gbench "$B/scene_change" "$WORK/loaded.csv"
for h in "${HOGS[@]}"; do kill "$h" 2>/dev/null || true; done
HOGS=()
quiet=$(calc '%.0f' "$(csv "$WORK/quiet.csv" SceneChange worst_ms)")
loaded=$(calc '%.0f' "$(csv "$WORK/loaded.csv" SceneChange worst_ms)")
row "worst frame of a scene change at quality 0" "$quiet ms quiet, $loaded ms loaded" "≤ 33 ms loaded" \
  "$(verdict "$loaded" "<=" 33)"

# 7b. The same through the loading screen, as the player goes: Home -> ride (an interstitial from Home) -> Home.
gbench "$B/loading_screen" "$WORK/loader.csv"
trip=$(calc '%.0f' "$(csv "$WORK/loader.csv" LoadingScreen worst_ms)")
row "worst frame of Home → ride → Home behind the loading screen at quality 0" \
  "$trip ms (under the screen $(calc '%.0f' "$(csv "$WORK/loader.csv" LoadingScreen under_screen_ms)"), the swap $(calc '%.0f' "$(csv "$WORK/loader.csv" LoadingScreen activation_ms)"))" \
  "≤ 33 ms" "$(verdict "$trip" "<=" 33)"

# 8. How a frame's cost grows with the horses in a scene, 1 to 48, on one core.
taskset -c "$ONE" "$B/animal_herd" --benchmark_format=csv >"$WORK/herd.csv" 2>/dev/null
t1=$(csv "$WORK/herd.csv" 'horses:1/' real_time)
t48=$(csv "$WORK/herd.csv" 'horses:48/' real_time)
exponent=$(calc '%.2f' "log($t48 / $t1) / log(48)")
row "cost growth with horses in a scene (1 → 48)" "N^$exponent ($(calc '%.0f' "$t1") µs → $(calc '%.2f' "$t48 / 1000") ms)" \
  "linear (≤ N^1.1)" "$(verdict "$exponent" "<=" 1.1)"

# 9. What ships: the binary and its assets.
bytes=$(($(stat -c %s "$GAME") + $(du -sb build/release/assets | cut -f1)))
size=$(calc '%.1f' "$bytes / 1e6")
row "binary + assets" "$size MB" "≤ 10 MB" "$(verdict "$size" "<=" 10)"

echo "| goal | figure | target | verdict |"
echo "|---|---|---|---|"
printf '%s\n' "${ROWS[@]}"
