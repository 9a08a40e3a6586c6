#!/usr/bin/env python3
"""Plays every level with the autoplay bots and writes the win-rate table docs/winrates.md.

Each run is one process of the release build:

    wexaloo --headless --level N --autoplay[=plan] --seed S --frames CAP

which prints one JSON line with the outcome. Runs go in parallel processes (-j), with a progress
line (runs done of runs, estimated time left) on stderr. Two bots: "greedy" (--autoplay) taps the
largest group each time the board has settled; "plan" (--autoplay=plan) tries candidate taps on
copies of the game and plays each on before it chooses. The table says how they fare level by
level: a guide for the difficulty curve, not a promise about people.

    python3 tools/winrates.py                          # levels 1..315, seeds 1..5, both bots, 4 processes
    python3 tools/winrates.py --bots greedy --levels 1-50 --out /tmp/w.md
    python3 tools/winrates.py --only plan=worst:40     # the planner plays the 40 levels greedy wins least
    python3 tools/winrates.py --exe build/dev/src/app/wexaloo

Besides the page it writes the picture of the curve next to it (winrates.svg) and every run's
outcome line (winrates-runs.jsonl in the build folder, for a closer look at why runs are lost).
Python 3 standard library only.
"""

import argparse
import concurrent.futures
import csv
import json
import os
import pathlib
import random
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_EXE = ROOT / "build" / "release" / "src" / "app" / "wexaloo"
DEFAULT_OUT = ROOT / "docs" / "winrates.md"
DEFAULT_RUNS = ROOT / "build" / "winrates-runs.jsonl"
LEVELS_DIR = ROOT / "assets" / "Level"
STAR_SCORE_SHEET = ROOT / "assets" / "tables" / "GameValue" / "StarScore.csv"
TEMPLATE_COUNT = 315
# Level numbers above the fold replay earlier templates (GameManager::GetRealLevel).
LEVEL_FOLD = 250
FOLD_OFFSET = 66
BAND = 50

# The bots, by name: the autoplay flag that picks them and how the page describes them.
BOTS = {
    "greedy": {"flag": "--autoplay", "colour": "#1e88e5",
               "about": "the greedy bot of `--autoplay` (it taps the largest group each time the board has settled)"},
    "plan": {"flag": "--autoplay=plan", "colour": "#e53935",
             "about": "the planning bot of `--autoplay=plan` (it tries candidate taps on copies of the game, "
                      "plays each on and takes the best, using props and the skill as a player would)"},
}

BOMB_COMPONENTS = ("EliminatBomb", "GreenElimiat")
PLACED_SPECIALS = ("SizeBall", "Hive", "BlackCloud")

# The mechanics the summary and the picture break the levels down by, as the Board column names them.
MECHANICS = (("Plain boards", lambda b: not b),
             ("Scrolling boards", lambda b: "scrolls" in b),
             ("Boards with placed bombs", lambda b: "bombs" in b),
             ("Boards with a green bomb", lambda b: "green" in b),
             ("Boards with special pieces", lambda b: "special" in b),
             ("Goal-line boards", lambda b: "goal line" in b),
             ("Water boards", lambda b: "water" in b),
             ("Furnace boards", lambda b: "furnace" in b))


def template_of(level):
    return level if level <= LEVEL_FOLD else level % LEVEL_FOLD + FOLD_OFFSET


def star_rows(sheet=STAR_SCORE_SHEET):
    """The score thresholds of one, two and three stars, by template number."""
    try:
        with open(sheet, encoding="utf-8") as f:
            return {int(r["ID"]): (int(r["onestar"]), int(r["twostar"]), int(r["threestar"]))
                    for r in csv.DictReader(f)}
    except (OSError, KeyError, ValueError):
        return {}


def level_facts(level, stars):
    """Steps, colours that can drop, the targets and the board of the template a level plays."""
    template = template_of(level)
    path = LEVELS_DIR / f"Level{template}.json"
    try:
        doc = json.loads(path.read_text())
        fields = doc["components"][0]["fields"]
    except (OSError, ValueError, KeyError, IndexError):
        return {"template": template, "steps": None, "colours": None, "targets": "?", "board": "?",
                "stars": stars.get(template)}
    colours = {w.get("colorType") for w in fields.get("ballWeights", []) if w.get("ballType") == "ColorBall"}
    targets = ", ".join(f"{c.get('colorType') if c.get('ballType') == 'ColorBall' else c.get('ballType')} "
                        f"{c.get('num')}" for c in fields.get("cc", []))
    return {"template": template, "steps": fields.get("RemainingSteps"), "colours": len(colours),
            "targets": targets, "board": board_of(doc, fields), "stars": stars.get(template)}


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
    first_kinds = [comp.get("fields", {}).get("ballType") for piece in pieces
                   for comp in piece.get("components", [])[:1]]
    placed = [k for k in first_kinds if k in PLACED_SPECIALS]
    kinds = list(dict.fromkeys(specials + placed))
    if kinds:
        parts.append("special " + "+".join(kinds))
    if "Arrive" in first_kinds:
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


