#!/usr/bin/env python3
"""Writes the templates of the testers' panels (GameQAPanel with its entry GameQAItem, EcpmPanel)
and of the capsule machine's panels under assets/Prefabs/UI, laid out for the 750 x 1334 design.

Run from anywhere: python3 tools/gen_capsule_templates.py  (standard library only; the files it
writes are the shipped content).
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs", "UI")


def rect(pos=(0, 0), size=(100, 100), amin=None, amax=None, pivot=None):
    r = {"anchoredPosition": list(pos), "size": list(size)}
    if amin:
        r["anchorMin"] = list(amin)
    if amax:
        r["anchorMax"] = list(amax)
    if pivot:
        r["pivot"] = list(pivot)
    return r


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def img(sprite, color=None, ray=None, **extra):
    f = {"sprite": sprite}
    if color:
        f["color"] = color
    if ray is not None:
        f["raycastTarget"] = ray
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(t, size=30, color="#ffffff", align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "alignment": align, "color": color,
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


def label(name, t, pos=(0, 0), size=(200, 50), fsize=30, color="#ffffff", align="MiddleCenter", active=True):
    return node(name, rect(pos, size), [text(t, fsize, color, align)], active=active)


def button(name, pos, size, sprite, t=None, fsize=30, color="#ffffff", active=True):
    ch = [label("Text", t, size=size, fsize=fsize, color=color)] if t else []
    return node(name, rect(pos, size), [img(sprite), {"type": "IButton"}], ch, active)


def input_field(name, pos, size, hint, limit, content="Standard"):
    return node(name, rect(pos, size),
                [img("UI/Texture/white", "#fff8e1"),
                 {"type": "InputField", "fields": {"characterLimit": limit, "contentType": content}}],
                [label("Text", "", size=(size[0] - 20, size[1]), fsize=26, color="#3e2723", align="MiddleLeft"),
                 label("Placeholder", hint, size=(size[0] - 20, size[1]), fsize=26, color="#a1887f",
                       align="MiddleLeft")])


ANIMATOR = {"type": "Animator", "fields": {"states": [{"name": "Idle", "duration": 0.2},
                                                      {"name": "Open", "duration": 0.2},
                                                      {"name": "Close", "duration": 0.2}]}}


def panel(name, fields, children, dim="#00000099"):
    """A full-screen pop-up: its component, a hidden opacity group, a dimmed backdrop and the
    window children (the window is child 1, so the page animator is found there)."""
    return {"name": name, "rect": STRETCH,
            "components": [{"type": name, "fields": dict(type="PopUp", **fields)},
                           {"type": "CanvasGroup", "fields": {"alpha": 0}}],
            "children": [node("Dim", STRETCH, [img("UI/Texture/white", dim)])] + children}


def window(size, children, sprite="UI/Texture/panel", pos=(0, 0)):
    return node("Window", rect(pos, size), [img(sprite), ANIMATOR], children)


def write(name, tree):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- the test panel

QA_ITEM = (220, 84)


def qa_item(name):
    return node(name, rect((0, 0), QA_ITEM), [img("UI/Texture/btn_blue"), {"type": "Button"}],
                [label("Text", "", size=(QA_ITEM[0] - 12, QA_ITEM[1]), fsize=24)])


def game_qa_panel():
    W = "Window/"
    return panel("GameQAPanel", {
        "CloseBtn_Button": W + "Close", "Content": W + "List", "Item": W + "List/Item",
        "addEcpmBtn": W + "Ecpm/Add", "mInputFill": W + "Ecpm/Input",
        "addVedio": W + "Vedio/Add", "vedioFill": W + "Vedio/Input"},
        [window((700, 1060), [
            label("Title", "测试面板", (0, 480), (500, 60), 44, "#5d4037"),
            button("Close", (310, 490), (72, 72), "UI/Texture/btn_close"),
            node("List", rect((0, 420), (3 * QA_ITEM[0], 6 * QA_ITEM[1]), pivot=(0.5, 1)), None, [qa_item("Item")]),
            node("Ecpm", rect((0, -210), (640, 90)), None, [
                label("Label", "ecpm", (-250, 0), (120, 80), 28, "#5d4037"),
                input_field("Input", (-30, 0), (300, 70), "输入ecpm", 12),
                button("Add", (220, 0), (170, 76), "UI/Texture/btn_green", "修改ecpm", 26)]),
            node("Vedio", rect((0, -320), (640, 90)), None, [
                label("Label", "视频次数", (-250, 0), (120, 80), 28, "#5d4037"),
                input_field("Input", (-30, 0), (300, 70), "输入视频次数", 9, "IntegerNumber"),
                button("Add", (220, 0), (170, 76), "UI/Texture/btn_green", "修改次数", 26)]),
        ])])


def ecpm_panel():
    W = "Window/"
    return panel("EcpmPanel", {"exitBtn": W + "Exit", "hb": W + "hb", "pigText": W + "pigText",
                               "lotfillPro": W + "lotfillPro"},
                 [window((700, 420), [
                     label("Title", "ecpm弹窗", (0, 160), (500, 60), 36, "#5d4037"),
                     button("Exit", (310, 170), (72, 72), "UI/Texture/btn_close"),
                     label("hb", "", (0, 70), (640, 80), 24, "#c62828", "MiddleLeft"),
                     label("pigText", "", (0, -20), (640, 80), 24, "#ad1457", "MiddleLeft"),
                     label("lotfillPro", "", (0, -110), (640, 80), 24, "#1565c0", "MiddleLeft"),
                 ])], dim="#00000033")


# ---------------------------------------------------------------- the capsule machine

CAPSULE_COLOURS = ["UI/Texture/twisted_capsule_1", "UI/Texture/twisted_capsule_2", "UI/Texture/twisted_capsule_3"]


def capsule_group(name, pos, n, path):
    caps = []
    for i in range(n):
        x = -150 + 300 * i / max(1, n - 1)
        y = (-40 if i % 2 else 30)
        caps.append(node("Capsule%d" % i, rect((round(x), y), (64, 64)),
                         [img(CAPSULE_COLOURS[i % 3], ray=False)]))
    return node(name, rect(pos, (480, 220)),
                [{"type": "BallsMoving", "fields": {
                    "balls": [path + name + "/Capsule%d" % i for i in range(n)],
                    "mid": path + name + "/Mid", "steps": 3}}],
                [node("Mid", rect((0, 0), (10, 10)))] + caps)


def bar(name, pos, icon, title):
    return node(name, rect(pos, (300, 70)), None, [
        node("Icon", rect((-120, 0), (64, 64)), [img(icon, ray=False)]),
        node("Back", rect((30, -10), (220, 24)), [img("UI/Texture/progress_back", ray=False)]),
        node("Fill", rect((30, -10), (220, 24)),
             [img("UI/Texture/progress_fill", ray=False, imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
        label("Title", title, (30, 20), (220, 32), 22, "#5d4037", "MiddleLeft"),
        label("Count", "0/100", (90, 20), (110, 32), 22, "#d84315", "MiddleRight")])


def twisted_ui():
    W = "Window/"
    M = W + "Machine/"
    debris = [node("Debris%d" % i, rect((0, 0), (40, 40)), [img("Ball/1", ray=False)], active=False)
              for i in range(1, 6)]
    return panel("TwistedUI", {
        "btnClose": W + "Close", "btnQaustion": W + "Help", "btnRecord": W + "Record",
        "btnTweist": W + "Draw", "btnTweistNo": W + "DrawNo", "btnAdress": W + "Address", "testBtn": W + "Test",
        "proIphone": W + "IPhone/Fill", "proIpad": W + "IPad/Fill", "proRed": W + "Cash/Bar/Marker",
        "txtProIphone": W + "IPhone/Count", "txtProIpad": W + "IPad/Count", "txtRed": W + "Cash/Reward",
        "txtProRed": W + "Cash/Percent", "txtTimes": W + "Times", "txtWdTimes": W + "WdTimes",
        "balls": [M + "Dome/Group0", M + "Dome/Group1"], "checkBall": M + "Outlet/CheckBall",
        "effet": M + "Effect", "imgDebris": [W + "Flyers/Debris%d" % i for i in range(1, 6)]},
        [window((720, 1220), [
            label("Title", "幸运扭蛋机", (0, 560), (500, 70), 46, "#5d4037"),
            button("Close", (320, 570), (72, 72), "UI/Texture/btn_close"),
            button("Help", (-300, 570), (64, 64), "UI/Texture/btn_blue", "?", 36),
            button("Record", (-220, 480), (140, 60), "UI/Texture/btn_yellow", "提现记录", 24, "#5d4037"),
            button("Address", (220, 480), (140, 60), "UI/Texture/btn_yellow", "收货地址", 24, "#5d4037"),
            bar("IPhone", (-170, 390), "UI/Texture/twisted_iphone", "IPhone12"),
            bar("IPad", (170, 390), "UI/Texture/twisted_ipad", "平板"),
            node("Machine", rect((-50, 20), (520, 640)), [img("UI/Texture/twisted_machine", ray=False)], [
                node("Dome", rect((0, 110), (480, 340)), [img("UI/Texture/twisted_dome", ray=False)], [
                    capsule_group("Group0", (0, 60), 5, M + "Dome/"),
                    capsule_group("Group1", (0, -70), 4, M + "Dome/")]),
                node("Outlet", rect((0, -230), (120, 120)), [img("UI/Texture/white", "#4e342e", ray=False)], [
                    node("CheckBall", rect((0, 160), (70, 70)), [
                        img("UI/Texture/twisted_capsule_2", ray=False),
                        {"type": "CheckBall", "fields": {
                            "paths": [[-60, 120], [40, 60], [-20, 0], [0, 0]],
                            "ball": M + "Outlet/CheckBall/Ball"}}],
                        [node("Ball", rect((0, 0), (90, 90)), [img("Ball/3", ray=False)], active=False)])]),
                node("Effect", rect((0, 110), (520, 360)), [img("UI/Texture/twisted_rays", "#fff59d88", ray=False)],
                     active=False)]),
            node("Cash", rect((290, 20), (120, 420)), None, [
                label("Caption", "现金进度", (0, 190), (120, 36), 22, "#5d4037"),
                label("Reward", "0元", (0, 150), (120, 40), 28, "#d84315"),
                node("Bar", rect((0, 0), (40, 220)), [img("UI/Texture/progress_back", ray=False)], [
                    node("Marker", rect((0, -92), (60, 16)), [img("UI/Texture/progress_fill", ray=False)])]),
                label("Percent", "0.0%", (0, -140), (120, 36), 24, "#5d4037")]),
            label("Times", "", (0, -340), (600, 40), 28, "#5d4037"),
            label("WdTimes", "", (0, -385), (600, 40), 24, "#8d6e63"),
            button("Draw", (0, -470), (300, 100), "UI/Texture/btn_red", "抽奖", 44),
            button("DrawNo", (0, -470), (300, 100), "UI/Texture/btn_grey", "完成任务即可抽奖", 26, active=False),
            button("Test", (280, -470), (100, 60), "UI/Texture/btn_blue", "测试", 24),
            node("Flyers", rect((0, 0), (10, 10)), None, debris),
        ])])


def acquire_twisted_ui():
    W = "Window/"
    return panel("AcquireTwistedUI", {
        "btnGet": W + "Get", "imgIcon": W + "Icon", "txtInfo": W + "Info",
        "spriteRed": "Ball/3", "spriteIPhone": "UI/Texture/twisted_iphone", "spriteIPad": "UI/Texture/twisted_ipad",
        "effet": W + "Rays", "effectStar": W + "Stars"},
        [window((600, 640), [
            label("Title", "恭喜获得", (0, 250), (400, 60), 44, "#5d4037"),
            node("Rays", rect((0, 60), (400, 400)), [img("UI/Texture/twisted_rays", "#ffd54f", ray=False)]),
            node("Stars", rect((0, 60), (300, 300)), [img("UI/Texture/twisted_star", "#fff17666", ray=False)],
                 active=False),
            node("Icon", rect((0, 60), (160, 160)), [img("Ball/3", ray=False)]),
            label("Info", "", (0, -110), (520, 60), 36, "#d84315"),
            button("Get", (0, -220), (280, 96), "UI/Texture/btn_green", "领取", 40)])])


def user_address_ui():
    W = "Window/"
    return panel("UserAddressUI", {
        "btnClose": W + "Close", "btnSave": W + "Save",
        "userName": W + "Name", "phone": W + "Phone", "address": W + "Address"},
        [window((640, 640), [
            label("Title", "收货地址", (0, 260), (400, 60), 44, "#5d4037"),
            button("Close", (290, 270), (72, 72), "UI/Texture/btn_close"),
            label("NameLabel", "姓名", (-230, 150), (120, 50), 28, "#5d4037"),
            input_field("Name", (60, 150), (420, 70), "收货人姓名", 20),
            label("PhoneLabel", "电话", (-230, 50), (120, 50), 28, "#5d4037"),
            input_field("Phone", (60, 50), (420, 70), "手机号码", 20),
            label("AddressLabel", "地址", (-230, -50), (120, 50), 28, "#5d4037"),
            input_field("Address", (60, -50), (420, 70), "详细地址", 100),
            label("Note", "地址只保存在本机，仅用于寄送实物奖品", (0, -140), (560, 40), 22, "#8d6e63"),
            button("Save", (0, -230), (260, 90), "UI/Texture/btn_green", "保存", 38)])])


def twisted_qaustion_ui():
    W = "Window/"
    rules = ["1. 每天可抽奖10次，每天最多提现3次。",
             "2. 抽中碎片可集齐兑换：100个IPhone12碎片或100个平板碎片兑换一台。",
             "3. 抽中红包币直接存入红包余额。",
             "4. 现金进度满100%后可抽中现金，提现到微信零钱。",
             "5. 实物奖品请先填写收货地址。"]
    return panel("TwistedQaustionUI", {"btnClose1": W + "Close", "btnClose2": W + "Ok"},
                 [window((640, 700), [
                     label("Title", "活动规则", (0, 290), (400, 60), 44, "#5d4037"),
                     button("Close", (290, 300), (72, 72), "UI/Texture/btn_close")] +
                     [label("Rule%d" % i, r, (0, 190 - 80 * i), (560, 70), 24, "#5d4037", "MiddleLeft")
                      for i, r in enumerate(rules)] +
                     [button("Ok", (0, -260), (260, 90), "UI/Texture/btn_green", "知道了", 36)])])


if __name__ == "__main__":
    write("TwistedUI", twisted_ui())
    write("AcquireTwistedUI", acquire_twisted_ui())
    write("UserAddressUI", user_address_ui())
    write("TwistedQaustionUI", twisted_qaustion_ui())
    write("GameQAPanel", game_qa_panel())
    write("GameQAItem", qa_item("GameQAItem"))
    write("EcpmPanel", ecpm_panel())
