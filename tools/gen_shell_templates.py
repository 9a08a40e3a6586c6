# Writes the templates of the main screen, its level map page, the settings pop-up and the
# service notice (assets/Prefabs/UI): positions for the 750 x 1334 design. Run it again after a
# layout change here; the files it writes are the shipped content.
import json, math
import os
OUT=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets") + "/"
def rect(pos=(0,0), size=(100,100), amin=None, amax=None, pivot=None):
    r={"anchoredPosition":list(pos),"size":list(size)}
    if amin: r["anchorMin"]=list(amin)
    if amax: r["anchorMax"]=list(amax)
    if pivot: r["pivot"]=list(pivot)
    return r
STRETCH=dict(amin=(0,0),amax=(1,1))
def img(sprite, color=None, ray=None):
    f={"sprite":sprite}
    if color: f["color"]=color
    if ray is not None: f["raycastTarget"]=ray
    return {"type":"Image","fields":f}
def text(t, size=30, color="#ffffff", align="MiddleCenter"):
    return {"type":"Text","fields":{"text":t,"fontSize":size,"alignment":align,"color":color,"raycastTarget":False}}
def node(name, r, comps=None, children=None, active=True):
    n={"name":name,"rect":r}
    if not active: n["active"]=False
    if comps: n["components"]=comps
    if children: n["children"]=children
    return n
def label(t,size=30,color="#ffffff",w=200,h=50,pos=(0,0)):
    return node("Text", rect(pos,(w,h)), [text(t,size,color)])
def button(name,pos,size,sprite,t=None,tsize=30,kind="IButton",active=True,extra=None):
    ch=[label(t,tsize,w=size[0],h=size[1])] if t else []
    if extra: ch=extra+ch
    return node(name, rect(pos,size), [img(sprite),{"type":kind}], ch, active)

def level_item(name, pos, prefix):
    P=lambda x: prefix+name+"/"+x
    stars=[]
    for a in range(3):
        stars.append(node("Star%d"%a, rect((-34+34*a, -70 + (8 if a==1 else 0)), (36,36)), [img("UI/Texture/hud_star_slot", ray=False)],
            [node("On", rect((0,0),(36,36)), [img("UI/Texture/icon_star", ray=False)], active=False)]))
    return node(name, rect(pos,(124,124)), [img("UI/Texture/map_level_locked"), {"type":"Button"},
        {"type":"UILevelItem","fields":{"levelImg":P("Img"),"currentChoose":P("Choose"),"star":[P("Star0"),P("Star1"),P("Star2")],
          "levelText":P("Num"),"GemQP":P("GemQP"),"ticketImg":P("Ticket"),"ticketBtn":P("Ticket")}}, {"type":"UILevelBtn"}],
        [node("Choose", rect((0,0),(150,150)), [img("UI/Texture/map_choose", ray=False)], active=False),
         node("Img", rect((0,0),(124,124)), [img("UI/Texture/map_level", ray=False)]),
         node("Num", rect((0,4),(110,60)), [text("1",42,"#ffffff")]),
         node("Star0",{},None) if False else stars[0], stars[1], stars[2],
         node("GemQP", rect((58,52),(64,64)), [img("UI/Texture/map_gem_bubble", ray=False)], active=False),
         node("Ticket", rect((-70,40),(72,48)), [img("UI/Texture/img_choujiangjuan_rmuq"), {"type":"Button"}], active=False)])

def xpath(i, n):
    return round(210*math.sin(2*math.pi*(i+0.5)/n),1)

# ---- the map page: 10 levels on 1600 units (pitch 1587)
PAGE_H=1600; PITCH=PAGE_H-13; N=10
items=[]
for i in range(N):
    y = -PAGE_H/2 + 80 + PITCH/N*i
    items.append(level_item("Item%d"%i, (xpath(i,N), round(y,1)), "Level/"))
