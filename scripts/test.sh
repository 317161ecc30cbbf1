#!/usr/bin/env bash
# Installs what is missing, builds a preset (release by default) and runs its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-release}"
bash scripts/build.sh "$PRESET"
export SDL_AUDIODRIVER=dummy
# Render tests need a display; give them a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset "$PRESET"
fi
exec ctest --preset "$PRESET"
