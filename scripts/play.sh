#!/usr/bin/env bash
# Builds the game and plays it in a window; without a display it runs headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target wexaloo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running headless."
  exec build/release/src/app/wexaloo --headless "$@"
fi
exec build/release/src/app/wexaloo "$@"
