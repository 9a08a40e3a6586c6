/*
 * Connects the wheel to the rest of the game by binding template fields to component members and
 * filling the main screen's function links. The readers have to be registered before a link is
 * used, because the links bring up templates that hold these components. A ticket gain travels
 * through LotteryPanel::isShowPanel to the walk link, which hands the level start pop-up to the
 * wheel's close through CloseCallBack.
 */
#include "activities/lottery/lottery_install.h"

#include "activities/lottery/lottery_data_manger.h"
#include "activities/lottery/lottery_panel.h"
#include "activities/lottery/lottery_tip_panels.h"
#include "activities/lottery/order_system.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/progress/data_manager.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/template_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/timer_service.h"
#include "screens/main/main_panel.h"
#include "screens/popups/join_pop.h"

using wex::ComponentRegistry;
using wex::FieldReader;

namespace {

constexpr double kWheelAfterWalk = 0.2;

template <class P>
void addTwoButtonPop() {
    // One reader serves both pop-ups because they inherit the same members from
    // LotteryTwoButtonPop; a pop-up with other fields needs its own.
    ComponentRegistry::add<P>([](P& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("exitBtn", p.exitBtn);
        f.read("okBtn", p.okBtn);
        f.read("dir", p.dir);
    });
}

void openWheel() { UIManager::Instance().ShowPopUp<LotteryPanel>(""); }

// The map avatar has arrived at the unlocked level: a ticket gained since the wheel last opened
// shows the wheel first, and the level start pop-up follows when the wheel closes.
bool wheelBeforeJoinPop() {
    if (!LotteryPanel::isShowPanel) return false;
    // Cleared before the delay, so a second arrival within it returns false, while a ticket gained
    // meanwhile raises the flag again for the next walk.
    LotteryPanel::isShowPanel = false;
    wex::timers(wex::World::current()).after(kWheelAfterWalk, [] {
        // Set only when the wheel is about to open, so a wheel closed during the delay does not
        // use it up. UnlockLevel is read when the callback runs, not here.
        LotteryDataManger::Instance().CloseCallBack = [] {
            UIManager::Instance().Show<JoinPop>(UIType::PopUp, wex::DataManager::Instance().data.UnlockLevel);
        };
        openWheel();
    });
    return true;
}

}  // namespace

void registerLotteryComponents() {
    // The strings are the field names stored in the template, odd spellings included; changing one
    // here alone breaks its binding.
    ComponentRegistry::add<LotteryPanel>([](LotteryPanel& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("transTurntableTrans", p.transTurntableTrans);
        f.read("lottreyBtn", p.lottreyBtn);
        f.read("quesBtn", p.quesBtn);
        f.read("exitBtn", p.exitBtn);
        f.read("lotteryText", p.lotteryText);
        f.read("needLotteryText", p.needLotteryText);
        f.read("drwaEfffect", p.drwaEfffect);
        f.read("leftCloud", p.leftCloud);
        f.read("rightCloud", p.rightCloud);
        f.read("mSliderControl", p.mSliderControl);
        f.read("fillNum", p.fillNum);
        f.read("fillIcon", p.fillIcon);
        f.read("lotryText", p.lotryText);
        f.read("canDraw", p.canDraw);
        f.read("noDraw", p.noDraw);
    });
    addTwoButtonPop<LotteryTipPanel>();
    addTwoButtonPop<LotteryRulePanel>();
    ComponentRegistry::add<OrderSystem>([](OrderSystem& o, const FieldReader& f) {
        f.read("awardNum", o.awardNum);
        f.read("info", o.info);
        f.read("cashBtn", o.cashBtn);
        f.read("mList", o.mList);
        f.read("awardIcon", o.awardIcon);
        f.read("fillPro", o.fillPro);
        f.read("fillText", o.fillText);
    });
}

void InstallLottery() {
    registerLotteryComponents();
    MainPanelLinks::openLottery = [] { openWheel(); };
    MainPanelLinks::attachOrderWidget = [](wex::Transform& parent) {
        // A parent that already holds the widget is left as it is, so repeated calls add no second
        // one.
        if (parent.gameObject().GetComponentInChildren<OrderSystem>(true)) return;
        if (wex::GameObject* made =
                parent.world().service<wex::TemplateLibrary>().instantiate("Prefabs/UI/OrderSystem", &parent.gameObject()))
            made->setName("OrderSystem");
    };
    MainPanelLinks::wheelBeforeJoinPop = [] { return wheelBeforeJoinPop(); };
}