def parse_only(text):
    bot, eq, spec = text.partition("=")
    if not eq or bot not in BOTS:
        raise argparse.ArgumentTypeError(f"expected BOT=LEVELS or BOT=worst:N with BOT one of {', '.join(BOTS)}")
    if spec.startswith("worst:"):
        return bot, ("worst", int(spec[len("worst:"):]))
    return bot, ("levels", parse_levels(spec))


def parse_bots(text):
    bots = [b.strip() for b in text.split(",") if b.strip()]
    unknown = [b for b in bots if b not in BOTS]
    if unknown or not bots:
        raise argparse.ArgumentTypeError(f"unknown bot {', '.join(unknown) or '(none)'}; bots: {', '.join(BOTS)}")
    return bots


def exe_knows(exe, bot):
    """Whether the executable offers the bot's flag (the planner is newer than the greedy bot)."""
    flag = BOTS[bot]["flag"]
    if "=" not in flag:
        return True
    done = subprocess.run([str(exe), "--help"], capture_output=True, text=True)
    return flag in done.stdout + done.stderr


def outcome_line(stdout):
    """The run's outcome: the last JSON line that says whether the level was won."""
    for line in reversed(stdout.splitlines()):
        if line.startswith("{"):
            try:
                value = json.loads(line)
            except ValueError:
                continue
            if isinstance(value, dict) and "won" in value:
                return value
    return None


def run_one(exe, bot, level, seed, frames, timeout, assets=None):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    if assets:
        env["WEX_ASSETS"] = str(assets)
    base = {"bot": bot, "level": level, "seed": seed}
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="wexaloo-winrate-") as data:
        cmd = [str(exe), "--headless", "--level", str(level), BOTS[bot]["flag"], "--seed", str(seed),
               "--frames", str(frames), "--data-dir", data]
        try:
            done = subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=timeout)
        except subprocess.TimeoutExpired:
            return dict(base, error="timed out", seconds=timeout)
    seconds = time.monotonic() - started
    line = outcome_line(done.stdout)
    if done.returncode != 0 or line is None:
        tail = (done.stderr.strip().splitlines() or ["no output"])[-1]
        return dict(base, error=f"exit {done.returncode}: {tail}", seconds=seconds)
    line.pop("taps", None)   # the planner's tap log: not needed for the table
    return dict(line, bot=bot, seconds=round(seconds, 2))


def stars_of(score, thresholds):
    return sum(score >= t for t in thresholds) if thresholds else None


def why_lost(run, budget):
    """Why a run was not won: cut by the frame cap, the steps ran out, or the board offered no
    group with steps left."""
    if run.get("won"):
        return None
    if run.get("frames", 0) >= run.get("cap", 1 << 62):
        return "capped"
    return "steps" if budget is not None and run.get("steps_used", 0) >= budget else "stuck"


def summarise(runs, fact, frames):
    good = [r for r in runs if "error" not in r]
    row = {"runs": len(good), "errors": len(runs) - len(good)}
    if not good:
        return row
    won = [r for r in good if r["won"]]
    row["win_rate"] = len(won) / len(good)
    row["steps"] = statistics.mean(r["steps_used"] for r in good)
    row["score"] = statistics.mean(r["score"] for r in good)
    stars = [stars_of(r["score"], fact["stars"]) for r in won]
    row["stars"] = statistics.mean(stars) if won and None not in stars else None
    row["seconds"] = statistics.mean(r.get("seconds", 0) for r in good)
    reasons = [why_lost(dict(r, cap=frames), fact["steps"]) for r in good if not r["won"]]
    row["lost"] = {k: reasons.count(k) for k in ("steps", "stuck", "capped")}
    left = {}
    for r in good:
        if not r["won"]:
            for key, n in r.get("targets_left", {}).items():
                if n > 0:
                    left[key] = left.get(key, 0) + 1
    row["left"] = left
    return row


