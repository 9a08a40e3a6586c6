# Writes the templates of the purchase, top-up and reward pop-ups (BuyPop, AddPop, RewardPop) and
# the HUD's floating red-envelope bubble (FloatHb) under assets/Prefabs: positions for the
# 750 x 1334 design. Run it again after a layout change here; the files it writes are the shipped
# content.
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs") + "/"


def rect(pos=(0, 0), size=(100, 100), amin=None, amax=None):
    r = {"anchoredPosition": list(pos), "size": list(size)}
    if amin:
        r["anchorMin"] = list(amin)
    if amax:
        r["anchorMax"] = list(amax)
    return r


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def img(sprite, color=None, ray=None):
    f = {"sprite": sprite}
    if color:
        f["color"] = color
    if ray is not None:
        f["raycastTarget"] = ray
    return {"type": "Image", "fields": f}


def text(t, size=30, color="#ffffff"):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "alignment": "MiddleCenter", "color": color,
                                       "raycastTarget": False}}


def node(name, r, comps=None, children=None, active=True):
    n = {"name": name, "rect": r}
    if not active:
        n["active"] = False
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def label(name, t, pos, size, fsize=30, color="#ffffff"):
    return node(name, rect(pos, size), [text(t, fsize, color)])


def button(name, pos, size, sprite, t=None, tsize=34, active=True, children=None):
    ch = list(children or [])
    if t:
        ch.append(node("Text", dict(STRETCH), [text(t, tsize)]))
    return node(name, rect(pos, size), [img(sprite), {"type": "IButton"}], ch, active)


WINDOW_ANIM = {"type": "Animator", "fields": {"states": [{"name": "Idle", "duration": 0.2},
                                                         {"name": "Open", "duration": 0.2},
                                                         {"name": "Close", "duration": 0.2}]}}


def popup(name, fields, window_size, window_children):
    return {
        "name": name,
        "rect": dict(STRETCH),
        "components": [{"type": name, "fields": dict({"type": "PopUp"}, **fields)},
                       {"type": "CanvasGroup", "fields": {"alpha": 0}}],
        "children": [
            node("Dim", dict(STRETCH), [img("UI/Texture/white", "#00000099")]),
            node("Window", rect((0, 0), window_size), [img("UI/Texture/panel"), WINDOW_ANIM], window_children),
        ],
    }


def close_cross(pos):
    return button("Close", pos, (70, 70), "UI/Texture/btn_close")


BROWN, BROWN2 = "#5d4037", "#6d4c41"

buy_pop = popup("BuyPop", {
    "closeBtn": "Window/Close", "buyImg": "Window/Item/Img", "DiamondbuyBtn": "Window/DiamondBuy",
    "buyText": "Window/Item/Count", "adBtn": "Window/Video", "addDiamond": "Window/DiamondGroup/Add",
    "diamondText": "Window/DiamondGroup/Text",
}, (600, 620), [
    label("Title", "获得道具", (0, 240), (520, 60), 44, BROWN),
    close_cross((265, 275)),
    node("DiamondGroup", rect((0, 170), (220, 56)), [img("UI/Texture/main_counter")], [
        node("Icon", rect((-80, 0), (44, 44)), [img("UI/Texture/icon_diamond", ray=False)]),
        label("Text", "0", (10, 0), (110, 50), 30),
        button("Add", (90, 0), (44, 44), "UI/Texture/btn_plus"),
    ]),
    node("Item", rect((0, 40), (200, 200)), [img("UI/Texture/white", "#ffffff33")], [
        node("Img", rect((0, 10), (120, 120)), [img("PropSprite/Red1", ray=False)]),
        label("Count", "x1", (60, -70), (100, 44), 36, BROWN),
    ]),
    label("Message", "观看视频免费获得", (0, -100), (520, 50), 30, BROWN2),
    button("DiamondBuy", (0, -200), (320, 100), "UI/Texture/btn_blue", "钻石购买", active=False),
    button("Video", (0, -200), (320, 100), "UI/Texture/btn_yellow", "免费领取"),
])

add_pop = popup("AddPop", {
    "DiamondImg": "Window/DiamondImg", "LoveImg": "Window/LoveImg", "NowLoveText": "Window/LoveImg/Count",
    "CuntDownText": "Window/CountDown", "LoveBtn": "Window/LoveBtn", "DiamondBtn": "Window/DiamondBtn",
    "TitleText": "Window/Title", "closeBtn": "Window/Close", "PropDir": "Window/PropDir",
    "loveImg": ["UI/Texture/icon_heart", "UI/Texture/icon_heart_empty"],
}, (600, 640), [
    label("Title", "补充体力", (0, 250), (520, 60), 44, BROWN),
    close_cross((265, 285)),
    node("LoveImg", rect((0, 70), (150, 150)), [img("UI/Texture/icon_heart")], [
        label("Count", "0", (0, -2), (120, 60), 44),
    ], active=False),
    node("DiamondImg", rect((0, 70), (150, 150)), [img("UI/Texture/icon_diamond")], [
        label("Count", "+50", (0, -100), (160, 50), 36, BROWN),
    ], active=False),
    label("CountDown", "", (0, -60), (400, 44), 30, "#e53935"),
    label("PropDir", "", (0, -110), (520, 44), 28, BROWN2),
    button("LoveBtn", (0, -210), (340, 100), "UI/Texture/btn_yellow", "看视频 体力+10", active=False),
    button("DiamondBtn", (0, -210), (340, 100), "UI/Texture/btn_yellow", "看视频 钻石+50", active=False),
])

