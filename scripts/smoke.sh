#!/usr/bin/env bash
# Whole-program runs of the built executable.
set -euo pipefail
build=${1:-build/release}
"$build/src/app/wexaloo" --headless --frames 120
echo "smoke run: headless start ok"
