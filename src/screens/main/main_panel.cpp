#include "screens/main/main_panel.h"

#include <fmt/format.h>

#include "bridge/umeng_dis_mgr.h"
#include "foundation/audio/audio_mgr.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "foundation/ui/ui_manager.h"
#include "platform/input/screen.h"
#include "screens/hud/hud_wallet.h"
#include "screens/main/front_set_pop.h"
#include "screens/map/infinite_scroll_view.h"
#include "screens/popups/join_pop.h"

namespace {

wex::GameData& progress() { return wex::DataManager::Instance().data; }

void shiftDown(wex::Transform* t, float by) {
    wex::RectTransform* r = t ? t->gameObject().rectTransform() : nullptr;
    if (!r) return;
    const wex::Vec2 p = r->anchoredPosition();
    r->setAnchoredPosition({p.x, p.y - by});
}

wex::Transform* parentOf(wex::Button* b) { return b ? b->transform().parent() : nullptr; }

// Runs `link` when its owner has installed it, else says once that its pop-up is not built.
void onClick(wex::Button* b, const std::function<void()>* link, const char* what) {
    if (!b) return;
    b->onClick().addListener([link, what] {
        if (link && *link)
            (*link)();
        else
            wex::notBuiltYet(what);
    });
}

void notBuiltButton(wex::Button* b, const char* what) { onClick(b, nullptr, what); }

}  // namespace

void MainPanelLinks::Reset() {
    openWithdraw = nullptr;
    testEnvelope = nullptr;
    successBannerTest = nullptr;
    dailyShowSignPanel = nullptr;
    largeCash = nullptr;
    openLargeCash = nullptr;
    bigRedTest = nullptr;
    openPiggyBank = nullptr;
    wheelBeforeJoinPop = nullptr;
}

std::string MainPanel::moneyTextOf(double coins) { return fmt::format("{:.2f}<size=23>元</size>", coins / 10000.0); }

std::string MainPanel::largeCashTextOf(double yuan) { return fmt::format("{:.2f}<size=10>元</size>", yuan); }

bool mainPanelActive() {
    MainPanel* panel = UIManager::Instance().GetBase<MainPanel>();
    return panel && panel->gameObject().activeInHierarchy();
}

void MainPanel::OnCreate() {
    UIBase::OnCreate();
    const wex::Screen& screen = wex::Screen::get();
    const int width = std::max(1, screen.windowWidth());
    ScreenFitPos = screen.windowHeight() / width > 1 ? kTallScreenShift : 0.0f;
    if (wex::RectTransform* top = topParent.get()) top->setAnchoredPosition({0, -ScreenFitPos});
    shiftDown(parentOf(pigCoinBtn.get()), ScreenFitPos);
    shiftDown(parentOf(signBtn.get()), ScreenFitPos);
    // The flying envelope of the main screen: first 0.5 s after creation, then every 40 s, shown
    // or not. Its flight is drawn by the envelope sources.
    auto fly = [] { wex::notBuiltYet("MagicFly.BegainFly(\"Main\") (the main screen's flying envelope)"); };
    flyEvery_ = wex::timers().every(kFlyEnvelopeEvery, fly, wex::Ref<MainPanel>(this));
    flyFirst_ = wex::timers().after(kFlyEnvelopeFirst, fly, wex::Ref<MainPanel>(this));
}

void MainPanel::Start() {
    UIBase::Start();
    wex::Ref<MainPanel> self(this);
    if (IButton* b = fastStartBtn.get()) b->onClick().addListener([self] {
            if (self) self->OnFastStart();
        });
    BindCounters();
    if (IButton* b = autoPosBtn.get()) b->onClick().addListener([] {
            if (InfiniteScrollView* map = InfiniteScrollView::Live()) map->AutomaticPos();
        });
    if (IButton* b = pauseBtn.get())
        b->onClick().addListener([] { UIManager::Instance().Show<FrontSetPop>(UIType::PopUp); });
    if (IButton* b = loveBtn.get()) b->onClick().addListener([] {
            UmengDisMgr::Instance().CountOnNumber("tl_icon");
            wex::notBuiltYet("UIManager.Show<AddPop> (the heart top-up, AddEumn.Love, AddPopMgr.isPassivity false)");
        });
    notBuiltButton(dimoneBtn.get(), "UIManager.Show<AddPop> (the diamond top-up, AddEumn.Diamond)");
    if (InfiniteScrollView* map = InfiniteScrollView::Live()) map->Init();
    WireFeatureButtons();
    if (wex::Button* b = ccBtn.get()) b->onClick().addListener([] {
            if (progress().ChallengeStar >= kChallengeBoxStars)
                wex::notBuiltYet("UIManager.Show<TreasurePop> (the challenge box, TreasureType.Challenge)");
        });
    if (progress().UnlockLevel >= kDailyPopFromLevel)
        wex::timers().after(kDailyPopDelay, [] {
            if (MainPanelLinks::dailyShowSignPanel)
                MainPanelLinks::dailyShowSignPanel();
            else
                wex::notBuiltYet("ShowDailyInfoDataControl.DailyShowSignPanel (the daily pop-ups)");
        }, self);
}

