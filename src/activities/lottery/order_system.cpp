/*
 * Draws the cash-draw widget: the tier picture follows the wheel's stored cashNum, while the texts
 * and bar follow the count and target kept by OrderSystemControl. Start paints the picture once,
 * then subscribes to both observables, and each callback checks its Ref to the widget before using
 * it. The tier callback ignores the published value and reads cashNum again, so the picture is
 * right only if the record is updated before the tier is published.
 */
#include "activities/lottery/order_system.h"

#include <algorithm>

#include <fmt/format.h>

#include "activities/lottery/lottery_data_manger.h"
#include "activities/lottery/lottery_panel.h"
#include "activities/lottery/order_system_control.h"
#include "foundation/ui/ui_manager.h"

void OrderSystem::Start() {
    if (wex::Button* b = cashBtn.get())
        b->onClick().addListener([] { UIManager::Instance().ShowPopUp<LotteryPanel>(""); });
    RefrishAwardNum();
    RefrishUi();
    wex::Ref<OrderSystem> self(this);
    tierSub_ = OrderSystemControl::Instance().awardType.subscribe(
        [self](const float&) {
            if (self) self->RefrishAwardNum();
        },
        self);
}

void OrderSystem::RefrishAwardNum() {
    const float tier = LotteryDataManger::Instance().mdata.cashNum;
    // The tiers are compared exactly as float literals; a value matching none keeps -1, and the
    // icon then keeps its present sprite.
    int index = -1;
    if (tier == 0)
        index = 0;
    else if (tier == 0.3f)
        index = 1;
    else if (tier == 0.5f)
        index = 2;
    else if (tier == 1.0f)
        index = 3;
    wex::Image* icon = awardIcon.get();
    if (!icon) return;
    if (index >= 0 && static_cast<std::size_t>(index) < mList.size())
        icon->setSprite(mList[static_cast<std::size_t>(index)]);
    icon->setNativeSize();
}

void OrderSystem::RefrishUi() {
    OrderSystemControl& control = OrderSystemControl::Instance();
    // Setting the saved count before subscribing makes the first delivery show it instead of the
    // initial 0.
    control.unLockLevel.set(control.mdata.Orderlevel);
    wex::Ref<OrderSystem> self(this);
    countSub_ = control.unLockLevel.subscribe(
        [self](const int& v) {
            if (self) self->ShowCount(v);
        },
        self);
}

std::string OrderSystem::InfoText(int target, int v) {
    // With target 8 and v 5 the text says 3 levels remain, FillText gives "5/8" and FillAmount
    // 0.625.
    const int d = target - v;
    return d <= 0 ? std::string("可抽取现金") : fmt::format("再过<color=#ffea00>{}关</color>可抽取现金", d);
}

std::string OrderSystem::FillText(int target, int v) { return fmt::format("{}/{}", std::min(target, v), target); }

// A target of 0 or less means no raffle level is left ahead: the bar shows full, matching the
// text "可抽取现金", instead of the undefined 0 ÷ 0.
float OrderSystem::FillAmount(int target, int v) {
    if (target <= 0) return 1.0f;
    return static_cast<float>(v) / static_cast<float>(target);
}

void OrderSystem::ShowCount(int v) {
    const int target = OrderSystemControl::Instance().mdata.targetlevlel;
    if (wex::Text* t = info.get()) t->setText(InfoText(target, v));
    if (wex::Image* f = fillPro.get()) f->setFillAmount(FillAmount(target, v));
    if (wex::Text* t = fillText.get()) t->setText(FillText(target, v));
}
