#include "wallet/sources/magic_fly.h"

#include "bridge/umeng_dis_mgr.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/sources/source_envelope.h"

namespace {

std::string levelLabel() {
    return std::to_string(wex::GameManager::Instance().CurrentLevel);
}

}  // namespace

void MagicFly::Awake() {
    // The path's marks are read once, in the space the envelope moves in, so the local path
    // passes over them wherever the screen puts its sources.
    wex::Transform* marks = flyParent.get();
    wex::Button* magic = Magic.get();
    wex::Transform* space = magic ? magic->transform().parent() : nullptr;
    if (marks && space)
        for (int i = 0; i < marks->childCount(); ++i) {
            const wex::Vec2 p = space->inverseTransformPoint(marks->child(i)->position().xy());
            FlyPoint.push_back(wex::Vec3{p.x, p.y, 0});
        }
    wex::Ref<MagicFly> self(this);
    auto claim = [self] {
        if (self) self->Claim();
    };
    if (magic) magic->onClick().addListener(claim);
    if (wex::Button* b = selfBtn.get()) b->onClick().addListener(claim);
}

void MagicFly::Park(wex::Vec2 at) {
    if (wex::Button* magic = Magic.get())
        if (wex::RectTransform* r = magic->gameObject().rectTransform()) r->setAnchoredPosition(at);
}

void MagicFly::BegainFly(const std::string& s) {
    wex::Button* magic = Magic.get();
    if (!magic) return;
    // A new flight replaces one still under way: two path tweens would fight over the envelope.
    flyTween.kill();
    Park(defaultVct);
    magic->gameObject().SetActive(true);
    wex::Ref<MagicFly> self(this);
    flyTween = wex::tween::localPath(magic->transform(), FlyPoint, kFlightSeconds, wex::PathType::CatmullRom,
                                     kPathResolution)
                   .setDelay(Delay)
                   .onComplete([self] {
                       if (!self) return;
                       self->flying_ = false;
                       if (wex::Button* m = self->Magic.get()) m->gameObject().SetActive(false);
                       self->flyTween.kill();
                   });
    flying_ = true;
    willForm = s;
    if (s == "Main")
        UmengDisMgr::Instance().CountOnNumber(std::string("fly_hb_zy_show"));
    else if (s == "Game")
        UmengDisMgr::Instance().CountOnNumber(std::string("fly_hb_gq_show"), levelLabel());
}

void MagicFly::Pause() {
    flyTween.kill();
    flying_ = false;
    if (wex::Button* magic = Magic.get()) magic->gameObject().SetActive(false);
    // Half the screen width, halved in whole pixels: the park lies just off the right edge.
    const float w = static_cast<float>(static_cast<int>(wex::Screen::get().width()) / 2);
    wex::timers().after(
        kParkDelay,
        [self = wex::Ref<MagicFly>(this), w] {
            if (self) self->Park(wex::Vec2{w + 150, kParkY});
        },
        wex::Ref<MagicFly>(this));
}

void MagicFly::Claim() {
    // A tap while nothing flies (a hidden envelope cannot be tapped; a second tap of the same
    // frame can) claims nothing.
    if (!flying_) return;
    flying_ = false;
    if (wex::Button* magic = Magic.get()) magic->gameObject().SetActive(false);
    flyTween.kill();
    if (willForm == "Game")
        UmengDisMgr::Instance().CountOnNumber(std::string("fly_hb_gq_get"), levelLabel());
    else if (willForm == "Main")
        UmengDisMgr::Instance().CountOnNumber(std::string("fly_hb_zy_get"));
    OpenRedPopup3& first = UIManager::Instance().ShowPopUp<OpenRedPopup3>("");
    wex::Ref<MagicFly> self(this);
    first.OnOpen(
        kVideo, 0,
        [self] {
            wex::timers().after(0, [self] {
                const int reward = RedWithdrawData::Instance().GetRedIcon();
                source_envelope::Step2(reward, "", [self] {
                    if (self) self->Park(self->defaultVct);
                    wex::log::info("关闭红包二级界面");
                });
            });
        },
        [] {}, 0);
}