road=[]
for i in range(N*3):
    y=-PAGE_H/2 + 80 + PITCH/N*i/3
    road.append(node("Dot%d"%i, rect((xpath(i/3,N), round(y,1)),(22,22)), [img("UI/Texture/map_dot", ray=False)]))
page=node("OneMap", rect((0,0),(750,PAGE_H),amin=(0.5,0),amax=(0.5,0),pivot=(0.5,0)),
    [img("UI/Texture/map_page", ray=False), {"type":"OneMap","fields":{"itemP":"Level"}}],
    [node("Road", rect((0,0),(0,0),**STRETCH), None, road), node("Level", rect((0,0),(0,0),**STRETCH), None, items)])
json.dump(page, open(OUT+'Prefabs/UI/Map/OneMap.json','w'), ensure_ascii=False, indent=1)

# ---- the main screen
TOP_H=700
top_items=[level_item("Item%d"%i, (xpath(i+7,10)*0.6, -TOP_H/2+330+130*i), "Map/Content/TopLevel/") for i in range(3)]
content=node("Content", rect((0,0),(750,4000),amin=(0.5,0),amax=(0.5,0),pivot=(0.5,0)), None, [
    node("TopLevel", rect((0,0),(750,TOP_H),amin=(0.5,0),amax=(0.5,0),pivot=(0.5,0)), [img("UI/Texture/map_home", ray=False)], top_items),
    node("UnLock", rect((0,0),(750,420),amin=(0.5,0),amax=(0.5,0),pivot=(0.5,0)), [img("UI/Texture/map_cloud", ray=False)],
         [node("Text", rect((0,-60),(600,60)), [text("通关第1关解锁",34,"#5d4037")])]),
    node("Avatar", rect((0,0),(84,84)), [img("UI/Texture/map_avatar", ray=False),
         {"type":"Animator","fields":{"states":[{"name":"Idle","duration":1,"loop":True}]}}],
         [node("tx", rect((0,6),(60,60)), [img("UI/Texture/map_avatar_face", ray=False)])]),
])
mapn=node("Map", rect((0,0),(0,0),**STRETCH), [img("UI/Texture/white","#ffffff01"), {"type":"RectMask2D"},
    {"type":"ScrollRect","fields":{"horizontal":False,"vertical":True}},
    {"type":"InfiniteScrollView","fields":{"scrollRect":"Map","content":"Map/Content","topLevel":"Map/Content/TopLevel",
      "scrollType":"Vertical","fixedCount":2,"itemPrefab":"Prefabs/UI/Map/OneMap","unLockTran":"Map/Content/UnLock",
      "avatar":"Map/Content/Avatar","avatarAtor":"Map/Content/Avatar"}}], [content])

def counter(name, pos, icon, btnname, btnsprite, textname, t, extra=None):
    ch=[node("Icon", rect((-70,0),(64,64)), [img(icon, ray=False)]),
        node(btnname, rect((78,0),(48,48)), [img(btnsprite),{"type":"IButton"}]),
        node(textname, rect((8,0),(110,50)), [text(t,32,"#ffffff")])]
    if extra: ch+=extra
    return node(name, rect(pos,(200,64)), [img("UI/Texture/main_counter", ray=False)], ch)

love=counter("Love", (-250,40), "UI/Texture/icon_heart", "LoveBtn", "UI/Texture/btn_plus", "LoveText", "10",
    [node("CountDown", rect((-40,-44),(120,30)), [text("",24,"#ffffff")])])
