#!/usr/bin/env bash
# Configures and builds one preset (release by default) after making sure the packages are there.
# Any further arguments name the targets to build (all of them when none is named).
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-release}"
shift || true
TARGETS=()
(($#)) && TARGETS=(--target "$@")
bash scripts/deps.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$(nproc)" "${TARGETS[@]}"
