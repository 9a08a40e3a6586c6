/*
 * Runs one treasure-box opening at a time, as a small state machine in `open_`, `opened_` and
 * `doubled_`. Start wires the buttons once; each Show then clears the flags, takes a new
 * `opening_` number and puts up the closed box. OpenFunTow or OpenFun spends the counter and hands
 * over to openVisual for the rise, and OnDouble pays later from an advert callback that checks the
 * number it captured. Hide ends the opening and either returns to the main screen or reloads the
 * level through closeToLevel.
 */
#include "activities/treasure/treasure_pop.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "bridge/ad_control.h"
#include "bridge/game_ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_extension.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "screens/popups/reward_pop.h"
#include "wallet/seven/seven_withdraw_data_mgr.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "screens/hud/game_panel.h"
#include "screens/main/main_panel.h"
#include "screens/popups/pass_pop.h"
#include "wallet/fly/flyer_place.h"
#include "wallet/fly/money_fly.h"
#include "wallet/largecash/large_cash_data_control.h"

namespace tween = wex::tween;

namespace {

// Indexed by prop number, in the same order as the cases of addProp; reordering one without the
// other would show a different prop from the one credited.
constexpr std::array<const char*, 3> kPropSprites{"iibw_rfce_hiov_icon", "iibw_rfce_wvod_icon", "iibw_rfce_ysif_icon"};

wex::GameData& progress() { return wex::DataManager::Instance().data; }

// Accepts null, so a visual or button left unset in the template is skipped.
void setShown(wex::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

wex::Transform* prizeOf(wex::Transform* open) {
    return open && open->childCount() > 0 ? open->child(0) : nullptr;
}

// Whether the main screen is up (shown and not on its way out).
bool mainScreenUp() {
    MainPanel* panel = UIManager::Instance().GetBase<MainPanel>();
    return panel && panel->gameObject().activeInHierarchy() && panel->canvasGroup &&
           panel->canvasGroup->interactable();
}

void countSevenDayTask(SevenTaskType type) { SevenWithdrawDataMgr::Instance().AddTaskData(1, type); }

}  // namespace

std::string TreasurePop::AmountText(float yuan) {
    return fmt::format("{:.2f}元", yuan);
}

const char* TreasurePop::PropSprite(int prop) {
    return prop >= 0 && prop < 3 ? kPropSprites[static_cast<std::size_t>(prop)] : "";
}

void TreasurePop::Start() {
    UIBase::Start();
    wex::Ref<TreasurePop> self(this);
    // The listeners hold a Ref and test it on each click, so a click that outlives the panel does
    // nothing.
    if (IButton* b = openBtn.get()) b->onClick().addListener([self] {
            if (self) self->OpenFunTow();
        });
    if (wex::Button* b = happyBtn.get()) b->onClick().addListener([] {
            UIManager::Instance().Hide<TreasurePop>();
            AudioMgr::Instance().PlaySFX("onClick");
        });
    if (IButton* b = doubleBtn.get()) b->onClick().addListener([self] {
            if (self) self->OnDouble();
        });
}

void TreasurePop::Show(const std::any& data) {
    UIBase::Show();
    // A show with data keeps the panel's place among its siblings; the box comes in front of the
    // pass pop-up that opens it.
    transform().setAsLastSibling();
    // Has to run before showClosed: it hides all four box visuals, including the one about to be
    // shown.
    ReduceUI();
    // The kind may come as a TreasureType or as a plain int, and an int counts just when it is 0
    // or 1; a 2, for example, is refused before the cast.
    if (const auto* type = std::any_cast<TreasureType>(&data))
        Ttype = *type;
    else if (const auto* n = std::any_cast<int>(&data); n && (*n == 0 || *n == 1))
        Ttype = static_cast<TreasureType>(*n);
    else
        XDebug::LogError("TreasurePop: 宝箱类型无效，按星光宝箱打开");
    // A new number for each show makes video replies from an earlier one stale: a reply that
    // captured 4 is dropped once this reads 5.
    ++opening_;
    open_ = true;
    opened_ = false;
    doubled_ = false;
    // Noted now because Hide needs to know what was underneath when the box opened, and the main
    // screen may have changed by then.
    fromMainScreen_ = mainScreenUp();
    if (Ttype == TreasureType::Challenge) {
        doublePoint = "level_box_video";
        showClosed(challengeClose.get());
    } else {
        doublePoint = "star_box_video";
        showClosed(starClose.get());
    }
    GameADControl::Instance().Banner(true);
}

void TreasurePop::showClosed(wex::Transform* closed) {
    setShown(closed, true);
    // Hide switches the closed box's animator off, so it has to be switched on again for each
    // show.
    setAnimationOn(closed, true);
}

void TreasurePop::setAnimationOn(wex::Transform* visual, bool on) {
    if (!visual) return;
    if (auto* anim = visual->GetComponent<wex::Animator>()) anim->setEnabled(on);
}

void TreasurePop::ReduceUI() {
    setShown(happyBtn ? &happyBtn->transform() : nullptr, false);
    setShown(doubleBtn ? &doubleBtn->transform() : nullptr, false);
    setShown(openBtn ? &openBtn->transform() : nullptr, true);
    for (wex::Transform* v : {starClose.get(), starOpen.get(), challengeClose.get(), challengeOpen.get()}) setShown(v, false);
    for (wex::Transform* open : {starOpen.get(), challengeOpen.get()})
        if (wex::Transform* prize = prizeOf(open)) {
            // A rise still running from the last opening would keep writing position and scale, so
            // it is stopped before the reset. Scale 0 keeps the prize out of sight until
            // openVisual grows it.
            tween::killTweensOf(*prize);
            prize->setLocalPosition(wex::Vec3{0, 0, 0});
            prize->setLocalScale(0);
        }
}

// Show does not touch `addNum`, so this may come before or after it, but it must come before the
// star-light box is opened. A challenge box overwrites the value with its own cash.
void TreasurePop::RefrehData(int, float n) {
    addNum = n;
}

void TreasurePop::OpenFunTow() {
    if (!open_ || opened_) return;
    // Set before anything is spent, so a second click cannot take the stars again.
    opened_ = true;
    wex::GameManager& gm = wex::GameManager::Instance();
    UmengDisMgr::Instance().CountOnPeoples("leve_box_get", std::to_string(gm.CurrentLevel));
    if (Ttype == TreasureType::Challenge) {
        // The challenge box's cash: one large-cash amount, added to the meter as it is shown.
        addNum = LargeCashDataControl::Instance().GetLargeCoin();
        countSevenDayTask(SevenTaskType::ChallengeBox);
        // Subtracts the price and keeps the surplus: 13 stars leave 3. The main panel is refreshed
        // afterwards so that it reads the reduced count.
        progress().ChallengeStar -= kChallengeStars;
        UIManager::Instance().Refresh<MainPanel>();
        openVisual(challengeClose.get(), challengeOpen.get(), kPrizeY, kPrizeScale);
    } else {
        UmengDisMgr::Instance().CountOnNumber("starbox_get");
        countSevenDayTask(SevenTaskType::StarlightBox);
        // Unlike the challenge stars, these are set to zero, so a surplus is not carried over.
        gm.StarShineStarSub.set(0);
        openVisual(starClose.get(), starOpen.get(), kStarPrizeY, kStarPrizeScale);
    }
    // Written after the branches because the challenge branch has just replaced `addNum`.
    if (wex::Text* t = addText.get()) t->setText(AmountText(addNum));
    setShown(openBtn ? &openBtn->transform() : nullptr, false);
    setShown(happyBtn ? &happyBtn->transform() : nullptr, true);
    wex::DataManager::Instance().SaveGameData();
}

void TreasurePop::openVisual(wex::Transform* closed, wex::Transform* open, float y, float scale) {
    setShown(closed, false);
    setShown(open, true);
    // Both tweens start together from the state ReduceUI left, height 0 and scale 0. A star-light
    // box opened by OpenFunTow reaches height 200 and scale 1.2 after one second.
    if (wex::Transform* prize = prizeOf(open)) {
        tween::localMoveY(*prize, y, kRiseSeconds);
        tween::scale(*prize, scale, kRiseSeconds);
    }
}

void TreasurePop::addProp(int prop) {
    wex::GameData& data = progress();
    switch (prop) {
        case 0: data.addStepN += 1; break;
        case 1: data.addBombN += 1; break;
        // Takes 2 and whatever falls outside 0 and 1, matching the fallback to 2 that OnDouble
        // uses for the reward kind.
        default: data.addRefreshN += 1; break;
    }
}

void TreasurePop::OnDouble() {
    // `doubled_` is set in the reply and not here, so a video that brings no reply leaves the
    // button usable for another try.
    if (!open_ || doubled_) return;
    AdControl::Instance().ShowRwAd(doublePoint, [self = wex::Ref<TreasurePop>(this), opening = opening_] {
        TreasurePop* pop = self.get();
        // Once per opening, and only while it is on screen: a repeated or late reply pays nothing.
        if (!pop || pop->opening_ != opening || !pop->open_ || pop->doubled_) return;
        pop->doubled_ = true;
        pop->addProp(pop->propR);
        wex::DataManager::Instance().SaveGameData();
        // Copied before Hide, so nothing below reads the pop-up after it has closed. The credit
        // and the save are already done by then.
        const int prop = pop->propR;
        UIManager::Instance().Hide<TreasurePop>();
        // The doubled prop is already credited: the reward pop-up only shows it.
        const auto kind = static_cast<RewardEunm>(static_cast<int>(RewardEunm::Step) + (prop >= 0 && prop < 3 ? prop : 2));
        UIManager::Instance().Show<RewardPop>(UIType::PopUp, RewardData(kind, kDoubleAmount, false));
        UmengDisMgr::Instance().CountOnNumber("starbox_double_get");
    });
}

void TreasurePop::OpenFun() {
    if (!open_ || opened_) return;
    opened_ = true;
    // The upper bound is excluded, so the draw is 0, 1 or 2.
    propR = wex::World::current().service<wex::Random>().Range(0, 3);
    AudioMgr::Instance().PlaySFX("宝箱弹出物品");
    addProp(propR);
    imgName = PropSprite(propR);
    const std::string sprite = "UI/Texture/" + imgName;
    wex::Transform* closed = Ttype == TreasureType::Challenge ? challengeClose.get() : starClose.get();
    wex::Transform* open = Ttype == TreasureType::Challenge ? challengeOpen.get() : starOpen.get();
    // The picture is changed while the open visual is still hidden, so the prize does not rise
    // with the sprite of an earlier opening.
    if (wex::Transform* prize = prizeOf(open))
        if (auto* img = prize->gameObject().GetComponentInChildren<wex::Image>(true)) UIExtension::SetImage(*img, sprite);
    if (Ttype == TreasureType::Challenge) {
        countSevenDayTask(SevenTaskType::ChallengeBox);
        progress().ChallengeStar -= kChallengeStars;
        UIManager::Instance().Refresh<MainPanel>();
    } else {
        UmengDisMgr::Instance().CountOnNumber("starbox_get");
        countSevenDayTask(SevenTaskType::StarlightBox);
    }
    // Both kinds use the challenge box's height and scale here, 180 and 1, where OpenFunTow gives
    // the star-light box its own.
    openVisual(closed, open, kPrizeY, kPrizeScale);
    setShown(openBtn ? &openBtn->transform() : nullptr, false);
    setShown(doubleBtn ? &doubleBtn->transform() : nullptr, true);
    setShown(happyBtn ? &happyBtn->transform() : nullptr, true);
    wex::DataManager::Instance().SaveGameData();
}

void TreasurePop::Hide() {
    UIBase::Hide();
    // Clears the flag before the refreshes and keeps the old value. A late video reply then finds
    // the pop-up closed, and a nested or repeated Hide stops at the test below.
    const bool closing = std::exchange(open_, false);
    UIManager::Instance().Refresh<GamePanel>();
    setAnimationOn(starClose.get(), false);
    setAnimationOn(challengeClose.get(), false);
    UIManager::Instance().Refresh<PassPop>();
    GameADControl::Instance().Banner(false);
    // A hide of a pop-up already closed (hiding every pop-up, say) reloads nothing.
    if (!closing) return;
    if (fromMainScreen_) {
        UIManager::Instance().Refresh<MainPanel>();
        return;
    }
    closeToLevel();
}

void TreasurePop::closeToLevel() {
    if (GamePanel* hud = UIManager::Instance().GetBase<GamePanel>()) {
        hud->RefreshBottomUI();
        // Runs before the level is torn down, while the HUD button's position can still be read.
        flyCashToHud();
    }
    // The level loaded here is the one the pass pop-up's own buttons would start: a pass pop-up
    // still open under the box (its challenge button) has done its part and goes too.
    if (PassPop* pass = UIManager::Instance().GetBase<PassPop>();
        pass && pass->gameObject().activeInHierarchy() && pass->canvasGroup && pass->canvasGroup->interactable())
        UIManager::Instance().Hide<PassPop>();
    wex::GameManager& gm = wex::GameManager::Instance();
    // The old level goes before the new one is loaded. Nothing here changes CurrentLevel, so which
    // level comes up is decided by the game manager's state.
    gm.DestoryLevel();
    gm.LoadLevel();
}

void TreasurePop::flyCashToHud() {
    GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
    wex::Button* button = hud ? hud->largeCashBtn.get() : nullptr;
    // The target is the button's third child, so fewer than three children means no flight.
    // Leaving early costs no money: this is display, and the cash was credited elsewhere.
    if (!button || button->transform().childCount() < 3) return;
    const wex::Vec3 to = button->transform().child(2)->position();
    // `to` is captured by value because the effect plays when the flight ends, after closeToLevel
    // has moved on to the new level.
    if (MoneyFly* fly = EnsureFlyer<MoneyFly>())
        fly->Play(kFlyCoins, wex::Vec3{0, 0, 0}, to, [to] {
            Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::HbEffect2, to, 1, kEffectSeconds);
        });
}