void MainPanel::BindCounters() {
    wex::Ref<MainPanel> self(this);
    wex::GameManager& gm = wex::GameManager::Instance();
    clockSub_ = wex::TimeClock::NowTimeListening.subscribe(
        [self](const wex::DateTime&) {
            if (!self) return;
            if (auto* t = self->LoveCuntDown.get()) t->setText(wex::TimeMgr::Instance().LoveString.value_or(""));
        },
        self);
    diamondSub_ = gm.DiamondSub.subscribe(
        [self](const int& v) {
            if (auto* t = self ? self->dimondText.get() : nullptr) t->setText(std::to_string(v));
        },
        self);
    loveSub_ = gm.LoveStar.subscribe(
        [self](const int& v) {
            if (!self) return;
            if (auto* t = self->loveText.get()) t->setText(std::to_string(v));
            if (auto* t = self->LoveCuntDown.get()) {
                t->gameObject().SetActive(v < kFullHearts);
                t->setText(wex::TimeMgr::Instance().LoveString.value_or(""));
            }
        },
        self);
    if (auto* coins = HudWallet::RedCoin ? HudWallet::RedCoin() : nullptr)
        moneySub_ = coins->subscribe(
            [self](const double& v) {
                if (auto* t = self ? self->moneyText.get() : nullptr) t->setText(moneyTextOf(v));
            },
            self);
    if (auto* cash = MainPanelLinks::largeCash ? MainPanelLinks::largeCash() : nullptr) {
        largeCashSub_ = cash->subscribe(
            [self](const float& v) {
                IButton* b = self ? self->largeCashBtn.get() : nullptr;
                if (!b || b->transform().childCount() < 2) return;
                if (auto* t = b->transform().child(1)->GetComponent<wex::Text>()) t->setText(largeCashTextOf(v));
            },
            self);
    } else {
        wex::notBuiltYet("LargeCashDataControl.largeCash (the large-cash amount on the main screen)");
    }
}

void MainPanel::WireFeatureButtons() {
    onClick(cashBtn.get(), &MainPanelLinks::openWithdraw, "WithdrawUI (the withdraw panel)");
    onClick(pigCoinBtn.get(), &MainPanelLinks::openPiggyBank, "PiggyBankUI (the piggy bank)");
    onClick(redBagTest.get(), &MainPanelLinks::testEnvelope, "OpenRedPopup3 (the test envelope)");
    notBuiltButton(signBtn.get(), "SignPanel (the sign-in panel, from the main screen)");
    notBuiltButton(passLevelBtn.get(), "LotteryPanel (the lottery wheel)");
    notBuiltButton(dayCashBtn.get(), "SevenWithdrawPanel (the seven-day withdraw)");
    notBuiltButton(shareRedBtn.get(), "ShareRedPanel (the dividend gem)");
    onClick(largeCashBtn.get(), &MainPanelLinks::openLargeCash, "LargeCashTwoPanel (the large-cash pop-up, chat-wallet form)");
    onClick(cashSucTestBtn.get(), &MainPanelLinks::successBannerTest, "WithdrawSucPanel (the invented success banner)");
    notBuiltButton(QaBtn.get(), "GameQAPanel (the test panel)");
}

void MainPanel::Show() {
    UIBase::Show();
    RefashPage();
    AudioMgr::Instance().PlayMusic("首页BGM");
    ShowGuide();
    UmengDisMgr::Instance().CountOnPeoples("FirstEnterLoadingsuccess");
    wex::GameManager::Instance().GetTicket();
}

void MainPanel::Refresh() {
    UIBase::Refresh();
    RefashPage();
}

void MainPanel::RefashPage() { wex::notBuiltYet("Treasure.Init (the star-box icon on the main screen)"); }

void MainPanel::ShowGuide() { wex::notBuiltYet("GuideMgr.ShowGuide_1 / ShowGuide_3 (the tutorial, from the main screen)"); }

void MainPanel::SetAutoPosBtn(bool show) {
    if (IButton* b = autoPosBtn.get()) b->gameObject().SetActive(show);
}

void MainPanel::BigRedTest() {
    if (MainPanelLinks::bigRedTest)
        MainPanelLinks::bigRedTest();
    else
        wex::linkNotInstalled("MainPanelLinks::bigRedTest (the large-cash test flow)");
}

void MainPanel::OnFastStart() {
    IButton* autoPos = autoPosBtn.get();
    InfiniteScrollView* map = InfiniteScrollView::Live();
    if (autoPos && autoPos->gameObject().activeSelf() && map) {
        wex::Ref<MainPanel> self(this);
        map->AutomaticPos([self] {
            if (self) self->OpenJoinPop();
        });
        return;
    }
    OpenJoinPop();
}

void MainPanel::OpenJoinPop() { UIManager::Instance().Show<JoinPop>(UIType::PopUp, progress().UnlockLevel); }

wex::Transform* MainPanel::heartIcon() const {
    wex::Transform* p = parentOf(loveBtn.get());
    return p && p->childCount() > 0 ? p->child(0) : nullptr;
}
