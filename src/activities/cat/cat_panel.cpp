/*
 * Shows the two daily cat tasks and pays their claims, working directly on CatManager's record. A
 * claim sets its flag and pays from the queue or by envelope; the panel is then redrawn and the
 * record saved before CatManager updates the HUD tip. A claim does not shorten the queue, so the
 * tasks keep entries 0 and 1 until the daily reset removes the paid ones. lastMoney is kept here
 * as the starting point of the fill animation.
 */
#include "activities/cat/cat_panel.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "activities/cat/cat_manager.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/config/config_tables.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/panel_parts.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/fly/flyer_place.h"
#include "wallet/fly/money_fly.h"

namespace tween = wex::tween;

namespace {

wex::CatData& record() { return wex::CatManager::Instance().catData; }

void setShown(wex::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

std::string yuanText(int yuan) { return std::to_string(yuan) + "元"; }

}  // namespace

CatPanel::CatPanel() : store(wex::MakeConfigStore()) {}

// Progress past the target is capped for display only: 12 of 10 gives "(10/10)", while the record
// keeps 12.
std::string CatPanel::ProgressText(int now, int target) {
    return fmt::format("({}/{})", std::min(now, target), target);
}

void CatPanel::OnCreate() {
    UIBase::OnCreate();
    store.Load();
    taskGets = store.GetList<wex::TaskGet>();
    // Starting from the recorded amount makes the first refresh begin and end at the same fill;
    // later ones run from the amount last shown.
    lastMoney = record().CatMoney;
}

void CatPanel::Start() {
    UIBase::Start();
    // The task and close listeners hold a Ref and test it at each tap, so a tap that comes after
    // the panel is gone does nothing.
    wex::Ref<CatPanel> self(this);
    if (wex::Button* b = BX.get())
        b->onClick().addListener([] { ShowPublicTip::Instance().Show("完成每日任务，集齐188元即可提现！"); });
    if (wex::Button* b = task1Btn.get()) b->onClick().addListener([self] {
            if (self) self->ClaimTask1();
        });
    if (wex::Button* b = task2Btn.get()) b->onClick().addListener([self] {
            if (self) self->ClaimTask2();
        });
    if (wex::Button* b = closeBtn.get()) b->onClick().addListener([self] {
            if (self) self->hideSelf();
        });
}

void CatPanel::Show() {
    UIBase::Show();
    RefreshUI();
    UmengDisMgr::Instance().CountOnPeoples("jxj188_show", std::to_string(wex::DataManager::Instance().data.UnlockLevel));
}

void CatPanel::hideSelf() {
    UIManager::Instance().Hide<CatPanel>();
}

void CatPanel::RefreshUI() {
    const wex::CatData& d = record();
    if (wex::Text* t = nowTask1.get()) t->setText(ProgressText(d.now[0], wex::CatManager::kTask1Target));
    if (wex::Text* t = nowTask2.get()) t->setText(ProgressText(d.now[1], wex::CatManager::kTask2Target));
    for (wex::Transform* t : {hb1.get(), hb2.get(), CatM1.get(), CatM2.get()}) setShown(t, false);
    if (wex::Text* t = moneyText.get()) t->setText(fmt::format("{}/{}", d.CatMoney, kGoal));
    if (wex::Image* fill = pro.get()) {
        // A fill still running from an earlier refresh would go on writing the same image, so it
        // is stopped first. With lastMoney 47 and CatMoney 94 the bar then runs from 0.25 to 0.5.
        tween::killTweensOf(*fill);
        fill->setFillAmount(static_cast<float>(lastMoney) / kGoal);
        tween::fill(*fill, static_cast<float>(d.CatMoney) / kGoal, kFillSeconds);
    }
    lastMoney = d.CatMoney;
    // Two entries show both amounts, one leaves task 2 with hb2, and none shows hb1 and hb2. These
    // size tests must agree with those in ClaimTask1 and ClaimTask2, or the panel would announce a
    // different payout from the one made.
    const auto& queue = d.taskGets;
    if (queue.size() >= 2) {
        if (wex::Text* t = task1.get()) t->setText(yuanText(queue[0].GetM));
        if (wex::Text* t = task2.get()) t->setText(yuanText(queue[1].GetM));
        setShown(CatM1.get(), true);
        setShown(CatM2.get(), true);
    } else if (queue.size() == 1) {
        if (wex::Text* t = task1.get()) t->setText(yuanText(queue[0].GetM));
        setShown(CatM1.get(), true);
        setShown(hb2.get(), true);
    } else {
        setShown(hb1.get(), true);
        setShown(hb2.get(), true);
    }
    SetBtn(task1Btn.get(), 0);
    SetBtn(task2Btn.get(), 1);
}

void CatPanel::SetBtn(wex::Button* btn, int index) {
    if (!btn) return;
    wex::Transform& t = btn->transform();
    for (int i = 0; i < t.childCount(); ++i) t.child(i)->gameObject().SetActive(false);
    if (index != 0 && index != 1) return;
    auto child = [&t](int i) { return i < t.childCount() ? t.child(i) : nullptr; };
    const wex::CatData& d = record();
    const auto i = static_cast<std::size_t>(index);
    const int target = index == 0 ? wex::CatManager::kTask1Target : wex::CatManager::kTask2Target;
    // The claim flag is tested before progress, because a claimed task still has its progress at
    // the target: 10 of 10 shows child 0, then child 2 once claimed.
    if (d.IsGet[i]) {
        setShown(child(2), true);
    } else if (d.now[i] >= target) {
        setShown(child(0), true);
        UmengDisMgr::Instance().CountOnNumber("jxj188_task_arrive", index == 0 ? "1" : "2");
    } else {
        setShown(child(1), true);
    }
}

void CatPanel::ClaimTask1() {
    wex::CatManager& cats = wex::CatManager::Instance();
    wex::CatData& d = cats.catData;
    if (d.IsGet[0]) return;
    if (d.now[0] < wex::CatManager::kTask1Target) {
        hideSelf();
        cats.CanGet(false);
        return;
    }
    // The flag is set before paying, so the save inside payFromQueue already holds flag and amount
    // together.
    d.IsGet[0] = true;
    if (!d.taskGets.empty())
        payFromQueue(0, task1Btn.get(), "1");
    else
        payEnvelope();
    // Saved at once in both forms, so a restart before the next save cannot claim it again.
    cats.SaveData();
    RefreshUI();
    cats.CanGet(false);
}

void CatPanel::ClaimTask2() {
    wex::CatManager& cats = wex::CatManager::Instance();
    wex::CatData& d = cats.catData;
    if (d.IsGet[1]) return;
    if (d.now[1] < wex::CatManager::kTask2Target) {
        hideSelf();
        cats.CanGet(false);
        return;
    }
    d.IsGet[1] = true;
    // Task 2 is tied to the second entry even while task 1 is unclaimed; a lone entry belongs to
    // task 1, so task 2 then pays an envelope.
    if (d.taskGets.size() >= 2)
        payFromQueue(1, task2Btn.get(), "2");
    else
        payEnvelope();
    RefreshUI();
    cats.SaveData();
    cats.CanGet(false);
}

// The caller must have checked that the queue holds this entry. It stays in place, and GetTimes
// counts it for DailyReset to remove. The money is recorded and saved before the flight, so a
// missing button or flyer costs only the animation.
void CatPanel::payFromQueue(std::size_t entry, wex::Button* from, const char* label) {
    wex::CatManager& cats = wex::CatManager::Instance();
    wex::CatData& d = cats.catData;
    UmengDisMgr::Instance().CountOnNumber("jxj188_task_get", label);
    d.CatMoney += d.taskGets[entry].GetM;
    d.GetTimes += 1;
    cats.SaveData();
    wex::Button* box = BX.get();
    if (!from || !box) return;
    const wex::Vec3 to = box->transform().position();
    if (MoneyFly* fly = EnsureFlyer<MoneyFly>())
        fly->Play(kFlyCoins, from->transform().position(), to, [to] {
            Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::HbEffect2, to, 1, kEffectSeconds);
        });
}

void CatPanel::payEnvelope() {
    // Range leaves out its upper bound, so the + 1 makes 79 possible: the call is Range(50, 80).
    const int reward = wex::World::current().service<wex::Random>().Range(kEnvelopeMin, kEnvelopeMax + 1);
    auto& pop = UIManager::Instance().ShowPopUp<RedTwoPopup>();
    wex::Ref<RedTwoPopup> popRef(&pop);
    pop.OnOpen(envelope_parts::ShareOfNextTier(static_cast<float>(reward)), static_cast<float>(reward),
               RedTwoPopup::kDoubleId,
               [reward, popRef] {
                   if (!wex::GameManager::Instance().isCash) RedWithdrawData::Instance().UpdateRedIcon(reward);
                   if (RedTwoPopup* p = popRef.get())
                       if (wex::Transform* e = p->effect.get()) e->gameObject().SetActive(false);
               },
               nullptr, false);
}
