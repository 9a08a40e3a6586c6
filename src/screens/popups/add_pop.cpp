/*
 * Offers hearts or diamonds for a rewarded video on one shared pop-up. Show stores the kind,
 * numbers the offer and lays out the page; a video button then goes through askVideo, which checks
 * the offer again when the reply arrives and calls the matching grant. The grant changes the
 * engine's observable counter, hides the pop-up and starts the visible reward. The open flag and
 * the offer number are what tie a late reply to the right show.
 */
#include "screens/popups/add_pop.h"

#include "bridge/ad_control.h"
#include "bridge/game_ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "screens/main/main_panel.h"
#include "screens/popups/popup_links.h"
#include "screens/popups/reward_pop.h"
#include "screens/popups/topup_links.h"

using popups::engine;
using popups::progress;

namespace {

template <class T>
void shown(const wex::Ref<T>& ref, bool on) {
    if (T* t = ref.get()) t->gameObject().SetActive(on);
}

void setText(const wex::Ref<wex::Text>& ref, const std::string& s) {
    if (wex::Text* t = ref.get()) t->setText(s);
}

// The heart analytics count the forced top-up only on the unlocked level, with its number.
void countHeartEvent(const char* forced, const char* chosen) {
    UmengDisMgr& um = UmengDisMgr::Instance();
    if (AddPopMgr::Instance().isPassivity) {
        const int unlock = progress().UnlockLevel;
        if (engine().CurrentLevel == unlock) um.CountOnNumber(std::string(forced), std::to_string(unlock));
    } else {
        um.CountOnNumber(std::string(chosen));
    }
}

}  // namespace

void AddPop::Start() {
    UIBase::Start();
    // The listeners and the clock capture a reference rather than this, so a call that outlives
    // the pop-up finds it empty and does nothing.
    wex::Ref<AddPop> self(this);
    if (wex::Button* b = closeBtn.get()) b->onClick().addListener([self] {
            if (self) popups::hidePanel(*self.get());
        });
    if (wex::Button* b = LoveBtn.get()) b->onClick().addListener([self] {
            if (self) self->OnLoveVideo();
        });
    if (wex::Button* b = DiamondBtn.get()) b->onClick().addListener([self] {
            if (self) self->OnDiamondVideo();
        });
    clockSub_ = wex::TimeClock::NowTimeListening.subscribe(
        [self](const wex::DateTime&) {
            // The countdown text is written only from the clock, not by SetPage. It turns blank
            // when there is no countdown string.
            if (self) setText(self->CuntDownText, wex::TimeMgr::Instance().LoveString.value_or(""));
        },
        self);
}

// A page cannot be chosen without a kind, so this overload only logs an error and opens nothing.
void AddPop::Show() {
    XDebug::LogError("AddPop 需要 AddEumn 才能打开");
}

void AddPop::Show(const std::any& obj) {
    // The pointer form of any_cast gives null for an empty or differently typed argument instead
    // of throwing, and the call then ends in the error log.
    const AddEumn* kind = std::any_cast<AddEumn>(&obj);
    if (!kind) {
        Show();
        return;
    }
    UIBase::Show();
    // A new number makes replies to earlier videos stale, even though the pop-up is open again.
    ++offer_;
    open_ = true;
    addEumn = *kind;
    SetPage();
    GameADControl::Instance().ShowMsg(true, kFeedAd);
}