dia=counter("Diamond", (0,40), "UI/Texture/icon_diamond", "DiamondBtn", "UI/Texture/btn_plus", "DiamondText", "0")
top=node("Top", rect((0,0),(750,240),amin=(0.5,1),amax=(0.5,1),pivot=(0.5,1)), [img("UI/Texture/main_top", ray=False)], [
    love, dia,
    button("Setting", (320,40), (72,72), "UI/Texture/icon_settings"),
    button("Cash", (-210,-60), (270,64), "UI/Texture/main_counter", None, extra=[
        node("Icon", rect((-105,0),(56,56)), [img("UI/Texture/icon_redpacket", ray=False)]),
        node("Money", rect((20,0),(180,50)), [text("0.00<size=23>元</size>",32,"#ffe082")])]),
    button("LargeCash", (150,-60), (270,64), "UI/Texture/main_counter", None, extra=[
        node("Icon", rect((-105,0),(56,56)), [img("UI/Texture/icon_coin", ray=False)]),
        node("Amount", rect((20,0),(180,50)), [text("0.00<size=10>元</size>",32,"#ffe082")])]),
])
def feature(name, parent, pos, t, sprite=None, active=True, kind="Button"):
    sprite = sprite or "UI/Texture/main_" + name.lower()
    return node(parent, rect(pos,(120,140)), None, [button(name,(0,10),(110,110),sprite,None,kind=kind,active=active),
        node("Label", rect((0,-62),(140,36)), [text(t,24,"#ffffff")])] , active)
# The star-light box's progress icon (a Treasure component): the box, its count and fill, the
# hint under it, the glow and the bubble that count boxes waiting from 10 stars on.
def treasure_icon():
    P="Treasure/"
    return node("Treasure", rect((300,30),(120,140)), [img("UI/Texture/white","#ffffff01"), {"type":"Button"},
        {"type":"Animator","fields":{"states":[{"name":"Idle","duration":1,"loop":True}]}},
        {"type":"Treasure","fields":{"Numtext":P+"Pro/Num","pro":P+"Pro/Fill","animator":"Treasure",
          "tipText":P+"Tip/Text","effectTran":P+"Effect","dirText":P+"Dir"}}], [
        node("Effect", rect((0,10),(150,150)), [img("UI/Texture/icon_star","#ffe08280",ray=False)], active=False),
        node("Box", rect((0,10),(110,110)), [img("UI/Texture/main_treasure", ray=False)]),
        node("Pro", rect((0,-36),(104,22)), [img("UI/Texture/progress_back", ray=False)], [
            node("Fill", rect((0,0),(100,18)), [{"type":"Image","fields":{"sprite":"UI/Texture/progress_fill","raycastTarget":False,
                "imageType":"Filled","fillMethod":"Horizontal","fillAmount":0}}]),
            node("Num", rect((0,0),(104,22)), [text("0/3",18,"#ffffff")])]),
        node("Label", rect((0,-62),(140,36)), [text("星光宝箱",24,"#ffffff")]),
        node("Dir", rect((-36,-112),(200,56)), [text("",18,"#fff59d")]),
        node("Tip", rect((44,60),(90,34)), [img("UI/Texture/btn_red", ray=False), {"type":"CanvasGroup","fields":{"alpha":0}}], [
            node("Text", rect((0,0),(90,34)), [text("剩余0个",18,"#ffffff")])])])

left=[feature("Sign","SignParent",(-300,330),"签到"), feature("Lottery","LotteryParent",(-300,180),"抽奖"),
      feature("DayCash","DayCashParent",(-300,30),"七日提现"), feature("ShareRed","ShareRedParent",(-300,-120),"分红宝石")]
right=[feature("Pig","PigParent",(300,330),"存钱罐"), feature("Challenge","ChallengeParent",(300,180),"挑战宝箱"),
       treasure_icon(),
       feature("ObjectLottery","ObjectLotteryParent",(300,-120),"实物抽奖",active=False),
       feature("AchiTask","AchiTaskParent",(300,-270),"成就任务",active=False)]
tests=[feature("RedBagTest","RedBagTestParent",(-300,-270),"测试红包",active=False),
       feature("CashSucTest","CashSucTestParent",(-300,-420),"测试提现",active=False),
       feature("Qa","QaParent",(300,-420),"测试",active=False)]
