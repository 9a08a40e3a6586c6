# Writes the sign-in panel and the award pop-up templates (assets/Prefabs/UI/SignPanel.json,
# LotteryAwardPanel.json) and adds their drawn sprites (UI/Texture/Sign/...) to the sprite
# manifest: positions for the 750 x 1334 design. Run it again after a layout change here; the
# files it writes are the shipped content.
import json, os
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
UI = os.path.join(ASSETS, "Prefabs", "UI")

def rect(pos=(0, 0), size=(100, 100), amin=None, amax=None):
    r = {"anchoredPosition": list(pos), "size": list(size)}
    if amin: r["anchorMin"] = list(amin)
    if amax: r["anchorMax"] = list(amax)
    return r
STRETCH = dict(amin=(0, 0), amax=(1, 1))
def img(sprite, color=None, ray=False):
    f = {"sprite": sprite, "raycastTarget": ray}
    if color: f["color"] = color
    return {"type": "Image", "fields": f}
def text(t, size=30, color="#ffffff", align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}}
def node(name, r, comps=None, children=None, active=True):
    n = {"name": name, "rect": r}
    if not active: n["active"] = False
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n
def label(name, t, pos, size, fsize, color="#ffffff"):
    return node(name, rect(pos, size), [text(t, fsize, color)])
def page_anim():
    return {"type": "Animator", "fields": {"states": [{"name": "Idle", "duration": 0.2}, {"name": "Open", "duration": 0.2},
                                                      {"name": "Close", "duration": 0.2}]}}
def dim():
    return node("Dim", rect((0, 0), (0, 0), **STRETCH), [img("UI/Texture/white", "#000000b3", ray=True)])

SIGN = "UI/Texture/Sign/"

# ---- the sign-in panel: 15 day cells (5 x 3), the sign button, five online gifts and their button
W = "Window/"
def day_cell(day):
    col, row = (day - 1) % 5, (day - 1) // 5
    name = "Day%d" % day
    P = lambda x: W + "Days/" + name + ("/" + x if x else "")
    return node(name, rect((-256 + 128 * col, 165 - 165 * row), (120, 150)),
        [img(SIGN + "cell_normal", ray=True), {"type": "Button"},
         {"type": "SignItem", "fields": {"dayText": P("Day"), "icon": P("Icon"), "yes": P("Yes"), "mask": P("Mask"),
            "itemBg": P(""), "cashFont": P("CashFont"), "select": SIGN + "cell_select", "noselect": SIGN + "cell_normal",
            "textBg": P("TextBg"), "index": day, "btn": P("")}}],
        [label("Day", "第%d天" % day, (0, 52), (116, 34), 22, "#8f504e"),
         node("Icon", rect((0, 2), (80, 80)), [img(SIGN + "sign_hb")]),
         node("TextBg", rect((0, -52), (112, 32)), [img(SIGN + "text_bg")], [label("Text", "最高1元", (0, 0), (112, 32), 20)]),
         node("CashFont", rect((40, 30), (44, 26)), [img(SIGN + "cash_font")]),
         node("Mask", rect((0, 0), (120, 150)), [img(SIGN + "cell_mask")]),
         node("Yes", rect((0, 0), (64, 64)), [img(SIGN + "yes")])])

def gift_cell(k, seconds):
    name = "Gift%d" % k
    minutes = seconds // 60
    return node(name, rect((-300 + 95 * (k - 1), 0), (86, 86)),
        [img(SIGN + "gift"), {"type": "OnlineItem", "fields": {"yes": W + "Gifts/" + name + "/Yes", "index": k}}],
        [label("Time", "%d分钟" % minutes, (0, -62), (100, 30), 20, "#8f504e"),
         node("Yes", rect((0, 0), (56, 56)), [img(SIGN + "yes")], active=False)])

window = node("Window", rect((0, 0), (690, 1120)), [img("UI/Texture/panel"), page_anim()], [
    label("Title", "每日签到", (0, 505), (500, 70), 46, "#c62828"),
    node("Exit", rect((300, 520), (72, 72)), [img("UI/Texture/btn_close", ray=True), {"type": "IButton"}]),
    node("Days", rect((0, 230), (660, 500)), None, [day_cell(d) for d in range(1, 16)]),
    node("AwardText", rect((0, -60), (640, 44)), [text("", 28, "#8f504e")]),
    node("Sign", rect((0, -150), (320, 96)), [img("UI/Texture/btn_yellow", ray=True), {"type": "IButton"}],
         [label("Text", "签到领取", (0, 0), (320, 96), 38)]),
    label("GiftTitle", "在线礼包", (0, -250), (500, 50), 34, "#c62828"),
    node("Gifts", rect((0, -350), (660, 100)), None,
         [gift_cell(k, s) for k, s in enumerate([60, 180, 300, 600, 1800], start=1)]),
    node("Online", rect((250, -350), (170, 100)), [img("UI/Texture/btn_green", ray=True), {"type": "IButton"},
         {"type": "TweenAnimation", "fields": {"duration": 0.5, "endScale": 1.08}}],
         [label("Text", "可领取", (0, 0), (170, 100), 26),
          node("Mark", rect((80, 40), (28, 28)), [img("UI/Texture/hud_tip"), {"type": "CanvasGroup", "fields": {"alpha": 0}}])]),
])
sign = node("SignPanel", rect((0, 0), (0, 0), **STRETCH), [
    {"type": "SignPanel", "fields": {"type": "PopUp", "signBtn": W + "Sign", "onLineBtn": W + "Online", "exitBtn": W + "Exit",
        "signContent": W + "Days", "onLineContent": W + "Gifts", "awardTypeTxt": W + "AwardText",
        "datweenAni": W + "Online"}},
    {"type": "CanvasGroup", "fields": {"alpha": 0}}], [dim(), window])