// The same object serves both pages, so both pictures and both buttons are hidden first; otherwise
// the previous page's parts would remain beside the new ones.
void AddPop::SetPage() {
    shown(LoveImg, false);
    shown(DiamondImg, false);
    shown(LoveBtn, false);
    shown(DiamondBtn, false);
    if (addEumn == AddEumn::Diamond) {
        UmengDisMgr::Instance().CountOnNumber(std::string("zs_add_show"));
        titleStr = "补充钻石";
        shown(DiamondImg, true);
        shown(DiamondBtn, true);
        setText(PropDir, "");
    } else {
        countHeartEvent("tl_lack_bd", "tl_lack_zd");
        const int hearts = engine().LoveStar.value();
        if (wex::Image* img = LoveImg.get()) {
            // With 0 hearts the second sprite is used, with 1 or more the first. If the list is
            // too short the old sprite stays, but the picture is still shown.
            const std::size_t i = hearts < 1 ? 1 : 0;
            if (i < loveImg.size()) img->setSprite(loveImg[i]);
            img->gameObject().SetActive(true);
        }
        shown(LoveBtn, true);
        setText(PropDir, "倒计时结束体力+1");
        setText(NowLoveText, std::to_string(hearts));
        titleStr = "补充体力";
    }
    setText(TitleText, titleStr);
}

void AddPop::Hide() {
    // Cleared before the panel goes down, so a reply arriving from here on is refused.
    open_ = false;
    UIBase::Hide();
    GameADControl::Instance().ShowMsg(false, kFeedAd);
}

template <class F>
void AddPop::askVideo(const char* placement, F grant) {
    if (!open_) return;
    // The offer number is captured by value when the video is asked for. If offer 4 asks, is
    // closed and the pop-up reopens as offer 5, the late reply compares 5 with 4 and stops.
    AdControl::Instance().ShowRwAd(placement, [self = wex::Ref<AddPop>(this), offer = offer_, grant] {
        AddPop* pop = self.get();
        if (!pop || !pop->open_ || pop->offer_ != offer) return;
        // Cleared before the grant runs, so a second reply to the same video fails the check
        // above.
        pop->open_ = false;
        (pop->*grant)();
    });
}

void AddPop::OnLoveVideo() {
    askVideo(kHeartVideo, &AddPop::GrantHearts);
}

void AddPop::OnDiamondVideo() {
    askVideo(kDiamondVideo, &AddPop::GrantDiamonds);
}

// Does not check the offer itself; askVideo has done that, so a direct call always grants. The
// heart count is raised without a cap: 3 becomes 13.
void AddPop::GrantHearts() {
    countHeartEvent("tl_lack_bd_get", "tl_lack_zd_get");
    auto& hearts = engine().LoveStar;
    hearts.set(hearts.value() + kHearts);
    // Runs before the hide because the flight starts from this pop-up's own position.
    FlyHearts();
    popups::hidePanel(*this);
}

void AddPop::GrantDiamonds() {
    UmengDisMgr::Instance().CountOnNumber(std::string("zs_add_get"));
    auto& diamonds = engine().DiamondSub;
    diamonds.set(diamonds.value() + kDiamonds);
    // The diamonds are already credited here; RewardPop opens after this pop-up has been hidden,
    // so the two do not overlap.
    popups::hidePanel(*this);
    UIManager::Instance().Show<RewardPop>(UIType::PopUp, RewardData(RewardEunm::Diamond, kDiamonds, true));
}

// Five hearts fly to the main screen's heart icon; each one that lands sparkles there. Without a
// main screen (a top-up over a level) there is nowhere to land and nothing flies.
void AddPop::FlyHearts() {
    MainPanel* main = UIManager::Instance().GetBase<MainPanel>();
    wex::Transform* icon = main ? main->heartIcon() : nullptr;
    if (!icon) return;
    if (!TopUpLinks::loveFly) {
        wex::linkNotInstalled("TopUpLinks.loveFly (LoveFly)");
        return;
    }
    // The hearts land later, and the main screen may have been destroyed by then, so both the icon
    // and the panel are looked up again on arrival.
    wex::Ref<wex::Transform> iconRef(icon);
    wex::Ref<MainPanel> mainRef(main);
    TopUpLinks::loveFly(kFlyingHearts, transform().position(), icon->position(), [iconRef, mainRef] {
        wex::Transform* at = iconRef.get();
        MainPanel* panel = mainRef.get();
        if (!at || !panel) return;
        wex::Transform& effect =
            Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::TiLiArrive, at->position(), 1, kArriveEffectSeconds);
        effect.setParent(&panel->transform(), true);
        popups::playSound("点击按钮");
    });
}
