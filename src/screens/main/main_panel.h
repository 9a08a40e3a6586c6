#pragma once
// MainPanel: the main screen, between levels. The app opens straight into the unlocked level; the
// main screen is shown (UIManager::Show<MainPanel>(UIType::Normal)) when the player leaves a
// level through the HUD's next button or the pause pop-up, and hidden again when a level starts
// from the level start pop-up. It hosts the level map, the counters of hearts, diamonds, red coins
// and large cash, and one button per feature pop-up.
//
// Order on first creation: the creation hook, Show(), Refresh(), then the start before the next
// frame (counter bindings, button wiring, the map's Init). Every later appearance runs Show() and
// Refresh() again: the home music, the tutorial start, the once-per-install analytics and the
// ticket payment of a won ticket level (GameManager::GetTicket) come with every show.
//
// Feature pop-ups that live in the layers above the screens (the withdraw panel, the envelopes,
// the activities) are reached through MainPanelLinks, which their owners fill; an empty link
// logs once that its pop-up is not built yet.
#include <functional>
#include <string>

#include "foundation/ui/i_button.h"
#include "foundation/core/link_census.h"
#include "foundation/ui/ui_base.h"
#include "platform/core/observable.h"
#include "platform/time/timer_service.h"
#include "platform/ui/text.h"

struct MainPanelLinks {
    // cashBtn: WithdrawUI opened, then its UpdateUI().
    static inline std::function<void()> openWithdraw;
    // redBagTest: the test envelope (OpenRedPopup3 without a video, then RedTwoPopup).
    static inline std::function<void()> testEnvelope;
    // cashSucTestBtn: WithdrawSucPanel filled with an invented success.
    static inline std::function<void()> successBannerTest;
    // The daily auto-pop-ups (ShowDailyInfoDataControl.DailyShowSignPanel).
    static inline std::function<void()> dailyShowSignPanel;
    // signBtn: the sign-in panel with the standard listener set.
    static inline std::function<void()> openSignPanel;
    // The large-cash total (LargeCashDataControl.largeCash), shown on largeCashBtn.
    static inline std::function<wex::ObservableValue<float>*()> largeCash;
    // largeCashBtn: the large-cash progress pop-up in its chat-wallet form.
    static inline std::function<void()> openLargeCash;
    // BigRedTest: the large-cash flow at once, without a video.
    static inline std::function<void()> bigRedTest;
    // dayCashBtn: the seven-day withdraw pop-up (SevenWithdrawPanel).
    static inline std::function<void()> openSevenWithdraw;
    // shareRedBtn: the dividend-gem pop-up (ShareRedPanel).
    static inline std::function<void()> openShareRed;
    // pigCoinBtn: PiggyBankUI opened, then its OnRefresh().
    static inline std::function<void()> openPiggyBank;

    // passLevelBtn and a map level's ticket: the lottery wheel (UIManager.ShowPopUp<LotteryPanel>).
    static inline std::function<void()> openLottery;
    // The cash-draw widget (OrderSystem), placed in the main screen's OrderParent when it starts.
    static inline std::function<void(wex::Transform& parent)> attachOrderWidget;
    // After the avatar's walk: when the wheel is due (LotteryPanel.isShowPanel), clears it, opens
    // the wheel with the level start pop-up as its close action and answers true.
    static inline std::function<bool()> wheelBeforeJoinPop;

    static void Reset();

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    static void census(wex::LinkCensus& c) {
        WEX_LINK(c, openWithdraw);
        WEX_LINK(c, testEnvelope);
        WEX_LINK(c, successBannerTest);
        WEX_LINK(c, dailyShowSignPanel);
        WEX_LINK(c, openSignPanel);
        WEX_LINK(c, largeCash);
        WEX_LINK(c, openLargeCash);
        WEX_LINK(c, bigRedTest);
        WEX_LINK(c, openLottery);
        WEX_LINK(c, attachOrderWidget);
        WEX_LINK(c, openSevenWithdraw);
        WEX_LINK(c, openShareRed);
        WEX_LINK(c, openPiggyBank);
        WEX_LINK(c, wheelBeforeJoinPop);
    }
};

class FlyingEnvelope;

class MainPanel : public UIBase {
    WEX_COMPONENT(MainPanel)
public:
    static constexpr double kFlyEnvelopeFirst = 0.5;
    static constexpr double kFlyEnvelopeEvery = 40;
    static constexpr double kDailyPopDelay = 1;
    static constexpr int kDailyPopFromLevel = 6;
    static constexpr int kFullHearts = 10;
    static constexpr int kChallengeBoxStars = 10;
    static constexpr float kTallScreenShift = 40;
    static constexpr double kGuideDelay = 0.5;  // the level-join step follows the screen this late

    // ---- fields, in declaration order
    wex::Ref<wex::RectTransform> topParent;
    wex::Ref<wex::Text> loveText;
    wex::Ref<wex::Text> LoveCuntDown;
    wex::Ref<wex::Text> moneyText;
    wex::Ref<wex::Text> dimondText;
    wex::Ref<IButton> loveBtn;
    wex::Ref<IButton> cashBtn;
    wex::Ref<IButton> dimoneBtn;
    wex::Ref<IButton> pauseBtn;
    wex::Ref<IButton> largeCashBtn;
    wex::Ref<wex::Transform> treasure;  // the star-box icon
    wex::Ref<IButton> fastStartBtn;
    wex::Ref<wex::Button> ccBtn;
    wex::Ref<wex::Button> pigCoinBtn;
    wex::Ref<wex::Button> dayCashBtn;
    wex::Ref<wex::Button> passLevelBtn;
    wex::Ref<wex::Button> objectLotteryBtn;
    wex::Ref<wex::Button> shareRedBtn;
    wex::Ref<wex::Button> achiTaskBtn;
    wex::Ref<wex::Button> signBtn;
    wex::Ref<wex::Button> redBagTest;
    wex::Ref<wex::Button> cashSucTestBtn;
    wex::Ref<wex::Button> QaBtn;
    wex::Ref<IButton> autoPosBtn;
    float ScreenFitPos = 0;

    void OnCreate() override;
    void Show() override;
    using UIBase::Show;
    void Refresh() override;

    void ShowGuide();
    void SetAutoPosBtn(bool show);
    void RefashPage();
    void BigRedTest();

    // The play button: scrolls back to the current level first when the map is scrolled away.
    void OnFastStart();
    // The flying envelope of this screen (made by the wallet with the screen's other envelope
    // sources on first use; null while it cannot be).
    FlyingEnvelope* magicFly1();
    // The heart icon beside loveBtn (its parent's first child), where heart flights start.
    wex::Transform* heartIcon() const;

    static std::string moneyTextOf(double coins);
    static std::string largeCashTextOf(double yuan);

protected:
    void Start() override;

private:
    void BindCounters();
    void WireFeatureButtons();
    void OpenJoinPop();

    wex::Subscription loveSub_, diamondSub_, moneySub_, clockSub_, largeCashSub_;
    wex::TimerHandle flyEvery_, flyFirst_;
};

// The main screen's state for the level engine's focus check.
bool mainPanelActive();
