#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Any options go to the game, e.g. --headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
exec build/release/app/gallop "$@"
