/*
 * Runs the main screen: it fits the layout to the window, keeps the balances current and routes
 * taps to panels, many of them owned by other layers. OnCreate() does the layout and starts the
 * envelope timers, Start() wires buttons and subscriptions, and Show() refreshes the box icon,
 * starts the music and resumes the tutorial. Features of other layers are reached through link
 * functions, and a missing one is logged instead of called. Delayed callbacks that use the panel
 * hold a Ref to it and check that it still exists.
 */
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
#include "screens/hud/envelope_source_links.h"
#include "screens/activity_panel_links.h"
#include "platform/time/timer_service.h"
#include "screens/hud/hud_wallet.h"
#include "screens/hud/treasure.h"
#include "screens/main/front_set_pop.h"
#include "screens/qa/test_panel_links.h"
#include "screens/map/infinite_scroll_view.h"
#include "screens/popups/add_pop.h"
#include "screens/popups/join_pop.h"
#include "platform/core/log.h"
#include "screens/tutorial/guide_mgr.h"

namespace {

// Returns a reference to the live record, so a read inside a tap handler sees the values at that
// moment.
wex::GameData& progress() { return wex::DataManager::Instance().data; }

// Lowers an element by subtracting from its anchored y: at y -100, a shift of 80 gives -180. A
// null transform, or one without a RectTransform, is left alone.
void shiftDown(wex::Transform* t, float by) {
    wex::RectTransform* r = t ? t->gameObject().rectTransform() : nullptr;
    if (!r) return;
    const wex::Vec2 p = r->anchoredPosition();
    r->setAnchoredPosition({p.x, p.y - by});
}

wex::Transform* parentOf(wex::Button* b) { return b ? b->transform().parent() : nullptr; }

// Runs `link` when its owner has installed it, else says that the link is missing.
void onClick(wex::Button* b, const std::function<void()>* link, const char* what) {
    // The listener keeps a pointer to the link, not a copy of it, so a function installed after
    // wiring still works. The pointed-to link must therefore outlive the button, as a static
    // member does.
    if (!b) return;
    b->onClick().addListener([link, what] {
        if (link && *link)
            (*link)();
        else
            wex::linkNotInstalled(what);
    });
}


// The box pop-up, which the activities install.
void showTreasurePop(TreasureType type) {
    if (ActivityPanelLinks::showTreasurePop)
        ActivityPanelLinks::showTreasurePop(type);
    else
        wex::linkNotInstalled("ActivityPanelLinks.showTreasurePop (TreasurePop)");
}

}  // namespace

// Empties the links by hand, one by one, so a link added to MainPanelLinks needs its own line here
// or it survives a reset.
void MainPanelLinks::Reset() {
    openWithdraw = nullptr;
    testEnvelope = nullptr;
    successBannerTest = nullptr;
    dailyShowSignPanel = nullptr;
    openSignPanel = nullptr;
    largeCash = nullptr;
    openLargeCash = nullptr;
    bigRedTest = nullptr;
    openLottery = nullptr;
    attachOrderWidget = nullptr;
    openSevenWithdraw = nullptr;
    openShareRed = nullptr;
    openPiggyBank = nullptr;
    wheelBeforeJoinPop = nullptr;
}

// 10000 coins make one yuan, so 12345 coins read 1.23 before the small unit sign.
std::string MainPanel::moneyTextOf(double coins) { return fmt::format("{:.2f}<size=23>元</size>", coins / 10000.0); }

// The amount is already in yuan, so it is not divided: 3.5 reads 3.50.
std::string MainPanel::largeCashTextOf(double yuan) { return fmt::format("{:.2f}<size=10>元</size>", yuan); }

// A panel can exist while hidden, so existence alone is not enough; activeInHierarchy also turns
// false when a parent is inactive.
bool mainPanelActive() {
    MainPanel* panel = UIManager::Instance().GetBase<MainPanel>();
    return panel && panel->gameObject().activeInHierarchy();
}

void MainPanel::OnCreate() {
    UIBase::OnCreate();
    const wex::Screen& screen = wex::Screen::get();
    // At least 1, so the ratio below cannot divide by zero.
    const int width = std::max(1, screen.windowWidth());
    ScreenFitPos = screen.windowHeight() / width > 1 ? kTallScreenShift : 0.0f;
    // The top bar gets an absolute position, whereas the two button groups below move relative to
    // where the template put them.
    if (wex::RectTransform* top = topParent.get()) top->setAnchoredPosition({0, -ScreenFitPos});
    // Moves the button's parent, so whatever shares that parent moves along with it.
    shiftDown(parentOf(pigCoinBtn.get()), ScreenFitPos);
    shiftDown(parentOf(signBtn.get()), ScreenFitPos);
    // The flying envelope of the main screen: first 0.5 s after creation, then every 40 s, shown
    // or not. It comes with the screen's other envelope sources (a bubble, the online-timer icon),
    // which the wallet makes when the screen starts.
    wex::Ref<MainPanel> self(this);
    // The envelope is fetched anew for each flight, and a null result, as when its source link is
    // not installed, skips that flight.
    auto fly = [self] {
        if (FlyingEnvelope* envelope = self ? self->magicFly1() : nullptr) envelope->BegainFly("Main");
    };
    flyEvery_ = wex::timers().every(kFlyEnvelopeEvery, fly, self);
    flyFirst_ = wex::timers().after(kFlyEnvelopeFirst, fly, self);
}

