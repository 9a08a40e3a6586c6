# Writes the templates of the seven-day withdraw pop-up and the dividend-gem pop-up
# (assets/Prefabs/UI/SevenWithdrawPanel.json, ShareRedPanel.json): positions for the 750 x 1334
# design. The seven-day cards show each day's amount from the sheet MainConfig/SevenWithDrawConfig.
# Run it again after a layout or sheet change; the files it writes are the shipped content.
import csv, json, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
OUT = os.path.join(ROOT, "Prefabs", "UI")


def rect(pos=(0, 0), size=(100, 100), amin=None, amax=None, pivot=None):
    r = {"anchoredPosition": list(pos), "size": list(size)}
    if amin: r["anchorMin"] = list(amin)
    if amax: r["anchorMax"] = list(amax)
    if pivot: r["pivot"] = list(pivot)
    return r


STRETCH = dict(amin=(0, 0), amax=(1, 1))


def img(sprite, color=None, ray=None, enabled=True, extra=None):
    f = {"sprite": sprite}
    if color: f["color"] = color
    if ray is not None: f["raycastTarget"] = ray
    if extra: f.update(extra)
    c = {"type": "Image", "fields": f}
    if not enabled: c["enabled"] = False
    return c


def text(t, size=30, color="#ffffff", align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}}


def node(name, r, comps=None, children=None, active=True):
    n = {"name": name, "rect": r}
    if not active: n["active"] = False
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n


def label(name, t, pos, size, fsize=30, color="#ffffff"):
    return node(name, rect(pos, size), [text(t, fsize, color)])


def button(name, pos, size, sprite, t=None, tsize=34, kind="IButton", group=False, active=True):
    comps = [img(sprite, ray=True), {"type": kind}]
    if group: comps.append({"type": "CanvasGroup", "fields": {"alpha": 0, "interactable": False, "blocksRaycasts": False}})
    ch = [label("Text", t, (0, 0), size, tsize)] if t else []
    return node(name, rect(pos, size), comps, ch, active)


def window_anim():
    return {"type": "Animator", "fields": {"states": [{"name": "Idle", "duration": 0.2}, {"name": "Open", "duration": 0.2},
                                                      {"name": "Close", "duration": 0.2}]}}


def popup_root(name, fields, window):
    return {"name": name, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": [{"type": name, "fields": dict({"type": "PopUp"}, **fields)},
                           {"type": "CanvasGroup", "fields": {"alpha": 0}}],
            "children": [node("Dim", rect((0, 0), (0, 0), **STRETCH), [img("UI/Texture/white", "#000000b3", ray=True)]),
                         window]}


def write(name, tree):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def seven_days():
    with open(os.path.join(ROOT, "tables", "MainConfig", "SevenWithDrawConfig.csv"), encoding="utf-8") as f:
        return [(int(r["Day"]), r["value"]) for r in csv.DictReader(f)]


# ---- the seven-day withdraw
CARD_W, CARD_H = 230, 330
days = seven_days()
slots = [node("Slot%d" % d, rect((CARD_W * (d - 1), 0), (CARD_W, CARD_H), amin=(0, 0.5), amax=(0, 0.5)),
              [img("UI/Texture/white", enabled=False), {"type": "Button"}]) for d, _ in days]
cards = []
for d, value in days:
    cards.append(node("Card%d" % d, rect((0, 0), (CARD_W - 20, CARD_H)), [img("UI/Texture/panel_title", ray=False)], [
        node("Icon", rect((0, 20), (120, 120)), [img("UI/Texture/icon_redpacket", ray=False)]),
        label("Days", "第%d天" % d, (0, 125), (200, 50), 34, "#ffffff"),
        label("Amount", "%s元" % value, (0, -80), (200, 60), 44, "#d84315"),
        label("Kind", "现金红包", (0, -130), (200, 40), 26, "#8d6e63"),
        node("Cover", rect((0, 0), (CARD_W - 20, CARD_H)),
             [img("UI/Texture/white", "#00000066", ray=False), {"type": "CanvasGroup", "fields": {"alpha": 1}}]),
    ]))
