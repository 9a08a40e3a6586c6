/*
 * Binds the sign-in components to the data they are built from and plugs the sign-in openers into
 * the main screen and the HUD. Each reader copies named template fields into the members of the
 * same component, so a field's string is part of the template format and has to change together
 * with it. The links are plain callbacks, which lets those screens open the panel without calling
 * the sign-in code directly.
 */
#include "activities/sign/sign_boot.h"

#include "activities/daily/show_daily_info_data_control.h"
#include "activities/sign/lottery_award_panel.h"
#include "activities/sign/sign_listeners.h"
#include "activities/sign/sign_panel.h"
#include "platform/assets/component_registry.h"
#include "platform/tween/tween_animation.h"
#include "screens/hud/hud_sign_links.h"
#include "screens/main/main_panel.h"

using wex::ComponentRegistry;
using wex::FieldReader;

void registerSignComponents() {
    ComponentRegistry::add<wex::TweenAnimation>([](wex::TweenAnimation& a, const FieldReader& f) {
        f.read("duration", a.duration);
        f.read("endScale", a.endScale);
        f.read("autoPlay", a.autoPlay);
    });
    // Only template fields are read: the cell lists start empty and are collected from the
    // children of signContent and onLineContent on the first refresh.
    ComponentRegistry::add<SignPanel>([](SignPanel& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("signBtn", p.signBtn);
        f.read("onLineBtn", p.onLineBtn);
        f.read("exitBtn", p.exitBtn);
        f.read("signContent", p.signContent);
        f.read("onLineContent", p.onLineContent);
        f.read("awardTypeTxt", p.awardTypeTxt);
        f.read("datweenAni", p.datweenAni);
    });
    // awardType and mSignRedConfig are absent because SignItem::Init derives them from the day row
    // that `index` selects.
    ComponentRegistry::add<SignItem>([](SignItem& c, const FieldReader& f) {
        f.read("dayText", c.dayText);
        f.read("icon", c.icon);
        f.read("yes", c.yes);
        f.read("mask", c.mask);
        f.read("itemBg", c.itemBg);
        f.read("cashFont", c.cashFont);
        f.read("select", c.select);
        f.read("noselect", c.noselect);
        f.read("textBg", c.textBg);
        f.read("index", c.index);
        f.read("btn", c.btn);
    });
    ComponentRegistry::add<OnlineItem>([](OnlineItem& c, const FieldReader& f) {
        f.read("yes", c.yes);
        f.read("index", c.index);
    });
    ComponentRegistry::add<LotteryAwardPanel>([](LotteryAwardPanel& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("exitBtn", p.exitBtn);
        f.read("okBtn", p.okBtn);
        f.read("icon", p.icon);
        f.read("maward", p.maward);
        f.read("addValue", p.addValue);
        f.read("pig", p.pig);
    });
}

void InstallSignLinks() {
    // The result of OpenSignPanel is dropped, so a tap before the data has loaded leaves only a
    // log line.
    auto open = [] { sign_listeners::OpenSignPanel(sign_listeners::Form::Plain); };
    auto daily = [] { ShowDailyInfoDataControl::Instance().DailyShowSignPanel(); };
    MainPanelLinks::openSignPanel = open;
    MainPanelLinks::dailyShowSignPanel = daily;
    HudSignLinks::openSignPanel = open;
}