void MainPanel::Start() {
    UIBase::Start();
    // Called for its effect on the envelope sources; the returned envelope is not needed here.
    magicFly1();
    wex::Ref<MainPanel> self(this);
    if (IButton* b = fastStartBtn.get()) b->onClick().addListener([self] {
            if (self) self->OnFastStart();
        });
    BindCounters();
    // The order widget is attached only where the template has this child, and its absence is not
    // logged.
    if (wex::Transform* order = transform().find("OrderParent")) {
        if (MainPanelLinks::attachOrderWidget)
            MainPanelLinks::attachOrderWidget(*order);
        else
            wex::linkNotInstalled("MainPanelLinks.attachOrderWidget (OrderSystem, the cash-draw widget)");
    }
    // The map is looked up at the tap, so the button does nothing while no map is live.
    if (IButton* b = autoPosBtn.get()) b->onClick().addListener([] {
            if (InfiniteScrollView* map = InfiniteScrollView::Live()) map->AutomaticPos();
        });
    if (IButton* b = pauseBtn.get())
        b->onClick().addListener([] { UIManager::Instance().Show<FrontSetPop>(UIType::PopUp); });
    if (IButton* b = loveBtn.get()) b->onClick().addListener([] {
            UmengDisMgr::Instance().CountOnNumber("tl_icon");
            // Cleared before Show, so the flag is already in place when the pop-up opens.
            AddPopMgr::Instance().isPassivity = false;
            UIManager::Instance().Show<AddPop>(UIType::PopUp, AddEumn::Love);
        });
    if (IButton* b = dimoneBtn.get())
        b->onClick().addListener([] { UIManager::Instance().Show<AddPop>(UIType::PopUp, AddEumn::Diamond); });
    if (InfiniteScrollView* map = InfiniteScrollView::Live()) map->Init();
    WireFeatureButtons();
    if (wex::Button* b = ccBtn.get()) b->onClick().addListener([] {
            // The star count is read at the tap; below the threshold the tap does nothing.
            if (progress().ChallengeStar >= kChallengeBoxStars)
                showTreasurePop(TreasureType::Challenge);
        });
    // Tested once, when the panel starts: reaching the level later does not schedule the pop-up
    // from here. The link itself is looked up after the delay, which leaves time for it to be
    // installed.
    if (progress().UnlockLevel >= kDailyPopFromLevel)
        wex::timers().after(kDailyPopDelay, [] {
            if (MainPanelLinks::dailyShowSignPanel)
                MainPanelLinks::dailyShowSignPanel();
            else
                wex::linkNotInstalled("MainPanelLinks.dailyShowSignPanel (ShowDailyInfoDataControl.DailyShowSignPanel)");
        }, self);
}

// Ties the labels to their observable balances, so they change without a page refresh. The
// subscriptions are kept in members, and the handlers check both the panel and the label, since
// either may be gone.
void MainPanel::BindCounters() {
    wex::Ref<MainPanel> self(this);
    wex::GameManager& gm = wex::GameManager::Instance();
    // Rewrites the heart countdown whenever the clock publishes a time; with no LoveString the
    // label becomes empty.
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
                // The countdown shows only while hearts are below full. Its text is set here too,
                // so it does not have to wait for the next clock change.
                t->gameObject().SetActive(v < kFullHearts);
                t->setText(wex::TimeMgr::Instance().LoveString.value_or(""));
            }
        },
        self);
    // Either the link or the observable it returns may be missing. Both are checked just once, at
    // Start(), so a wallet installed after that leaves this label unbound.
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
                // The amount is the button's second child, index 1, so fewer than two children
                // means there is no label to fill. Reordering the children in the template would
                // send the text elsewhere.
                if (!b || b->transform().childCount() < 2) return;
                if (auto* t = b->transform().child(1)->GetComponent<wex::Text>()) t->setText(largeCashTextOf(v));
            },
            self);
    } else {
        wex::linkNotInstalled("LargeCashDataControl.largeCash (the large-cash amount on the main screen)");
    }
}

