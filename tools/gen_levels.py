#!/usr/bin/env python3
"""Writes the level templates assets/Level/Level1.json ... Level315.json.

Every template is derived from one seed and a difficulty curve, so the whole set is reproducible:
the same seed always gives byte-identical files.

    python3 tools/gen_levels.py                 # rewrite the templates
    python3 tools/gen_levels.py --check         # fail when the committed files are out of date
    python3 tools/gen_levels.py --seed 9 --out /tmp/levels

The format is described in docs/levels.md. Which board mechanics a template may use is decided by
the MECHANICS table below: a mechanic is only switched on once the game code for it exists, and
the templates are then regenerated. Python 3 standard library only.
"""

import argparse
import json
import math
import pathlib
import random
import sys

TEMPLATE_COUNT = 315
DEFAULT_SEED = 7315
ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_OUT = ROOT / "assets" / "Level"

# --- Board geometry (world units; the main camera shows 7.5 x 13.34 around the origin) -------------

VIEW_HALF_HEIGHT = 6.67
WALL_X = 3.55            # inner half width of the board
FLOOR_Y = -5.0           # leaves the bottom bar of the HUD below the board
WALL_TOP = 9.5           # walls rise above the drop area, so nothing falls out sideways
FILL_LINE = 2.0          # the board should hold its pieces below the HUD's top bar
DROP_CENTRE_Y = 7.4      # pieces appear just above the view and fall in
WALL_THICKNESS = 0.24
TILE = 1.18

# Pieces: the collider radius a colour ball takes and the scale the scene gives pieces.
BALL_RADIUS = 0.74
BALL_SCALE = 0.5
PIECE_RADIUS = BALL_RADIUS * BALL_SCALE
PACKED_AREA_PER_PIECE = (2 * PIECE_RADIUS) ** 2 * 0.866 / 0.8   # hexagonal packing, with slack

# A refill drops its pieces in clusters scattered +-BATCH_X, +-BATCH_Y around a point of the drop
# area (the scene's GameManager batchx, batchy), so the area keeps that far, plus a piece, inside
# the walls: a cluster drawn at its edge would otherwise put pieces over the wall, off the board.
BATCH_X, BATCH_Y = 1.2, 0.4
DROP_SIZE = (math.floor(20 * (WALL_X - BATCH_X - PIECE_RADIUS - 0.05)) / 10, 0.8)

# Scrolling boards: the floor lies this much deeper than a one-screen board, and the view follows
# the lowest colour ball down to CAMERA_OFFSET above it (the scene's CameraManager cameraOffset).
SCROLL_DEPTHS = [4.0 + 0.5 * i for i in range(11)]     # 4 ... 9
CAMERA_OFFSET = 5.0
PILE_GAP = 0.02          # between the pieces of a placed pile, so none starts inside another

# Bombs placed in a template: the red horizontal bomb, drawn at the large prop scale the level
# engine gives the props it places, resting on the floor at spots apart from each other.
BOMB_TEMPLATE = ROOT / "assets" / "Pools" / "PropBall" / "HorizontalProp.json"
BOMB_SCALE = 1.6
BOMB_GEARS = [(1, 0.5), (2, 0.3), (3, 0.2)]             # gear, share
BOMB_APART = 2.0

BALL_LAYER = 8
TERRAIN_LAYER = 9
HUD_TARGET_SLOTS = 4

COLOURS = ["Red", "Yellow", "Blue", "Green", "Orange", "Cyan", "Pink", "Purple"]

# Floor profiles: points of the left half from the floor's middle outward are mirrored, so every
# board is symmetric and open only at the top.
FLOORS = {
    "flat":   [(0.0, 0.0), (WALL_X, 0.0)],
    "bowl":   [(0.0, 0.0), (WALL_X - 1.0, 0.0), (WALL_X, 1.0)],
    "vee":    [(0.0, 0.0), (WALL_X, 1.2)],
    "ridge":  [(0.0, 0.6), (0.6, 0.0), (WALL_X, 0.0)],
    "funnel": [(0.0, 0.0), (WALL_X - 1.2, 0.0), (WALL_X - 1.2, 1.0), (WALL_X, 2.5)],
}

