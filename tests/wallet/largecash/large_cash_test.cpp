// The large-cash meter, its three pop-ups and the cash bubble's flow on a main-scene world with
// the shipped pop-up templates, a fresh record store and a present scripted host whose ad replies
// the test delivers. (The flow's hand-over to a won level is shown through the real boot in
// tests/app/large_cash_road_test.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../envelope_fixture.h"
#include "foundation/ui/ui_extension.h"
#include "screens/hud/game_panel.h"
#include "wallet/largecash/cash_bubble_reward.h"
#include "wallet/largecash/large_cash_data_control.h"
#include "wallet/largecash/large_cash_links.h"
#include "wallet/largecash/large_cash_panel.h"
#include "wallet/largecash/large_cash_two_panel.h"

using wex::GameManager;

namespace {

// Drives a cash total that grows by stepped amounts, and the pop-ups that fill it, by pressing
// buttons and delivering ad replies by hand. A flow starts with CanReward held false and the first
// pop-up open. Its button requests a video, and a completion adds the current row's AD() to the
// total, moves the step on and opens the progress pop-up that abFlag selects. The meter, the
// pop-ups and the flags are shared singletons, so the fixture resets meter and flags around each
// test. After a Depose the next access loads the saved record, which is how saved state is told
// from live state.
class LargeCashTest : public envelope_test::EnvelopeTest {
public:
    // Public because the exit cases call it through a LargeCashTest&, and a test class derived
    // from this one cannot reach a protected member through a base reference.
    void reply(const std::string& method) { replyAd(method); }

protected:
    LargeCashTest() {
        // Drops a meter left by an earlier test, so that the first access here loads from this
        // test's own store.
        LargeCashDataControl::Depose();
        InstallLargeCash();
        // Records the argument of each call, so a test can see both that the hook ran and what it
        // was given.
        EnvelopeLinks::Get().catCanGet = [this](bool show) { catCalls.push_back(show); };
        GameManager& gm = GameManager::Instance();
        // "B" makes LargeCashTwoPanelB the progress pop-up of the bubble's flow. Only the test
        // that runs both variants sets another flag.
        gm.abFlag = "B";
        gm.CanReward = true;
        gm.OverGame = false;
        gm.CanPop = true;
    }
    // GameManager outlives the fixture, so a test that ends in the middle of a flow would
    // otherwise leave CanReward false for the next one.
    ~LargeCashTest() override {
        LargeCashDataControl::Depose();
        GameManager& gm = GameManager::Instance();
        gm.CanReward = true;
        gm.abFlag = "B";
    }

    static LargeCashDataControl& meter() { return LargeCashDataControl::Instance(); }
    static LargeCashPanel* first() { return UIManager::Instance().GetBase<LargeCashPanel>(); }
    template <class P>
    static P* progress() {
        return UIManager::Instance().GetBase<P>();
    }
    static void press(const wex::Ref<IButton>& b) {
        // A fatal assertion leaves only this function, so after a missing button the calling test
        // still goes on.
        ASSERT_TRUE(b) << "the template has the button";
        // Invokes the listeners directly, whether or not the button is visible. Tests rely on this
        // to press closeBtn before its two-second wait is over.
        b->onClick().invoke();
    }
    // Host analytics calls that carry `key` and then `label` among their arguments.
    int events(const std::string& key, const std::string& label) const {
        int n = 0;
        for (const wex::HostCall& c : host.calls()) {
            // Starts afresh for each call, so a key that ends one call cannot pair with a label
            // that begins the next.
            bool sawKey = false;
            for (const wex::HostArg& a : c.args)
                if (const auto* s = std::get_if<std::string>(&a)) {
                    if (sawKey && *s == label) ++n;
                    // Set again at each string argument, so the label must be the very next string
                    // after the key. Arguments of other types in between are skipped without
                    // breaking the pair.
                    sawKey = *s == key;
                }
        }
        return n;
    }
    // Host calls that carry `key` among their arguments.
    int eventsOf(const std::string& key) const {
        // Counts matching arguments, not calls: a call that carried the key twice would count as
        // two.
        int n = 0;
        for (const wex::HostCall& c : host.calls())
            for (const wex::HostArg& a : c.args)
                if (const auto* s = std::get_if<std::string>(&a); s && *s == key) ++n;
        return n;
    }
    // The cash bubble's flow as the bubble opens it: CanReward held, then RewardCash.
    void collectBubble() {
        // The flow does not take this flag itself in these tests. It is cleared here so that a
        // later true proves that the flow gave it back.
        GameManager::Instance().CanReward = false;
        cash_bubble::RewardCash();
        world->tick();
    }

