#!/usr/bin/env python3
"""Writes the level templates assets/Level/Level1.json ... Level315.json.

Every template is derived from one seed and a difficulty curve, so the whole set is reproducible:
the same seed always gives byte-identical files.

    python3 tools/gen_levels.py                 # rewrite the templates
    python3 tools/gen_levels.py --check         # fail when the committed files are out of date
    python3 tools/gen_levels.py --seed 9 --out /tmp/levels
    python3 tools/gen_levels.py --steps 90 --out /tmp/assets/Level   # budgets for a calibration sweep

The format is described in docs/levels.md. Which board mechanics a template may use is decided by
the MECHANICS table below: a mechanic is only switched on once the game code for it exists, and
the templates are then regenerated. Python 3 standard library only.
"""

import argparse
import csv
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
BOMB_SCALE = 1.6
BOMB_GEARS = [(1, 0.5), (2, 0.3), (3, 0.2)]             # gear, share
BOMB_APART = 2.0

GREEN_BOMB_SHARE = 0.35

# Special pieces, the goal line, the soda water and the furnace gate.
CLOUD_RADIUS = 1.1
# The goal line covers the lowest two rows of pieces: a goal-line piece counts once it has worked
# its way down to them, not only when it touches the floor itself. It starts two rows above the
# line, since a piece that enters the line in its first 5 s only counts once its 5 s are up.
GOAL_LINE_HEIGHT = 1.4
# The vortex lesson's line covers the lowest row and the bottom of the second: its vortex ball
# rests on the marked group, a row above the line's top, and comes into the line when the group's
# clear (or the clears around it) bring it down a row.
LESSON_GOAL_LINE_HEIGHT = 0.9
GOAL_PILE = 42           # at most this many pieces under the goal-line pieces at the start
GOAL_LINE_COLOUR = "#ffd54f55"
WATER_START = 0.5        # the water's surface above the floor at the start
WATER_DEPTH = 6.0
WATER_COLOUR = "#29b6f660"
MAX_WATER_RISE = 2.5     # all soda cans together lift the view at most this far
# A furnace board is two chambers in one view: the chain holds the first board this far above the
# floor; when the furnace opens it, the board drops into the lower chamber, still in view (the view
# does not move to a next stage).
FURNACE_CHAIN_HEIGHT = 2.5
CHAIN_COLOUR = "#8d6e63"
MAX_STEPS = 45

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

# Ticket levels: every template whose star-score row is marked for the raffle holds one lottery
# ticket. It is placed above the board and falls in with the first pieces, onto the floor, the
# placed first board or the furnace's chain, where the player sees it and taps it (no step).
STAR_SCORE_SHEET = ROOT / "assets" / "tables" / "GameValue" / "StarScore.csv"
TICKET_DROP_Y = FILL_LINE + 1.0
TICKET_X = 2.4


def raffle_levels(sheet=STAR_SCORE_SHEET):
    with open(sheet, encoding="utf-8") as f:
        return {int(row["ID"]) for row in csv.DictReader(f) if row["raffle"].strip() == "1"}


def ticket_piece(number):
    # A generator of its own, so adding tickets changes no other draw of the level.
    x = random.Random(f"ticket:{number}").uniform(-TICKET_X, TICKET_X)
    return placed_node(pool_template("BallPool", "Ticket"), "Ticket", x, TICKET_DROP_Y, BALL_SCALE)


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
    # A board deeper than one screen: its first board lies placed at the bottom and the camera
    # follows it down.
    "scrolling":           {"enabled": True,  "first": 51, "share": 0.10},
    # Bombs placed on the board (red EliminatBomb, green GreenElimiat); each initialises itself
    # and is destroyed when it goes off.
    "bombs":               {"enabled": True,  "first": 26, "share": 0.15,
                            "props": ["EliminatBomb", "GreenElimiat"]},
    # Pieces with layers, released pieces and pieces that act on the board: special drops kept
    # at a view count from the drop area, or pieces placed in the template. SPECIAL_KINDS says
    # from which template each kind may come and how it enters the level.
    "special_pieces":      {"enabled": True,  "first": 21, "share": 0.35,
                            "kinds": ["Chocolate", "CandyCoat", "CornKernel", "PopCorn", "SugarCube",
                                      "Dye", "BlackCloud", "Hive", "FreezeBall", "SizeBall"]},
    # Goal-line pieces placed on top of a placed first board; they count when they reach the
    # line across the floor.
    "goal_line":           {"enabled": True,  "first": 31, "share": 0.08, "kinds": ["Arrive"]},
    # Soda cans dropped as a special piece; each one hit raises the water and the view.
    "water":               {"enabled": True,  "first": 41, "share": 0.08, "kinds": ["Soda"]},
    # A two-stage board: a chain holds the first board above an empty lower chamber until the
    # furnace has counted its colour; then the chain opens and the view moves down.
    "furnace":             {"enabled": True,  "first": 61, "share": 0.06},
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
    slack = 2.3 - 0.8 * d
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