# --- The page -------------------------------------------------------------------------------------

def pct(x):
    return f"{100 * x:.0f} %"


def band_line(label, rows, bots):
    parts = []
    for bot in bots:
        played = [r[bot] for r in rows if bot in r and r[bot]["runs"]]
        if not played:
            continue
        rate = statistics.mean(r["win_rate"] for r in played)
        never = sum(r["win_rate"] == 0 for r in played)
        under = sum(r["win_rate"] < 0.2 for r in played)
        always = sum(r["win_rate"] == 1 for r in played)
        levels = "" if len(played) == len(rows) else f" over {len(played)} levels"
        parts.append(f"{bot} {pct(rate)}{levels} ({never} never won, {under} under 20 %, {always} always won)")
    return f"- {label} ({len(rows)} levels): " + "; ".join(parts) + "." if parts else None


def loss_lines(table, bots):
    out = []
    for bot in bots:
        played = [row[bot] for row in table if bot in row and row[bot]["runs"]]
        lost = {k: sum(r["lost"][k] for r in played) for k in ("steps", "stuck", "capped")}
        total = sum(lost.values())
        if not played:
            continue
        runs = sum(r["runs"] for r in played)
        left = {}
        for r in played:
            for key, n in r["left"].items():
                left[key] = left.get(key, 0) + n
        common = ", ".join(f"{k} {n}" for k, n in sorted(left.items(), key=lambda kv: -kv[1])[:8])
        out.append(f"- {bot}: {total} of {runs} runs lost: {lost['steps']} with the steps spent, "
                   f"{lost['stuck']} with steps left and no group to tap, {lost['capped']} cut by the frame cap."
                   + (f" Targets left in lost runs (runs): {common}." if common else ""))
    return out


def never_won_lines(table, bots):
    """The levels a bot won in none of its runs, with how the other bots fared on them: a level no
    bot wins is one to mend; one the greedy bot alone never won may be the luck of few seeds."""
    out = []
    for bot in bots:
        never = [row for row in table if bot in row and row[bot]["runs"] and row[bot]["win_rate"] == 0]
        if not never:
            continue
        cells = []
        for row in never:
            others = [f"{b} {round(row[b]['win_rate'] * row[b]['runs'])}/{row[b]['runs']}"
                      for b in bots if b != bot and b in row and row[b]["runs"]]
            cells.append(f"{row['level']}" + (f" ({', '.join(others)})" if others else ""))
        out.append(f"- Never won by {bot}: " + ", ".join(cells) + ".")
    greedy_runs = [row["greedy"]["runs"] for row in table if "greedy" in row and row["greedy"]["runs"]]
    if out and greedy_runs:
        n = statistics.median_low(greedy_runs)
        out.append("- The step budgets come from greedy runs on other seeds (tools/calibrate_steps.py), aimed at "
                   f"a plateau near 50 %: a level the greedy bot wins half the time loses all {n} of its runs here "
                   f"about one time in {2 ** n}, so a few such levels are expected where the planner wins.")
    return out


