# Writes the templates of the piggy-bank pop-up and the dormant withdraw pop-ups
# (assets/Prefabs/UI): positions for the 750 x 1334 design. Run it again after a layout change
# here; the files it writes are the shipped content.
import json, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs", "UI") + "/"

def rect(pos=(0, 0), size=(100, 100), amin=None, amax=None):
    r = {"anchoredPosition": list(pos), "size": list(size)}
    if amin: r["anchorMin"] = list(amin)
    if amax: r["anchorMax"] = list(amax)
    return r
STRETCH = dict(amin=(0, 0), amax=(1, 1))
def img(sprite, color=None, ray=None):
    f = {"sprite": sprite}
    if color: f["color"] = color
    if ray is not None: f["raycastTarget"] = ray
    return {"type": "Image", "fields": f}
def text(t, size=30, color="#ffffff", align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}}
def node(name, r, comps=None, children=None, active=True):
    n = {"name": name, "rect": r}
    if not active: n["active"] = False
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n
def label(name, t, pos, size, fsize=30, color="#5d4037"):
    return node(name, rect(pos, size), [text(t, fsize, color)])
def button(name, pos, size, sprite, t=None, tsize=30, active=True):
    ch = [node("Text", rect((0, 0), (0, 0), **STRETCH), [text(t, tsize)])] if t else []
    return node(name, rect(pos, size), [img(sprite), {"type": "IButton"}], ch, active)
ANIM = {"type": "Animator", "fields": {"states": [{"name": "Idle", "duration": 0.2}, {"name": "Open", "duration": 0.2},
                                                  {"name": "Close", "duration": 0.2}]}}
def popup(cls, fields, window_size, children):
    f = {"type": "PopUp"}
    f.update(fields)
    return node(cls, rect((0, 0), (0, 0), **STRETCH), [{"type": cls, "fields": f}, {"type": "CanvasGroup", "fields": {"alpha": 0}}],
                [node("Dim", rect((0, 0), (0, 0), **STRETCH), [img("UI/Texture/white", "#00000099")]),
                 node("Window", rect((0, 0), window_size), [img("UI/Texture/panel"), ANIM], children)])
def write(tree):
    with open(OUT + tree["name"] + ".json", "w") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")

# ---- the piggy bank (its refresh turns the first tier off and on again so that its action
# selects it: the group lets a tier be switched off)
def tier(name, pos, t):
    return node(name, rect(pos, (180, 120)), [img("UI/Texture/hud_slot"), {"type": "Toggle"}], [
        node("Checkmark", rect((0, 0), (190, 130)), [img("UI/Texture/toggle_on", "#ffb30080", ray=False)]),
        node("Label", rect((0, 10), (170, 60)), [text(t + "<size=22>元</size>", 34, "#c16a1e")]),
        node("Image", rect((0, -45), (150, 36)), [img("UI/Texture/hud_tip", ray=False)],
             [node("Text", rect((0, 0), (150, 36)), [text("每日1次", 20)])])])
write(popup("PiggyBankUI", {
    "btnClose": "Window/Close", "btnWD": "Window/Withdraw", "btnQuestion": "Window/Question", "btnRecord": "Window/Record",
    "btnTomorrow": "Window/Tomorrow", "toggle03": "Window/Tiers/Tier03", "toggle05": "Window/Tiers/Tier04",
    "toggle1": "Window/Tiers/Tier05", "txtCash": "Window/Cash", "txtIcon": "Window/Icon"}, (640, 860), [
    label("Title", "存钱罐", (0, 380), (560, 60), 44),
    button("Close", (280, 390), (72, 72), "UI/Texture/btn_close"),
    node("Pig", rect((0, 250), (140, 140)), [img("UI/Texture/main_pig", ray=False)]),
    label("Cash", "≈0.00元", (0, 140), (400, 60), 44, "#e53935"),
    label("Icon", "0 <size=20>金猪币</size>", (0, 90), (400, 44), 30),
    node("Tiers", rect((0, -40), (600, 140)), [{"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}],
         [tier("Tier03", (-200, 0), "0.3"), tier("Tier04", (0, 0), "0.4"), tier("Tier05", (200, 0), "0.5")]),
    button("Withdraw", (0, -190), (320, 100), "UI/Texture/btn_yellow", "立即提现", 34),
    button("Tomorrow", (0, -190), (320, 100), "UI/Texture/btn_grey", "明日再来", 34, active=False),
    button("Question", (-250, -350), (64, 64), "UI/Texture/btn_blue", "?", 34),
    button("Record", (220, -350), (160, 64), "UI/Texture/btn_blue", "提现记录", 26),
]))

# ---- the dormant withdraw pop-ups (no screen opens them yet)
write(popup("ReplaceUI", {"btnSure": "Window/Sure", "btnNo": "Window/No", "txtShow": "Window/Show"}, (600, 460), [
    label("Title", "限时提现", (0, 180), (500, 60), 40),
    label("Show", "", (0, 40), (540, 160), 30),
    button("Sure", (130, -150), (220, 90), "UI/Texture/btn_yellow", "替换", 32),
    button("No", (-130, -150), (220, 90), "UI/Texture/btn_grey", "不替换", 32),
]))
write(popup("WDSiginUI", {"btnClose": "Window/Close", "btnVideo": "Window/Sigin/Video", "txtReward": "Window/Reward",
    "txtDayPro": "Window/Sigin/DayPro", "txtDay": "Window/Sigin/Day", "txtVideoPro": "Window/Sigin/VideoPro",
    "txtVideo": "Window/Sigin/VideoText", "txtGet": "Window/Get", "sigin": "Window/Sigin"}, (620, 760), [
    label("Title", "签到提现", (0, 330), (520, 60), 42),
    button("Close", (270, 340), (72, 72), "UI/Texture/btn_close"),
    label("Reward", "", (0, 220), (400, 80), 56, "#e53935"),
    node("Sigin", rect((0, -60), (600, 460)), None, [
        label("Day", "", (0, 170), (540, 50), 30),
        label("DayPro", "", (0, 110), (540, 50), 28),
        label("VideoText", "", (0, 30), (540, 50), 30),
        label("VideoPro", "", (0, -30), (540, 50), 28),
        button("Video", (0, -150), (320, 100), "UI/Texture/btn_green", "看视频签到", 32)]),
    node("Get", rect((0, -60), (540, 100)), [text("已完成签到，请领取奖励！", 34, "#43a047")], active=False),
]))
write(popup("AcquireLuckyUI", {"txtGet": "Window/Get", "btnGo": "Window/Go", "effet": "Window/Effect"}, (600, 560), [
    node("Effect", rect((0, 60), (420, 420)), [img("UI/Texture/toggle_on", "#ffd54f80", ray=False)]),
    label("Title", "恭喜获得", (0, 220), (500, 60), 42),
    label("Get", "", (0, 60), (500, 100), 60, "#e53935"),
    button("Go", (0, -190), (320, 100), "UI/Texture/btn_yellow", "去提现", 34),
]))
write(popup("MissWithdrawUI", {"txtComfort": "Window/Comfort", "btnClose": "Window/Close"}, (560, 480), [
    label("Title", "很遗憾，本次未能提现", (0, 170), (500, 60), 34),
    node("Coin", rect((-90, 30), (80, 80)), [img("UI/Texture/icon_coin", ray=False)]),
    label("Comfort", "", (50, 30), (220, 80), 52, "#e53935"),
    button("Close", (0, -150), (300, 96), "UI/Texture/btn_yellow", "收下安慰金", 32),
]))