    std::vector<bool> catCalls;
};

// ---------------------------------------------------------------- the meter

TEST_F(LargeCashTest, AFreshMeterStartsAtStepOneUnsavedAndSavesOnItsFirstChange) {
    EXPECT_EQ(meter().mData, (LargeCashData{0, 1}));
    // Creating the default record does not write it. The store gets its first entry from
    // AddtoTotal below.
    EXPECT_FALSE(store->Has(LargeCashDataControl::kRecordKey)) << "nothing saved before a change";
    ASSERT_TRUE(meter().largeCashConfig());
    EXPECT_EQ(meter().largeCashConfig()->CoinNum(), 1) << "the first addition is priced by row 1";
    // One call does three things: it adds the amount, moves the step from 1 to 2 and saves. Row 1
    // is worth 50, hence the total.
    meter().AddtoTotal(meter().largeCashConfig()->AD());
    EXPECT_EQ(meter().mData.cashTimes, 2);
    EXPECT_FLOAT_EQ(meter().mData.totalNum, 50.0f);
    EXPECT_FLOAT_EQ(meter().largeCash.value(), 50.0f) << "published";
    // Without this the next line would only read the live object again and prove nothing about
    // saving.
    LargeCashDataControl::Depose();
    EXPECT_EQ(meter().mData, (LargeCashData{50, 2})) << "saved, and loaded back";
    EXPECT_FLOAT_EQ(meter().largeCash.value(), 50.0f);
}

TEST_F(LargeCashTest, TheStepStopsAtTheRowCountAndLaterAdditionsUseTheLastRow) {
    const int rows = static_cast<int>(meter().mLargeCashConfigs.size());
    ASSERT_GE(rows, 3);
    // Starts one below the last step, so the first addition reaches the cap and the second one
    // tests it.
    meter().mData.cashTimes = rows - 1;
    meter().AddtoTotal(0.1f);
    EXPECT_EQ(meter().mData.cashTimes, rows);
    meter().AddtoTotal(0.1f);
    EXPECT_EQ(meter().mData.cashTimes, rows) << "stays at the last step";
    ASSERT_TRUE(meter().largeCashConfig());
    EXPECT_EQ(meter().largeCashConfig()->CoinNum(), rows);
    // The step is written directly, past the cap that AddtoTotal keeps. The row lookup does not
    // clamp it but returns null, so callers must check.
    meter().mData.cashTimes = rows + 5;
    EXPECT_EQ(meter().largeCashConfig(), nullptr) << "a step without a row has none";
}

TEST_F(LargeCashTest, TheTotalStopsAt19999AndCountsInWholeFen) {
    struct Case {
        float start, add, total;
    };
    // The sum is rounded to the nearest fen and then capped: 10 + 0.004 stays at 1000 fen, 10 +
    // 0.006 becomes 1001, and 199.5 + 1 = 200.5 is cut to 19999.
    for (const Case c : {Case{199.5f, 1.0f, 199.99f}, Case{150, 60, 199.99f}, Case{199.99f, 5, 199.99f},
                         Case{0, 0.1f, 0.1f}, Case{0.1f, 0.2f, 0.3f}, Case{10, 0.004f, 10}, Case{10, 0.006f, 10.01f}}) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
        meter().mData.totalNum = c.start;
        meter().AddtoTotal(c.add);
        // Compared as whole fen, because 0.1f + 0.2f need not equal the float 0.3f while both are
        // 30 fen.
        EXPECT_EQ(LargeCashDataControl::ToFen(meter().mData.totalNum), LargeCashDataControl::ToFen(c.total));
    }
    // LastMoney is what is missing to 200. The cap leaves 200 - 199.99 = 0.01, so the total never
    // reaches the amount that could be withdrawn.
    meter().mData.totalNum = 199.5f;
    meter().AddtoTotal(1);
    EXPECT_EQ(LargeCashTwoPanelBase::LastText(meter().LastMoney()), "仅差0.01元可提现");
}

