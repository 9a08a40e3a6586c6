#!/usr/bin/env python3
"""Plays every level with the autoplay bot and writes the win-rate table docs/winrates.md.

Each run is one process of the release build:

    wexaloo --headless --level N --autoplay --seed S --frames CAP

which prints one JSON line with the outcome. Runs go in parallel processes (-j). The bot taps the
largest group each time the board has settled, so the table says how a greedy player fares, level
by level: a guide for the difficulty curve, not a promise about people.

    python3 tools/winrates.py                       # levels 1..315, 3 seeds, 8 processes
    python3 tools/winrates.py -j 4 --seeds 1 2 --levels 1-50 --out /tmp/w.md
    python3 tools/winrates.py --exe build/dev/src/app/wexaloo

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
DEFAULT_OUT = ROOT / "docs" / "winrates.md"
LEVELS_DIR = ROOT / "assets" / "Level"
# Level numbers above the fold replay earlier templates (GameManager::GetRealLevel).
LEVEL_FOLD = 250
FOLD_OFFSET = 66


BOMB_COMPONENTS = ("EliminatBomb", "GreenElimiat")
PLACED_SPECIALS = ("SizeBall", "Hive", "BlackCloud")


def template_of(level):
    return level if level <= LEVEL_FOLD else level % LEVEL_FOLD + FOLD_OFFSET


def level_facts(level):
    """Steps, colours that can drop, and the targets of the template a level plays."""
    path = LEVELS_DIR / f"Level{template_of(level)}.json"
    try:
        doc = json.loads(path.read_text())
        fields = doc["components"][0]["fields"]
    except (OSError, ValueError, KeyError, IndexError):
        return {"template": template_of(level), "steps": None, "colours": None, "targets": "?", "board": "?"}
    colours = {w.get("colorType") for w in fields.get("ballWeights", []) if w.get("ballType") == "ColorBall"}
    targets = ", ".join(f"{c.get('colorType') if c.get('ballType') == 'ColorBall' else c.get('ballType')} "
                        f"{c.get('num')}" for c in fields.get("cc", []))
    return {"template": template_of(level), "steps": fields.get("RemainingSteps"),
            "colours": len(colours), "targets": targets, "board": board_of(doc, fields)}


def board_of(doc, fields):
    """The board mechanics a template uses: scrolling, the bombs placed on it by gear (green ones
    marked), the special pieces it drops or places, the goal line, the water and the furnace."""
    parts = ["scrolls"] if fields.get("needMoveCamera") else []
    pieces = next((c.get("children", []) for c in doc.get("children", []) if c.get("name") == "AllBall"), [])
    bombs = sorted((comp.get("fields", {}).get("Gear", 1), comp.get("type")) for piece in pieces
                   for comp in piece.get("components", []) if comp.get("type") in BOMB_COMPONENTS)
    if bombs:
        parts.append("bombs " + "+".join(f"{'green ' if t == 'GreenElimiat' else ''}g{g}" for g, t in bombs))
    specials = [w.get("ballType") for w in fields.get("ballWeights", [])
                if w.get("isSpecialDown") and w.get("ballType") not in ("Soda",)]
    placed = [comp.get("fields", {}).get("ballType") for piece in pieces for comp in piece.get("components", [])[:1]
              if comp.get("fields", {}).get("ballType") in PLACED_SPECIALS]
    kinds = list(dict.fromkeys(specials + placed))
    if kinds:
        parts.append("special " + "+".join(kinds))
    if "Arrive" in placed or any(comp.get("fields", {}).get("ballType") == "Arrive" for piece in pieces
                                 for comp in piece.get("components", [])[:1]):
        parts.append("goal line")
    if fields.get("haveWater"):
        parts.append("water")
    if any(c.get("name") == "Furnace" for c in doc.get("children", [])):
        parts.append("furnace")
    return ", ".join(parts)


def parse_levels(text):
    out = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out.extend(range(int(lo), int(hi or lo) + 1))
    return out


def run_one(exe, level, seed, frames, timeout):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory(prefix="wexaloo-winrate-") as data:
        cmd = [str(exe), "--headless", "--level", str(level), "--autoplay", "--seed", str(seed),
               "--frames", str(frames), "--data-dir", data]
        try:
            done = subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=timeout)
        except subprocess.TimeoutExpired:
            return {"level": level, "seed": seed, "error": "timed out"}
    lines = [l for l in done.stdout.splitlines() if l.startswith("{")]
    if done.returncode != 0 or len(lines) != 1:
        tail = (done.stderr.strip().splitlines() or ["no output"])[-1]
        return {"level": level, "seed": seed, "error": f"exit {done.returncode}: {tail}"}
    return json.loads(lines[0])


def summarise(level, runs, args_frames):
    good = [r for r in runs if "error" not in r]
    row = {"level": level, "runs": len(good), "errors": len(runs) - len(good)}
    if good:
        row["win_rate"] = sum(r["won"] for r in good) / len(good)
        row["steps"] = statistics.mean(r["steps_used"] for r in good)
        row["score"] = statistics.mean(r["score"] for r in good)
        row["frames"] = statistics.mean(r["frames"] for r in good)
        row["capped"] = sum(not r["won"] and r["frames"] >= args_frames for r in good)
    return row


def render(rows, facts, args, seconds):
    played = [r for r in rows if r["runs"]]
    runs = sum(r["runs"] for r in rows)
    wins = sum(round(r["win_rate"] * r["runs"]) for r in played)
    errors = sum(r["errors"] for r in rows)
    out = ["# Autoplay win rates", "",
           "Written by `tools/winrates.py`: every level played by the greedy bot of `wexaloo --autoplay`",
           "(it taps the largest group each time the board has settled; a run is won when every target is",
           "at zero). It measures the level curve against a simple, tireless player; people plan ahead and",
           "use props, the bot does neither.", "",
           f"Seeds {', '.join(map(str, args.seeds))}; frame cap {args.frames} (60 frames a second); "
           f"{runs} runs in {seconds:.0f} s on {args.jobs} processes.", "",
           "## Summary", "",
           f"- Runs won: {wins} of {runs} ({100 * wins / max(runs, 1):.1f} %)."]
    capped = sum(r.get("capped", 0) for r in rows)
    out.append(f"- Runs cut by the frame cap (neither won nor lost): {capped}.")
    if errors:
        out.append(f"- Runs that failed or timed out: {errors}.")
    for lo in range(1, max(r["level"] for r in rows) + 1, 50):
        band = [r for r in played if lo <= r["level"] < lo + 50]
        if band:
            rate = statistics.mean(r["win_rate"] for r in band)
            out.append(f"- Levels {lo}-{band[-1]['level']}: mean win rate {100 * rate:.0f} %, "
                       f"{sum(r['win_rate'] == 0 for r in band)} never won, "
                       f"{sum(r['win_rate'] == 1 for r in band)} always won.")
    for label, pick in (("Scrolling boards", lambda f: "scrolls" in f["board"]),
                        ("Boards with placed bombs", lambda f: "bombs" in f["board"]),
                        ("Boards with a green bomb", lambda f: "green" in f["board"]),
                        ("Boards with special pieces", lambda f: "special" in f["board"]),
                        ("Goal-line boards", lambda f: "goal line" in f["board"]),
                        ("Water boards", lambda f: "water" in f["board"]),
                        ("Furnace boards", lambda f: "furnace" in f["board"])):
        band = [r for r in played if pick(facts[r["level"]])]
        if band:
            rate = statistics.mean(r["win_rate"] for r in band)
            out.append(f"- {label}: {len(band)} levels, mean win rate {100 * rate:.0f} %.")
    out += ["", "## Levels", "",
            "Template: the level file played (numbers above 250 replay earlier templates). Colours: colour",
            "pieces that can drop. Steps: the level's step budget. Board: a board deeper than one screen",
            "that the camera follows down (scrolls), bombs placed on it and their gears (green: the green",
            "circle bomb), the special pieces it drops or places, goal-line pieces to bring down, soda water",
            "that rises with the view, a furnace gate that opens a second stage.", "",
            "| Level | Template | Colours | Targets | Steps | Board | Win rate | Mean steps used | Mean score |",
            "|---:|---:|---:|---|---:|---|---:|---:|---:|"]
    for r in rows:
        f = facts[r["level"]]
        if r["runs"]:
            rate, steps, score = f"{100 * r['win_rate']:.0f} %", f"{r['steps']:.1f}", f"{r['score']:.0f}"
        else:
            rate, steps, score = "error", "", ""
        out.append(f"| {r['level']} | {f['template']} | {f['colours'] if f['colours'] is not None else '?'} | "
                   f"{f['targets']} | {f['steps'] if f['steps'] is not None else '?'} | {f['board']} | {rate} | "
                   f"{steps} | {score} |")
    return "\n".join(out) + "\n"


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--exe", type=pathlib.Path, default=DEFAULT_EXE)
    p.add_argument("--levels", type=parse_levels, default=list(range(1, 316)), help="e.g. 1-315 or 1,5,20-30")
    p.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3])
    p.add_argument("--frames", type=int, default=36000, help="frame cap of one run")
    p.add_argument("-j", "--jobs", type=int, default=8)
    p.add_argument("--timeout", type=float, default=300, help="seconds before a run counts as failed")
    p.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT)
    args = p.parse_args()
    if not args.exe.exists():
        sys.exit(f"{args.exe} not found: build the release preset first")

    started = time.monotonic()
    results = {lv: [] for lv in args.levels}
    jobs = [(lv, s) for lv in args.levels for s in args.seeds]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_one, args.exe, lv, s, args.frames, args.timeout) for lv, s in jobs]
        for i, fut in enumerate(concurrent.futures.as_completed(futures), 1):
            r = fut.result()
            results[r["level"]].append(r)
            if "error" in r:
                print(f"level {r['level']} seed {r['seed']}: {r['error']}", file=sys.stderr)
            if i % 50 == 0 or i == len(jobs):
                print(f"{i}/{len(jobs)} runs", file=sys.stderr)
    seconds = time.monotonic() - started
    rows = [summarise(lv, results[lv], args.frames) for lv in args.levels]
    facts = {lv: level_facts(lv) for lv in args.levels}
    text = render(rows, facts, args, seconds)
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(text)
    summary = text.split("## Summary\n\n", 1)[1].split("\n\n## Levels", 1)[0]
    print(summary)


if __name__ == "__main__":
    main()
