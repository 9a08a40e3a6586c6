#!/usr/bin/env bash
# Builds the game and plays it in a window. Without a display the planning bot plays the player's
# current level headless: its outcome line, then a screenshot of how the level ends (10 s on: the bonus phase of a won level, the pop-ups of a lost one).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target wexaloo
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/src/app/wexaloo "$@"
fi

# The player's current level is the highest unlocked one of the records in the game's data
# folder (level 1 on a fresh install); they are only read, and the bot's run keeps its own.
if [[ "${XDG_DATA_HOME:-}" == /* ]]; then
  data_dir="$XDG_DATA_HOME/wexaloo"
else
  data_dir="${HOME:-.}/.local/share/wexaloo"
fi
level=$(python3 - "$data_dir/records.db" <<'EOF'
import json, sqlite3, sys
try:
    db = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True)
    row = db.execute("SELECT value FROM records WHERE key = 'PlayerData_NoMain'").fetchone()
    level = int(json.loads(row[0]).get("UnlockLevel", 1)) if row else 1
    print(min(max(level, 1), 100000))
except Exception:
    print(1)
EOF
)
shot="${TMPDIR:-/tmp}/wexaloo-level-$level.png"
log="${TMPDIR:-/tmp}/wexaloo-play.log"
echo "No display found: the planning bot plays your current level, $level, headless (game log: $log)."
rm -f "$shot"
status=0
build/release/src/app/wexaloo --headless --level "$level" --autoplay=plan --end-frames 600 --screenshot "$shot" "$@" 2>"$log" || status=$?
if [ -f "$shot" ]; then
  echo "The end of the level: $shot"
else
  echo "No screenshot was written; see $log" >&2
fi
exit "$status"
