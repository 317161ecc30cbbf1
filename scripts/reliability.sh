#!/usr/bin/env bash
# Proof that the game survives what players' devices do to it, repeatable by anyone:
#  - kills:  the real game (--headless --bot --speed max) SIGKILLed at random moments and started
#            again on the same data folder; every start must load clean with everything the killed
#            run logged as saved, and progress never falls;
#  - soak:   many rides in one process, the game's invariants checked after each and resident
#            memory flat;
#  - fuzz:   libFuzzer on the store loader, every content record reader, the version answer and the
#            command line, from the seeds in fuzz/corpus/, plus hand-made deep-nesting and huge
#            inputs run once each.
# Prints one table. `bash scripts/reliability.sh` runs the long version (1,000 kills, 10,000 rides,
# 10 minutes a fuzzer); `--ci` the slice CI runs (50 kills, 200 rides, 25 s a fuzzer: the eight
# fuzzers at 60 s each would keep a 2-core machine busy for four minutes on their own).
# RELIABILITY_KILLS, RELIABILITY_RIDES and RELIABILITY_FUZZ_SECONDS change the sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
if [ "${1:-}" = "--ci" ]; then
  KILLS=50 RIDES=200 FUZZ_SECONDS=25
else
  KILLS=1000 RIDES=10000 FUZZ_SECONDS=600
fi
KILLS=${RELIABILITY_KILLS:-$KILLS}
RIDES=${RELIABILITY_RIDES:-$RIDES}
FUZZ_SECONDS=${RELIABILITY_FUZZ_SECONDS:-$FUZZ_SECONDS}
FUZZERS=(store version options arenaplan coursebook stablebook pricelist trackplan)
JOBS=$(nproc)

bash scripts/build.sh release gallop gallop_kill_harness gallop_soak
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS" --target "${FUZZERS[@]/#/fuzz_}"

OUT=${RELIABILITY_OUT:-$ROOT/build/reliability}
rm -rf "$OUT"
mkdir -p "$OUT/cases"

# The hand-made cases: nesting far past any reader's limit, and files past every size cap.
python3 - "$OUT/cases" <<'EOF'
import sys, os
d = sys.argv[1]
def put(name, data):
    with open(os.path.join(d, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())
put("deep-lists.json", "[" * 200000 + "]" * 200000)
put("deep-records.json", '{"a":' * 100000 + "1" + "}" * 100000)
put("deep-unclosed.json", "[{" * 100000)
put("deep-in-strings.json", '{"s": "' + "[" * 100000 + '"}')
put("huge-record.json", "[" + ",".join(["1"] * 700000) + "]")
put("huge-string.json", '{"name": "' + "x" * (3 << 20) + '"}')
put("huge-store", "gallop-prefs 1\n" + "".join("i key%d %d\n" % (i, i) for i in range(400000)))
put("huge-line", "gallop-prefs 1\ni " + "k" * (5 << 20) + " 1\n")
put("huge-version", "1." * (1 << 20))
put("huge-options", "--scene\n" + "x" * (1 << 20))
EOF

# One part: its command's output in OUT/NAME.log, its exit code in OUT/NAME.rc.
run_part() {
  local name=$1
  shift
  set +e
  "$@" >"$OUT/$name.log" 2>&1
  echo $? >"$OUT/$name.rc"
  set -e
}

fuzz() {
  local name=$1 bin=$ROOT/build/fuzz/fuzz/fuzz_$1 corpus=$OUT/corpus-$1
  mkdir -p "$corpus"
  cp "$ROOT/fuzz/corpus/$name"/* "$corpus"/
  case $name in
  arenaplan) cp content/data/arena.json "$corpus"/ ;;
  coursebook) cp content/data/levels.json "$corpus"/ ;;
  stablebook) cp content/data/horses.json "$corpus"/ ;;
  pricelist) cp content/data/prices.json "$corpus"/ ;;
  trackplan) cp content/data/racetrack.json "$corpus"/ ;;
  esac
  # The hand-made cases once each, then the timed run.
  "$bin" -rss_limit_mb=2048 -timeout=30 "$OUT"/cases/* &&
    "$bin" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$OUT/fuzz_$name-" "$corpus"
}

export -f run_part fuzz
export OUT ROOT FUZZ_SECONDS
started=$(date +%s)
{
  echo "kills build/release/tests/reliability/gallop_kill_harness --game build/release/app/gallop --kills $KILLS --work $OUT/kill-work --seed 1"
  echo "soak build/release/tests/reliability/gallop_soak --rides $RIDES --work $OUT/soak-work --seed 1"
  for f in "${FUZZERS[@]}"; do echo "fuzz_$f fuzz $f"; done
} | SDL_AUDIODRIVER=dummy xargs -P "$JOBS" -L 1 bash -c 'run_part "$@"' _
elapsed=$(($(date +%s) - started))

verdict() { [ "$(cat "$OUT/$1.rc")" = 0 ] && echo pass || echo FAIL; }
failed=0
row() { printf '| %-16s | %-6s | %s\n' "$1" "$2" "$3"; }
echo
row part verdict figures
row ---------------- ------ -------
for part in kills soak; do
  v=$(verdict $part)
  [ "$v" = pass ] || failed=1
  row "$part" "$v" "$(grep -E '^(kill harness|soak):' "$OUT/$part.log" | grep -v FAULT | tail -1)"
  grep FAULT "$OUT/$part.log" | head -5 || true
done
for f in "${FUZZERS[@]}"; do
  v=$(verdict "fuzz_$f")
  [ "$v" = pass ] || failed=1
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$OUT/fuzz_$f.log" | tail -1 | awk '{print $2}')
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$OUT/fuzz_$f.log" | tail -1)
  row "fuzz $f" "$v" "${runs:-0} inputs in ${FUZZ_SECONDS} s, $(ls "$OUT"/cases | wc -l) hand-made cases; ${cov:-no coverage line}"
  [ "$v" = pass ] || grep -E 'ERROR|SUMMARY|artifact' "$OUT/fuzz_$f.log" | head -5 || true
done
echo "reliability: ${elapsed} s on $JOBS cores (logs in $OUT)"
exit $failed
