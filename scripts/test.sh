#!/usr/bin/env bash
# Builds everything and runs every test: sanitised debug suite, then the release build with its smoke runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
scripts/smoke.sh build/release