# ---- the award pop-up (a sign-in day's pig coins)
award_window = node("Window", rect((0, 0), (560, 560)), [img("UI/Texture/panel"), page_anim()], [
    label("Title", "恭喜获得", (0, 205), (480, 70), 44, "#c62828"),
    node("Exit", rect((240, 240), (72, 72)), [img("UI/Texture/btn_close", ray=True), {"type": "IButton"}]),
    node("Icon", rect((0, 40), (160, 160)), [img("UI/Texture/icon_redpacket")]),
    node("Pig", rect((0, 40), (160, 160)), [img("UI/Texture/main_pig")], active=False),
    node("AddValue", rect((0, -95), (400, 70)), [text("+0", 52, "#e65100")]),
    node("Ok", rect((0, -200), (280, 96)), [img("UI/Texture/btn_yellow", ray=True), {"type": "IButton"}],
         [label("Text", "领取", (0, 0), (280, 96), 38)]),
])
award = node("LotteryAwardPanel", rect((0, 0), (0, 0), **STRETCH), [
    {"type": "LotteryAwardPanel", "fields": {"type": "PopUp", "exitBtn": "Window/Exit", "okBtn": "Window/Ok",
        "icon": "Window/Icon", "maward": ["UI/Texture/icon_redpacket", "UI/Texture/icon_coin", "UI/Texture/icon_diamond",
        "UI/Texture/icon_heart", "UI/Texture/icon_star"], "addValue": "Window/AddValue", "pig": "Window/Pig"}},
    {"type": "CanvasGroup", "fields": {"alpha": 0}}], [dim(), award_window])

for name, tree in (("SignPanel", sign), ("LotteryAwardPanel", award)):
    with open(os.path.join(UI, name + ".json"), "w") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")

# ---- drawn sprites
def rr(fill, size, outline=None, width=0, radius=16, lab=None, lsize=None, lcolor="#ffffff", gloss=False):
    s = {"shape": "roundedRect", "fill": fill, "size": list(size), "cornerRadius": radius}
    if outline: s["outline"], s["outlineWidth"] = outline, width
    if lab: s["label"], s["labelColor"] = lab, lcolor
    if lsize: s["labelSize"] = lsize
    if gloss: s["gloss"] = True
    return s
sprites = {
    SIGN + "cell_normal": rr("#fff3e0", (120, 150), "#e0c3a8", 4, 18),
    SIGN + "cell_select": rr("#ffe082", (120, 150), "#ff8f00", 6, 18),
    SIGN + "cell_mask": rr("#00000066", (120, 150), radius=18),
    SIGN + "yes": {"shape": "circle", "fill": "#43a047", "outline": "#ffffff", "outlineWidth": 4, "size": [64, 64],
                   "label": "已签", "labelColor": "#ffffff", "labelSize": 22},
    SIGN + "text_bg": rr("#ff7043", (112, 32), radius=16),
    SIGN + "cash_font": rr("#ff4345", (44, 26), radius=8, lab="现金", lsize=16),
    SIGN + "sign_hb": rr("#e53935", (70, 84), "#ffca28", 4, 12, "红包", 24, "#ffe082", True),
    SIGN + "sign_cash": rr("#43a047", (84, 64), "#c8e6c9", 4, 12, "现金", 26, "#ffffff", True),
    SIGN + "sign_pig": {"shape": "circle", "fill": "#f06292", "outline": "#ffffff", "outlineWidth": 4, "size": [80, 80],
                        "label": "金猪", "labelColor": "#ffffff", "labelSize": 24, "gloss": True},
    SIGN + "gift": rr("#ffcc80", (90, 90), "#ef6c00", 4, 20, "礼", 40, "#bf360c", True),
}
path = os.path.join(ASSETS, "sprites", "manifest.json")
with open(path) as f:
    raw = f.read()
manifest = json.loads(raw)
manifest["sprites"].update(sprites)
with open(path, "w") as f:
    json.dump(manifest, f, ensure_ascii=False, indent=1)
    if raw.endswith("\n"): f.write("\n")
