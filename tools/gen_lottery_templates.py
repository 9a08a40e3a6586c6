# Writes the lottery wheel's templates (assets/Prefabs/UI/LotteryPanel.json, LotteryTipPanel.json,
# LotteryRulePanel.json) for the 750 x 1334 design, with one wheel slot per row of the prize sheet
# MainConfig/LotteryConfig: slot i shows row i and sits at its prize id x 360 / N degrees, so the
# wheel's end angle id x 360 / N + 1800 brings the prize under the pointer. Run it again after a
# layout change here or a change of the sheet's rows; the files it writes are the shipped content.
import csv, json, math, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "assets", "Prefabs", "UI")
SHEET = os.path.join(ROOT, "assets", "tables", "MainConfig", "LotteryConfig.csv")

def rect(pos=(0, 0), size=(100, 100), amin=None, amax=None, rotation=None):
    r = {"anchoredPosition": list(pos), "size": list(size)}
    if amin: r["anchorMin"] = list(amin)
    if amax: r["anchorMax"] = list(amax)
    if rotation: r["rotation"] = rotation
    return r
STRETCH = dict(amin=(0, 0), amax=(1, 1))
def img(sprite, color=None, ray=False, extra=None):
    f = {"sprite": sprite, "raycastTarget": ray}
    if color: f["color"] = color
    if extra: f.update(extra)
    return {"type": "Image", "fields": f}
def text(t, size=30, color="#ffffff", align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}}
def node(name, r, comps=None, children=None, active=True):
    n = {"name": name, "rect": r}
    if not active: n["active"] = False
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n
def label(name, t, pos, size, fsize=30, color="#ffffff", align="MiddleCenter"):
    return node(name, rect(pos, size), [text(t, fsize, color, align)])
def button(name, pos, size, sprite, t=None, fsize=34, kind="IButton"):
    ch = [node("Text", rect((0, 0), (0, 0), **STRETCH), [text(t, fsize)])] if t else []
    return node(name, rect(pos, size), [img(sprite, ray=True), {"type": kind}], ch)
def window_anim():
    return {"type": "Animator", "fields": {"states": [{"name": "Idle", "duration": 0.2}, {"name": "Open", "duration": 0.2},
                                                      {"name": "Close", "duration": 0.2}]}}
def dump(value, name):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")

# ---- the prize slots, from the sheet
with open(SHEET, encoding="utf-8") as f:
    rows = list(csv.DictReader(f))
N = len(rows)
ICONS = {1: "UI/Texture/lottery_wechat", 4: "UI/Texture/lottery_wechat", 7: "UI/Texture/lottery_wechat",
         2: "UI/Texture/icon_redpacket", 5: "UI/Texture/icon_redpacket", 8: "UI/Texture/icon_redpacket",
         3: "UI/Texture/icon_coin", 6: "UI/Texture/icon_coin"}
WHEEL_Y, WHEEL_D, SLOT_R = 170, 640, 200
slots = []
for i, row in enumerate(rows):
    prize = int(row["ID"])
    angle = prize * 360 / N              # the wheel turns counter-clockwise by this to bring it up
    rad = math.radians(angle)
    x, y = round(SLOT_R * math.sin(rad), 1), round(SLOT_R * math.cos(rad), 1)
    tint = "#fff8e1" if i % 2 == 0 else "#ffe0b2"
    slots.append(node("Slot%d" % i, rect((x, y), (150, 190), rotation=-angle), [img("UI/Texture/lottery_slot", tint)], [
        node("Icon", rect((0, 30), (84, 84)), [img(ICONS.get(prize, "UI/Texture/icon_star"))]),
        label("Num", "X" + row["AwardNum"], (0, -30), (140, 40), 30, "#c62828"),
        label("Name", row["AwardName"], (0, -64), (146, 32), 20, "#5d4037"),
    ]))