TEST_F(LargeCashTest, MilestonesAreCountedOncePerBand) {
    struct Step {
        // The total to reach, not the amount to add.
        float to;
        const char* label;  // the band reached, "" below 100
    };
    // Each band is entered and then moved within: 100 to 129.99 stays in the first, 130 to 140 in
    // the second, and 180 to 199.99 in the last.
    const std::vector<Step> steps = {{99, ""}, {100, "100"}, {129.99f, "100"}, {130, "130"}, {140, "130"},
                                     {150, "150"}, {180, "180"}, {199.99f, "180"}};
    for (const Step& s : steps) {
        // AddtoTotal takes a difference, so 129.99 after 100 adds 29.99. Rounding to fen keeps the
        // float error of the subtraction out of the total.
        meter().AddtoTotal(s.to - meter().mData.totalNum);
        if (*s.label) {
            EXPECT_EQ(events("tx200_arrive", s.label), 1) << "at " << s.to;
        }
    }
    // The loop checks just the current band at each step. This sum also catches a lower band
    // reported again later.
    EXPECT_EQ(events("tx200_arrive", "100") + events("tx200_arrive", "130") + events("tx200_arrive", "150") +
                  events("tx200_arrive", "180"),
              4)
        << "each band once, however often the total moves inside it";
}

TEST_F(LargeCashTest, GetLargeCoinAddsTheStepsAmountBeforeTheStepAdvances) {
    // Read before the call, since GetLargeCoin moves the step on. Row 1 gives 50 and row 2 gives
    // 30, so an amount taken after the advance would show up here.
    const float ad = meter().largeCashConfig()->AD();
    EXPECT_FLOAT_EQ(meter().GetLargeCoin(), ad) << "no host coefficient: a rate of 1";
    EXPECT_FLOAT_EQ(meter().mData.totalNum, ad);
    EXPECT_EQ(meter().mData.cashTimes, 2);
    meter().mData.cashTimes = 999;
    EXPECT_FLOAT_EQ(meter().GetLargeCoin(), 0) << "a step without a row adds nothing";
    EXPECT_FLOAT_EQ(meter().mData.totalNum, ad);
}

TEST_F(LargeCashTest, TheProgressTextsAndTheBar) {
    auto& pop = UIManager::Instance().ShowPopUp<LargeCashTwoPanel>("");
    // The arguments are the amount added, the total and the rest to 200. The total always has two
    // decimals, 152.456 giving 152.46, while the added amount drops trailing zeros.
    pop.RefrishUi(2.5f, 152.456f, 47.544f);
    EXPECT_EQ(text(pop.moneyAdd), "+2.5元");
    EXPECT_EQ(text(pop.totalMoney), "152.46<size=50>元</size>");
    EXPECT_EQ(text(pop.moneyLast), "仅差47.54元可提现");
    ASSERT_TRUE(pop.mSliderControl);
    // The bar is the total over 200: 152.456 / 200 = 0.76228.
    EXPECT_NEAR(pop.mSliderControl->Slider, 0.7623f, 1e-4f);
    // 250 / 200 would be 1.25, beyond the bar's end.
    pop.RefrishUi(50, 250, -50);
    EXPECT_EQ(text(pop.moneyAdd), "+50元");
    EXPECT_FLOAT_EQ(pop.mSliderControl->Slider, 1.0f) << "clamped";
}

// ---------------------------------------------------------------- the first pop-up