// Wires these taps to link functions; the text given with each one is what the log names when its
// link is empty.
void MainPanel::WireFeatureButtons() {
    onClick(cashBtn.get(), &MainPanelLinks::openWithdraw, "WithdrawUI (the withdraw panel)");
    onClick(pigCoinBtn.get(), &MainPanelLinks::openPiggyBank, "PiggyBankUI (the piggy bank)");
    onClick(redBagTest.get(), &MainPanelLinks::testEnvelope, "OpenRedPopup3 (the test envelope)");
    onClick(signBtn.get(), &MainPanelLinks::openSignPanel, "SignPanel (the sign-in panel, from the main screen)");
    onClick(passLevelBtn.get(), &MainPanelLinks::openLottery, "LotteryPanel (the lottery wheel)");
    onClick(dayCashBtn.get(), &MainPanelLinks::openSevenWithdraw, "SevenWithdrawPanel (the seven-day withdraw)");
    onClick(shareRedBtn.get(), &MainPanelLinks::openShareRed, "ShareRedPanel (the dividend gem)");
    onClick(largeCashBtn.get(), &MainPanelLinks::openLargeCash, "LargeCashTwoPanel (the large-cash pop-up, chat-wallet form)");
    onClick(cashSucTestBtn.get(), &MainPanelLinks::successBannerTest, "WithdrawSucPanel (the invented success banner)");
    TestPanelLinks::WireQaButton(QaBtn.get(), true);
}

// Repeats on every showing, unlike Start(): the icon is refreshed, the home music requested and
// the tutorial checked again.
void MainPanel::Show() {
    UIBase::Show();
    RefashPage();
    AudioMgr::Instance().PlayMusic("首页BGM");
    ShowGuide();
    UmengDisMgr::Instance().CountOnPeoples("FirstEnterLoadingsuccess");
    wex::GameManager::Instance().GetTicket();
}

// Does only the redraw part of Show(), so a refresh neither restarts the music nor reopens the
// tutorial.
void MainPanel::Refresh() {
    UIBase::Refresh();
    RefashPage();
}

// Only the box icon needs an explicit redraw here, as the balances arrive through their
// subscriptions. A missing icon or Treasure component is skipped.
void MainPanel::RefashPage() {
    if (wex::Transform* icon = treasure.get())
        if (auto* t = icon->GetComponent<Treasure>()) t->Init();
}

// Picks up the tutorial where it stopped. With step 1 open, it runs step 1 and chains step 3 from
// its callback; with step 1 done and step 3 open, it goes to step 3 alone; with both done, nothing
// happens.
void MainPanel::ShowGuide() {
    GuideMgr& guide = GuideMgr::Instance();
    if (!guide.GuideIsComplete(1)) {
        guide.ShowGuide_1([] {
            wex::log::info("开始第三步~");
            GuideMgr::Instance().ShowGuide_3([] { wex::log::info("开始第四步~"); });
        });
    } else if (!guide.GuideIsComplete(3)) {
        // Step 3 comes after a delay here, whereas the chain above starts it directly from the
        // callback of step 1.
        wex::timers().after(kGuideDelay, [] { GuideMgr::Instance().ShowGuide_3([] { wex::log::info("展示第四步~"); }); });
    }
}

// This visibility is more than looks: OnFastStart() reads it to decide whether the map must scroll
// first.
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
    // Scrolls first only if the auto-position button is switched on and a map is live. activeSelf
    // reads the button's own switch, whatever the state of its parents.
    if (autoPos && autoPos->gameObject().activeSelf() && map) {
        wex::Ref<MainPanel> self(this);
        // Passes the opening of the join pop-up to the map as its callback; the return below then
        // keeps the pop-up from also opening straight away.
        map->AutomaticPos([self] {
            if (self) self->OpenJoinPop();
        });
        return;
    }
    OpenJoinPop();
}

// Reads the unlocked level when the pop-up opens, so after a scroll it uses the value of that
// moment.
void MainPanel::OpenJoinPop() { UIManager::Instance().Show<JoinPop>(UIType::PopUp, progress().UnlockLevel); }

FlyingEnvelope* MainPanel::magicFly1() {
    // Without the link this logs and returns null, so callers must check the result before using
    // it.
    if (!EnvelopeSourceLinks::sourcesOn) {
        wex::linkNotInstalled("EnvelopeSourceLinks.sourcesOn (MagicFly)");
        return nullptr;
    }
    return EnvelopeSourceLinks::sourcesOn(transform(), "Main");
}

// The heart is the first child of the love button's parent, not of the button itself, so the order
// of children in the template matters. Returns null when the button, its parent or that child is
// missing.
wex::Transform* MainPanel::heartIcon() const {
    wex::Transform* p = parentOf(loveBtn.get());
    return p && p->childCount() > 0 ? p->child(0) : nullptr;
}