reward_pop = popup("RewardPop", {
    "rewardImg": "Window/Reward/Img", "rewardNumText": "Window/Num", "closeBtn": "Window/Close",
    "MultipelBtn": "Window/Multiple", "GetBtn": "Window/Get",
    "allImg": ["UI/Texture/icon_diamond", "UI/Texture/iibw_rfce_hiov_icon", "UI/Texture/iibw_rfce_wvod_icon",
               "UI/Texture/iibw_rfce_ysif_icon", "UI/Texture/img_choujiangjuan_rmuq"],
}, (600, 600), [
    label("Title", "恭喜获得", (0, 230), (520, 60), 44, BROWN),
    close_cross((265, 265)),
    node("Reward", rect((0, 60), (220, 220)), [img("UI/Texture/white", "#ffffff33")], [
        node("Img", rect((0, 0), (120, 120)), [img("UI/Texture/icon_diamond", ray=False)]),
    ]),
    label("Num", "+1", (0, -80), (300, 60), 44, "#e53935"),
    button("Multiple", (0, -170), (340, 90), "UI/Texture/btn_red", "看视频 随机翻倍", active=False),
    button("Get", (0, -260), (260, 80), "UI/Texture/btn_yellow", "领取"),
])

# The HUD's floating envelope: its button, and the multiplier badge "frame" with its text
# "multiple".
float_hb = {
    "name": "FloatHb",
    "rect": rect((0, 0), (110, 130)),
    "components": [img("UI/Texture/icon_redpacket"), {"type": "Button"}],
    "children": [
        node("frame", rect((36, 52), (84, 40)), [img("UI/Texture/btn_red", ray=False)], [
            label("multiple", "2倍", (0, 0), (84, 40), 26),
        ], active=False),
    ],
}


# The flying envelope: it starts at `defaultVct`, just off the right edge, and flies for 30 s
# through the marks under "Path"; "Hit" is its larger tap target.
def magic_fly(prefix=""):
    marks = [(300, 470), (120, 380), (-80, 460), (-260, 360), (-420, 430)]
    return {
        "name": "MagicFly",
        "rect": dict(STRETCH),
        "components": [{"type": "MagicFly", "fields": {
            "flyParent": prefix + "Path", "Magic": prefix + "Magic", "selfBtn": prefix + "Magic/Hit",
            "Delay": 1.0, "defaultVct": [525, 419.5]}}],
        "children": [
            node("Path", dict(STRETCH), None,
                 [node("P%d" % i, rect(p, (10, 10))) for i, p in enumerate(marks)]),
            node("Magic", rect((525, 419.5), (100, 120)), [img("UI/Texture/icon_redpacket"), {"type": "Button"}], [
                node("Hit", rect((0, 0), (150, 170)), [img("UI/Texture/white_clear"), {"type": "Button"}]),
            ], active=False),
        ],
    }


# The main screen's envelope sources: its flying envelope, one bubble (bottom left) and the
# online-timer icon (bottom right) with its countdown.
main_envelopes = {
    "name": "MainEnvelopes",
    "rect": dict(STRETCH),
    "children": [
        magic_fly("MagicFly/"),
        node("Bubbles", dict(STRETCH), [{"type": "QIpaoHbControl", "fields": {"hbList": ["Bubbles/Bubble0"]}}], [
            node("Bubble0", rect((-300, -530), (110, 130)), [
                img("UI/Texture/icon_redpacket"), {"type": "Button"},
                {"type": "QIpaoHb", "fields": {"mBtn": "Bubbles/Bubble0"}},
                {"type": "Animator", "fields": {"states": [{"name": "Idle", "duration": 0.2},
                                                          {"name": "QiPao", "duration": 0.5}]}},
            ], [label("Label", "红包", (0, -80), (120, 30), 24)]),
        ]),
        node("Online", rect((300, -530), (110, 130)), [
            img("UI/Texture/icon_redpacket"), {"type": "Button"},
            {"type": "Animator", "fields": {"states": [{"name": "Idle", "duration": 0.2}]}},
            {"type": "LimitGetScript", "fields": {"lTF": "Online/Time", "limitBt": "Online"}},
        ], [
            node("Time", rect((0, -80), (140, 34)), [text("", 26, "#ffeb3b"),
                                                     {"type": "CanvasGroup", "fields": {"alpha": 0}}]),
        ]),
    ],
}


def write(path, obj):
    with open(OUT + path, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=2, ensure_ascii=False)
        f.write("\n")


write("UI/BuyPop.json", buy_pop)
write("UI/AddPop.json", add_pop)
write("UI/RewardPop.json", reward_pop)
write("FloatHb.json", float_hb)
write("UI/MagicFly.json", magic_fly())
write("UI/MainEnvelopes.json", main_envelopes)