def floor_outline(shape, floor_y=FLOOR_Y, wall_top=WALL_TOP):
    half = FLOORS[shape]
    right = [(x, floor_y + h) for x, h in half]
    left = [(-x, y) for x, y in reversed(right) if x != 0.0]
    return [(-WALL_X, wall_top)] + left + right + [(WALL_X, wall_top)]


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


def sprite(name, size, order=0, color=None):
    fields = {"sprite": name, "size": pos(*size)}
    if color:
        fields["color"] = color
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


def tile_grid(outline, floor_y=FLOOR_Y, top=VIEW_HALF_HEIGHT):
    tiles = []
    rows = int((top - floor_y) // TILE)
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


def resting_group(colour, count, centre_x, first_index=0, per_row=None):
    """A compact group of touching balls resting on a flat floor, centred at centre_x, per_row
    balls in its lowest row (by default about half again as wide as high)."""
    r = PIECE_RADIUS
    balls, row = [], 0
    per_row = per_row or max(1, math.ceil(math.sqrt(count * 1.5)))
    while len(balls) < count:
        slots = per_row - (row % 2)
        n = min(slots, count - len(balls))
        y = FLOOR_Y + r + row * 2 * r * 0.866
        # A short last row takes the middle slots of a full one, so each ball sits in a dip of the
        # row below: one put on top of a ball would roll off and wedge the group apart.
        start = centre_x - (slots - 1) * r + (slots - n) // 2 * 2 * r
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


# The pool templates a placed bomb copies, by its prop component: the red one draws its three
# gears under child 0, the green one its look.
BOMB_TEMPLATES = {"EliminatBomb": "HorizontalProp", "GreenElimiat": "GreenBomb"}
BOMB_COLOURS = {"EliminatBomb": "Red", "GreenElimiat": "Green"}
_POOL_TEMPLATES = {}


def pool_template(folder, name):
    key = (folder, name)
    if key not in _POOL_TEMPLATES:
        _POOL_TEMPLATES[key] = json.loads((ROOT / "assets" / "Pools" / folder / f"{name}.json").read_text(encoding="utf-8"))
    return json.loads(json.dumps(_POOL_TEMPLATES[key]))


def bomb_template(prop="EliminatBomb"):
    return pool_template("PropBall", BOMB_TEMPLATES[prop])


def bomb_radius(prop="EliminatBomb"):
    collider = next(c for c in bomb_template(prop)["components"] if c["type"] == "CircleCollider2D")
    return collider["fields"]["radius"] * BOMB_SCALE


def placed_node(node, name, x, y, scale):
    """A pool template as a placed object: named, positioned and scaled, the identity keys first."""
    node["name"] = name
    node["transform"] = {"position": pos(x, y), "scale": scale}
    ordered = {k: node[k] for k in ("name", "tag", "layer", "transform") if k in node}
    ordered.update({k: v for k, v in node.items() if k not in ordered})
    return ordered


def placed_bomb(index, gear, x, y, prop="EliminatBomb"):
    """The pool's bomb template as a placed piece: it initialises itself from its own size and
    gear before its first frame, since no spawner hands it those."""
    node = bomb_template(prop)
    for c in node["components"]:
        if c["type"] == prop:
            c["fields"] = {"PropType": BOMB_COLOURS[prop], "SizeType": "大", "Gear": gear}
    return placed_node(node, f"Bomb{index}", x, y, BOMB_SCALE)


def place_bomb_pieces(outline, plan):
    rng = random.Random(plan["seed"])
    spots, bombs = [], []
    for i, gear in enumerate(plan["gears"]):
        prop = "GreenElimiat" if plan.get("green") and i == len(plan["gears"]) - 1 else "EliminatBomb"
        radius = bomb_radius(prop)
        for _ in range(200):
            x = rng.uniform(-WALL_X + radius + 0.3, WALL_X - radius - 0.3)
            if all(abs(x - ox) >= BOMB_APART for ox, _, _ in spots):
                break
        y = resting_spot(outline, x, radius, spots)
        if y is None:
            continue
        spots.append((x, y, radius))
        bombs.append(placed_bomb(len(bombs), gear, x, y, prop))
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
# The tutorial's lesson of each of them points at a marked group ("group": colour, count, the x
# its bottom row is centred at, and optionally the balls of that row); "bombs" are red bombs of those gears resting on the floor
# left of the group's first ball, where the prop the group's clear makes appears and fuses with
# them; "vortex" rests a goal-line piece named "Arrive" on the group, with a goal line under it
# and a target of its own, so clearing the group brings it down.
LESSONS = {
    # Not the target colour: the group and the drops that join it could complete the target at
    # once, ending the level under the lesson's closing text.
    1: {"colours": 3, "fall": 36, "targets": [("Red", 10)], "steps": 30, "group": ("Blue", 3, 0.0, 2)},
    2: {"colours": 3, "fall": 40, "targets": [("Yellow", 15)], "steps": 25, "group": ("Red", 5, 0.0)},
    3: {"colours": 3, "fall": 40, "targets": [("Red", 12), ("Blue", 12)], "steps": 28,
        "group": ("Red", 4, 0.8), "bombs": [1]},
    4: {"colours": 4, "fall": 44, "targets": [("Green", 18)], "steps": 25, "group": ("Green", 8, 0.0)},
    5: {"colours": 4, "fall": 44, "targets": [("Red", 15), ("Yellow", 15), ("Blue", 15)], "steps": 30,
        "group": ("Blue", 5, -WALL_X + 3 * PIECE_RADIUS + PILE_GAP), "vortex": True},
}


def lesson_pieces(lesson):
    """The marked group of a lesson level and what rests beside or on it; and its extra target."""
    colour, count, centre_x, *per_row = lesson["group"]
    group = resting_group(colour, count, centre_x, per_row=per_row[0] if per_row else None)
    for ball in group:
        ball["components"].append({"type": "GuideObj", "fields": {"step": 0}})
    pieces, targets = list(group), []
    first_x, first_y = group[0]["transform"]["position"]
    x = first_x - PIECE_RADIUS
    for i, gear in enumerate(lesson.get("bombs", [])):
        radius = bomb_radius()
        x -= radius + PILE_GAP
        pieces.append(placed_bomb(i, gear, x, FLOOR_Y + radius + PILE_GAP))
        x -= radius
    if lesson.get("vortex"):
        # In the dip of the group's top row, so it drops straight down when the group goes.
        top = max(b["transform"]["position"][1] for b in group)
        xs = sorted(b["transform"]["position"][0] for b in group if b["transform"]["position"][1] == top)
        dip_x = (xs[0] + xs[-1]) / 2
        y = top + 2 * PIECE_RADIUS * 0.866 + PILE_GAP if len(xs) % 2 == 0 else top + 2 * PIECE_RADIUS + PILE_GAP
        vortex = arrive_piece(0, dip_x, y)
        vortex["name"] = "Arrive"
        pieces.append(vortex)
        targets.append(("Arrive", "Default", 1))
    return pieces, targets


def design_lesson(number):
    lesson = LESSONS[number]
    colours = COLOURS[:lesson["colours"]]
    pieces, extra_targets = [], []
    if "group" in lesson and MECHANICS["lesson_groups"]["enabled"]:
        pieces, extra_targets = lesson_pieces(lesson)
    return {"colours": colours, "weights": [weight_entry(c, 10) for c in colours], "fall": lesson["fall"],
            "targets": lesson["targets"] + extra_targets, "steps": lesson["steps"], "floor": "flat",
            "pieces": pieces, "vortex": any(t[0] == "Arrive" for t in extra_targets), "d": difficulty(number)}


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


def target_node(t):
    """A target as (colour, num) for a colour ball or (kind, colour, num) for any other kind."""
    if len(t) == 2:
        return target(*t)
    return {"ballType": t[0], "colorType": t[1], "num": t[2]}


def special_entry(kind, colour, supply, view, gern=1):
    """A special drop: kept at `view` pieces on the board from the drop area, `supply` in all.
    Not a fixed entry: a special piece that leaves is topped up, not refilled as a fixed piece."""
    return {"ballType": kind, "colorType": colour, "isFixNum": False, "fixNum": supply, "weights": 0,
            "isSpecialDown": True, "specialDown": ["DownPoint/DownLine"], "viewNum": view, "Gern": gern}


def special_piece(template, name, x, y, fields=None, sprite_name=None):
    """A special piece's pool template placed on the board; it initialises itself when it starts."""
    node = pool_template("BallPool", template)
    scale = node.get("transform", {}).get("scale", BALL_SCALE)
    if fields:
        node["components"][0]["fields"].update(fields)
    if sprite_name:
        for c in node["components"]:
            if c["type"] == "SpriteRenderer":
                c["fields"]["sprite"] = sprite_name
    return placed_node(node, name, x, y, scale)


def piece_radius_of(node):
    collider = next(c for c in node["components"] if c["type"] == "CircleCollider2D")
    return collider["fields"]["radius"] * node["transform"]["scale"]


def black_cloud(x, y):
    """A cloud over the board: a kinematic trigger that covers the balls under it; its look is a
    child, since the cloud clears its own sprite when it starts. Placed after the other pieces."""
    d = 2 * CLOUD_RADIUS
    return {"name": "BlackCloud", "tag": "Ball", "layer": BALL_LAYER, "transform": {"position": pos(x, y)},
            "components": [
                {"type": "BlackCloud", "fields": {"ballType": "BlackCloud", "sort": "Default"}},
                {"type": "CircleCollider2D", "fields": {"radius": CLOUD_RADIUS, "isTrigger": True}},
                {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
                sprite("", (d, d)),
            ],
            "children": [{"name": "Look", "components": [sprite("BallSprite/BlackCloud_Default", (d, d), 6)]}]}


def arrive_piece(index, x, y):
    d = 2 * BALL_RADIUS
    return {"name": f"Arrive{index}", "tag": "Ball", "layer": BALL_LAYER,
            "transform": {"position": pos(x, y), "scale": BALL_SCALE},
            "components": [
                {"type": "Arrive", "fields": {"ballType": "Arrive", "sort": "Default"}},
                {"type": "CircleCollider2D", "fields": {"radius": BALL_RADIUS}},
                {"type": "Rigidbody2D", "fields": {}},
                sprite("BallSprite/Arrive_Default", (d, d)),
            ]}


def place_special_pieces_on(outline, plan, taken, floor_y):
    """Places the planned special pieces: hard candies rest on the floor, honeycombs (kinematic)
    hang over it, a cloud covers the lower middle. Returns the pieces in order, the cloud last
    so that it is created after the balls placed with it."""
    rng = random.Random(plan["seed"])
    pieces, cloud = [], []
    for i, (kind, colour, extra) in enumerate(plan["pieces"]):
        if kind == "SizeBall":
            node = special_piece("SizeBall", f"SizeBall{i}", 0, 0,
                                 {"sort": colour, "ReduceTimes": extra, "mySelf": f"BallSprite/SizeBall_{colour}"},
                                 f"BallSprite/SizeBall_{colour}")
            r = piece_radius_of(node)
            for _ in range(200):
                x = rng.uniform(-WALL_X + r + 0.2, WALL_X - r - 0.2)
                if all(abs(x - ox) >= r + orad + 0.1 for ox, _, orad in taken):
                    break
            y = resting_spot(outline, x, r, taken)
            if y is None:
                continue
            node["transform"]["position"] = pos(x, y)
            taken.append((x, y, r))
            pieces.append(node)
        elif kind == "Hive":
            node = special_piece("Hive", f"Hive{i}", 0, 0, {"willType": "ColorBall", "willSotr": colour})
            r = max(c["fields"]["radius"] for c in node["components"] if c["type"] == "CircleCollider2D") * node["transform"]["scale"]
            for _ in range(400):
                x = rng.uniform(-WALL_X + r + 0.4, WALL_X - r - 0.4)
                y = rng.uniform(floor_y + 2.0, floor_y + 4.0)
                if clear_spot(outline, x, y, r + 0.3, [(ox, oy, orad + 0.6) for ox, oy, orad in taken]):
                    node["transform"]["position"] = pos(x, y)
                    taken.append((x, y, r))
                    pieces.append(node)
                    break
        elif kind == "BlackCloud":
            x = rng.uniform(-1.4, 1.4)
            cloud.append(black_cloud(x, floor_y + 1.8))
    return pieces, cloud


def place_arrives(outline, pile, count, rng, first_index):
    """Goal-line pieces side by side on top of the placed first board, a hair above it."""
    top = max((p["transform"]["position"][1] for p in pile), default=FLOOR_Y)
    y = top + 2 * PIECE_RADIUS + PILE_GAP
    xs = [-WALL_X + (WALL_X * 2) * (i + 0.5) / count for i in range(count)]
    out = []
    for i, x in enumerate(xs):
        x += rng.uniform(-0.3, 0.3)
        out.append(arrive_piece(first_index + i, x, y))
    return out


def goal_line(floor_y, height=GOAL_LINE_HEIGHT):
    """The goal line: a trigger across the floor that a goal-line piece counts in when it enters."""
    return {"name": "PassLine", "transform": {"position": pos(0, floor_y + height / 2)},
            "components": [
                {"type": "ArriveLine", "fields": {}},
                {"type": "BoxCollider2D", "fields": {"size": pos(2 * WALL_X, height), "isTrigger": True}},
                sprite("Board/Background", (2 * WALL_X, height), -5, GOAL_LINE_COLOUR),
            ]}


def water_rig(floor_y):
    """The soda water: a translucent body whose surface starts a little above the floor and rises
    with the view each time soda cans are hit."""
    return {"name": "Water", "transform": {"position": pos(0, floor_y + WATER_START - WATER_DEPTH / 2)},
            "components": [
                {"type": "Water", "fields": {}},
                sprite("Board/Background", (2 * WALL_X, WATER_DEPTH), 7, WATER_COLOUR),
            ]}


def chain_y():
    return FLOOR_Y + FURNACE_CHAIN_HEIGHT


def furnace_gate(plan):
    """The chain that holds the first stage's board and the furnace on it that opens it."""
    chain = {"name": "Chain", "layer": TERRAIN_LAYER, "transform": {"position": pos(0, chain_y() - WALL_THICKNESS / 2)},
             "components": [
                 {"type": "BoxCollider2D", "fields": {"size": pos(2 * WALL_X, WALL_THICKNESS)}},
                 sprite("Board/Wall", (2 * WALL_X, WALL_THICKNESS), 5, CHAIN_COLOUR),
             ]}
    furnace = {"name": "Furnace", "transform": {"position": pos(0, chain_y() + 0.45)},
               "components": [
                   {"type": "Furnace", "fields": {"NowStep": 0, "chain": ["Chain"], "clearType": plan["colour"],
                                                  "num": plan["num"], "texture3D": "Furnace/Label"}},
                   sprite(f"BallSprite/ColorBall_{plan['colour']}", (0.7, 0.7), 6),
               ],
               "children": [{"name": "Label", "transform": {"position": pos(0, -0.02)},
                             "components": [{"type": "Text", "fields": {"text": "", "fontSize": 28}}]}]}
    return [chain, furnace]


def build_template(number, design, ticket=False):
    scroll = design.get("scroll")
    water = design.get("water")
    furnace = design.get("furnace")
    goal = design.get("goal")
    depth = scroll["depth"] if scroll else 0.0
    floor_y = FLOOR_Y - depth
    rise = water["supply"] * water["rise"] if water else 0.0
    outline = floor_outline(design["floor"], floor_y, WALL_TOP + rise)
    # A staged board fills its first chamber (above the chain) first.
    fill_floor = chain_y() if furnace else floor_y
    capacity = interior_area(outline, fill_floor + FILL_LINE - (fill_floor if furnace else FLOOR_Y), fill_floor) \
        / PACKED_AREA_PER_PIECE
    pieces = list(design["pieces"])
    # A lesson's pieces keep their spots: a placed pile goes around them.
    taken = [(*p["transform"]["position"], PIECE_RADIUS) for p in pieces]
    if design.get("bombs"):
        bombs, spots = place_bomb_pieces(outline, design["bombs"])
        pieces += bombs
        taken += spots
    cloud = []
    if design.get("placed_specials"):
        # Over a furnace's chain, not in the lower chamber under it.
        placed, cloud = place_special_pieces_on(outline, design["placed_specials"], taken, fill_floor)
        pieces += placed
    reserved = goal["count"] if goal else 0
    fall = min(design["fall"], int(capacity) - len(pieces) - reserved, GOAL_PILE if goal else 1 << 30)
    # The vortex lesson's level places its first board too: a drop landing on the marked group
    # would wedge it apart under the vortex ball resting on it.
    placed_first = bool(scroll or goal or design.get("vortex"))
    if placed_first:
        # The first board lies placed at the bottom, at rest before the camera's intro looks for
        # the lowest colour ball (a dropped one would still be falling down a deep board) and
        # before the goal-line pieces are put on top of it.
        seed = scroll["seed"] if scroll else goal["seed"] if goal else f"lesson:{number}"
        pile = placed_pile(outline, design, fall, random.Random(seed), taken, len(design["pieces"]))
        pieces += pile
        if goal:
            pieces += place_arrives(outline, pile, goal["count"], random.Random(goal["seed"] + 1), 0)
    pieces += cloud
    if ticket:
        pieces.append(ticket_piece(number))
    weights = design["weights"] + design.get("specials", [])
    stages = 2 if furnace else 1
    setting = {
        "needMoveCamera": bool(scroll),
        "startDownBall": not placed_first,
        "propModel": False,
        "riseNum": r3(water["rise"]) if water else 0.0,
        "haveWater": bool(water),
        "water": "Water" if water else None,
        "downRangs": drop_ranges(design["d"]),
        "fallAllBall": fall,
        "passLine": "PassLine" if goal or design.get("vortex") else None,
        "specialPoint": None,
        "dowPosCount": stages,
        "downPos": [{"nowPos": ["DownPoint/DownLine"]} for _ in range(stages)],
        "RemainingSteps": design["steps"],
        "winType": "数量通关",
        "winNum": sum(t[-1] for t in design["targets"]),
        "cc": [target_node(t) for t in design["targets"]],
        "ballWeights": weights,
    }
    # The camera takes child (count - 1 - stage) for a stage: the first stage's height is last.
    camera_points = [{"name": "Stage1"}] if furnace else []
    camera_points.append({"name": "Stage0"})
    children = [
        terrain(outline),
        tile_grid(outline, floor_y, VIEW_HALF_HEIGHT + rise),
        {"name": "AllBall", "children": pieces},
        {"name": "CameraPoint", "children": camera_points},
        {"name": "DownPoint", "transform": {"position": pos(0, DROP_CENTRE_Y)},
         "children": [{"name": "DownLine", "components": [sprite("", DROP_SIZE)]}]},
    ]
    if goal or design.get("vortex"):
        children.append(goal_line(floor_y, GOAL_LINE_HEIGHT if goal else LESSON_GOAL_LINE_HEIGHT))
    if water:
        children.append(water_rig(floor_y))
    if furnace:
        children += furnace_gate(furnace)
    return {
        "name": f"Level{number}",
        "components": [{"type": "LevelSetting", "fields": setting}],
        "children": children,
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
    # Drawn after the red bombs' plan, so levels whose bombs stay red keep their boards.
    # A deep board keeps the small red bombs: the larger green one would lift its pile.
    design["bombs"]["green"] = rng.random() < GREEN_BOMB_SHARE and not design.get("scroll")


def add_target(design, key, num, steps):
    """Adds a special target, giving up the last colour target when the HUD's slots are full
    (one colour target always stays), and the steps it needs."""
    colour_targets = [t for t in design["targets"] if len(t) == 2]
    if len(design["targets"]) >= HUD_TARGET_SLOTS and len(colour_targets) > 1:
        design["targets"].remove(colour_targets[-1])
    if len(design["targets"]) < HUD_TARGET_SLOTS:
        design["targets"].append((key[0], key[1], num))
        add_steps(design, steps)


def add_steps(design, steps):
    design["steps"] = int(min(MAX_STEPS, design["steps"] + math.ceil(steps)))


def special_drop(design, kind, colour, supply, view, gern=1):
    design.setdefault("specials", []).append(special_entry(kind, colour, supply, view, gern))


def plan_placed(design, rng, kind, colour, extra):
    plan = design.setdefault("placed_specials", {"pieces": [], "seed": rng.getrandbits(32)})
    plan["pieces"].append((kind, colour, extra))


# One maker per special kind: the spawn entry or placed pieces, the target where the kind counts
# one, and the steps it costs. Hits come from clears next to a piece, so a layered piece costs
# about a step per layer.
def make_chocolate(rng, design):
    supply, view = rng.randint(4, 7), rng.randint(2, 3)
    special_drop(design, "Chocolate", "Coat2", supply, view)
    num = supply - rng.randint(1, 2)
    add_target(design, ("Chocolate", "Default"), num, num * 2.2)


def make_corn(rng, design):
    supply, view = rng.randint(5, 8), rng.randint(2, 3)
    special_drop(design, "CornKernel", "Default", supply, view)
    num = supply - rng.randint(1, 3)
    add_target(design, ("PopCorn", "Default"), num, num * 1.8)


def make_candy_coat(rng, design):
    colour = rng.choice(design["colours"])
    supply, view = rng.randint(5, 8), rng.randint(2, 3)
    special_drop(design, "CandyCoat", colour, supply, view)
    rng.randint(1, 2)
    # An obstacle: a shell cracks only under a blast or when two shells of a colour are tapped
    # together, which a level cannot count on, so no target asks for them.
    add_steps(design, 2)


def make_freeze_ball(rng, design):
    colour = rng.choice(design["colours"])
    special_drop(design, "FreezeBall", colour, rng.randint(6, 10), rng.randint(2, 4), rng.choice([1, 1, 2]))
    add_steps(design, 3)   # an obstacle: it counts no target of its own


def make_dye(rng, design):
    colour = rng.choice(design["colours"])
    supply, view = rng.randint(3, 5), rng.randint(1, 2)
    special_drop(design, "Dye", colour, supply, view)
    rng.randint(0, 1)
    # An obstacle for the same reason as the candy shell: a bottle is not hit by the clears
    # beside it.
    add_steps(design, 2)


def make_sugar_cube(rng, design):
    layers = rng.randint(1, 3)
    supply = rng.randint(2, 4)
    special_drop(design, "SugarCube", "Default", supply, 1, layers)
    num = rng.randint(8, 15)
    add_target(design, ("SugarCube", "Default"), num, 6 + 1.5 * num / GROUP_YIELD[len(design["colours"])])


def make_size_ball(rng, design):
    colour = rng.choice(design["colours"])
    count = rng.randint(1, 2)
    for _ in range(count):
        # Hits come only from clears that touch it where it rests under the board.
        plan_placed(design, rng, "SizeBall", colour, rng.choice([2, 3]))
    add_target(design, ("SizeBall", colour), count, 5 * count)


def make_hive(rng, design):
    count = rng.randint(1, 2)
    for _ in range(count):
        plan_placed(design, rng, "Hive", rng.choice(design["colours"]), 3)
    add_target(design, ("Hive", "Default"), count, 4 * count)


def make_black_cloud(rng, design):
    plan_placed(design, rng, "BlackCloud", "Default", 0)
    add_target(design, ("BlackCloud", "Default"), 1, 5)


PLACED_KINDS = ("SizeBall", "Hive", "BlackCloud")

# kind: (first template, maker), in the order the kinds come in.
SPECIAL_KINDS = {
    "Chocolate":  (21, make_chocolate),
    "CornKernel": (21, make_corn),
    "CandyCoat":  (31, make_candy_coat),
    "FreezeBall": (31, make_freeze_ball),
    "Dye":        (41, make_dye),
    "SizeBall":   (41, make_size_ball),
    "SugarCube":  (61, make_sugar_cube),
    "Hive":       (61, make_hive),
    "BlackCloud": (81, make_black_cloud),
}


def place_special_pieces(number, rng, design):
    # A deep board keeps its floor free: the view at its lowest shows the floor under the pile.
    kinds = [k for k, (first, _) in SPECIAL_KINDS.items()
             if first <= number and not (design.get("scroll") and k in PLACED_KINDS)]
    count = 2 if number > 120 and rng.random() < 0.3 else 1
    for kind in rng.sample(kinds, min(count, len(kinds))):
        SPECIAL_KINDS[kind][1](rng, design)
    if design.get("scroll"):
        without_special_drops(design)


# The target kind each special drop brings in.
DROP_TARGETS = {"Chocolate": "Chocolate", "CornKernel": "PopCorn", "SugarCube": "SugarCube",
                "CandyCoat": "CandyCoat", "Dye": "Dye"}


def without_special_drops(design):
    """A level drops its special pieces with a dropped first board and tops up the ones that
    leave; a placed first board (a deep board, a goal line) never gets its first drop, so none
    ever comes. Such a board keeps its placed special pieces only, and no target waits for a drop."""
    dropped = {e["ballType"] for e in design.get("specials", [])}
    if not dropped:
        return
    design["specials"] = []
    brought = {DROP_TARGETS[k] for k in dropped if k in DROP_TARGETS}
    design["targets"] = [t for t in design["targets"] if not (len(t) == 3 and t[0] in brought)]


def place_goal_line(number, rng, design):
    count = rng.randint(2, 3)
    seed = rng.getrandbits(32)
    if design.get("scroll"):
        return   # a deep board keeps its own first board
    # A flat floor: a piece resting anywhere on it lies on the line.
    design["floor"] = "flat"
    design["goal"] = {"count": count, "seed": seed}
    without_special_drops(design)
    add_target(design, ("Arrive", "Default"), count, 5 * count)


def place_water(number, rng, design):
    supply, view = rng.randint(3, 5), rng.randint(1, 2)
    rise = min(rng.choice([0.4, 0.5, 0.6]), MAX_WATER_RISE / supply)
    if design.get("scroll") or design.get("goal"):
        return   # the view follows the board down there; the water would pan it up
    design["water"] = {"supply": supply, "rise": rise}
    special_drop(design, "Soda", "Default", supply, view)
    add_steps(design, 2)


def place_furnace(number, rng, design):
    colour = rng.choice(design["colours"])
    num = rng.randint(10, 18)
    if design.get("scroll") or design.get("goal") or design.get("water"):
        return   # one kind of moving view per level
    design["furnace"] = {"colour": colour, "num": num}
    design["floor"] = "flat"   # the lower chamber keeps its whole height under the chain
    add_steps(design, num / GROUP_YIELD[len(design["colours"])] * 1.5)


# Placers of the mechanics that are not built in, by MECHANICS name, in the order they draw. New
# mechanics go after the ones before them, so their draws change no earlier level.
PLACERS = {"scrolling": place_scrolling, "bombs": place_bombs, "special_pieces": place_special_pieces,
           "goal_line": place_goal_line, "water": place_water, "furnace": place_furnace}


# Step budgets measured by play (tools/calibrate_steps.py writes them from bot runs): by template,
# the budget that gives the template the win rate its place on the curve asks for. A template not
# listed keeps the budget of its design.
BUDGETS_FILE = ROOT / "tools" / "level_budgets.json"


def measured_budgets(path=BUDGETS_FILE):
    """Step budgets and target scales by template."""
    if not path.is_file():
        return {}, {}
    doc = json.loads(path.read_text(encoding="utf-8"))
    return ({int(k): int(v) for k, v in doc["budgets"].items()},
            {int(k): float(v) for k, v in doc.get("target_scales", {}).items()})


def scaled_targets(targets, scale):
    """The targets a level keeps where its step budget could not grow any further: counts of
    colour balls and of the special kinds counted by the piece scale; single pieces stay."""
    out = []
    for t in targets:
        num = t[-1]
        if num >= 4:
            num = max(4 if len(t) == 3 else 8, round(num * scale))
        out.append(t[:-1] + (num,) if isinstance(t, tuple) else t)
    return out


def generate(seed, steps=None):
    """The templates by file name; `steps` gives every one that budget (for calibration runs)."""
    check_mechanics()
    tickets = raffle_levels()
    budgets, scales = measured_budgets()
    out = {}
    for number in range(1, TEMPLATE_COUNT + 1):
        rng = random.Random(f"{seed}:{number}")
        design = design_lesson(number) if number in LESSONS else design_level(number, rng)
        for name, placer in PLACERS.items():
            if mechanic_applies(name, number, rng):
                placer(number, rng, design)
        if number in scales and number not in LESSONS:
            design["targets"] = scaled_targets(design["targets"], scales[number])
        if steps is not None:
            design["steps"] = steps
        elif number in budgets and number not in LESSONS:
            design["steps"] = budgets[number]
        out[f"Level{number}.json"] = dump(build_template(number, design, number in tickets))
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
    parser.add_argument("--steps", type=int, help="give every template this step budget (for calibration runs)")
    args = parser.parse_args()

    files = generate(args.seed, args.steps)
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
