/*
 * Runs the HUD of a level: it shows the goals, steps, score stars and wallet amounts, and turns
 * button taps into pop-ups or level actions. Start() wires the buttons and subscribes to the
 * observable values of the level and the wallet, while Show() resets and redraws what belongs to a
 * single level. The level, the wallet and the activities are reached through optional links, so a
 * link is tested before it is called. Delayed work and button handlers hold a wex::Ref to the
 * panel and look it up again when they run.
 */
#include "screens/hud/game_panel.h"

#include <charconv>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bridge/game_ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "gameplay/progress/data_manager.h"
#include "platform/input/screen.h"
#include "platform/ui/animator.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "screens/popups/in_game_pause.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "gameplay/level/not_built.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"
#include "screens/hud/envelope_source_links.h"
#include "screens/activity_panel_links.h"
#include "screens/hud/hud_wallet.h"
#include "screens/hud/treasure.h"
#include "screens/main/main_panel.h"
#include "screens/popups/add_pop.h"
#include "screens/popups/in_game_pause.h"
#include "screens/popups/no_step_pop.h"
#include "screens/qa/test_panel_links.h"
#include "screens/tutorial/guide_mgr.h"

namespace tween = wex::tween;

namespace {

// Child 0 of a target slot: the piece icon.
wex::Image* slotIcon(wex::Transform& slot) {
    return slot.childCount() > 0 ? slot.child(0)->GetComponent<wex::Image>() : nullptr;
}

wex::Text* slotText(wex::Transform& slot) {
    return slot.gameObject().GetComponentInChildren<wex::Text>(true);
}

wex::Image* slotComplete(wex::Transform& slot) {
    wex::Transform* c = slot.find("complete");
    return c ? c->GetComponent<wex::Image>() : nullptr;
}

// The HUD writes every slot text itself as a decimal integer; anything else reads as 0.
int parseCount(const std::string& text) {
    // from_chars leaves v untouched when it reads no digit, so an empty label gives 0.
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// Accepts the counts by value or behind a const or mutable pointer; any_cast matches the exact
// type only, so each form needs its own test. In the by-value case the result points into args and
// must not be kept after the event call.
const TargetCounts* countsOf(const ObjectArray& args) {
    if (args.empty()) return nullptr;
    if (auto* byValue = std::any_cast<TargetCounts>(&args[0])) return byValue;
    if (auto* byPointer = std::any_cast<const TargetCounts*>(&args[0])) return *byPointer;
    if (auto* mutablePointer = std::any_cast<TargetCounts*>(&args[0])) return *mutablePointer;
    return nullptr;
}

// Takes null, so callers can pass ref.get() without a test of their own.
void setShown(wex::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

wex::Image* parentImage(wex::Transform* star) {
    wex::Transform* p = star ? star->parent() : nullptr;
    return p ? p->GetComponent<wex::Image>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the board's side

GamePanel& GamePanelBoardSide::panel() {
    // static_cast checks nothing at run time, so this holds only while each GamePanelBoardSide
    // object is in fact a GamePanel.
    return static_cast<GamePanel&>(*this);
}

const GamePanel& GamePanelBoardSide::panel() const {
    return static_cast<const GamePanel&>(*this);
}

wex::Transform* GamePanelBoardSide::PassParent() {
    return panel().PassParent.get();
}

wex::Transform* GamePanelBoardSide::energybtn() {
    wex::Button* b = panel().energybtn.get();
    return b ? &b->transform() : nullptr;
}

bool GamePanelBoardSide::isOpenPropBubble() const {
    return panel().isOpenPropBubble;
}

void GamePanel::ClickPropBtn() {
    // Runs the same listeners as a tap. The one that opens the bubble is added in Start(), so an
    // earlier call does not open it.
    if (auto* b = propBtn.get()) b->onClick().invoke();
}

// ---------------------------------------------------------------- the panel

void GamePanel::OnCreate() {
    UIBase::OnCreate();
    const wex::Screen& screen = wex::Screen::get();
    // At least 1, because the next line divides by it.
    const int width = std::max(1, screen.windowWidth());
    // A window at least twice as tall as it is wide gets an offset of 60: 2400 / 1080 passes, 1920
    // / 1080 does not. The two buttons below move down by it once, and TopJoinAmin() adds it to
    // the top bar's slide.
    ScreenFitPos = screen.windowHeight() / width >= 2 ? 60.0f : 0.0f;
    for (wex::Button* b : {pigBtn.get(), TreasureBtn.get()}) {
        if (!b) continue;
        wex::Vec3 p = b->transform().localPosition();
        b->transform().setLocalPosition(wex::Vec3{p.x, p.y - ScreenFitPos, 0});
    }
    UmengDisMgr::Instance().CountOnPeoples("FirstEnterLoadingsuccess");
}

namespace {

// Adds `fn` to the button's click, run only while the panel lives.
void onClick(const wex::Ref<wex::Button>& button, const wex::Ref<GamePanel>& self, void (*fn)(GamePanel&)) {
    // The handler is a plain function pointer, so only a lambda without captures fits; it cannot
    // hold a bare this and gets the live panel as its argument. A missing button is skipped.
    if (wex::Button* b = button.get()) b->onClick().addListener([self, fn] {
            if (GamePanel* p = self.get()) fn(*p);
        });
}

}  // namespace

// Sets up what outlasts a single level; what changes with each level is left to Show(). Listeners
// are added to the buttons here, so running this twice would make each tap act twice.
void GamePanel::Start() {
    wex::Ref<GamePanel> self(this);
    StartBubblesAndSign();
    onClick(propBtn, self, [](GamePanel& p) { p.TogglePropBubble(); });
    if (wex::Button* b = CatBtn.get()) b->onClick().addListener([] {
            // The link is tested at the tap and not at wiring time, so a panel installed after
            // Start() still opens.
            if (ActivityPanelLinks::openCatPanel)
                ActivityPanelLinks::openCatPanel();
            else
                wex::linkNotInstalled("ActivityPanelLinks.openCatPanel (CatPanel)");
        });
    wex::GameData& progress = wex::DataManager::Instance().data;
    if (progress.FristJoinGame) {
        // The first level of an install: the banner that Show() started is the one; a second
        // banner at once would run the whole chain (and its input release) twice.
        progress.FristJoinGame = false;
    } else if (UIRoot* root = UIManager::Instance().root.get()) {
        root->HideMask();
    }
    // Reset before the subscription further down, so the reset itself is not reported to
    // OnEliminatPower().
    if (auto* power = level.EliminatPower ? level.EliminatPower() : nullptr) power->set(0);
    TestPanelLinks::WireQaButton(qaBtn.get(), false);
    AudioMgr::Instance().PlayMusic("战斗界面BGM");
    if (!GuideMgr::Instance().GuideIsComplete(1))
        GuideMgr::Instance().ShowGuide_1([] { wex::log::info("开始第三步~"); });
    wex::Transform& effect = Pool::Instance().Spawn(Pool::Effect_PoolName, kChooseEffect);
    effect.gameObject().SetActive(false);
    choosePorpEffect = wex::Ref<wex::Transform>(&effect);
    onClick(RewardSkip, self, [](GamePanel& p) {
        // Hidden before the skip runs, so a second tap cannot ask for it again.
        if (auto* skip = p.RewardSkip.get()) skip->gameObject().SetActive(false);
        if (level.SkipRewardTime) level.SkipRewardTime();
    });
    onClick(addDiamond, self, [](GamePanel&) { UIManager::Instance().Show<AddPop>(UIType::PopUp, AddEumn::Diamond); });
    if (auto* diamonds = level.DiamondSub ? level.DiamondSub() : nullptr)
        diamondSub_ = diamonds->subscribe(
            [this](const int& v) {
                if (auto* t = diamondText.get()) t->setText(std::to_string(v));
            },
            self);
    onClick(pauseBtn, self, [](GamePanel&) { UIManager::Instance().Show<InGamePause>(UIType::PopUp); });
    EventManager::Instance().AddEvent(MEventType::PassConditon, EventManager::EventDelegate(this, &GamePanel::RefrehPass));
    if (auto* power = level.EliminatPower ? level.EliminatPower() : nullptr)
        powerSub_ = power->subscribe([this](const int& a) { OnEliminatPower(a); }, self);
    if (auto* score = level.LevelScore ? level.LevelScore() : nullptr)
        scoreSub_ = score->subscribe([this](const int& s) { OnLevelScore(s); }, self);
    onClick(cashBtn, self, [](GamePanel&) {
        if (HudWallet::openWithdrawUI)
            HudWallet::openWithdrawUI();
        else
            wex::linkNotInstalled("HudWallet.openWithdrawUI (WithdrawUI)");
    });
    onClick(diamondBtn, self, [](GamePanel&) { UIManager::Instance().Show<AddPop>(UIType::PopUp, AddEumn::Diamond); });
    onClick(nextBtn, self, [](GamePanel& p) { p.LeaveLevel(); });
    onClick(stepBtn, self, [](GamePanel& p) { p.AddStepUI(); });
    onClick(bombBtn, self, [](GamePanel& p) { p.LiuxingBombUI(); });
    onClick(refreshBtn, self, [](GamePanel& p) { p.RefrehAllColor(); });
    if (auto* steps = level.RemainingSteps ? level.RemainingSteps() : nullptr)
        stepsSub_ = steps->subscribe([this](const int& n) { OnRemainingSteps(n); }, self);
    onClick(pigBtn, self, [](GamePanel&) {
        if (HudWallet::openPiggyBank)
            HudWallet::openPiggyBank();
        else
            wex::linkNotInstalled("HudWallet.openPiggyBank (PiggyBankUI)");
    });
    if (auto* coins = HudWallet::RedCoin ? HudWallet::RedCoin() : nullptr)
        cashSub_ = coins->subscribe(
            [this](const double& v) {
                if (auto* t = cashText.get()) t->setText(cashTextOf(v));
            },
            self);
    onClick(largeCashBtn, self, [](GamePanel& p) { p.BigRedTest(); });
    if (auto* yuan = HudWallet::LargeCash ? HudWallet::LargeCash() : nullptr)
        largeCashSub_ = yuan->subscribe(
            [this](const float& v) {
                wex::Button* b = largeCashBtn.get();
                // The amount is written on the button's first child; a button without children is
                // left alone.
                if (!b || b->transform().childCount() == 0) return;
                if (auto* t = b->transform().child(0)->GetComponent<wex::Text>()) t->setText(largeCashTextOf(v));
            },
            self);
    else
        wex::linkNotInstalled("LargeCashDataControl.largeCash (the large-cash amount on its button)");
}

void GamePanel::Show() {
    UIBase::Show();
    // The goals are written before the banner is started below, so its slots already hold this
    // level's icons and numbers.
    InitPassIocn();
    if (auto* t = levelText.get()) t->setText(fmt::format("关卡 {}", level.CurrentLevel ? level.CurrentLevel() : 0));
    // This count and the canStar flags cleared in InitStar() belong together. If only one were
    // reset, the next level would count on from the old total or withhold stars.
    nowLevelGetStar = 0;
    SHOW = false;
    if (UIRoot* root = UIManager::Instance().root.get()) root->ShowMask();
    // The level start banner releases the mask when it ends; one banner per level.
    InitStartPop();
    StartPopJoin();
    TopJoinAmin();
    BottomJoinAnim();
    RefreshBottomUI();
    RefresUI();
    InitStar();
    FlyHBFun();
    if (auto* b = energybtn.get())
        b->gameObject().SetActive(level.UnlockLevel && level.UnlockLevel() >= kEnergyFromLevel);
    if (auto* b = RewardSkip.get()) b->gameObject().SetActive(false);
    GameADControl::Instance().Banner(false);
}

// Rereads the step, piggy bank, treasure and diamond displays only; goals, stars and the banner
// keep their state in mid-level.
void GamePanel::Refresh() {
    RefresUI();
}

void GamePanel::Hide() {
    // Clears the effect and the animator flag on the energy bar, so the look of a full bar is not
    // carried past the hide.
    if (wex::Transform* bar = energyBar()) {
        if (wex::Transform* effect = bar->find("effect")) effect->gameObject().SetActive(false);
        if (auto* anim = bar->GetComponent<wex::Animator>()) anim->setBool("isFull", false);
    }
    if (FlyingEnvelope* fly = magicFly()) fly->Pause();
    SHOW = false;
    UIBase::Hide();
    TopExitAnim();
}

void GamePanel::LeaveLevel() {
    if (level.DestoryLevel) level.DestoryLevel();
    // A current level above 4 goes back to 1: level 5 becomes 1, while level 4 stays. Nothing
    // changes unless both the getter and the setter are installed.
    if (level.CurrentLevel && level.SetCurrentLevel && level.CurrentLevel() > 4) level.SetCurrentLevel(1);
    Hide();
    UIManager::Instance().Show<MainPanel>(UIType::Normal);
    if (auto* b = nextBtn.get()) b->gameObject().SetActive(false);
}

void GamePanel::BigRedTest() {
    if (HudWallet::openLargeCash)
        HudWallet::openLargeCash();
    else
        wex::linkNotInstalled("HudWallet::openLargeCash (the large-cash pop-up)");
}

void GamePanel::FlyHBFun() {
    // No envelope flies while only level 1 is unlocked; a missing link counts the same.
    if (!level.UnlockLevel || level.UnlockLevel() <= 1) return;
    // Ends a flight still under way, so the delayed start below does not land on top of it.
    if (FlyingEnvelope* fly = magicFly()) fly->Pause();
    wex::Ref<GamePanel> self(this);
    // Not cancelled by a hide: the flight starts over whatever the HUD shows then.
    wex::timers(world()).after(kFlyEnvelopeDelay, [self] {
        if (FlyingEnvelope* fly = self ? self->magicFly() : nullptr) fly->BegainFly("Game");
    });
}

// Asks the link anew at each use and stores no pointer, because the envelope belongs to the layer
// that built it; its protected destructor keeps the HUD from deleting it.
FlyingEnvelope* GamePanel::magicFly() {
    if (!EnvelopeSourceLinks::sourcesOn) {
        wex::linkNotInstalled("EnvelopeSourceLinks.sourcesOn (MagicFly)");
        return nullptr;
    }
    return EnvelopeSourceLinks::sourcesOn(transform(), "Game");
}

// The shown position is topAnimPos mirrored on both axes, plus the tall-screen offset: y = 100
// with an offset of 60 slides to -160. TopExitAnim() goes back to topAnimPos itself, without the
// offset.
void GamePanel::TopJoinAmin() {
    if (auto* top = topParent.get())
        tween::anchorPos(*top, wex::Vec2{-topAnimPos.x, -(topAnimPos.y + ScreenFitPos)}, animTime)
            .setEase(wex::Ease::InOutBack);
}

void GamePanel::TopExitAnim() {
    if (auto* top = topParent.get()) tween::anchorPos(*top, topAnimPos, animTime).setEase(wex::Ease::InOutBack);
}

void GamePanel::BottomJoinAnim() {
    wex::RectTransform* bottom = bottomParent.get();
    if (!bottom) return;
    // Children start one after the other, 0.2 s apart, so child 2 waits 0.4 s. Each ends at y = 0.
    for (int k = 0; k < bottom->childCount(); ++k)
        if (auto* child = bottom->child(k)->gameObject().rectTransform())
            tween::anchorPosY(*child, 0, animTime).setDelay(0.2f * static_cast<float>(k)).setEase(wex::Ease::InOutBack);
}

// Sets the children below the bar at once, without a tween, which gives BottomJoinAnim() a
// distance to cover. A child 100 high goes to y = -130; x is kept.
void GamePanel::BottomDeftAim() {
    wex::RectTransform* bottom = bottomParent.get();
    if (!bottom) return;
    for (int k = 0; k < bottom->childCount(); ++k)
        if (auto* child = bottom->child(k)->gameObject().rectTransform()) {
            const wex::Vec2 at = child->anchoredPosition();
            child->setAnchoredPosition(wex::Vec2{at.x, -30.0f - child->size().y});
        }
}

std::string GamePanel::cashTextOf(double coins) {
    // 10000 coins make one yuan, and the rest is cut, not rounded: 12345.9 coins become 123
    // hundredths, shown as 1.23.
    const auto hundredths = static_cast<long long>(std::trunc(coins)) / 100;
    const long long whole = hundredths / 100, cents = hundredths % 100;
    // The sign is taken from the hundredths because the whole part can be 0: -523 coins give -5
    // hundredths, whole 0, and must read -0.05.
    const char* sign = hundredths < 0 ? "-" : "";
    return fmt::format("{}{}.{:02}<color=23>元</color>", sign, std::llabs(whole), std::llabs(cents));
}

// The amount is in yuan already, so it is not scaled, and fmt rounds it to two places: 0.126 shows
// as 0.13, where cashTextOf() would cut.
std::string GamePanel::largeCashTextOf(float yuan) {
    return fmt::format("{:.2f}<size=20>元</size>", yuan);
}

void GamePanel::RefresUI() {
    auto* steps = level.RemainingSteps ? level.RemainingSteps() : nullptr;
    if (auto* t = RemainingStepsText.get(); t && steps) t->setText(std::to_string(steps->value()));
    // The link is tested before the label, so a missing link is logged even on a panel without
    // that label.
    if (!HudWallet::pigDeposit)
        wex::linkNotInstalled("HudWallet.pigDeposit (PiggyBankData.pigData.deposit)");
    else if (auto* t = pigText.get())
        t->setText(std::to_string(HudWallet::pigDeposit()));
    if (wex::Button* b = TreasureBtn.get())
        if (auto* t = b->transform().GetComponent<Treasure>()) t->Init();
    // Read from the player data and not through the DiamondSub link, so the label is filled even
    // when that link is empty.
    if (auto* t = diamondText.get()) t->setText(std::to_string(wex::DataManager::Instance().data.Diamond));
}

void GamePanel::InitPassIocn() {
    wex::Transform* row = PassParent.get();
    if (!row) return;
    // Counters still running from the level before would write their old numbers over the new
    // ones, so they are killed before any label is set. The list then holds one empty tween for
    // each slot, under the slot's index.
    for (auto& t : countTweens_) t.kill();
    countTweens_.assign(static_cast<std::size_t>(row->childCount()), wex::Tween{});
    wex::Transform* banner = startTraget.get();
    for (int i = 0; i < row->childCount(); ++i) {
        wex::Transform& slot = *row->child(i);
        // Every slot is hidden first and only the used ones are shown again below, so a level with
        // two goals after one with four leaves no old icons.
        slot.gameObject().SetActive(false);
        if (banner && i < banner->childCount()) banner->child(i)->gameObject().SetActive(false);
        if (auto* done = slotComplete(slot)) {
            tween::killTweensOf(*done);
            done->setFillAmount(0);
        }
    }
    const auto* targets = level.targets ? level.targets() : nullptr;
    // The slots are already hidden here, so without targets the row stays empty and does not show
    // the goals of an earlier level.
    if (!targets) {
        XDebug::LogError("场景未加载");
        return;
    }
    for (std::size_t i = 0; i < targets->size(); ++i) {
        // With five targets and four slots, the first four are shown and the problem is logged
        // once.
        if (static_cast<int>(i) >= row->childCount()) {
            XDebug::LogError(fmt::format("关卡目标 {} 个，目标栏只有 {} 格", targets->size(), row->childCount()));
            break;
        }
        const wex::ClearanceCondition& target = (*targets)[i];
        // The target row and the start banner's slots show the same targets.
        for (wex::Transform* slots : {row, banner}) {
            // The banner may have fewer slots than the row; goals beyond its last slot appear in
            // the row only.
            if (!slots || static_cast<int>(i) >= slots->childCount()) continue;
            wex::Transform& slot = *slots->child(static_cast<int>(i));
            slot.gameObject().SetActive(true);
            if (auto* icon = slotIcon(slot)) {
                icon->setSprite(std::string(DynamicMgr::kBallSprites) + target.key());
                icon->transform().setLocalScale(1.0f);
            }
            if (auto* text = slotText(slot)) text->setText(std::to_string(target.num));
        }
    }
}

// Takes the goal counts from the PassConditon event and hands each to UpdateSlot(). Counts go to
// slots by position, not by key, so the order of the map must match the order of level.targets,
// from which InitPassIocn() set the icons.
void GamePanel::RefrehPass(const ObjectArray& args) {
    const TargetCounts* counts = countsOf(args);
    if (!counts) {
        XDebug::LogError("PassConditon 缺少剩余目标");
        return;
    }
    wex::Transform* row = PassParent.get();
    if (!row) return;
    passIndex = 0;
    for (const auto& [key, count] : *counts) {
        if (passIndex >= row->childCount()) {
            XDebug::LogError(fmt::format("目标 {} 没有对应的目标格", key));
            break;
        }
        UpdateSlot(*row->child(passIndex), static_cast<std::size_t>(passIndex), count);
        passIndex += 1;
    }
}

void GamePanel::UpdateSlot(wex::Transform& slot, std::size_t index, int count) {
    wex::Text* text = slotText(slot);
    // The label itself is the record of the last number shown, so an unchanged count starts no
    // animation.
    if (text && text->text() != std::to_string(count)) {
        if (index >= countTweens_.size()) countTweens_.resize(index + 1);
        // Only one counter may write to a label. The new one starts from the number on show: if a
        // count from 9 to 5 is stopped at 7 and the goal is now 4, it runs from 7 to 4.
        countTweens_[index].kill();
        // Shared by the getter and the setter, which both run after this method has returned; a
        // local int would be gone by then.
        auto shown = std::make_shared<int>(parseCount(text->text()));
        wex::Ref<wex::Text> label(text);
        wex::Tween counter = tween::to(
            world(), [shown] { return *shown; },
            [shown, label](int v) {
                *shown = v;
                if (auto* l = label.get()) l->setText(std::to_string(v));
            },
            count, kCountSeconds);
        counter.setTarget(*text);
        countTweens_[index] = counter;
        if (auto* icon = slotIcon(slot)) {
            wex::Transform& t = icon->transform();
            // The icon grows to 1.2 and shrinks back to 1.0, half a second each way, alongside the
            // counter.
            tween::sequence(world())
                .append(tween::scale(t, 1.2f, 0.5f).setEase(wex::Ease::InOutBack))
                .append(tween::scale(t, 1.0f, 0.5f).setEase(wex::Ease::InOutBack))
                .setTarget(t);
        }
    }
    // Stands outside the text test, so the mark also fills when the label already reads 0.
    // InitPassIocn() empties it again for the next level.
    if (count <= 0)
        if (auto* done = slotComplete(slot)) tween::fill(*done, 1.0f, kCountSeconds);
}

void GamePanel::OnRemainingSteps(int n) {
    // Waits before offering the pop-up, as the last move may still finish the level. The test is
    // made both here and in OpenNoStepPop(), since the answer can change during the delay.
    if (n <= 0 && !overGame()) {
        wex::Ref<GamePanel> self(this);
        wex::timers(world()).after(
            kNoStepDelay,
            [self] {
                if (auto* p = self.get()) p->OpenNoStepPop();
            },
            self);
    }
    if (auto* t = RemainingStepsText.get()) t->setText(std::to_string(n));
}

void GamePanel::OpenNoStepPop() {
    // The game may have ended while the timer ran; the mask and the pop-ups are then left as they
    // are.
    if (overGame()) return;
    UIManager& ui = UIManager::Instance();
    if (UIRoot* root = ui.root.get()) root->HideMask();
    ui.Show<NoStepPop>(UIType::PopUp);
}

void GamePanel::OnLevelScore(int s) {
    // A score of 0 gives an empty bar without asking GetStarPro, which also covers a missing link.
    float fill = 0;
    if (s != 0 && level.GetStarPro) fill = level.GetStarPro(s);
    if (auto* bar = SorePro.get()) bar->setFillAmount(fill);
    if (level.starScores) {
        if (auto thresholds = level.starScores()) {
            // Tests all three thresholds each time, because one move can pass several: with 100,
            // 200 and 300, a jump from 50 to 250 gives stars 0 and 1. canStar keeps a star from
            // being given again at the next score.
            for (int i = 0; i < 3; ++i)
                if (s >= (*thresholds)[static_cast<std::size_t>(i)] && !canStar[static_cast<std::size_t>(i)])
                    AddNowLevelStar(i);
        }
    }
    if (auto* mirror = SorePro2.get()) {
        mirror->setFillAmount(fill);
        mirror->gameObject().SetActive(false);
    }
    if (fill >= 0.66f) setShown(scoreFull.get(), false);
}

void GamePanel::AddNowLevelStar(int index) {
    // The index goes straight into canStar, so anything outside 0 to 2 is turned away first.
    if (index < 0 || index >= 3) return;
    canStar[static_cast<std::size_t>(index)] = true;
    nowLevelGetStar += 1;
    if (!threeStar.empty())
        if (auto* img = parentImage(threeStar[0].get())) img->setEnabled(false);
    if (static_cast<std::size_t>(index) < threeStar.size())
        if (auto* star = threeStar[static_cast<std::size_t>(index)].get()) DynamicMgr::Instance().StarAnim(*star);
}

void GamePanel::InitStar() {
    for (std::size_t i = 0; i < canStar.size(); ++i) {
        canStar[i] = false;
        // The flag above is cleared even when the panel has no such star object, because
        // OnLevelScore() reads the flags and not the pictures.
        if (i >= threeStar.size()) continue;
        if (auto* star = threeStar[i].get()) {
            if (auto* img = parentImage(star)) img->setEnabled(true);
            // A star animation still running would scale the star up again after it is set to 0,
            // so it is killed first.
            tween::killTweensOf(*star);
            star->setLocalScale(0.0f);
        }
    }
    setShown(scoreFull.get(), false);
}

// Has no effect when the button is gone or has no child called "tip".
void GamePanel::IsShowCatTip(bool can) {
    if (auto* cat = CatBtn.get())
        if (wex::Transform* tip = cat->transform().find("tip")) tip->gameObject().SetActive(can);
}

// Opens or closes the prop bubble by scaling it. isOpenPropBubble changes only in the closing
// callback of each sequence, so the board sees the new state 0.4 s after the tap: 0.25 + 0.15 on
// opening, 0.15 + 0.25 on closing.
void GamePanel::TogglePropBubble() {
    wex::Transform* bubble = propParent.get();
    if (!bubble) return;
    wex::Ref<GamePanel> self(this);
    if (isOpenPropBubble) {
        tween::pauseTweensOf(*bubble);
        // Swells to 1.3 before it shrinks to nothing. On opening it also passes through 1.3 and
        // then rests at 1.2, not at 1.
        bubbleTween_ = tween::sequence(world())
                           .append(tween::scale(*bubble, 1.3f, 0.15f))
                           .append(tween::scale(*bubble, 0.0f, 0.25f))
                           .appendCallback([self] {
                               if (self) self->isOpenPropBubble = false;
                           });
    } else {
        bubbleTween_ = tween::sequence(world())
                           .append(tween::scale(*bubble, 1.3f, 0.25f))
                           .append(tween::scale(*bubble, 1.2f, 0.15f))
                           .appendCallback([self] {
                               if (self) self->isOpenPropBubble = true;
                           });
    }
}