# --- Mechanics ----------------------------------------------------------------------------------
# One row per board mechanic. "enabled" may only be switched on once the game code for the
# mechanic exists (the level validator rejects kinds the game cannot play yet); then write its
# placer, a function (number, rng, design) that edits a level's design, enter it in PLACERS and
# regenerate. "built_in" rows are handled by the level design itself. "first" is the first
# template that may use the mechanic, "share" the chance that a later template does.
MECHANICS = {
    "colour_targets":      {"enabled": True,  "built_in": True, "first": 1,  "share": 1.0},
    "fixed_colour_supply": {"enabled": True,  "built_in": True, "first": 40, "share": 0.15},
    "lesson_groups":       {"enabled": True,  "built_in": True, "first": 1,  "share": 0.0},
    # Pieces with layers, released pieces and pieces that act on the board.
    "special_pieces":      {"enabled": False, "first": 21, "share": 0.35,
                            "kinds": ["Chocolate", "CandyCoat", "CornKernel", "PopCorn", "SugarCube",
                                      "Dye", "BlackCloud", "Hive", "FreezeBall", "SizeBall"]},
    "goal_line":           {"enabled": False, "first": 31, "share": 0.08, "kinds": ["Arrive"]},
    "water":               {"enabled": False, "first": 41, "share": 0.08, "kinds": ["Soda"]},
    "furnace":             {"enabled": False, "first": 61, "share": 0.06},
    # A board deeper than one screen: its first board lies placed at the bottom and the camera
    # follows it down.
    "scrolling":           {"enabled": True,  "first": 51, "share": 0.10},
    # Red bombs (EliminatBomb) placed on the board; each initialises itself and is destroyed
    # when it goes off. The green bomb joins once its game code exists.
    "bombs":               {"enabled": True,  "first": 26, "share": 0.15, "props": ["EliminatBomb"]},
}


def check_mechanics():
    for name, m in MECHANICS.items():
        if m["enabled"] and not m.get("built_in") and name not in PLACERS:
            sys.exit(f"mechanic '{name}' is enabled but has no placer yet; write it and enter it in PLACERS")


def mechanic_applies(name, number, rng):
    m = MECHANICS[name]
    if not m["enabled"] or number < m["first"]:
        return False
    return rng.random() < m["share"]


# --- Difficulty ---------------------------------------------------------------------------------

def difficulty(number):
    """0 (gentle) .. 1 (hard): a rising curve with a saw tooth over every ten templates, the tenth
    the hardest and the one after it a breather."""
    progress = (number - 1) / (TEMPLATE_COUNT - 1)
    tooth = {0: 0.14, 5: 0.06, 9: 0.04, 1: -0.08, 2: -0.04}.get(number % 10, 0.0)
    return min(1.0, max(0.0, 0.1 + 0.72 * math.sqrt(progress) + tooth))


def colour_count(number, d, rng):
    if number <= 40:
        return 4
    if number <= 150:
        return 5 if d > 0.45 or rng.random() < 0.5 else 4
    if number <= 250:
        return 6 if d > 0.75 else 5
    return 6 if d < 0.9 or rng.random() < 0.6 else 7


# The group a player finds for a target colour on average, by the number of colours.
GROUP_YIELD = {3: 6.5, 4: 5.0, 5: 4.0, 6: 3.3, 7: 2.8}


def steps_for(targets, colours, d):
    need = sum(num for _, num in targets) / GROUP_YIELD[colours]
    slack = 2.1 - 0.8 * d
    floor = round(22 - 10 * d)   # early levels stay generous however small their targets
    return int(min(45, max(floor, math.ceil(need * slack))))


def drop_ranges(d):
    big = 6 if d < 0.5 else (7 if d < 0.8 else 8)
    return [
        {"minRang": 0, "maxRang": 4, "batch": 3, "downInterval": 0.08},
        {"minRang": 4, "maxRang": 10, "batch": 4, "downInterval": 0.1},
        {"minRang": 10, "maxRang": 30, "batch": 5, "downInterval": 0.12},
        {"minRang": 30, "maxRang": 1000, "batch": big, "downInterval": 0.15},
    ]


# --- Template pieces ----------------------------------------------------------------------------

