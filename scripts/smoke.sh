#!/usr/bin/env bash
# Whole-program runs of the built executable: a headless run that must leave a non-blank screenshot.
set -euo pipefail
build=${1:-build/release}
exe="$build/src/app/wexaloo"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A build for players holds no test panel: neither panel class is compiled into the executable
# (their type names would be there) and none of the test panel's own texts is. A build made for
# testing (WEX_TEST_PANELS=ON in its CMake cache) is expected to have them.
if grep -qs '^WEX_TEST_PANELS:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "smoke run: a build with the test panels; the no-test-panel check is skipped"
else
  for marker in 11GameQAPanel 10EcpmPanel 直接通关 打开/关闭ecpm弹窗 转盘进度：; do
    if grep -qaF "$marker" "$exe"; then
      echo "smoke run: the executable holds a test panel ($marker)" >&2
      exit 1
    fi
  done
  echo "smoke run: no test panel in the executable"
fi

SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  "$exe" --headless --frames 120 --seed 1 --data-dir "$tmp/data" --screenshot "$tmp/shot.png" 2>"$tmp/log" ||
  { cat "$tmp/log" >&2; echo "smoke run: headless run failed" >&2; exit 1; }
check=$("$exe" --check-png "$tmp/shot.png") || { echo "smoke run: $check" >&2; exit 1; }
echo "smoke run: headless 120 frames ok; $check"

# A screenshot that cannot be written (its folder does not exist) fails the run and is never
# reported as written.
if SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  "$exe" --headless --frames 5 --seed 1 --data-dir "$tmp/data" --screenshot "$tmp/no-such-dir/shot.png" \
  2>"$tmp/log"; then
  echo "smoke run: an unwritable screenshot was reported as a success" >&2; exit 1
fi
grep -q "could not be written" "$tmp/log" && ! grep -q "screenshot written" "$tmp/log" ||
  { cat "$tmp/log" >&2; echo "smoke run: an unwritable screenshot was not named as failed" >&2; exit 1; }
echo "smoke run: unwritable screenshot reported as failed"

# The bot plays level 3 for 600 frames: one outcome line on stdout and a legible mid-game board.
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  "$exe" --headless --level 3 --autoplay --frames 600 --seed 1 --screenshot "$tmp/autoplay.png" \
  >"$tmp/outcome" 2>"$tmp/log" ||
  { cat "$tmp/log" >&2; echo "smoke run: autoplay run failed" >&2; exit 1; }
[ "$(wc -l <"$tmp/outcome")" -eq 1 ] && grep -q '^{"level":3,"seed":1,"won":' "$tmp/outcome" ||
  { cat "$tmp/outcome" >&2; echo "smoke run: autoplay printed no outcome line" >&2; exit 1; }
check=$("$exe" --check-png "$tmp/autoplay.png") || { echo "smoke run: $check" >&2; exit 1; }
echo "smoke run: autoplay level 3 ok: $(cat "$tmp/outcome"); $check"

# Fault injection: the records' writes fail as a full disk part of the way through the level and
# then work again; the run must print the same outcome as a run without faults, and leave the same
# progress record (its wall-clock times aside).
for faults in "" "3:12"; do
  dir="$tmp/faults${faults:+-$faults}"
  WEX_RECORDS_FAIL_WRITES=$faults SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$exe" --headless --level 3 --autoplay --frames 600 --seed 1 --data-dir "$dir" >"$dir.outcome" 2>"$dir.log" ||
    { cat "$dir.log" >&2; echo "smoke run: fault-injection run ($faults) failed" >&2; exit 1; }
done
cmp -s "$tmp/faults.outcome" "$tmp/faults-3:12.outcome" ||
  { echo "smoke run: failing saves changed the outcome" >&2; exit 1; }
grep -q "saved again" "$tmp/faults-3:12.log" ||
  { cat "$tmp/faults-3:12.log" >&2; echo "smoke run: the injected faults never healed" >&2; exit 1; }
echo "smoke run: records failing part-way ok"

# The monkey: random taps through the whole game for a few seeds. Any error line, soft lock or blank
# frame (exit code 3), any other failure, or a sanitizer's report fails the run.
# The last run has the records' writes fail as a full disk part of the way (WEX_RECORDS_FAIL_WRITES);
# the records' reports of the failing writes are its only error lines allowed.
monkey_frames=${WEX_MONKEY_FRAMES:-7200}
for seed in ${WEX_MONKEY_SEEDS:-1 2 3 faults:4}; do
  code=0
  faults=
  case $seed in faults:*) seed=${seed#faults:}; faults=200:400 ;; esac
  WEX_RECORDS_FAIL_WRITES=$faults SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$exe" --headless --monkey --seed "$seed" --frames "$monkey_frames" >"$tmp/monkey" 2>"$tmp/log" || code=$?
  # With the writes failing, the records' own reports of it are the error lines that run must show
  # (and no other): the monkey's exit code 3 then stands for them alone.
  if [ -n "$faults" ] && [ "$code" -eq 3 ] && python3 - "$tmp/monkey" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
expected = ("records cannot be saved", "records closed with")
ok = (not r["soft_locks"] and r["blank_frames"] == 0 and r["error_lines"] == len(r["errors"])
      and all(e.startswith(expected) for e in r["errors"]))
sys.exit(0 if ok else 1)
PY
  then
    code=0
  fi
  if [ "$code" -ne 0 ] || grep -qE 'runtime error:|AddressSanitizer|LeakSanitizer' "$tmp/log"; then
    grep -E 'runtime error:|Sanitizer|\[error\]' "$tmp/log" | head -40 >&2 || true
    echo "smoke run: monkey seed $seed failed (exit code $code): $(cat "$tmp/monkey")" >&2
    exit 1
  fi
  echo "smoke run: monkey seed $seed ok: $(cat "$tmp/monkey")"
done