def render(table, bots, args, seconds, svg_name):
    runs = sum(row[b]["runs"] for row in table for b in bots if b in row)
    errors = sum(row[b]["errors"] for row in table for b in bots if b in row)
    who = "; ".join(f"**{b}**: {BOTS[b]['about']}" for b in bots)
    out = ["# Autoplay win rates", "",
           f"Written by `tools/winrates.py`: every level played by the bots ({who}).",
           "A run is won when every target is at zero. The table measures the level curve against",
           "tireless bots; people look further ahead than the greedy bot and less far than the planner.", "",
           "Regenerate (release build first, about half an hour on 4 processes):", "",
           "    cmake --preset release && cmake --build --preset release -j 4",
           "    python3 tools/winrates.py -j 4", "",
           f"Seeds {', '.join(map(str, args.seeds))}; frame cap {args.frames} (60 frames a second); "
           f"{runs} runs in {seconds / 60:.0f} min on {args.jobs} processes.", ""]
    limited = [f"{b} played {len([r for r in table if b in r])} of {len(table)} levels "
               f"({args.only_note[b]})" for b in bots if b in args.only_note]
    if limited:
        out += ["Not every bot played every level: " + "; ".join(limited) + ".", ""]
    out += [f"![Win rate by level]({svg_name})", "",
            "## Summary", ""]
    for bot in bots:
        played = [row[bot] for row in table if bot in row and row[bot]["runs"]]
        if played:
            n = sum(r["runs"] for r in played)
            wins = sum(round(r["win_rate"] * r["runs"]) for r in played)
            at4 = sum(r["win_rate"] >= 0.8 - 1e-9 for r in played)
            out.append(f"- {bot}: {wins} of {n} runs won ({100 * wins / n:.1f} %); "
                       f"{sum(r['win_rate'] > 0 for r in played)} of {len(played)} levels won at least once, "
                       f"{at4} on at least 4 runs in 5.")
    if errors:
        out.append(f"- Runs that failed or timed out: {errors}.")
    out += never_won_lines(table, bots)
    out += ["", "By band of 50 levels (mean win rate of the levels):", ""]
    last = max(row["level"] for row in table)
    for lo in range(1, last + 1, BAND):
        rows = [row for row in table if lo <= row["level"] < lo + BAND]
        if rows:
            line = band_line(f"Levels {lo}-{rows[-1]['level']}", rows, bots)
            if line:
                out.append(line)
    out += ["", "By board mechanic:", ""]
    for label, pick in MECHANICS:
        rows = [row for row in table if pick(row["fact"]["board"])]
        line = band_line(label, rows, bots) if rows else None
        if line:
            out.append(line)
    out += ["", "Why runs are lost:", ""] + loss_lines(table, bots)
    head = ["Level", "Template", "Colours", "Targets", "Steps", "Board"]
    for bot in bots:
        head += [f"{bot} win", f"{bot} steps", f"{bot} score", f"{bot} stars"]
    out += ["", "## Levels", "",
            "Template: the level file played (numbers above 250 replay earlier templates). Colours: colour",
            "pieces that can drop. Steps: the level's step budget. Board: a board deeper than one screen",
            "that the camera follows down (scrolls), bombs placed on it and their gears (green: the green",
            "circle bomb), the special pieces it drops or places, goal-line pieces to bring down, soda water",
            "that rises with the view, a furnace gate that opens a second stage. Per bot: the win rate, the",
            "mean steps used, the mean score and the mean stars of the won runs (by the star-score sheet).", "",
            "| " + " | ".join(head) + " |",
            "|" + "|".join("---:" if h not in ("Targets", "Board") else "---" for h in head) + "|"]
    for row in table:
        f = row["fact"]
        cells = [str(row["level"]), str(f["template"]), "?" if f["colours"] is None else str(f["colours"]),
                 f["targets"], "?" if f["steps"] is None else str(f["steps"]), f["board"]]
        for bot in bots:
            r = row.get(bot)
            if r is None:
                cells += ["", "", "", ""]
            elif not r["runs"]:
                cells += ["error", "", "", ""]
            else:
                cells += [pct(r["win_rate"]), f"{r['steps']:.1f}", f"{r['score']:.0f}",
                          "" if r["stars"] is None else f"{r['stars']:.1f}"]
        out.append("| " + " | ".join(cells) + " |")
    return "\n".join(out) + "\n"


# --- The picture ----------------------------------------------------------------------------------

def rolling(values, half):
    out = []
    for i in range(len(values)):
        window = [v for v in values[max(0, i - half):i + half + 1] if v is not None]
        out.append(statistics.mean(window) if window else None)
    return out


