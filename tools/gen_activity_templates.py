# Writes the templates of the cat tasks' pop-up and the treasure box pop-up (assets/Prefabs/UI):
# positions for the 750 x 1334 design. Run it again after a layout change here; the files it
# writes are the shipped content.
import json
import os
OUT=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets") + "/"
def rect(pos=(0,0), size=(100,100), amin=None, amax=None):
    r={"anchoredPosition":list(pos),"size":list(size)}
    if amin: r["anchorMin"]=list(amin)
    if amax: r["anchorMax"]=list(amax)
    return r
STRETCH=dict(amin=(0,0),amax=(1,1))
def img(sprite, color=None, ray=False):
    f={"sprite":sprite,"raycastTarget":ray}
    if color: f["color"]=color
    return {"type":"Image","fields":f}
def text(t, size=30, color="#ffffff", align="MiddleCenter"):
    return {"type":"Text","fields":{"text":t,"fontSize":size,"alignment":align,"color":color,"raycastTarget":False}}
def node(name, r, comps=None, children=None, active=True):
    n={"name":name,"rect":r}
    if not active: n["active"]=False
    if comps: n["components"]=comps
    if children: n["children"]=children
    return n
def label(t,size=30,color="#ffffff",w=200,h=50,pos=(0,0),name="Text"):
    return node(name, rect(pos,(w,h)), [text(t,size,color)])
def button(name,pos,size,sprite,t=None,tsize=30,kind="IButton",active=True,children=None):
    ch=(children or [])+([label(t,tsize,w=size[0],h=size[1])] if t else [])
    return node(name, rect(pos,size), [img(sprite, ray=True),{"type":kind}], ch, active)
def page_animator():
    return {"type":"Animator","fields":{"states":[{"name":"Idle","duration":0.2},{"name":"Open","duration":0.2},{"name":"Close","duration":0.2}]}}
def dim():
    return node("Dim", rect((0,0),(0,0),**STRETCH), [img("UI/Texture/white","#000000b3",ray=True)])
def save(root, name):
    json.dump(root, open(OUT+"Prefabs/UI/"+name+".json","w"), ensure_ascii=False, indent=1)
    open(OUT+"Prefabs/UI/"+name+".json","a").write("\n")

# ---- the cat tasks: two task rows, each with its three-state button (0 claimable, 1 in
# progress, 2 claimed), the cash and envelope icons of its slot, and the 188-yuan goal above.
def task_row(i, y, title):
    n=str(i)
    state=lambda name,sprite,t: node(name, rect((0,0),(160,72)), [img(sprite)], [label(t,28,w=160,h=72)])
    return node("Task"+n, rect((0,y),(580,160)), [img("UI/Texture/panel_title")], [
        node("CatM"+n, rect((-220,10),(80,80)), [img("UI/Texture/icon_coin")], active=False),
        node("hb"+n, rect((-220,10),(80,80)), [img("UI/Texture/icon_redpacket")], active=False),
        label("",26,"#c62828",w=140,h=40,pos=(-220,-50),name="Amount"),
        label(title,30,"#5d4037",w=260,h=44,pos=(-20,28),name="Title"),
        label("(0/10)",28,"#8d6e63",w=260,h=40,pos=(-20,-24),name="Now"),
        node("Btn", rect((185,0),(160,72)), [img("UI/Texture/white","#ffffff01",ray=True),{"type":"IButton"}], [
            state("Get","UI/Texture/btn_yellow","领取"),
            state("Doing","UI/Texture/btn_grey","进行中"),
            state("Done","UI/Texture/btn_grey","已领取")])])
W="Window/"
cat=node("CatPanel", rect((0,0),(0,0),**STRETCH), [{"type":"CatPanel","fields":{"type":"PopUp",
    "BX":W+"BX","closeBtn":W+"Close","task1Btn":W+"Task1/Btn","task2Btn":W+"Task2/Btn",
    "moneyText":W+"Goal/Money","task1":W+"Task1/Amount","task2":W+"Task2/Amount",
    "nowTask1":W+"Task1/Now","nowTask2":W+"Task2/Now","pro":W+"Goal/Fill",
    "hb1":W+"Task1/hb1","hb2":W+"Task2/hb2","CatM1":W+"Task1/CatM1","CatM2":W+"Task2/CatM2"}},
    {"type":"CanvasGroup","fields":{"alpha":0}}],
    [dim(), node("Window", rect((0,0),(640,940)), [img("UI/Texture/panel"), page_animator()], [
        label("集齐188元可提现",44,"#c62828",w=560,h=70,pos=(0,410),name="Title"),
        button("Close",(290,440),(72,72),"UI/Texture/btn_close"),
        button("BX",(0,270),(170,170),"UI/Texture/main_treasure",kind="Button",children=[
            label("188元",30,"#ffe082",w=170,h=44,pos=(0,-70),name="Goal")]),
        node("Goal", rect((0,140),(480,40)), [img("UI/Texture/progress_back")], [
            node("Fill", rect((0,0),(472,32)), [{"type":"Image","fields":{"sprite":"UI/Texture/progress_fill","raycastTarget":False,
                "imageType":"Filled","fillMethod":"Horizontal","fillAmount":0}}]),
            label("0/188",26,"#ffffff",w=480,h=40,name="Money")]),
        task_row(1, 0, "看视频开红包10个"),
        task_row(2, -190, "消除猫咪100只"),
        label("每日任务次日0点刷新",24,"#8d6e63",w=560,h=40,pos=(0,-380),name="Hint")])])
save(cat, "CatPanel")

# ---- the treasure box: a closed and an open visual per kind (the open one's child 0 is the
# prize that rises out, its picture on the child "Img"), the amount, and the open, double and
# happy buttons.
def box(name, sprite, active_open):
    closed=node(name+"Close", rect((0,90),(280,280)), [img(sprite),
        {"type":"Animator","enabled":False,"fields":{"states":[{"name":"Idle","duration":1,"loop":True}]}}], active=False)
    opened=node(name+"Open", rect((0,90),(280,280)), [img(sprite,"#fff8e1")], [
        node("Prize", rect((0,0),(140,140)), None, [node("Img", rect((0,0),(140,140)), [img("UI/Texture/icon_coin")])])],
        active=False)
    return [closed, opened]
tp=node("TreasurePop", rect((0,0),(0,0),**STRETCH), [{"type":"TreasurePop","fields":{"type":"PopUp",
    "openBtn":W+"Open","doubleBtn":W+"Double","happyBtn":W+"Happy","addText":W+"Amount",
    "starClose":W+"StarClose","starOpen":W+"StarOpen","challengeClose":W+"ChallengeClose","challengeOpen":W+"ChallengeOpen"}},
    {"type":"CanvasGroup","fields":{"alpha":0}}],
    [dim(), node("Window", rect((0,0),(620,860)), [img("UI/Texture/panel"), page_animator()],
        [label("恭喜获得宝箱",44,"#c62828",w=560,h=70,pos=(0,370),name="Title")]
        + box("Star","UI/Texture/main_treasure",False) + box("Challenge","UI/Texture/main_challenge",False) + [
        label("",56,"#c62828",w=520,h=80,pos=(0,-120),name="Amount"),
        button("Double",(0,-230),(340,96),"UI/Texture/btn_red","双倍领取",36,active=False),
        button("Open",(0,-340),(340,110),"UI/Texture/btn_yellow","打开宝箱",40),
        button("Happy",(0,-340),(340,110),"UI/Texture/btn_green","开心收下",40,kind="Button",active=False)])])
save(tp, "TreasurePop")
