// GamePanel's two timed sequences around a level: the level start banner with the target icons
// flying into the target row, and the bonus phase after a win.
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "foundation/audio/audio_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/props/magic_bottle.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/props/prop_manger.h"
#include "platform/core/error.h"
#include "platform/input/screen.h"
#include "platform/time/routine_service.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"
#include "platform/ui/animator.h"
#include "screens/hud/game_panel.h"
#include "screens/screens_boot.h"

namespace tween = wex::tween;

namespace {

constexpr const char* kBonusEffect = "effect_bushujiangli01";

// Runs a link its owner installs, or says in the log that it is missing.
template <class F, class... A>
void callOr(const std::function<F>& link, const char* name, A&&... args) {
    if (link)
        link(std::forward<A>(args)...);
    else
        wex::linkNotInstalled(name);
}

// Runs a link to a built part, or logs the error that it was left empty.
template <class F, class... A>
void callLink(const std::function<F>& link, const char* name, A&&... args) {
    if (link)
        link(std::forward<A>(args)...);
    else
        wex::linkNotInstalled(name);
}

void setShown(wex::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

// Accepts a null parent and an index out of range, so lookups can be nested, as in
// childAt(childAt(root, i), 0), with one check at the end.
wex::Transform* childAt(wex::Transform* t, int i) {
    return t && i >= 0 && i < t->childCount() ? t->child(i) : nullptr;
}

// A missing link and an unloaded level both count as 0 targets, which StartPopJoin treats as
// nothing to show.
int targetCount() {
    const auto* cc = GamePanel::level.targets ? GamePanel::level.targets() : nullptr;
    return cc ? static_cast<int>(cc->size()) : 0;
}

// Every image and text under the banner, with the graphic "Witch/role": set to `from` at once (when
// given) and faded to `to` in `seconds`; returns the graphic's fade, if there is a graphic.
std::optional<wex::Tween> fadeBanner(wex::Transform& banner, std::optional<float> from, float to, float seconds) {
    std::optional<wex::Tween> roleFade;
    wex::Transform* role = banner.find("Witch/role");
    for (wex::Graphic* g : banner.gameObject().GetComponentsInChildren<wex::Graphic>(true)) {
        if (from) {
            // Only the alpha is replaced, so each graphic keeps its own tint.
            wex::Color c = g->color();
            c.a = *from;
            g->setColor(c);
        }
        wex::Tween t = tween::fade(*g, to, seconds);
        // All the fades share one duration, so the role's fade can stand for the whole banner when
        // a caller needs to know that it has ended.
        if (role && &g->transform() == role) roleFade = t;
    }
    return roleFade;
}

}  // namespace

// ---------------------------------------------------------------- the level start banner

void GamePanel::InitStartPop() {
    // Parks the banner one full width to the side: a banner 600 wide waits at x = 600, y = 0.
    if (auto* p = startPop.get()) p->setAnchoredPosition({p->size().x, 0});
}

// Starts a chain that ends in endStartBanner: the banner moves in with two tweens, then one timer
// per target launches its icon through flyTargetIcon, and the icon with the last index closes the
// banner. The early exit below reaches the same end without the animation.
void GamePanel::StartPopJoin() {
    StartJoin = true;
    wex::RectTransform* banner = startPop.get();
    const int n = targetCount();
    if (!banner || n == 0) {
        // Nothing to show: the level still starts, with input released.
        endStartBanner();
        return;
    }
    setShown(banner, true);
    // flyTargetIcon leaves each icon at its place in the target row, so the icons are put back in
    // their banner slots before the banner is shown again.
    for (int i = 0; i < n; ++i)
        if (wex::Transform* icon = childAt(childAt(startTraget.get(), i), 0)) icon->setLocalPosition({0, 0, 0});
    // The start position must be set before the sequence is built, so that the slide runs from
    // orginStartPos and not from where the last banner stopped.
    banner->setAnchoredPosition(orginStartPos);
    fadeBanner(*banner, 0.0f, 1.0f, kBannerMove);

    wex::Ref<GamePanel> self(this);
    wex::Ref<wex::RectTransform> b(banner);
    tween::sequence()
        .append(tween::anchorPos(*banner, tartgerStartPos, kBannerMove).setEase(wex::Ease::InOutBack))
        .append(tween::anchorPos(*banner, {0, 0}, kBannerMove).setEase(wex::Ease::Linear))
        .onComplete([self, n] {
            if (!self) return;
            // With three targets the icons leave at 0, 1 and 2 times kIconStagger, and index 2 is
            // passed as the last one. The count is the one taken at the start, so the launches and
            // the last index agree.
            for (int i = 0; i < n; ++i) {
                wex::timers().after(i * kIconStagger, [self, i, n] {
                    if (self) self->flyTargetIcon(i, n - 1);
                });
            }
        });
}

void GamePanel::flyTargetIcon(int i, int last) {
    wex::Transform* icon = childAt(childAt(startTraget.get(), i), 0);
    wex::Transform* to = childAt(PassParent.get(), i);
    wex::Ref<GamePanel> self(this);
    // Only the last icon closes the banner. The equal timing of the flights makes it the final one
    // to land.
    auto landed = [self, i, last] {
        if (self && i == last) self->endStartBanner();
    };
    if (!icon || !to) {
        // A missing icon or slot counts as landed at once. If the last index were merely skipped,
        // endStartBanner would not run and the input mask would stay up.
        landed();
        return;
    }
    tween::sequence()
        .append(tween::scale(*icon, 1.2f, 0.25f).setEase(wex::Ease::InOutBack))
        .append(tween::scale(*icon, 1.0f, 0.25f).setEase(wex::Ease::InOutBack))
        .append(tween::move(*icon, to->position(), kIconFlight).setEase(wex::Ease::InOutBack))
        .onComplete(landed);
}

// Input is released as soon as the banner starts to leave; the code does not wait for the slide or
// the fade. The guide or hint is begun first and the tutorial link is called last.
void GamePanel::endStartBanner() {
    ShoMapGuide();
    if (wex::RectTransform* banner = startPop.get()) {
        tween::anchorPos(*banner, tartgerStartPos, kBannerMove).setEase(wex::Ease::Linear);
        wex::Ref<wex::RectTransform> b(banner);
        // The banner is deactivated when it has faded out. Without a "Witch/role" graphic there is
        // no fade to wait on, so a timer of the same length does it.
        if (auto roleFade = fadeBanner(*banner, std::nullopt, 0.0f, kBannerMove))
            roleFade->onComplete([b] { setShown(b.get(), false); });
        else
            wex::timers().after(kBannerMove, [b] { setShown(b.get(), false); });
    }
    UIRoot::Instance().HideMask();
    callOr(levelEnd.ShowGuide, "GamePanel.ShowGuide (the tutorial's per-level chain)");
}

// ---------------------------------------------------------------- picture guide and star-box hint

void GamePanel::ShoMapGuide() {
    const int current = level.CurrentLevel ? level.CurrentLevel() : 0;
    // A level with a picture guide shows that instead of the star-box hint; the early return keeps
    // the two from overlapping.
    if (levelEnd.NeedMapGuide && levelEnd.NeedMapGuide(current)) {
        callOr(levelEnd.showGuideMap, "GuideMapPanel (the level's picture guide)");
        // On the lesson level the energy counter is also set to kEnergyLessonPower, so the bar has
        // something to show.
        if (current == kEnergyLessonLevel && levelEnd.setEliminatPower) levelEnd.setEliminatPower(kEnergyLessonPower);
        return;
    }
    ShowHF();
}

void GamePanel::ShowHF() {
    wex::Ref<GamePanel> self(this);
    wex::timers().after(kHintDelay, [self] {
        if (self) self->HFFly();
    });
}

void GamePanel::HFFly() {
    wex::Transform* strip = HF.get();
    if (!strip) return;
    const int missing = levelEnd.missingBoxStars ? levelEnd.missingBoxStars() : 0;
    // The number goes into a sprite tag: 3 missing stars give "<sprite=3>", so a picture stands
    // for the count instead of plain digits.
    if (auto* t = strip->gameObject().GetComponentInChildren<wex::Text>(true))
        t->setText(fmt::format("<sprite={}>", missing));
    // Half the screen width, in whole units, plus a margin of 300. A width of 1080 gives h = 540,
    // so the strip enters from x = 840, rests at 0 and leaves to x = -840.
    const float h = static_cast<float>(static_cast<int>(wex::Screen::get().width() / 2));
    strip->setLocalPosition({h + 300, 349, 0});
    AudioMgr::Instance().PlaySFX("咻");
    tween::sequence()
        .append(tween::localMoveX(*strip, 0, 0.5f))
        .appendInterval(2)
        .append(tween::localMoveX(*strip, -h - 300, 0.5f));
    // The strip needs 0.5 s to enter and rests for 2 s, so the second whoosh at 2.5 s falls on the
    // start of its exit.
    wex::timers().after(2.5, [] { AudioMgr::Instance().PlaySFX("咻"); });
}

// ---------------------------------------------------------------- the bonus phase

void GamePanel::RewardTime() {
    // The large-cash flow may ask again while the win's run goes.
    if (wex::routines(world()).isRunning(*this, "Reward")) return;
    BottomDeftAim();
    // The HUD stays from level to level; the bonus phase belongs to the level that was won, so a
    // level loaded meanwhile never gets its bottles, its props' explosions or its bonus meteors.
    wex::startRoutine(*this, "Reward", Reward(), levelEnd.levelLife ? levelEnd.levelLife() : wex::Lifeline{});
}

// Plays the bonus phase in order: banner, magic bottles, prop explosions, then the engine's own
// reward routine. Each stage waits for a fixed time and not for a signal, so a change to an
// animation's length needs a matching change to the wait after it.
wex::Routine GamePanel::Reward() {
    // Counted before anything explodes, because the wait after GuideExplosion is sized by this
    // number.
    const int P = levelEnd.livePropCount ? levelEnd.livePropCount() : 0;
    auto* steps = level.RemainingSteps ? level.RemainingSteps() : nullptr;
    // With neither props nor steps left there is nothing to reward, so the pass flow starts
    // directly. It runs as the callback of SetDownLinePos, or at once if that link is empty.
    if (P == 0 && (!steps || steps->value() == 0)) {
        XDebug::Log("奖励时间:没有道具也没有步数,直接扫线");
        if (levelEnd.SetDownLinePos)
            levelEnd.SetDownLinePos([] {
                if (levelEnd.ShowGamePassStep1) levelEnd.ShowGamePassStep1();
            });
        else
            callLink(levelEnd.ShowGamePassStep1, "GamePanel.levelEnd.ShowGamePassStep1");
        co_return;
    }

    wex::Transform* banner = funTime.get();
    auto* image = banner ? banner->GetComponent<wex::Image>() : nullptr;
    auto* animator = banner ? banner->GetComponent<wex::Animator>() : nullptr;
    if (banner) {
        setShown(banner, true);
        // An earlier run shrank the banner to 0 and switched its image off, so both are restored
        // here.
        banner->setLocalScale(1);
        if (image) image->setEnabled(true);
    }
    wex::Ref<GamePanel> self(this);
    // The tweened value is unused. The tween serves as a 3 s clock whose updates keep calling
    // hideLargeCash, so a large-cash display that appears during the opening is hidden too.
    tween::to([] { return 0; }, [](int) {}, 1, 3.0f).onUpdate([] {
        if (levelEnd.hideLargeCash) levelEnd.hideLargeCash();
    });
    AudioMgr::Instance().PlaySFX("奖励时间弹出");
    co_await wex::waitSeconds(0.7);

    if (banner) {
        // The effect is decoration: a failure is logged and the routine goes on, as an escaping
        // exception would cut off the rest of the bonus phase.
        try {
            Pool::Instance().SpawnEffect(Pool::Effect_PoolName, kBonusEffect, banner->position(), 1, 1.5);
        } catch (const wex::GameError& e) {
            XDebug::LogError(std::string("奖励时间特效: ") + e.what());
        }
        setShown(childAt(banner, 0), true);
    }
    co_await wex::waitSeconds(1.3);

    if (banner) {
        if (image) image->setEnabled(false);
        if (animator) animator->setEnabled(false);
        tween::scale(*banner, 0.0f, 0.25f).setEase(wex::Ease::InBack);
    }
    co_await wex::waitSeconds(0.2);

    if (auto* bottles = levelEnd.magicBottles ? levelEnd.magicBottles() : nullptr; bottles && !bottles->empty()) {
        // A copy: a bottle that fires may leave the list.
        std::vector<wex::Ref<wex::Component>> list = *bottles;
        for (auto& b : list) {
            // An earlier bottle may have destroyed this one during the waits, so each reference is
            // checked just before it fires.
            if (wex::Component* c = b.get()) callLink(levelEnd.fireMagicBottle, "GamePanel.levelEnd.fireMagicBottle", *c);
            co_await wex::waitSeconds(kBottleGap);
        }
        // Drops the entries that firing left in the list, so no spent bottle stays registered.
        if (auto* again = levelEnd.magicBottles()) again->clear();
        co_await wex::waitSeconds(1);
    }

    if (banner = funTime.get(); banner) {
        if (auto* img = banner->GetComponent<wex::Image>()) img->setEnabled(false);
        // The animator was switched off for the shrink and the opening does not switch it on, so
        // it is enabled here for the next run.
        if (auto* anim = banner->GetComponent<wex::Animator>()) anim->setEnabled(true);
        setShown(banner, false);
    }
    callLink(levelEnd.GuideExplosion, "GamePanel.levelEnd.GuideExplosion");
    // Gives the explosions time to play: 0.3 s with no props, and 0.7 s more for each one, so 4
    // props wait 3.1 s.
    co_await wex::waitSeconds(P == 0 ? 0.3 : 0.3 + 0.7 * P);

    // The skip button first: the engine's routine hides it when it is done, which with nothing
    // left to do is at once, inside the call.
    setShown(RewardSkip ? &RewardSkip->transform() : nullptr, true);
    if (auto* b = funTime.get()) setShown(childAt(b, 0), false);
    callLink(levelEnd.RewardTime, "GamePanel.levelEnd.RewardTime");
}

// ---------------------------------------------------------------- the board's bonus meteors

void GamePanel::ShowBonusSteps(int n) {
    // Writes the text alone and leaves the RemainingSteps counter untouched.
    if (auto* t = RemainingStepsText.get()) t->setText(std::to_string(n));
}

wex::Transform* GamePanel::BonusFlyOrigin() {
    auto* t = RemainingStepsText.get();
    return t ? t->transform().parent() : nullptr;
}

void GamePanel::HideRewardSkip() {
    setShown(RewardSkip ? &RewardSkip->transform() : nullptr, false);
}

// ---------------------------------------------------------------- binding

void InstallHudLevelEnd() {
    using wex::GameManager;
    // The links are gathered in a local object and moved into place together, replacing the whole
    // earlier set. Each lambda looks its singleton up when called, so no pointer from the time of
    // binding is kept.
    HudLevelEnd e;
    e.livePropCount = [] { return static_cast<int>(wex::PropManger::Instance().allProp.size()); };
    e.GuideExplosion = [] { wex::PropManger::Instance().GuideExplosion(); };
    e.magicBottles = [] { return &GameManager::Instance().magicBottles; };
    e.fireMagicBottle = [](wex::Component& c) {
        // The list holds plain components; one that is not a MagicBottle is passed over.
        if (auto* bottle = dynamic_cast<wex::MagicBottle*>(&c)) bottle->OnClick();
    };
    e.levelLife = [] { return GameManager::Instance().levelLife(); };
    e.RewardTime = [] { GameManager::Instance().RewardTime(); };
    e.ShowGamePassStep1 = [] { GameManager::Instance().ShowGamePassStep1(); };
    e.SetDownLinePos = [](std::function<void()> cb) { wex::CameraManager::Instance().SetDownLinePos(std::move(cb)); };
    e.NeedMapGuide = [](int level) { return wex::World::current().service<LevelTables>().tables.NeedMapGuide(level); };
    e.setEliminatPower = [](int v) { GameManager::Instance().EliminatPower.set(v); };
    e.missingBoxStars = [] {
        return wex::DataManager::Instance().GetTargetBox() - GameManager::Instance().StarShineStarSub.value();
    };
    GamePanel::levelEnd = std::move(e);
}