def svg_curve(table, bots, width=960, height=380):
    """Each level's win rate as a dot per bot, its running mean over 11 levels as a line, the bands
    of 50 levels and the 20 % floor of the first levels."""
    left, right, top, bottom = 48, 16, 28, 40
    levels = [row["level"] for row in table]
    lo, hi = min(levels), max(levels)
    span = max(hi - lo, 1)
    pw, ph = width - left - right, height - top - bottom

    def x(level):
        return left + pw * (level - lo) / span

    def y(rate):
        return top + ph * (1 - rate)

    s = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
         f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="12">',
         f'<rect width="{width}" height="{height}" fill="#ffffff"/>',
         f'<text x="{left}" y="18" font-size="14" fill="#212121">Win rate by level '
         f'(dots: each level; lines: mean over 11 levels)</text>']
    for i in range(0, 6):
        rate = i / 5
        s.append(f'<line x1="{left}" y1="{y(rate):.1f}" x2="{width - right}" y2="{y(rate):.1f}" '
                 f'stroke="#e0e0e0"/>')
        s.append(f'<text x="{left - 6}" y="{y(rate) + 4:.1f}" text-anchor="end" fill="#616161">{100 * i // 5} %</text>')
    for b in range(((lo - 1) // BAND) * BAND + 1, hi + 1, BAND):
        s.append(f'<line x1="{x(b):.1f}" y1="{top}" x2="{x(b):.1f}" y2="{top + ph}" stroke="#eeeeee"/>')
        s.append(f'<text x="{x(b):.1f}" y="{top + ph + 16}" text-anchor="middle" fill="#616161">{b}</text>')
    if lo <= 20:
        s.append(f'<line x1="{x(lo):.1f}" y1="{y(0.2):.1f}" x2="{x(min(20, hi)):.1f}" y2="{y(0.2):.1f}" '
                 f'stroke="#9e9e9e" stroke-dasharray="4 3"/>')
    s.append(f'<text x="{left + pw / 2:.0f}" y="{height - 6}" text-anchor="middle" fill="#424242">level</text>')
    for n, bot in enumerate(bots):
        colour = BOTS[bot]["colour"]
        rates = [row[bot]["win_rate"] if bot in row and row[bot]["runs"] else None for row in table]
        for level, rate in zip(levels, rates):
            if rate is not None:
                s.append(f'<circle cx="{x(level):.1f}" cy="{y(rate):.1f}" r="2" fill="{colour}" fill-opacity="0.45"/>')
        mean = rolling(rates, 5)
        path, pen = [], "M"
        for level, rate in zip(levels, mean):
            if rate is None:
                pen = "M"
                continue
            path.append(f"{pen}{x(level):.1f},{y(rate):.1f}")
            pen = "L"
        if path:
            s.append(f'<path d="{" ".join(path)}" fill="none" stroke="{colour}" stroke-width="2"/>')
        lx = width - right - 160 + 80 * n
        s.append(f'<rect x="{lx}" y="8" width="12" height="12" fill="{colour}"/>')
        s.append(f'<text x="{lx + 16}" y="18" fill="#212121">{bot}</text>')
    s.append("</svg>")
    return "\n".join(s) + "\n"


# --- Running --------------------------------------------------------------------------------------

class Progress:
    """One line on stderr: runs done of runs, the time so far and the time left at this pace."""

    def __init__(self, total):
        self.total, self.done, self.started = total, 0, time.monotonic()
        self.tty = sys.stderr.isatty()
        self.lock = threading.Lock()
        self.shown = 0.0

    @staticmethod
    def clock(seconds):
        seconds = int(seconds)
        return f"{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"

    def step(self, note=""):
        with self.lock:
            self.done += 1
            now = time.monotonic()
            spent = now - self.started
            left = spent / self.done * (self.total - self.done)
            line = (f"{self.done}/{self.total} runs ({100 * self.done / self.total:.0f} %), "
                    f"{self.clock(spent)} spent, about {self.clock(left)} left{note}")
            if self.tty:
                print("\r" + line + " " * 8, end="", file=sys.stderr, flush=True)
            elif now - self.shown >= 10 or self.done == self.total:
                print(line, file=sys.stderr, flush=True)
                self.shown = now
            if self.done == self.total and self.tty:
                print(file=sys.stderr)


def play(exe, jobs_list, args):
    # Late levels take longer than early ones: a fixed shuffle keeps the pace, and so the time
    # left, even over the sweep.
    jobs_list = list(jobs_list)
    random.Random(len(jobs_list)).shuffle(jobs_list)
    results = []
    progress = Progress(len(jobs_list))
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_one, exe, bot, lv, s, args.frames, args.timeout, args.assets)
                   for bot, lv, s in jobs_list]
        for fut in concurrent.futures.as_completed(futures):
            r = fut.result()
            results.append(r)
            if "error" in r:
                print(f"\n{r['bot']} level {r['level']} seed {r['seed']}: {r['error']}", file=sys.stderr)
            progress.step()
    return results


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--exe", type=pathlib.Path, default=DEFAULT_EXE)
    p.add_argument("--levels", type=parse_levels, default=list(range(1, TEMPLATE_COUNT + 1)),
                   help="e.g. 1-315 or 1,5,20-30")
    p.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3, 4, 5])
    p.add_argument("--seed", type=int, dest="seed_count", help="play seeds 1..N (in place of --seeds)")
    p.add_argument("--bots", type=parse_bots, default=list(BOTS), help="e.g. greedy,plan")
    p.add_argument("--only", type=parse_only, action="append", default=[],
                   help="BOT=LEVELS or BOT=worst:N: that bot plays only those levels (worst: the N levels "
                        "the greedy bot wins least, greedy playing first)")
    p.add_argument("--frames", type=int, default=36000, help="frame cap of one run")
    p.add_argument("-j", "--jobs", type=int, default=4)
    p.add_argument("--timeout", type=float, default=900, help="seconds before a run counts as failed")
    p.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT)
    p.add_argument("--assets", type=pathlib.Path,
                   help="play the assets in this folder (WEX_ASSETS), e.g. levels with calibration budgets")
    p.add_argument("--runs-file", type=pathlib.Path, default=DEFAULT_RUNS,
                   help="where every run's outcome line is written")
    p.add_argument("--from-runs", action="store_true",
                   help="write the page from the runs file of an earlier sweep, playing nothing")
    args = p.parse_args()
    if args.assets:
        global LEVELS_DIR
        LEVELS_DIR = args.assets / "Level"
    if args.seed_count:
        args.seeds = list(range(1, args.seed_count + 1))
    only = dict(args.only)
    if any(b not in args.bots for b in only):
        sys.exit("--only names a bot that --bots leaves out")

    started = time.monotonic()
    if args.from_runs:
        results = [json.loads(line) for line in args.runs_file.read_text().splitlines() if line.strip()]
        args.bots = [b for b in args.bots if any(r["bot"] == b for r in results)]
        args.levels = sorted({r["level"] for r in results})
        args.seeds = sorted({r["seed"] for r in results})
        args.only_note = {}
        for bot in args.bots:
            n = len({r["level"] for r in results if r["bot"] == bot})
            if n < len(args.levels):
                args.only_note[bot] = "the levels of the runs file"
        seconds = sum(r.get("seconds", 0) for r in results) / max(args.jobs, 1)
    else:
        if not args.exe.exists():
            sys.exit(f"{args.exe} not found: build the release preset first")
        missing = [b for b in args.bots if not exe_knows(args.exe, b)]
        if missing:
            sys.exit(f"{args.exe} has no {', '.join(BOTS[b]['flag'] for b in missing)}; "
                     f"leave {', '.join(missing)} out of --bots")
        args.only_note = {}
        results = []
        # Bots with a fixed level list play together; a "worst" list waits for the greedy bot's runs.
        first = [b for b in args.bots if only.get(b, ("levels",))[0] != "worst"]
        later = [b for b in args.bots if b not in first]
        if later and "greedy" not in first:
            sys.exit("--only BOT=worst:N needs the greedy bot in --bots")
        jobs_list = []
        for bot in first:
            levels = only[bot][1] if bot in only else args.levels
            if bot in only:
                args.only_note[bot] = "the levels given"
            jobs_list += [(bot, lv, s) for lv in levels for s in args.seeds]
        results = play(args.exe, jobs_list, args)
        if later:
            rates = {}
            for r in results:
                if r["bot"] == "greedy" and "error" not in r:
                    rates.setdefault(r["level"], []).append(r["won"])
            worst = sorted(rates, key=lambda lv: (statistics.mean(rates[lv]), lv))
            jobs_list = []
            for bot in later:
                n = only[bot][1]
                args.only_note[bot] = f"the {n} levels the greedy bot wins least"
                jobs_list += [(bot, lv, s) for lv in sorted(worst[:n]) for s in args.seeds]
            results += play(args.exe, jobs_list, args)
        seconds = time.monotonic() - started
        args.runs_file.parent.mkdir(parents=True, exist_ok=True)
        args.runs_file.write_text("".join(json.dumps(r) + "\n" for r in results))

    stars = star_rows()
    table = []
    for lv in args.levels:
        row = {"level": lv, "fact": level_facts(lv, stars)}
        for bot in args.bots:
            runs = [r for r in results if r["bot"] == bot and r["level"] == lv]
            if runs:
                row[bot] = summarise(runs, row["fact"], args.frames)
        table.append(row)
    svg = args.out.with_suffix(".svg")
    text = render(table, args.bots, args, seconds, svg.name)
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(text)
    svg.write_text(svg_curve(table, args.bots))
    print(text.split("## Summary\n\n", 1)[1].split("\n\n## Levels", 1)[0])
    print(f"wrote {args.out} and {svg}")


if __name__ == "__main__":
    main()