TEST_F(LargeCashTest, TheFirstPopUpPaysOnceOnlyWhenItsVideoCompletes) {
    struct Case {
        const char* name;
        std::vector<const char*> replies;  // what the host says to the one video
        bool closeFirst;                   // the pop-up is closed before the replies
        // How often the open action must run. When it is 0, the close action must run once
        // instead.
        int opens;
    };
    const std::vector<Case> cases = {
        {"complete", {"AdCompleteCallback"}, false, 1},
        {"complete twice", {"AdCompleteCallback", "AdCompleteCallback"}, false, 1},
        {"failed", {"AdErrorCallback"}, false, 0},
        {"closed early", {"AdCloseCallback"}, false, 0},
        {"late after close", {"AdCompleteCallback"}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int opens = 0, closes = 0;
        auto& pop = UIManager::Instance().ShowPopUp<LargeCashPanel>("");
        pop.OnOpen("xj_hb_video", 200, [&] { ++opens; }, [&] { ++closes; });
        world->tick();
        // The request count keeps growing over the cases, so only the difference belongs to this
        // press.
        const std::size_t before = videoRequests();
        press(pop.openBtn);
        EXPECT_EQ(videoRequests(), before + 1);
        // Closing settles this opening, and the completion that arrives afterwards must not run
        // the open action.
        if (c.closeFirst) press(pop.closeBtn);
        for (const char* r : c.replies) replyAd(r);
        EXPECT_EQ(opens, c.opens);
        if (c.opens == 0 && !c.closeFirst) {
            EXPECT_TRUE(shown(first())) << "a video that did not complete leaves the pop-up open";
            press(pop.closeBtn);
        }
        // Exactly one of the two actions runs for an opening, and it runs once.
        EXPECT_EQ(closes, c.opens == 0 ? 1 : 0);
        // Lets the hide finish before the next case opens the same pop-up again.
        runSeconds(0.5);
        EXPECT_FALSE(shown(first()));
    }
}

TEST_F(LargeCashTest, TheFirstPopUpsCloseButtonComesAfterTwoSecondsOfItsOwnOpening) {
    auto& pop = UIManager::Instance().ShowPopUp<LargeCashPanel>("");
    pop.OnOpen("xj_hb_video", 200, [] {}, [] {});
    ASSERT_TRUE(pop.closeBtn);
    EXPECT_FALSE(pop.closeBtn->gameObject().activeSelf());
    runSeconds(1.5);
    pop.OnOpen("xj_hb_video", 200, [] {}, [] {});  // a newer opening restarts the wait
    // This is 2.5 seconds after the first opening but 1 second after the second. A wait left over
    // from the first would have shown the button at 2 seconds.
    runSeconds(1.0);
    EXPECT_FALSE(pop.closeBtn->gameObject().activeSelf());
    // Now 2.1 seconds after the second opening, just past its own wait.
    runSeconds(1.1);
    EXPECT_TRUE(pop.closeBtn->gameObject().activeSelf());
    EXPECT_EQ(text(pop.awardNum), "200元");
}

TEST_F(LargeCashTest, ClosingTheFirstPopUpFromLevelFiveAsksForTheInterstitial) {
    // The two levels on either side of the limit.
    for (int level : {4, 5}) {
        wex::DataManager::Instance().data.UnlockLevel = level;
        auto& pop = UIManager::Instance().ShowPopUp<LargeCashPanel>("");
        pop.OnOpen("xj_hb_video", 200, [] {}, [] {});
        world->tick();
        // Calls from the earlier round are still recorded, so the check is made against a count
        // taken just before the press.
        const int before = eventsOf(LargeCashPanel::kCloseInterstitial);
        press(pop.closeBtn);
        EXPECT_EQ(eventsOf(LargeCashPanel::kCloseInterstitial), before + (level >= 5 ? 1 : 0))
            << "the host is asked for the interstitial from unlocked level 5 on, not at " << level;
        runSeconds(0.5);
    }
}

// ---------------------------------------------------------------- the progress pop-ups

TEST_F(LargeCashTest, TheFormsShowTheirButtonAndEachOpeningFinishesOnce) {
    auto& pop = UIManager::Instance().ShowPopUp<LargeCashTwoPanelB>("");
    world->tick();
    int gets = 0, chats = 0, closes = 0;
    // The actions are, in order, for the get button, the withdraw button and closing. Unlike the
    // other two, the withdraw button does not end the opening.
    pop.OnOpen(LargeHbType::Weichat, [&] { ++gets; }, [&] { ++chats; }, [&] { ++closes; });
    EXPECT_TRUE(UIExtension::IsShowCanvasGroup(&pop.weiChatBtn->transform()));
    EXPECT_FALSE(UIExtension::IsShowCanvasGroup(&pop.getBtn->transform()));
    EXPECT_FALSE(UIExtension::IsShowCanvasGroup(pop.addPrt.get()));
    EXPECT_EQ(eventsOf("tx200_show"), 1) << "the withdraw form is counted as shown";
    press(pop.weiChatBtn);
    EXPECT_EQ(chats, 1);
    EXPECT_TRUE(shown(progress<LargeCashTwoPanelB>())) << "the withdraw button leaves it open";

    // Opens the same visible panel again. This swaps the form and arms a new opening that can
    // finish once.
    pop.OnOpen(LargeHbType::Nomal, [&] { ++gets; }, [&] { ++chats; }, [&] { ++closes; });
    EXPECT_TRUE(UIExtension::IsShowCanvasGroup(&pop.getBtn->transform()));
    EXPECT_FALSE(UIExtension::IsShowCanvasGroup(&pop.weiChatBtn->transform()));
    EXPECT_TRUE(UIExtension::IsShowCanvasGroup(pop.addPrt.get()));
    EXPECT_TRUE(pop.jinbiEffect->gameObject().activeSelf());
    press(pop.getBtn);
    // The first press has already finished the opening, so this close and the second get are
    // ignored.
    press(pop.exitBtn);
    press(pop.getBtn);
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(closes, 0) << "one opening finishes once: its hand-over is not asked for twice";
    ASSERT_FALSE(catCalls.empty()) << "B's hide lets the cat tasks offer their panel";
    EXPECT_TRUE(catCalls.front());
}

TEST_F(LargeCashTest, TheHudsButtonOpensTheWithdrawFormWhoseButtonOnlyToasts) {
    // Any addition moves the step, whatever its size. The meter now stands at step 2, which is why
    // the panel offers 30 and not row 1's 50.
    meter().AddtoTotal(20);
    cash_bubble::OpenFromHud();
    world->tick();
    auto* pop = progress<LargeCashTwoPanelB>();
    ASSERT_TRUE(shown(pop));
    EXPECT_EQ(pop->OpenType, LargeHbType::Weichat);
    EXPECT_EQ(text(pop->moneyAdd), "+30元") << "the current step's amount";
    EXPECT_EQ(text(pop->totalMoney), "20.00<size=50>元</size>");
    // A copy of the whole record, so a change of either the total or the step would be noticed.
    const LargeCashData before = meter().mData;
    press(pop->weiChatBtn);
    EXPECT_EQ(meter().mData, before) << "the withdraw form never pays out";
}

// ---------------------------------------------------------------- the cash bubble's flow

TEST_F(LargeCashTest, TheBubblesVideoAddsTheStepOnceAndItsPopUpsGiveCanRewardBack) {
    for (const char* flag : {"A", "B"}) {
        SCOPED_TRACE(flag);
        GameManager::Instance().abFlag = flag;
        // The total and the step carry over from flag A to flag B, so both amounts are read again
        // in each round.
        const float before = meter().mData.totalNum;
        const float ad = meter().largeCashConfig()->AD();
        collectBubble();
        ASSERT_TRUE(shown(first()));
        EXPECT_FALSE(GameManager::Instance().CanReward);
        press(first()->openBtn);
        replyAd("AdCompleteCallback");
        // A repeated completion must neither pay again nor count the video again.
        replyAd("AdCompleteCallback");
        // CanReward is back while the progress pop-up is still open, so it does not depend on how
        // that one is closed.
        EXPECT_TRUE(GameManager::Instance().CanReward);
        EXPECT_FLOAT_EQ(meter().mData.totalNum, before + ad) << "once, without the host's coefficient";
        // The two branches have different panel types, and the cast gives the conditional a common
        // base pointer.
        LargeCashTwoPanelBase* pop = std::string(flag) == "A"
                                         ? static_cast<LargeCashTwoPanelBase*>(progress<LargeCashTwoPanel>())
                                         : progress<LargeCashTwoPanelB>();
        ASSERT_TRUE(shown(pop));
        EXPECT_EQ(pop->OpenType, LargeHbType::Nomal);
        press(pop->getBtn);
        runSeconds(1.5);
        EXPECT_FALSE(shown(pop));
    }
    // Two flows got four completion replies, yet each video counts once.
    EXPECT_EQ(wex::DataManager::Instance().data.VideoTimes, 2);
}

TEST_F(LargeCashTest, EveryWayOutOfTheFlowGivesCanRewardBack) {
    struct Case {
        const char* name;
        std::function<void(LargeCashTest&)> leave;
        bool paid;
    };
    const std::vector<Case> cases = {
        {"closed", [](LargeCashTest&) { press(first()->closeBtn); }, false},
        {"video failed, then closed",
         [](LargeCashTest& t) {
             press(first()->openBtn);
             t.reply("AdErrorCallback");
             press(first()->closeBtn);
         },
         false},
        {"video closed early, then closed",
         [](LargeCashTest& t) {
             press(first()->openBtn);
             t.reply("AdCloseCallback");
             press(first()->closeBtn);
         },
         false},
        {"video completed, progress closed",
         [](LargeCashTest& t) {
             press(first()->openBtn);
             t.reply("AdCompleteCallback");
             press(progress<LargeCashTwoPanelB>()->exitBtn);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = meter().mData.totalNum;
        collectBubble();
        c.leave(*this);
        // Checked before any time runs: the flag must return with the exit itself, not after the
        // pop-up has finished hiding.
        EXPECT_TRUE(GameManager::Instance().CanReward);
        EXPECT_EQ(meter().mData.totalNum > before, c.paid);
        runSeconds(0.5);
    }
}

TEST_F(LargeCashTest, AFlowThatCannotShowItsPopUpGivesCanRewardBackAtOnce) {
    // The flow now ends before a pop-up exists, so no button could give the flag back later.
    meter().mData.cashTimes = 999;  // no row prices the step
    collectBubble();
    EXPECT_TRUE(GameManager::Instance().CanReward);
    EXPECT_FALSE(shown(first()));

    // Puts back a step that has a row, so that the missing template is the only obstacle left.
    meter().mData.cashTimes = 1;
    std::filesystem::remove(assets.path() / "Prefabs/UI/LargeCashPanel.json");
    // A template already held in the cache could still build the pop-up after its file is gone.
    world->service<wex::TemplateLibrary>().clearCache();
    collectBubble();
    EXPECT_TRUE(GameManager::Instance().CanReward) << "a pop-up that cannot be made";
}

TEST_F(LargeCashTest, AProgressPopUpThatCannotBeShownStillEndsTheFlowAndPaysOnce) {
    // Only B's template goes. The first pop-up still works, and the flow fails after the video has
    // been watched.
    std::filesystem::remove(assets.path() / "Prefabs/UI/LargeCashTwoPanelB.json");
    world->service<wex::TemplateLibrary>().clearCache();
    // Taken before the flow, because the payment moves the meter on to the next row.
    const float ad = meter().largeCashConfig()->AD();
    collectBubble();
    press(first()->openBtn);
    replyAd("AdCompleteCallback");
    EXPECT_TRUE(GameManager::Instance().CanReward);
    EXPECT_FLOAT_EQ(meter().mData.totalNum, ad) << "the watched video's amount, once";
    EXPECT_FALSE(shown(progress<LargeCashTwoPanelB>()));
}

TEST_F(LargeCashTest, TheBonusBannerPutsAwayTheFirstAndThePlainProgressPopUpOnly) {
    UIManager::Instance().ShowPopUp<LargeCashPanel>("").OnOpen("xj_hb_video", 200, [] {}, [] {});
    UIManager::Instance().ShowPopUp<LargeCashTwoPanel>("");
    UIManager::Instance().ShowPopUp<LargeCashTwoPanelB>("");
    runSeconds(0.5);
    // Calling an empty std::function throws, so the link is checked first.
    ASSERT_TRUE(GamePanel::levelEnd.hideLargeCash) << "installed with the large-cash links";
    GamePanel::levelEnd.hideLargeCash();
    runSeconds(0.5);
    EXPECT_FALSE(shown(first()));
    EXPECT_FALSE(shown(progress<LargeCashTwoPanel>()));
    // B's pop-up was opened beside the other two and must survive the call that hides them.
    EXPECT_TRUE(shown(progress<LargeCashTwoPanelB>()));
}

}  // namespace
