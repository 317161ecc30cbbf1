#!/usr/bin/env bash
# Installs what is missing, builds the game (and only what it needs: the tests and benchmarks wait
# for scripts/test.sh) and starts it. Any options go to the game, e.g. --headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release gallop
exec build/release/app/gallop "$@"
