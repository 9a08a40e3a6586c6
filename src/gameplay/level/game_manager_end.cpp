// The level's end: the win, the bonus meteors and their skip, the win envelope with its ad
// cadence and the hand-over to the pass pop-up; the ticket reward, focus changes and the wake-up
// envelope.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "bridge/ad_control.h"
#include "bridge/android_control.h"
#include "bridge/awaken_envelope.h"
#include "bridge/bridge_links.h"
#include "bridge/game_ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/level_end_links.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/props/prop_manger.h"
#include "platform/time/routine_service.h"
#include "platform/time/timer_service.h"

namespace wex {

namespace {

constexpr const char* kWinVideo = "win_hb_video";
constexpr const char* kDoubleKey = "双倍key";

void showPassPop() {
    if (auto& link = LevelEndLinks::Get().showPassPop)
        link();
    else
        linkNotInstalled("LevelEndLinks.showPassPop (UIManager.Show<PassPop>)");
}

// The envelope pop-ups are installed by their owners; without them the win still hands over.
bool envelopesBuilt() {
    const BridgeLinks& b = BridgeLinks::Get();
    return b.openRedPopup3.open && b.openRedPopup3.hideDefault && b.redTwoPopup.open && b.redTwoPopup.hideEffect &&
           b.getRedIcon && b.nowCanCash && b.updateRedIcon && b.isCash;
}

void hideStepOneDefault() {
    BridgeLinks::need(BridgeLinks::Get().openRedPopup3.hideDefault, "OpenRedPopup3.defult")();
}

// Runs once, whichever of a video's replies comes first.
struct Once {
    bool done = false;
    bool take() { return !std::exchange(done, true); }
};

}  // namespace

// ---------------------------------------------------------------- the win

void GameManager::PassGame() {
    CanPop = false;
    if (RemainingSteps.value() < 0) return;
    OverGame = true;
    if (!CanReward) return;
    UIRoot::Instance().ShowMask();
    timers(World::current())
        .after(
            kPassHandOver,
            [this] {
                if (BoardHud* h = hud())
                    h->RewardTime();
                else
                    linkNotInstalled("GameManager.gamePanel (GamePanel.RewardTime)");
            },
            levelLife());
}

void GameManager::RewardTime() {
    if (isRewardTime) return;  // the phase runs once per level, however often the HUD asks
    isRewardTime = true;
    // The engine outlives its levels; the bonus phase belongs to this one and ends with it.
    startRoutine(*this, "StartFlyStep", StartFlyStep(), levelLife());
}

// ---------------------------------------------------------------- the bonus meteors

Routine GameManager::StartFlyStep() {
    allProp.clear();
    times = RemainingSteps.value();
    const std::uint64_t serial = levelSerial_;
    for (int i = 0; i < times; ++i) {
        co_await waitSeconds(kMeteorGap);
        BoardHud* h = hud();
        if (h) h->ShowBonusSteps(times - 1 - i);
        const Vec3 target = RomdRangBallPos();
        LevelScore.set(LevelScore.value() + kMeteorScore);
        AudioMgr::Instance().PlaySFX("步数流星");
        Transform* from = h ? h->BonusFlyOrigin() : nullptr;
        const Vec3 origin = from ? from->position() : target;
        Ref<GameManager> self(this);
        DynamicMgr::Instance().FlyEffectCurve(origin, target, std::string(Pool::StepLiuXin), kMeteorFlight, 0.5f, 5,
                                              [self, serial, target] {
                                                  // A meteor of a level that has ended lands nowhere.
                                                  if (!self || !self->levelIsCurrent(serial)) return;
                                                  Prop* p = self->CreateProp(Porp_Size::大, target.xy(), SortType::Red,
                                                                             1, true);
                                                  if (p) self->allProp.push_back(p->thisSpawn());
                                              });
    }

    PropManger& props = PropManger::Instance();
    const float L = 0.5f * props.GetShackLevel("Red", 1, Porp_Size::小);
    const float T = props.GetShackTime("Red", 1, Porp_Size::小);
    const int n = std::min<int>(kPaced, static_cast<int>(allProp.size()));
    float w = 0.2f;
    for (int k = 0; k < n; ++k) {
        firePaced(allProp[k].get(), L, T);
        w -= 0.02f;
        co_await waitSeconds(std::max(0.0f, w));
    }
    for (std::size_t k = kPaced; k < allProp.size(); ++k) {
        firePaced(allProp[k].get(), L, T);
        co_await waitSeconds(0.02);
    }

    if (times != 0) CameraManager::Instance().SetShake(3, 0.5f);
    if (BoardHud* h = hud()) h->HideRewardSkip();
    co_await waitSeconds(0.7);
    Ref<GameManager> self(this);
    CameraManager::Instance().SetDownLinePos([self, serial] {
        if (self && self->levelIsCurrent(serial)) self->ShowGamePassStep1();
    });
}

void GameManager::firePaced(Prop* p, float level, float seconds) {
    // A prop the chain of an earlier one already set off (or took off the board) is not fired again.
    if (p && p->canTiggle && !p->isReady) p->OnClick();
    CameraManager::Instance().SetShake(level, seconds);
}

void GameManager::SkipRewardTime() {
    if (!isRewardTime || skippedSerial_ == levelSerial_ || handedOverSerial_ == levelSerial_) return;
    skippedSerial_ = levelSerial_;
    propRang2D.clear();
    LevelScore.set(LevelScore.value() + RemainingSteps.value() * kSkipScorePerStep);
    stopRoutine(*this, "StartFlyStep");
    const std::uint64_t serial = levelSerial_;
    Ref<GameManager> self(this);
    CameraManager::Instance().SetDownLinePos([self, serial] {
        if (self && self->levelIsCurrent(serial)) self->ShowGamePassStep1();
    });
}

// ---------------------------------------------------------------- the win envelope

void GameManager::ShowGamePassStep1() {
    // The sweep line of the meteors and the one of a skip may both end: one envelope per win.
    if (handedOverSerial_ == levelSerial_) return;
    handedOverSerial_ = levelSerial_;
    timers(World::current()).after(kMaskRelease, [level = levelLife()] {
        // A level loaded meanwhile owns the mask now (its start banner releases it); with no
        // level at all nothing else would take the mask down.
        if (!level.alive() && GameManager::Instance().level) return;
        UIRoot::Instance().HideMask();
    });
    AdControl::Instance().JoinLevelNum += 1;
    if (!envelopesBuilt()) {
        linkNotInstalled("BridgeLinks.openRedPopup3 / redTwoPopup (the win envelope)");
        showPassPop();
        return;
    }
    if (CurrentLevel == DataManager::Instance().data.UnlockLevel)
        UmengDisMgr::Instance().CountOnPeoples("win_hb_show", std::to_string(CurrentLevel));
    Ref<GameManager> self(this);
    auto onOpen = [self] {
        if (!self) return;
        self->lxClose = 0;
        timers(World::current()).after(
            0,
            [self] {
                if (self) self->openWinStepTwo(true);
            },
            self->levelLife());
    };
    auto onClose = [self] {
        if (self) self->closeWinStepOne();
    };
    BridgeLinks::Get().openRedPopup3.open(kWinVideo, 0, onOpen, onClose);
}

void GameManager::openWinStepTwo(bool handOver) {
    BridgeLinks& b = BridgeLinks::Get();
    const int coins = BridgeLinks::need(b.getRedIcon, "RedWithdrawData.GetRedIcon")();
    const float tier = BridgeLinks::need(b.nowCanCash, "RedWithdrawData.NowCanCash")();
    float voucher = static_cast<float>(coins) / (tier * 10000.0f);
    if (!std::isfinite(voucher)) voucher = 0;  // a wallet without a tier shows an empty bar
    Ref<GameManager> self(this);
    auto onClose = [self, coins, handOver] {
        BridgeLinks& links = BridgeLinks::Get();
        if (!BridgeLinks::need(links.isCash, "GameManager.isCash")())
            BridgeLinks::need(links.updateRedIcon, "RedWithdrawData.UpdateRedIcon")(coins);
        if (handOver && self)
            UmengDisMgr::Instance().CountOnPeoples("win_hb_get", std::to_string(self->CurrentLevel));
        BridgeLinks::need(links.redTwoPopup.hideEffect, "RedTwoPopup.effect")();
        if (handOver) showPassPop();
        XDebug::Log("关闭红包二级界面");
    };
    BridgeLinks::need(b.redTwoPopup.open, "RedTwoPopup.OnOpen")(voucher, coins, kDoubleKey, onClose, true);
    hideStepOneDefault();
}

void GameManager::closeWinStepOne() {
    XDebug::Log("关闭红包一级界面");
    hideStepOneDefault();
    if (DataManager::Instance().data.UnlockLevel < kCadenceFromLevel) {
        showPassPop();
        return;
    }
    lxClose += 1;
    switch (lxClose % 3) {
    case 1:
        GameADControl::Instance().ShowIntAd("win_qt1_half");
        showPassPop();
        return;
    case 2:
        GameADControl::Instance().ShowIntAd("win_qt2_int");
        showPassPop();
        return;
    default:
        break;
    }
    // Every third close offers the envelope once more for a video. Exactly one of its replies
    // acts; a failed video leads on to the pass pop-up like a closed one, so the win never stalls.
    auto once = std::make_shared<Once>();
    Ref<GameManager> self(this);
    auto complete = [self, once] {
        if (!once->take()) return;
        AndroidControl::Instance().AdCloseCallback = nullptr;
        if (self) {
            timers(World::current()).after(
                0,
                [self] {
                    if (self) self->openWinStepTwo(true);
                },
                self->levelLife());
        } else {
            showPassPop();
        }
    };
    auto leave = [once] {
        if (once->take()) showPassPop();
    };
    AdControl::Instance().ShowRwAd("win_qt3_video", complete, leave, leave);
}

// ---------------------------------------------------------------- tickets, focus, wake-up

void GameManager::GetTicket() {
    std::vector<int>& tickets = DataManager::Instance().data.TicketLevel;
    auto it = std::find(tickets.begin(), tickets.end(), CurrentLevel);
    if (it == tickets.end()) return;
    LevelEndLinks& links = LevelEndLinks::Get();
    if (links.addLotteryPaper)
        links.addLotteryPaper(1);
    else
        linkNotInstalled("LevelEndLinks.addLotteryPaper (LotteryDataManger.AddLotteryPaper)");
    if (links.showTicketReward)
        links.showTicketReward();
    else
        linkNotInstalled("LevelEndLinks.showTicketReward (RewardPop, the ticket reward)");
    tickets.erase(it);
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        DataManager::Instance().SaveGameData();
        return;
    }
    AdControl& ads = AdControl::Instance();
    auto& link = LevelEndLinks::Get().mainScreen;
    if (!link) linkNotInstalled("LevelEndLinks.mainScreen (the main screen's state)");
    const auto screen = link ? link() : LevelEndLinks::MainScreen::Missing;
    if (!ads.canAwake || DataManager::Instance().data.UnlockLevel < kCadenceFromLevel ||
        screen == LevelEndLinks::MainScreen::Missing) {
        ads.canAwake = true;
        return;
    }
    if (screen == LevelEndLinks::MainScreen::Active) ads.ShowIntAd(GameADControl::EnableGameADKEY);
}

void GameManager::ComplwteAdGameAwakeCallBack() {
    AwakenEnvelope::Open();
}

}  // namespace wex
