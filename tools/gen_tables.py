#!/usr/bin/env python3
"""Writes the formula-driven configuration sheets under assets/tables/.

The per-level sheets (GameValue/StarScore, GuideData/Guide, one row per level template 1..315)
and the prop tuning (Propxlsx/PropData, one row per prop colour) follow rules that are easier to
tune here than cell by cell. The other sheets are authored by hand in their CSV files.

Run from anywhere: python3 tools/gen_tables.py  (standard library only; output is committed).
"""
import csv
import io
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "tables")
LEVELS = 315


def write_sheet(workbook, sheet, header, rows):
    folder = os.path.join(ROOT, workbook)
    os.makedirs(folder, exist_ok=True)
    out = io.StringIO()
    w = csv.writer(out, lineterminator="\n")
    w.writerow(header)
    w.writerows(rows)
    with open(os.path.join(folder, sheet + ".csv"), "w", encoding="utf-8", newline="") as f:
        f.write(out.getvalue())


def round_to(value, step):
    return int((value + step / 2) // step) * step


# ---- StarScore --------------------------------------------------------------------------------
# One star at a base score that grows by 12 points a level; two and three stars and the full bar
# at fixed multiples of it, rounded to 50 so the thresholds read well and never fall with the level.
def star_rows():
    rows = []
    for level in range(1, LEVELS + 1):
        base = 600 + 12 * level
        onestar = round_to(base, 50)
        twostar = round_to(base * 1.8, 50)
        threestar = round_to(base * 2.6, 50)
        full = round_to(base * 3.2, 50)
        one_diamond = 1
        diamond = 2 + (level >= 100) + (level >= 200)
        gem = 1 if level % 15 == 10 else 0
        raffle = 1 if level % 5 == 3 else 0
        money = 1 if level % 7 == 4 else 0
        rows.append([level, onestar, twostar, threestar, full, one_diamond, diamond, gem, raffle, money])
    return rows


# ---- Guide ------------------------------------------------------------------------------------
# The level that first shows a piece explains it; every other level shows one of the play tips.
INTRODUCED = {
    1: ("ColorBall", "点击两个或更多相连的同色球，就能把它们消除！"),
    2: ("Prop", "一次消除4个以上的球，会生成强力道具，点击道具即可引爆！"),
    4: ("Fusion", "两个相同的道具碰在一起，会合成更高级的道具！"),
    6: ("Skill", "消除球可以为魔法瓶充能，充满后点击释放，清除最多的颜色！"),
    8: ("SizeBall", "硬糖：在它旁边消除球，每次都会让它变小，直到消失。"),
    12: ("Soda", "汽水罐：在它旁边消除球，汽水会让水位上升！"),
    16: ("Chocolate", "巧克力：有好几层，在旁边消除球可以一层层敲开它。"),
    20: ("CandyCoat", "糖衣球：先在旁边消除一次剥掉糖衣，才能消除里面的球。"),
    25: ("CornKernel", "玉米粒：在旁边消除球，收集足够的玉米粒！"),
    30: ("PopCorn", "爆米花：在旁边消除球让它爆开，会清除周围的球！"),
    35: ("SugarCube", "方糖：它会把附近的彩球冻成糖冰，尽快消除它！"),
    40: ("Dye", "染色瓶：在旁边消除球，它会把附近的球染成同一种颜色。"),
    45: ("BlackCloud", "乌云：遮住了下面的球，在旁边消除球可以驱散乌云。"),
    50: ("Hive", "蜂巢：有三层，在旁边消除三次才能完全清除。"),
    55: ("FreezeBall", "冰冻球：被冰层包住的球，先敲碎冰层才能消除。"),
}
TIPS = [
    "步数有限，先想好再点击，优先完成过关目标！",
    "相连的球越多，得分越高，还能生成道具！",
    "把道具留到关键时刻，连锁引爆效果更好！",
    "剩余步数会在过关时变成道具，记得节省步数！",
    "留意底部的特殊元素，它们往往就是过关目标。",
    "星星越多奖励越多，争取三星通关吧！",
    "卡关了？试试开局前的道具，轻松突破难关！",
    "每次胜利通关都有机会获得抽奖券和红包！",
]


def guide_rows():
    rows = []
    for level in range(1, LEVELS + 1):
        if level in INTRODUCED:
            name, text = INTRODUCED[level]
            rows.append([level, "guide_" + name, "guide_" + name + "_2", text])
        else:
            tip = (level - 1) % len(TIPS)
            rows.append([level, "guide_tip%d" % (tip + 1), "guide_tip%d_2" % (tip + 1), TIPS[tip]])
    return rows


# ---- PropData ---------------------------------------------------------------------------------
# Board units: the visible board is 7.5 wide and 13.34 high. Sizes 小, 中, 大 scale by 1, 1.2, 1.5.
SIZE = (1.0, 1.2, 1.5)
GEAR = (1.0, 1.2, 1.5)
SHAKE_LEVEL = ((1.0, 1.5, 2.0), (2.0, 2.5, 3.0), (3.0, 4.0, 5.0))  # x 0.05 units of camera travel
SHAKE_TIME = ((0.15, 0.2, 0.25), (0.2, 0.25, 0.3), (0.3, 0.35, 0.4))


def num(x):
    text = ("%.3f" % x).rstrip("0").rstrip(".")
    return text if text else "0"


def arr(values):
    return "|".join(num(v) for v in values)


def band_ranges(vertical):
    # Gear 1 a band as wide as the board (tall enough to span it when turned upright), gear 2 a
    # cross of two such bands, gear 3 a circle.
    ranges = []
    for g in range(3):
        for s in range(3):
            thickness = 1.0 * SIZE[s] * GEAR[g]
            if g < 2:
                ranges.append([14.0 if vertical or g == 1 else 8.0, thickness])
            else:
                ranges.append([2.0 * SIZE[s]])
    return ranges


def spot_ranges(radius):
    return [[radius * SIZE[s] * GEAR[g]] for g in range(3) for s in range(3)]


def light_ranges():
    # Gear 1 columns hold the bounces, gear 2 the ball's scale; gear 3 is kept equal to gear 2.
    bounces = [[3 + s] for s in range(3)]
    scale = [[SIZE[s]] for s in range(3)]
    return bounces + scale + scale


PROPS = [
    # colour, blast ranges (9 arrays, gear-major), counts by gear, secondary-bomb ranges
    ("Red", band_ranges(False), (1, 1, 1), spot_ranges(0.8)),
    ("Yellow", spot_ranges(0.9), (3, 5, 7), spot_ranges(0.9)),
    ("Blue", light_ranges(), (2, 3, 4), spot_ranges(0.8)),
    ("Green", spot_ranges(0.8), (3, 4, 6), spot_ranges(1.0)),
    ("Orange", band_ranges(True), (1, 1, 1), spot_ranges(0.8)),
    ("Cyan", light_ranges(), (1, 1, 1), spot_ranges(0.8)),
    ("Pink", spot_ranges(2.0), (2, 4, 6), spot_ranges(2.0)),
    ("Purple", spot_ranges(1.0), (2, 3, 4), spot_ranges(1.0)),
]


def prop_header():
    h = ["ID"]
    for g in (1, 2, 3):
        h += ["Gear%dSize%d" % (g, s) for s in (1, 2, 3)]
        h += ["ShackLevel%d%d" % (g, s) for s in (1, 2, 3)]
        h += ["ShackTime%d%d" % (g, s) for s in (1, 2, 3)]
    h += ["Effect%d%d" % (g, s) for g in (1, 2, 3) for s in (1, 2, 3)]
    h += ["MarsSquareGear%d" % g for g in (1, 2, 3)]
    h += ["GBombGear%dSize%d" % (g, s) for g in (1, 2, 3) for s in (1, 2, 3)]
    assert len(h) == 49
    return h


def prop_rows():
    rows = []
    for colour, ranges, counts, child in PROPS:
        row = [colour]
        for g in range(3):
            row += [arr(ranges[g * 3 + s]) for s in range(3)]
            row += [num(SHAKE_LEVEL[g][s]) for s in range(3)]
            row += [num(SHAKE_TIME[g][s]) for s in range(3)]
        row += [num(SIZE[s] * GEAR[g]) for g in range(3) for s in range(3)]
        row += [str(c) for c in counts]
        row += [arr(r) for r in child]
        rows.append(row)
    return rows


def main():
    write_sheet("GameValue", "StarScore",
                ["ID", "onestar", "twostar", "threestar", "FullMarks", "OneDiamond", "diamond", "gem", "raffle",
                 "money"], star_rows())
    write_sheet("GuideData", "Guide", ["ID", "SpriteName1", "SpriteName2", "Des1"], guide_rows())
    write_sheet("Propxlsx", "PropData", prop_header(), prop_rows())


if __name__ == "__main__":
    main()
