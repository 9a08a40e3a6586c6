#!/usr/bin/env python3
"""Sets each level's step budget from bot runs, so the levels follow the difficulty curve.

The greedy bot's play does not depend on the steps left, so a run played with a budget larger
than any level needs shows how many steps that seed needs to win: with budget B the run is won
exactly when it needed B steps or fewer. From the steps a template needed over some seeds this
tool picks the budget that wins the share of runs the curve asks for at that level, and writes
tools/level_budgets.json, which tools/gen_levels.py applies. A level that would need more steps
than the HUD's counter is drawn for keeps that many and gets smaller targets instead (its target
scale shrinks by the share of steps missing); calibrate it again after regenerating. Runs files
later on the command line replace the runs of the levels they hold.

    python3 tools/gen_levels.py --steps 90 --out /tmp/cal/Level        # after copying assets to /tmp/cal
    python3 tools/winrates.py --bots greedy --seeds 6 7 8 9 10 --levels 1-250 --assets /tmp/cal \\
        --out /tmp/cal.md --runs-file /tmp/cal-runs.jsonl
    python3 tools/calibrate_steps.py /tmp/cal-runs.jsonl
    python3 tools/gen_levels.py

Calibrate on other seeds than the ones docs/winrates.md reports, so the page measures the budgets
rather than restating them. Python 3 standard library only.
"""

import argparse
import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_OUT = ROOT / "tools" / "level_budgets.json"
LESSON_LEVELS = 5        # levels 1-5 keep the budgets their lessons were written with
LAST_TEMPLATE = 250      # later level numbers replay earlier templates
MAX_STEPS = 45           # what the HUD's step counter is drawn for
MIN_STEPS = 8

# The curve: nearly every run won on the first levels, falling smoothly to a plateau.
PLATEAU = 0.5
FALL = 18.0              # levels over which the distance to the plateau shrinks by e


def target_rate(level):
    return PLATEAU + (1 - PLATEAU) * math.exp(-(level - LESSON_LEVELS) / FALL)


def budget_for(needed, rate):
    """The budget at which a new seed wins with about `rate`: of n sorted measured needs, the k-th
    is beaten by a new seed with chance k / (n + 1). None for a need that was never won."""
    needed = sorted(needed, key=lambda x: math.inf if x is None else x)
    n = len(needed)
    k = max(1.0, min(rate * (n + 1), n + 0.99))
    lo = int(math.floor(k))
    below = needed[lo - 1]
    if below is None:
        return None
    if lo == n:
        # Past the largest need: as far again as the last gap, so the slowest seed is not on the edge.
        gap = below - needed[n - 2] if n >= 2 and needed[n - 2] is not None else 2
        return below + (k - lo) * max(gap, 2)
    above = needed[lo]
    if above is None:
        return below + 2
    return below + (k - lo) * (above - below)


def needs_of(files, budget_cap, pool=False):
    """Steps each run needed to win, by level; None for a run not won within the calibration budget.
    A level's runs come from the last file that holds it, or from every file with `pool`."""
    out = {}
    for f in files:
        mine = {}
        for line in f.read_text().splitlines():
            r = json.loads(line) if line.strip() else None
            if not r or "error" in r or r.get("bot", "greedy") != "greedy":
                continue
            won = r["won"] and r["steps_used"] < budget_cap
            mine.setdefault(r["level"], []).append(r["steps_used"] if won else None)
        for level, needs in mine.items():
            out[level] = out.get(level, []) + needs if pool else needs
    return out


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("runs", type=pathlib.Path, nargs="+", help="runs files of winrates.py (big budgets)")
    p.add_argument("--cap", type=int, default=90, help="the budget the calibration runs were played with")
    p.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT)
    p.add_argument("--pool", action="store_true",
                   help="pool the runs of every file (more seeds of the same levels) instead of replacing")
    args = p.parse_args()

    needs = needs_of(args.runs, args.cap, args.pool)
    old = json.loads(args.out.read_text()) if args.out.is_file() else {}
    budgets = dict(old.get("budgets", {}))
    scales = dict(old.get("target_scales", {}))
    unreached, shrunk = [], []
    for level in sorted(needs):
        if level <= LESSON_LEVELS or level > LAST_TEMPLATE:
            continue
        b = budget_for([x if x is None else int(x) for x in needs[level]], target_rate(level))
        if b is None:
            unreached.append(level)
            b = args.cap
        if b > MAX_STEPS:
            scale = round(max(0.5, scales.get(str(level), 1.0) * MAX_STEPS / b), 2)
            scales[str(level)] = scale
            shrunk.append(level)
        budgets[str(level)] = int(max(MIN_STEPS, min(MAX_STEPS, math.ceil(b))))
    doc = {"about": "Step budgets by template from greedy-bot runs with a large budget "
                    f"(tools/calibrate_steps.py); the curve: {PLATEAU:.0%} plateau, falling over {FALL:.0f} "
                    f"levels from level {LESSON_LEVELS}. target_scales: the share of its designed targets a "
                    f"level keeps, where {MAX_STEPS} steps were too few.",
           "budgets": dict(sorted(budgets.items(), key=lambda kv: int(kv[0]))),
           "target_scales": dict(sorted(scales.items(), key=lambda kv: int(kv[0])))}
    args.out.write_text(json.dumps(doc, indent=1) + "\n")
    print(f"wrote {len(budgets)} budgets and {len(scales)} target scales to {args.out}")
    if shrunk:
        print(f"targets scaled down (calibrate these again): {','.join(map(str, shrunk))}")
    if unreached:
        print(f"won by too few calibration runs even with {args.cap} steps: {', '.join(map(str, unreached))}",
              file=sys.stderr)


if __name__ == "__main__":
    main()