def r3(x):
    v = round(float(x), 3)
    return 0.0 if v == 0 else v


def pos(x, y):
    return [r3(x), r3(y)]


def floor_outline(shape, floor_y=FLOOR_Y):
    half = FLOORS[shape]
    right = [(x, floor_y + h) for x, h in half]
    left = [(-x, y) for x, y in reversed(right) if x != 0.0]
    return [(-WALL_X, WALL_TOP)] + left + right + [(WALL_X, WALL_TOP)]


def interior_area(outline, top, floor_y=FLOOR_Y):
    """Area between the outline and the height `top`, by horizontal slices."""
    area, step = 0.0, 0.02
    y = floor_y + step / 2
    while y < top:
        xs = []
        for (ax, ay), (bx, by) in zip(outline, outline[1:]):
            if (ay > y) != (by > y):
                xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
        xs.sort()
        for i in range(0, len(xs) - 1, 2):
            area += (xs[i + 1] - xs[i]) * step
        y += step
    return area


def width_at(outline, y):
    xs = sorted(ax + (y - ay) * (bx - ax) / (by - ay)
                for (ax, ay), (bx, by) in zip(outline, outline[1:]) if (ay > y) != (by > y))
    return (xs[0], xs[-1]) if len(xs) >= 2 else None


def sprite(name, size, order=0):
    fields = {"sprite": name, "size": pos(*size)}
    if order:
        fields["sortingOrder"] = order
    return {"type": "SpriteRenderer", "fields": fields}


def terrain(outline):
    skin = []
    for i, ((ax, ay), (bx, by)) in enumerate(zip(outline, outline[1:])):
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy)
        # The wall is drawn outside the collider line: the board's inside lies left of the way.
        nx, ny = dy / length, -dx / length
        mid = ((ax + bx) / 2 + nx * WALL_THICKNESS / 2, (ay + by) / 2 + ny * WALL_THICKNESS / 2)
        skin.append({"name": f"Wall{i}",
                     "transform": {"position": pos(*mid), "rotation": r3(math.degrees(math.atan2(dy, dx)))},
                     "components": [sprite("Board/Wall", (length + WALL_THICKNESS, WALL_THICKNESS), 5)]})
    dx_node = {"name": "DX", "layer": TERRAIN_LAYER,
               "components": [{"type": "EdgeCollider2D",
                               "fields": {"points": [pos(x, y) for x, y in outline], "friction": 0.2}}]}
    return {"name": "Terrain", "children": [dx_node, {"name": "Skin", "children": skin}]}