# the cash-draw widget: levels left to the next cash draw, its bar and the wheel's cash tier. It is
# a template of its own, which the wheel's part places in the main screen's OrderParent when the
# main screen starts (the screens do not carry the activities' components).
orderw=node("OrderSystem", rect((0,0),(0,0),**STRETCH), [img("UI/Texture/order_bar", ray=False), {"type":"OrderSystem","fields":{
    "info":"Info","cashBtn":"Award","awardIcon":"Award/Icon","fillPro":"Bar/Fill",
    "fillText":"Bar/Text","mList":["UI/Texture/lottery_tier_none","UI/Texture/lottery_tier_03",
    "UI/Texture/lottery_tier_05","UI/Texture/lottery_tier_1"]}}], [
    node("Info", rect((-55,25),(320,44)), [text("",26,"#ffffff")]),
    node("Bar", rect((-55,-22),(300,28)), [img("UI/Texture/progress_back", ray=False)], [
        node("Fill", rect((0,0),(0,0),**STRETCH), [{"type":"Image","fields":{"sprite":"UI/Texture/progress_fill","raycastTarget":False,
            "imageType":"Filled","fillMethod":"Horizontal","fillAmount":0}}]),
        node("Text", rect((0,0),(300,28)), [text("0/0",22,"#ffffff")])]),
    button("Award",(165,0),(100,100),"UI/Texture/order_award",None,kind="Button",extra=[
        node("Icon", rect((0,0),(80,80)), [img("UI/Texture/lottery_tier_none", ray=False)])])])
json.dump(orderw, open(OUT+'Prefabs/UI/OrderSystem.json','w'), ensure_ascii=False, indent=1)
order=node("OrderParent", rect((0,350),(440,120)))
bottom=[button("FastStart",(0,-540),(400,130),"UI/Texture/btn_yellow","开始游戏",48),
        button("AutoPos",(270,-400),(150,70),"UI/Texture/btn_blue","当前关卡",26,active=False)]
main=node("MainPanel", rect((0,0),(0,0),**STRETCH), [{"type":"MainPanel","fields":{"type":"Normal",
    "topParent":"Top","loveText":"Top/Love/LoveText","LoveCuntDown":"Top/Love/CountDown","moneyText":"Top/Cash/Money",
    "dimondText":"Top/Diamond/DiamondText","loveBtn":"Top/Love/LoveBtn","cashBtn":"Top/Cash","dimoneBtn":"Top/Diamond/DiamondBtn",
    "pauseBtn":"Top/Setting","largeCashBtn":"Top/LargeCash","treasure":"Treasure","fastStartBtn":"FastStart",
    "ccBtn":"ChallengeParent/Challenge","pigCoinBtn":"PigParent/Pig","dayCashBtn":"DayCashParent/DayCash",
    "passLevelBtn":"LotteryParent/Lottery","objectLotteryBtn":"ObjectLotteryParent/ObjectLottery","shareRedBtn":"ShareRedParent/ShareRed",
    "achiTaskBtn":"AchiTaskParent/AchiTask","signBtn":"SignParent/Sign","redBagTest":"RedBagTestParent/RedBagTest",
    "cashSucTestBtn":"CashSucTestParent/CashSucTest","QaBtn":"QaParent/Qa","autoPosBtn":"AutoPos"}}],
    [node("Bg", rect((0,0),(0,0),**STRETCH), [img("UI/Texture/map_bg", ray=False)]), mapn, top]+left+right+tests+[order]+bottom)
json.dump(main, open(OUT+'Prefabs/UI/MainPanel.json','w'), ensure_ascii=False, indent=1)

# ---- settings pop-up
def tog(name,pos,t):
    return node(name, rect(pos,(480,80)), [img("UI/Texture/white","#ffffff00"),{"type":"Toggle"}], [
        node("Label", rect((-110,0),(240,60)), [text(t,34,"#5d4037","MiddleLeft")]),
        node("Back", rect((150,0),(130,60)), [img("UI/Texture/toggle_back")], [
            node("Checkmark", rect((0,0),(130,60)), [img("UI/Texture/toggle_on", ray=False)])])])