wheel = node("Wheel", rect((0, WHEEL_Y), (WHEEL_D, WHEEL_D)), [img("UI/Texture/lottery_wheel")], slots)
tiers = ["UI/Texture/lottery_tier_none", "UI/Texture/lottery_tier_03", "UI/Texture/lottery_tier_05", "UI/Texture/lottery_tier_1"]
panel = node("LotteryPanel", rect((0, 0), (0, 0), **STRETCH), [
    {"type": "LotteryPanel", "fields": {
        "type": "PopUp", "transTurntableTrans": "Wheel", "lottreyBtn": "Go", "quesBtn": "Rules", "exitBtn": "Exit",
        "lotteryText": "Tickets/Have", "needLotteryText": "Tickets/Need", "drwaEfffect": "DrawEffect",
        "leftCloud": "LeftCloud", "rightCloud": "RightCloud", "mSliderControl": "CashBar", "fillNum": tiers,
        "fillIcon": "TierIcon", "lotryText": "TierText", "canDraw": "UI/Texture/lottery_go", "noDraw": "UI/Texture/lottery_go_off"}},
    {"type": "CanvasGroup", "fields": {"alpha": 0}}], [
    node("Dim", rect((0, 0), (0, 0), **STRETCH), [img("UI/Texture/white", "#000000c0", ray=True)]),
    node("LeftCloud", rect((-640, -368), (420, 140)), [img("UI/Texture/lottery_cloud")]),
    node("RightCloud", rect((629, -368), (420, 140)), [img("UI/Texture/lottery_cloud")]),
    label("Title", "幸运大转盘", (0, 560), (500, 80), 56, "#ffd54f"),
    button("Rules", (-310, 560), (72, 72), "UI/Texture/lottery_rules"),
    button("Exit", (310, 560), (72, 72), "UI/Texture/btn_close"),
    node("Rim", rect((0, WHEEL_Y), (WHEEL_D + 40, WHEEL_D + 40)), [img("UI/Texture/lottery_rim")]),
    wheel,
    node("DrawEffect", rect((0, WHEEL_Y), (720, 720)), [img("UI/Texture/icon_star", "#ffe08270")], active=False),
    node("Pointer", rect((0, WHEEL_Y + WHEEL_D // 2 - 10), (70, 90), rotation=180), [img("UI/Texture/lottery_pointer")]),
    button("Go", (0, WHEEL_Y), (170, 170), "UI/Texture/lottery_go", "抽奖", 40),
    node("Tickets", rect((0, -200), (560, 70)), [img("UI/Texture/lottery_row")], [
        node("Icon", rect((-230, 0), (72, 48)), [img("UI/Texture/img_choujiangjuan_rmuq")]),
        label("Label", "我的抽奖券", (-110, 0), (160, 50), 28, "#5d4037"),
        label("Have", "0", (-10, 0), (80, 50), 34, "#c62828"),
        label("CostLabel", "每次消耗", (120, 0), (140, 50), 28, "#5d4037"),
        label("Need", "x1", (220, 0), (80, 50), 34, "#c62828")]),
    label("CashLabel", "看视频攒进度,满格可抽现金", (-40, -258), (460, 40), 26, "#ffffff"),
    node("CashBar", rect((-40, -300), (440, 34)), [img("UI/Texture/progress_back"),
        {"type": "SliderControl", "fields": {"SliderValue": "CashBar/Fill"}}], [
        node("Fill", rect((0, 0), (0, 0), **STRETCH), [img("UI/Texture/progress_fill", extra={
            "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0})])]),
    node("TierIcon", rect((230, -300), (80, 80)), [img(tiers[0])]),
    label("TierText", "?元", (230, -355), (120, 40), 28, "#ffd54f"),
])
dump(panel, "LotteryPanel")

def two_button_pop(cls, title, ok_text, kind):
    return node(cls, rect((0, 0), (0, 0), **STRETCH), [
        {"type": cls, "fields": {"type": "PopUp", "exitBtn": "Window/Exit", "okBtn": "Window/Ok", "dir": "Window/Dir"}},
        {"type": "CanvasGroup", "fields": {"alpha": 0}}], [
        node("Dim", rect((0, 0), (0, 0), **STRETCH), [img("UI/Texture/white", "#00000099", ray=True)]),
        node("Window", rect((0, 0), (600, 560)), [img("UI/Texture/panel"), window_anim()], [
            label("Title", title, (0, 220), (520, 70), 44, "#5d4037"),
            button("Exit", (270, 250), (72, 72), "UI/Texture/btn_close", kind=kind),
            node("Dir", rect((0, 30), (520, 280)), [text("", 28, "#5d4037", "MiddleLeft")]),
            button("Ok", (0, -190), (300, 96), "UI/Texture/btn_green", ok_text, 36, kind)])])

dump(two_button_pop("LotteryTipPanel", "温馨提示", "去闯关", "Button"), "LotteryTipPanel")
dump(two_button_pop("LotteryRulePanel", "活动规则", "我知道了", "IButton"), "LotteryRulePanel")