def tile_grid(outline, floor_y=FLOOR_Y):
    tiles = []
    rows = int((VIEW_HALF_HEIGHT - floor_y) // TILE)
    cols = int(2 * WALL_X // TILE)
    x0 = -(cols - 1) * TILE / 2
    for row in range(rows):
        y = floor_y + TILE / 2 + row * TILE
        span = width_at(outline, y)
        for col in range(cols):
            x = x0 + col * TILE
            if span and span[0] + TILE / 2 <= x + 1e-6 and x - 1e-6 <= span[1] - TILE / 2:
                tiles.append({"name": f"Tile{len(tiles)}", "transform": {"position": pos(x, y)},
                              "components": [sprite("Board/Background", (TILE, TILE), -10)]})
    return {"name": "DefualGrid", "children": [{"name": "Tilemap", "children": tiles}]}


def colour_ball(index, colour, x, y):
    d = 2 * BALL_RADIUS
    return {"name": f"Ball{index}", "tag": "Ball", "layer": BALL_LAYER,
            "transform": {"position": pos(x, y), "scale": BALL_SCALE},
            "components": [
                {"type": "ColorBall", "fields": {"ballType": "ColorBall", "sort": colour}},
                {"type": "CircleCollider2D", "fields": {"radius": BALL_RADIUS}},
                {"type": "Rigidbody2D", "fields": {}},
                sprite(f"BallSprite/ColorBall_{colour}", (d, d)),
            ]}


def resting_group(colour, count, centre_x, first_index=0):
    """A compact group of touching balls resting on a flat floor, centred at centre_x."""
    r = PIECE_RADIUS
    balls, row = [], 0
    per_row = max(1, math.ceil(math.sqrt(count * 1.5)))
    while len(balls) < count:
        n = min(per_row - (row % 2), count - len(balls))
        y = FLOOR_Y + r + row * 2 * r * 0.866
        start = centre_x - (n - 1) * r
        for i in range(n):
            balls.append(colour_ball(first_index + len(balls), colour, start + i * 2 * r, y))
        row += 1
    return balls


def weight_entry(colour, weight, fixed=0):
    return {"ballType": "ColorBall", "colorType": colour, "isFixNum": fixed > 0, "fixNum": fixed,
            "weights": 0 if fixed else weight, "isSpecialDown": False, "specialDown": [], "viewNum": 0, "Gern": 1}


def target(colour, num):
    return {"ballType": "ColorBall", "colorType": colour, "num": num}


def segments_of(outline):
    return list(zip(outline, outline[1:]))


def distance_to_segment(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def inside(outline, x, y):
    """Between the walls and above the floor: an odd number of outline crossings to the left."""
    left = sum(1 for (ax, ay), (bx, by) in segments_of(outline)
               if (ay > y) != (by > y) and ax + (y - ay) * (bx - ax) / (by - ay) < x)
    return left % 2 == 1


def clear_spot(outline, x, y, radius, others=()):
    """Whether a circle there lies inside the board, off the terrain and off the circles placed."""
    if not inside(outline, x, y):
        return False
    if any(distance_to_segment((x, y), a, b) < radius for a, b in segments_of(outline)):
        return False
    return all(math.hypot(x - ox, y - oy) >= radius + orad for ox, oy, orad in others)


def resting_spot(outline, x, radius, others=()):
    """The lowest clear height for a circle at x, a hair above what it rests on."""
    y = min(py for _, py in outline) + radius
    while y < WALL_TOP:
        if clear_spot(outline, x, y, radius + 0.01, others):
            return y
        y += 0.01
    return None


def bomb_radius():
    collider = next(c for c in bomb_template()["components"] if c["type"] == "CircleCollider2D")
    return collider["fields"]["radius"] * BOMB_SCALE


_BOMB = None


def bomb_template():
    global _BOMB
    if _BOMB is None:
        _BOMB = json.loads(BOMB_TEMPLATE.read_text(encoding="utf-8"))
    return _BOMB


def placed_bomb(index, gear, x, y):
    """The pool's bomb template as a placed piece: it initialises itself from its own size and
    gear before its first frame, since no spawner hands it those."""
    node = json.loads(json.dumps(bomb_template()))
    node["name"] = f"Bomb{index}"
    node["transform"] = {"position": pos(x, y), "scale": BOMB_SCALE}
    for c in node["components"]:
        if c["type"] == "EliminatBomb":
            c["fields"] = {"PropType": "Red", "SizeType": "大", "Gear": gear}
    ordered = {k: node[k] for k in ("name", "tag", "layer", "transform") if k in node}
    ordered.update({k: v for k, v in node.items() if k not in ordered})
    return ordered


def place_bomb_pieces(outline, plan):
    rng = random.Random(plan["seed"])
    radius = bomb_radius()
    spots, bombs = [], []
    for gear in plan["gears"]:
        for _ in range(200):
            x = rng.uniform(-WALL_X + radius + 0.3, WALL_X - radius - 0.3)
            if all(abs(x - ox) >= BOMB_APART for ox, _, _ in spots):
                break
        y = resting_spot(outline, x, radius, spots)
        if y is None:
            continue
        spots.append((x, y, radius))
        bombs.append(placed_bomb(len(bombs), gear, x, y))
    return bombs, spots


def placed_pile(outline, design, count, rng, taken, first_index):
    """The first board of a level that places it: rows of colour balls from the lowest floor up,
    a hair apart, off the terrain and the props; colours as the refills would draw them (fixed
    supplies first, then by weight), shuffled over the spots."""
    r = PIECE_RADIUS
    colours = []
    for w in design["weights"]:
        if w["isFixNum"]:
            colours += [w["colorType"]] * w["fixNum"]
    drawn = [w for w in design["weights"] if not w["isFixNum"] and w["weights"] > 0]
    while len(colours) < count:
        colours.append(rng.choices([w["colorType"] for w in drawn], [w["weights"] for w in drawn])[0])
    colours = colours[:count]
    rng.shuffle(colours)
    spots = []
    dx, dy = 2 * r + PILE_GAP, math.sqrt(3) * r + PILE_GAP
    y = min(py for _, py in outline) + r + PILE_GAP
    row = 0
    while len(spots) < count and y < WALL_TOP - r:
        x = -WALL_X + r + PILE_GAP + (r if row % 2 else 0)
        while x < WALL_X - r and len(spots) < count:
            if clear_spot(outline, x, y, r + PILE_GAP, taken):
                spots.append((x, y))
            x += dx
        y += dy
        row += 1
    return [colour_ball(first_index + i, c, x, y) for i, (c, (x, y)) in enumerate(zip(colours, spots))]


# --- Level design -------------------------------------------------------------------------------

# Levels 1-5 teach one thing each: tap a group, chase one colour, two targets at once, a large
# group becomes a prop, three targets with a fourth colour.
LESSONS = {
    1: {"colours": 3, "fall": 36, "targets": [("Red", 10)], "steps": 30, "group": ("Red", 7)},
    2: {"colours": 3, "fall": 40, "targets": [("Yellow", 15)], "steps": 25},
    3: {"colours": 3, "fall": 40, "targets": [("Red", 12), ("Blue", 12)], "steps": 28},
    4: {"colours": 4, "fall": 44, "targets": [("Green", 18)], "steps": 25, "group": ("Green", 8)},
    5: {"colours": 4, "fall": 44, "targets": [("Red", 15), ("Yellow", 15), ("Blue", 15)], "steps": 30},
}


def design_lesson(number):
    lesson = LESSONS[number]
    colours = COLOURS[:lesson["colours"]]
    pieces = []
    if "group" in lesson and MECHANICS["lesson_groups"]["enabled"]:
        colour, count = lesson["group"]
        pieces = resting_group(colour, count, 0.0)
    return {"colours": colours, "weights": [weight_entry(c, 10) for c in colours], "fall": lesson["fall"],
            "targets": lesson["targets"], "steps": lesson["steps"], "floor": "flat", "pieces": pieces,
            "d": difficulty(number)}


def design_level(number, rng):
    d = difficulty(number)
    k = colour_count(number, d, rng)
    colours = rng.sample(COLOURS[:max(k, 5)], k) if number > 60 else COLOURS[:k]
    fall = 44 + round(30 * d) + rng.randint(-2, 2)

    if number <= 30:
        n_targets = 1 if rng.random() < 0.6 - d else 2
    elif number <= 120:
        n_targets = 2 if rng.random() < 0.6 else 3
    else:
        n_targets = rng.choice([2, 3, 3, 4])
    n_targets = min(n_targets, HUD_TARGET_SLOTS, k)
    per_target = (14 + 46 * d) * (1.0 if n_targets == 1 else 1.6 / n_targets)
    chosen = rng.sample(colours, n_targets)
    targets = [(c, max(8, int(round(per_target * rng.uniform(0.85, 1.15))))) for c in chosen]

    # Target colours come a little rarer as the levels get harder.
    weights = [weight_entry(c, 10 - (2 if c in chosen and d > 0.6 else 0)) for c in colours]
    if mechanic_applies("fixed_colour_supply", number, rng):
        weights.append(weight_entry(rng.choice(colours), 0, fixed=rng.randint(5, 10)))

    floor = "flat" if number <= 10 else rng.choice(sorted(FLOORS))
    return {"colours": colours, "weights": weights, "fall": fall, "targets": targets,
            "steps": steps_for(targets, k, d), "floor": floor, "pieces": [], "d": d}


def build_template(number, design):
    scroll = design.get("scroll")
    floor_y = FLOOR_Y - (scroll["depth"] if scroll else 0.0)
    outline = floor_outline(design["floor"], floor_y)
    capacity = interior_area(outline, floor_y + FILL_LINE - FLOOR_Y, floor_y) / PACKED_AREA_PER_PIECE
    pieces = list(design["pieces"])
    taken = []
    if design.get("bombs"):
        bombs, taken = place_bomb_pieces(outline, design["bombs"])
        pieces += bombs
    fall = min(design["fall"], int(capacity) - len(pieces))
    if scroll:
        # The first board lies placed at the bottom, at rest before the camera's intro looks for
        # the lowest colour ball; a dropped one would still be falling down the deep board.
        pieces += placed_pile(outline, design, fall, random.Random(scroll["seed"]), taken, len(design["pieces"]))
    setting = {
        "needMoveCamera": bool(scroll),
        "startDownBall": not scroll,
        "propModel": False,
        "riseNum": 0.0,
        "haveWater": False,
        "water": None,
        "downRangs": drop_ranges(design["d"]),
        "fallAllBall": fall,
        "passLine": None,
        "specialPoint": None,
        "dowPosCount": 1,
        "downPos": [{"nowPos": ["DownPoint/DownLine"]}],
        "RemainingSteps": design["steps"],
        "winType": "数量通关",
        "winNum": sum(num for _, num in design["targets"]),
        "cc": [target(c, n) for c, n in design["targets"]],
        "ballWeights": design["weights"],
    }
    return {
        "name": f"Level{number}",
        "components": [{"type": "LevelSetting", "fields": setting}],
        "children": [
            terrain(outline),
            tile_grid(outline, floor_y),
            {"name": "AllBall", "children": pieces},
            {"name": "CameraPoint", "children": [{"name": "Stage0"}]},
            {"name": "DownPoint", "transform": {"position": pos(0, DROP_CENTRE_Y)},
             "children": [{"name": "DownLine", "components": [sprite("", DROP_SIZE)]}]},
        ],
    }


# --- Placers -------------------------------------------------------------------------------------
# Each draws only from the level's generator after the design is drawn, so switching a mechanic
# on changes the levels that use it and no other.

def place_scrolling(number, rng, design):
    design["scroll"] = {"depth": rng.choice(SCROLL_DEPTHS), "seed": rng.getrandbits(32)}


def place_bombs(number, rng, design):
    count = 1 if rng.random() < 0.6 else 2
    gears = [g for g, _ in BOMB_GEARS]
    shares = [w for _, w in BOMB_GEARS]
    design["bombs"] = {"gears": rng.choices(gears, shares, k=count), "seed": rng.getrandbits(32)}


# Placers of the mechanics that are not built in, by MECHANICS name, in the order they draw.
PLACERS = {"scrolling": place_scrolling, "bombs": place_bombs}


def generate(seed):
    check_mechanics()
    out = {}
    for number in range(1, TEMPLATE_COUNT + 1):
        rng = random.Random(f"{seed}:{number}")
        design = design_lesson(number) if number in LESSONS else design_level(number, rng)
        for name, placer in PLACERS.items():
            if mechanic_applies(name, number, rng):
                placer(number, rng, design)
        out[f"Level{number}.json"] = dump(build_template(number, design))
    return out


# --- Output -------------------------------------------------------------------------------------

def dump(value):
    """JSON with short arrays and objects kept on one line, so a template reads like a tree."""
    def fmt(v, indent):
        flat = json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
        if len(flat) + indent <= 200 or not isinstance(v, (dict, list)) or not v:
            return flat
        pad = " " * (indent + 2)
        if isinstance(v, dict):
            items = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {fmt(x, indent + 2)}" for k, x in v.items()]
            return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
        return "[\n" + ",\n".join(pad + fmt(x, indent + 2) for x in v) + "\n" + " " * indent + "]"
    return fmt(value, 0) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT)
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    args = parser.parse_args()

    files = generate(args.seed)
    if args.check:
        stale = [name for name, text in files.items()
                 if not (args.out / name).is_file() or (args.out / name).read_text(encoding="utf-8") != text]
        if stale:
            print(f"{len(stale)} level templates are out of date (first: {stale[0]}); "
                  f"run python3 tools/gen_levels.py", file=sys.stderr)
            return 1
        print(f"{len(files)} level templates are up to date")
        return 0
    args.out.mkdir(parents=True, exist_ok=True)
    for name, text in files.items():
        (args.out / name).write_text(text, encoding="utf-8")
    print(f"wrote {len(files)} level templates to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
