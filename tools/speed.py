#!/usr/bin/env python3
"""Measures how much faster than real time headless autoplay runs, over every shipped level.

Each level is one process of the release build:

    wexaloo --headless --level N --autoplay --seed S --data-dir TMP

which plays the level with the bot and prints one JSON outcome line with "frames". The game runs
at 60 frames a second, so a run's real-time factor is (frames / 60) / wall seconds of the whole
process (start-up, boot and level load included). The same over the process's CPU time (user +
system) is printed beside it: on a busy machine the wall time grows with the load, the CPU time
much less. The tool prints the median and the worst factor over the levels, and the slowest
levels.

Runs go one at a time by default: parallel runs share the machine and each reads slower. On a
busy machine, the figures say so; compare runs made under the same load.

    python3 tools/speed.py                          # levels 1..315, seed 1, one process at a time
    python3 tools/speed.py --levels 1-50 -j 4
    python3 tools/speed.py --json /tmp/speed.json   # every run's figures as well

Python 3 standard library only.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_EXE = ROOT / "build" / "release" / "src" / "app" / "wexaloo"
LEVELS_DIR = ROOT / "assets" / "Level"
FPS = 60


def shipped_levels():
    numbers = sorted(int(p.stem[len("Level"):]) for p in LEVELS_DIR.glob("Level*.json"))
    if not numbers:
        sys.exit(f"no levels in {LEVELS_DIR}")
    return numbers


def parse_levels(text, shipped):
    if text is None:
        return shipped
    chosen = set()
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        chosen.update(range(int(lo), int(hi or lo) + 1))
    return [n for n in shipped if n in chosen]


def run_level(exe, level, seed, frame_cap):
    """Plays one level; returns its figures, or raises RuntimeError with the reason."""
    with tempfile.TemporaryDirectory(prefix="wex-speed-") as data:
        cmd = [str(exe), "--headless", "--level", str(level), "--autoplay", "--seed", str(seed), "--data-dir", data]
        if frame_cap:
            cmd += ["--frames", str(frame_cap)]
        env = {"SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy", "PATH": "/usr/bin:/bin"}
        with tempfile.TemporaryFile() as log:
            start = time.perf_counter()
            proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=log, env=env)
            out = proc.stdout.read().decode()
            proc.stdout.close()
            # wait4 gives the run's own CPU time, which a busy machine does not inflate.
            _, status, usage = os.wait4(proc.pid, 0)
            wall = time.perf_counter() - start
            proc.returncode = os.waitstatus_to_exitcode(status)
            log.seek(0)
            err_tail = (log.read().decode(errors="replace").strip().splitlines() or ["no output"])[-1]
    cpu = usage.ru_utime + usage.ru_stime
    lines = [l for l in out.splitlines() if l.startswith("{")]
    if proc.returncode != 0 or len(lines) != 1:
        raise RuntimeError(f"level {level}: exit {proc.returncode}, {len(lines)} outcome lines: {err_tail}")
    outcome = json.loads(lines[0])
    frames = int(outcome["frames"])
    if frames <= 0:
        raise RuntimeError(f"level {level}: the outcome line reports {frames} frames")
    played = frames / FPS
    return {"level": level, "frames": frames, "wall_s": wall, "cpu_s": cpu, "factor": played / wall,
            "cpu_factor": played / cpu if cpu > 0 else float("inf"), "won": outcome.get("won")}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--exe", type=pathlib.Path, default=DEFAULT_EXE)
    ap.add_argument("--levels", help="e.g. 1-50 or 1,7,120 (default: every shipped level)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--frames", type=int, default=0, help="frame cap per run (default: the game's own)")
    ap.add_argument("-j", "--jobs", type=int, default=1)
    ap.add_argument("--json", type=pathlib.Path, help="write every run's figures here")
    args = ap.parse_args()
    if not args.exe.exists():
        sys.exit(f"{args.exe} not found: build the release preset first")
    levels = parse_levels(args.levels, shipped_levels())
    if not levels:
        sys.exit("no shipped level matches --levels")

    runs, failures = [], []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(run_level, args.exe, n, args.seed, args.frames): n for n in levels}
        for f in concurrent.futures.as_completed(futures):
            try:
                runs.append(f.result())
            except RuntimeError as e:
                failures.append(str(e))
    for msg in sorted(failures):
        print(msg, file=sys.stderr)
    if not runs:
        sys.exit("no run gave an outcome line")

    runs.sort(key=lambda r: r["level"])
    factors = [r["factor"] for r in runs]
    worst = min(runs, key=lambda r: r["factor"])
    frames = sum(r["frames"] for r in runs)
    wall = sum(r["wall_s"] for r in runs)
    print(f"levels: {len(runs)} (seed {args.seed}, {args.jobs} at a time)")
    cpu_factors = [r["cpu_factor"] for r in runs]
    worst_cpu = min(runs, key=lambda r: r["cpu_factor"])
    print(f"real-time factor (wall time): median {statistics.median(factors):.0f}x, worst {worst['factor']:.0f}x (level {worst['level']})")
    print(f"real-time factor (CPU time):  median {statistics.median(cpu_factors):.0f}x, worst {worst_cpu['cpu_factor']:.0f}x (level {worst_cpu['level']})")
    print(f"overall: {frames} frames ({frames / FPS:.0f} s of play) in {wall:.1f} s of wall time")
    print("slowest levels: " + ", ".join(f"{r['level']} {r['factor']:.0f}x" for r in sorted(runs, key=lambda r: r["factor"])[:5]))
    if args.json:
        args.json.write_text(json.dumps(runs, indent=1) + "\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