W = "Window/"
carousel_y = 170
seven = popup_root("SevenWithdrawPanel", {
    "CloseBtn": W + "Close", "GoToBtn": W + "GoTo", "GotBtn": W + "Got", "NoActiveBtn": W + "NoActive",
    "WithdrawBtn": W + "Withdraw", "testBtn": W + "Test", "MSlidercontrol": W + "Progress", "TaskDir": W + "TaskDir",
    "RemainTime": W + "RemainTime", "MHorizontalSlider": W + "Carousel", "mItems": W + "Cards"},
    node("Window", rect((0, 0), (700, 1060)), [img("UI/Texture/panel", ray=True), window_anim()], [
        label("Title", "七天提现", (0, 470), (500, 70), 48, "#d84315"),
        button("Close", (300, 480), (64, 64), "UI/Texture/btn_close"),
        label("RemainTime", "活动剩余时间:7天0小时", (0, 400), (620, 44), 28, "#8d6e63"),
        node("View", rect((0, carousel_y), (660, 360)),
             [img("UI/Texture/white", "#ffffff01", ray=True), {"type": "RectMask2D"},
              {"type": "ScrollRect", "fields": {"horizontal": True, "vertical": False}}],
             [node("Content", rect((0, 0), (CARD_W * len(days), CARD_H), amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0, 0.5)),
                   None, slots),
              node("ShowPos", rect((0, 0), (10, 10)))]),
        node("Cards", rect((0, carousel_y), (660, 360)), [{"type": "RectMask2D"}], cards),
        node("Carousel", rect((0, 0), (10, 10)), [{"type": "HorizontalSlider", "fields": {
            "ShowPos": W + "View/ShowPos", "Content": W + "View/Content", "mScrollRect": W + "View",
            "mRecttrans": [W + "View/Content/Slot%d" % d for d, _ in days],
            "mItems": [W + "Cards/Card%d" % d for d, _ in days]}}]),
        label("TaskDir", "", (0, -60), (640, 60), 32, "#5d4037"),
        node("Progress", rect((0, -160), (520, 40)),
             [img("UI/Texture/progress_back", ray=False), {"type": "SliderControl", "fields": {"SliderValue": W + "Progress/Fill", "SliderText": W + "Progress/Count"}}],
             [node("Fill", rect((0, 0), (0, 0), **STRETCH),
                   [img("UI/Texture/progress_fill", ray=False, extra={"imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0})]),
              label("Count", "0/%d" % len(days), (0, 0), (200, 40), 26, "#ffffff")]),
        label("ProgressLabel", "完成进度", (0, -210), (300, 40), 26, "#8d6e63"),
        button("GoTo", (0, -330), (380, 110), "UI/Texture/btn_yellow", "去完成", group=True),
        button("Withdraw", (0, -330), (380, 110), "UI/Texture/btn_red", "立即提现", group=True),
        button("Got", (0, -330), (380, 110), "UI/Texture/btn_grey", "已领取", group=True),
        button("NoActive", (0, -330), (380, 110), "UI/Texture/btn_grey", "未解锁", group=True),
        button("Test", (260, -450), (140, 60), "UI/Texture/btn_blue", "测试+1", tsize=24, active=False),
    ]))
write("SevenWithdrawPanel", seven)

# ---- the dividend gem
GEMS = [("cyan", 1), ("purple", 2), ("yellow", 3), ("red", 4), ("blue", 5)]
cells = []
for i, (name, n) in enumerate(GEMS):
    x = -240 + 120 * i
    cells.append(node("Gem%d" % n, rect((x, 0), (110, 150)), [img("UI/Texture/white", "#fff3e0", ray=False),
                      {"type": "Shareitem", "fields": {"numText": W + "Gems/Gem%d/Num" % n, "diamondsType": name}}],
                      [node("Icon", rect((0, 25), (80, 80)), [img("UI/Texture/Gem/img_baoshi_%d" % n, ray=False)]),
                       label("Num", "0", (0, -45), (100, 40), 30, "#5d4037")]))
share = popup_root("ShareRedPanel", {
    "exitBtn": W + "Exit", "goBtn": W + "Go", "withdrawalBtn": W + "Withdrawal", "yesterdayBtn": W + "Yesterday",
    "quesBtn1": W + "Ques1", "quesBtn2": W + "Ques2", "testBtn": W + "Test", "totalCash": W + "TotalCash",
    "todayCash": W + "TodayCash", "percapita": W + "Yesterday/Percapita", "nextDamind": W + "NextGem",
    "mlist": [W + "Gems/Gem%d" % n for _, n in GEMS]},
    node("Window", rect((0, 0), (700, 1060)), [img("UI/Texture/panel", ray=True), window_anim()], [
        label("Title", "分红宝石", (0, 470), (500, 70), 48, "#d84315"),
        button("Exit", (300, 480), (64, 64), "UI/Texture/btn_close"),
        button("Ques1", (-290, 480), (64, 64), "UI/Texture/btn_blue", "?", tsize=40),
        label("PoolLabel", "今日分红现金池", (0, 390), (500, 44), 30, "#8d6e63"),
        label("TotalCash", "", (0, 320), (620, 90), 70, "#d84315"),
        label("TodayCash", "", (0, 250), (620, 44), 28, "#5d4037"),
        button("Yesterday", (0, 140), (560, 120), "UI/Texture/panel_title", kind="IButton"),
        label("YesterdayLabel", "昨日人均分红", (-130, 140), (260, 44), 28, "#ffffff"),
        button("Withdrawal", (0, 20), (380, 100), "UI/Texture/btn_red", "提现"),
        label("GemsLabel", "我的宝石", (0, -80), (400, 44), 30, "#8d6e63"),
        button("Ques2", (150, -80), (50, 50), "UI/Texture/btn_blue", "?", tsize=32),
        node("Gems", rect((0, -200), (640, 170)), None, cells),
        label("NextGem", "", (0, -320), (620, 44), 28, "#5d4037"),
        button("Go", (0, -420), (380, 100), "UI/Texture/btn_yellow", "去闯关"),
        button("Test", (260, -480), (140, 56), "UI/Texture/btn_blue", "测试宝石", tsize=24, kind="Button", active=False),
    ]))
# The per-head amount sits inside the yesterday button, right of its label.
share["children"][1]["children"][6]["children"] = [label("Percapita", "", (120, 0), (260, 80), 48, "#fff59d")]
write("ShareRedPanel", share)