win=node("Window", rect((0,0),(620,860)), [img("UI/Texture/panel"),
    {"type":"Animator","fields":{"states":[{"name":"Idle","duration":0.2},{"name":"Open","duration":0.2},{"name":"Close","duration":0.2}]}}], [
    node("Title", rect((0,370),(520,70)), [text("设置",44,"#5d4037")]),
    button("Close", (280,400), (72,72), "UI/Texture/btn_close"),
    tog("Music",(0,250),"音乐"), tog("Sound",(0,160),"音效"), tog("Vibrate",(0,70),"震动"),
    node("Edition", rect((0,-20),(520,50)), [text("当前版本:0.1",28,"#8d6e63")]),
    node("UserId", rect((0,-70),(520,50)), [text("当前用户ID:123456",28,"#8d6e63")]),
    node("WeiChat", rect((0,-140),(520,50)), [text("登陆微信",30,"#5d4037")]),
    button("WeiChatLogin",(0,-220),(300,84),"UI/Texture/btn_green","微信登录",32, extra=[]),
    button("WeiChatExit",(0,-220),(300,84),"UI/Texture/btn_grey","退出登录",32,active=False),
    button("Customer",(0,-320),(240,76),"UI/Texture/btn_blue","联系客服",30),
    button("UserXY",(-150,-400),(220,50),"UI/Texture/white_clear","用户协议",26),
    button("UserZC",(150,-400),(220,50),"UI/Texture/white_clear","隐私政策",26),
])
# weiChatLoginBtn is shown and hidden through its opacity group
win["children"][9]["components"].append({"type":"CanvasGroup"})
for b in win["children"]:
    if b["name"] in ("UserXY","UserZC"): b["children"][0]["components"][0]["fields"]["color"]="#1e88e5"
fsp=node("FrontSetPop", rect((0,0),(0,0),**STRETCH), [{"type":"FrontSetPop","fields":{"type":"PopUp","closeBtn":"Window/Close",
    "customerBtn":"Window/Customer","musicTog":"Window/Music","soundTog":"Window/Sound","vibrateTog":"Window/Vibrate",
    "editionText":"Window/Edition","userId":"Window/UserId","weiChatText":"Window/WeiChat","weiChatLoginBtn":"Window/WeiChatLogin",
    "weiChatExitBtn":"Window/WeiChatExit","userXY":"Window/UserXY","userZC":"Window/UserZC"}}],
    [node("Dim", rect((0,0),(0,0),**STRETCH), [img("UI/Texture/white","#00000099")]), win])
json.dump(fsp, open(OUT+'Prefabs/UI/FrontSetPop.json','w'), ensure_ascii=False, indent=1)

sp=node("ServicePop", rect((0,0),(0,0),**STRETCH), [{"type":"ServicePop","fields":{"type":"PopUp","sureBtn":"Window/Sure","closeBtn":"Window/Close"}}],
    [node("Dim", rect((0,0),(0,0),**STRETCH), [img("UI/Texture/white","#00000099")]),
     node("Window", rect((0,0),(600,640)), [img("UI/Texture/panel"),
        {"type":"Animator","fields":{"states":[{"name":"Idle","duration":0.2},{"name":"Open","duration":0.2},{"name":"Close","duration":0.2}]}}], [
        node("Title", rect((0,250),(520,70)), [text("联系客服",44,"#5d4037")]),
        button("Close", (270,290), (72,72), "UI/Texture/btn_close"),
        node("Message", rect((0,40),(500,300)), [text("如在游戏中遇到问题，请通过游戏内的意见反馈联系我们，客服会在1-3个工作日内回复。",30,"#5d4037")]),
        button("Sure",(0,-220),(260,90),"UI/Texture/btn_green","我知道了",34)])])
json.dump(sp, open(OUT+'Prefabs/UI/ServicePop.json','w'), ensure_ascii=False, indent=1)
