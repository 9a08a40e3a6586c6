// The level's end: the skip pays once, the win envelope opens once per win, and closing it
// unopened runs the ad cadence from unlocked level 6 on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/bridge_links.h"
#include "gameplay/level/board_fixture.h"
#include "gameplay/level/level_end_links.h"
#include "platform/time/routine_service.h"

using namespace wex;
using namespace wex::testing;

namespace {

// The HUD as the bonus meteors see it: the step texts it was asked to show.
class StepTextHud : public Component, public BoardHud {
    WEX_COMPONENT(StepTextHud)
public:
    // Holds the numbers in call order, so a test can see both how many meteors were launched and
    // what each one showed.
    std::vector<int> shown;
    // The object is component and HUD at once, so it can stand for its own panel.
    Component& hudPanel() override { return *this; }
    Transform* PassParent() override { return nullptr; }
    Transform* energybtn() override { return nullptr; }
    bool isOpenPropBubble() const override { return false; }
    void ClickPropBtn() override {}
    void RewardTime() override {}
    void ShowBonusSteps(int n) override { shown.push_back(n); }

protected:
    bool wantsUpdate() const override { return false; }
};

// Replaces the pop-ups with stubs that keep the callbacks they are given. A test plays the user by
// calling them: `openStepOne` leads to the second pop-up, `closeStepOne` declines the envelope,
// and `closeStepTwo` finishes it.
class LevelEndTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The links are shared by all tests, so they are cleared before the stubs go in, and the
        // stubs are in place before the level starts.
        LevelEndLinks::Reset();
        BridgeLinks::Reset();
        auto& b = BridgeLinks::Get();
        b.openRedPopup3.open = [this](const std::string& id, int, std::function<void()> open,
                                      std::function<void()> close) {
            stepOneIds.push_back(id);
            openStepOne = std::move(open);
            closeStepOne = std::move(close);
        };
        b.openRedPopup3.hideDefault = [] {};
        b.redTwoPopup.open = [this](float, int amount, const std::string&, std::function<void()> close, bool) {
            shownAmount = amount;
            closeStepTwo = std::move(close);
        };
        b.redTwoPopup.hideEffect = [] {};
        // This amount is what the second pop-up shows and what its close credits.
        b.getRedIcon = [] { return 300; };
        b.nowCanCash = [] { return 0.3f; };
        b.updateRedIcon = [this](int add) { credited += add; };
        // Reads the member on each call, so a test can change the answer after the set-up.
        b.isCash = [this] { return isCash; };
        LevelEndLinks::Get().showPassPop = [this] { ++passPops; };
        serveLevel(7, stillLevel(20));
        startLevel(7);
    }
    // The stubs capture `this`, so the links must be cleared before the fixture is destroyed;
    // otherwise they would keep calls into a dead object.
    void TearDown() override {
        BridgeLinks::Reset();
        LevelEndLinks::Reset();
        BoardTest::TearDown();
    }
    // Looks at every string argument, wherever the host call carries the id. A call that holds it
    // twice counts twice.
    std::size_t hostCallsWith(const std::string& id) {
        std::size_t n = 0;
        for (const HostCall& c : host.calls())
            for (const HostArg& a : c.args)
                if (auto* s = std::get_if<std::string>(&a); s && *s == id) ++n;
        return n;
    }

    std::vector<std::string> stepOneIds;
    std::function<void()> openStepOne, closeStepOne, closeStepTwo;
    int shownAmount = 0, credited = 0, passPops = 0;
    bool isCash = false;
};

TEST_F(LevelEndTest, ASkipPaysEveryStepOnceAndASecondPressPaysNothing) {
    gm->RemainingSteps.set(7);
    gm->OverGame = true;
    gm->RewardTime();
    world.runFor(0.45);  // two meteors launched
    // Read while two meteors are in flight. The skip still adds 7 x 1000 = 7000 on top of it, so
    // the launched steps are paid by the skip too and not only the five left.
    const int before = gm->LevelScore.value();
    gm->SkipRewardTime();
    EXPECT_EQ(gm->LevelScore.value(), before + 7000);
    gm->SkipRewardTime();
    EXPECT_EQ(gm->LevelScore.value(), before + 7000);
}

TEST_F(LevelEndTest, ALevelLoadedDuringTheBonusMeteorsGetsNoneOfThem) {
    auto& hud = world.createObject("HUD")->AddComponent<StepTextHud>();
    BoardLinks::Get().showGamePanel = [&hud]() -> BoardHud* { return &hud; };
    startLevel(7);
    gm->RemainingSteps.set(7);
    gm->OverGame = true;
    gm->RewardTime();
    world.runFor(0.45);  // two meteors launched
    // Each launch shows the steps left after it, so 7 becomes 6 and then 5. This also proves that
    // the meteors were running before the level is destroyed; without it the checks below could
    // pass on an idle bonus.
    ASSERT_EQ(hud.shown, (std::vector<int>{6, 5}));

    gm->DestoryLevel();
    loadLevel(7);
    ASSERT_EQ(gm->LevelScore.value(), 0);
    // Cleared after the load, so whatever is recorded from here on can only come from work that
    // outlived the old level.
    hud.shown.clear();
    stepOneIds.clear();
    // Two launches took 0.45 s, so 4 s is ample for the five still owed and for the end of the
    // bonus.
    world.runFor(4.0);
    EXPECT_EQ(gm->LevelScore.value(), 0) << "no meteor of the old level scores in the new one";
    EXPECT_TRUE(hud.shown.empty()) << "nor writes its step texts";
    EXPECT_FALSE(routines(world).isRunning(*gm, "StartFlyStep"));
    EXPECT_TRUE(stepOneIds.empty()) << "nor ends in a win envelope";
    EXPECT_FALSE(gm->isRewardTime);
    for (const Ref<Prop>& p : gm->allProp) EXPECT_FALSE(p.alive()) << "nor places its reward props";
}

TEST_F(LevelEndTest, TheWinEnvelopeOpensOncePerWinAndItsCloseCreditsUnlessWithdrawn) {
    for (bool withdrawn : {false, true}) {
        SCOPED_TRACE(withdrawn ? "withdrawn first" : "plain close");
        // A fresh start is needed in each pass because the envelope opens only once per win.
        startLevel(7);
        stepOneIds.clear();
        credited = 0, passPops = 0;
        isCash = withdrawn;
        gm->ShowGamePassStep1();
        gm->ShowGamePassStep1();
        ASSERT_EQ(stepOneIds, std::vector<std::string>{"win_hb_video"});
        openStepOne();
        // Gives the second pop-up a frame to open before its close callback is used.
        world.tick();
        ASSERT_TRUE(closeStepTwo);
        EXPECT_EQ(shownAmount, 300);
        closeStepTwo();
        // Withdrawn money is not credited a second time, but the pass pop-up has to follow in both
        // cases.
        EXPECT_EQ(credited, withdrawn ? 0 : 300);
        EXPECT_EQ(passPops, 1);
    }
}

TEST_F(LevelEndTest, ClosesUnopenedRunTheCadenceFromLevelSixAndOpeningRestartsIt) {
    // The sequence has three entries and starts over, so the fourth close gets the first one
    // again.
    const std::vector<std::string> expected{"win_qt1_half", "win_qt2_int", "win_qt3_video", "win_qt1_half"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        startLevel(7);
        // Drops the calls of the earlier closes, so each id must come from the close under test.
        host.clearCalls();
        gm->ShowGamePassStep1();
        closeStepOne();
        EXPECT_GE(hostCallsWith(expected[i]), 1u) << "close " << i + 1;
    }
    // The counter runs on across level starts and is not wrapped with the sequence: after four
    // closes it holds 4. Only opening the envelope sets it back to 0.
    EXPECT_EQ(gm->lxClose, 4);
    startLevel(7);
    gm->ShowGamePassStep1();
    openStepOne();
    EXPECT_EQ(gm->lxClose, 0);
}

TEST_F(LevelEndTest, BelowLevelSixACloseGoesStraightToThePassPopUp) {
    // Changed while level 7 is loaded, which shows that the cadence goes by the unlocked level at
    // the time of the close. The counter stays at 0, so closes below level 6 do not move the
    // sequence.
    DataManager::Instance().data.UnlockLevel = 5;
    gm->ShowGamePassStep1();
    closeStepOne();
    EXPECT_EQ(passPops, 1);
    EXPECT_EQ(gm->lxClose, 0);
}

TEST_F(LevelEndTest, ATicketLevelPaysOneTicketOnce) {
    int tickets = 0, pops = 0;
    LevelEndLinks::Get().addLotteryPaper = [&](int n) { tickets += n; };
    LevelEndLinks::Get().showTicketReward = [&] { ++pops; };
    // Level 7 is the one being played. The first call takes it off the list, which is why the
    // second pays nothing, and the entry for level 9 stays for later.
    DataManager::Instance().data.TicketLevel = {7, 9};
    gm->GetTicket();
    gm->GetTicket();
    EXPECT_EQ(tickets, 1);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(DataManager::Instance().data.TicketLevel, std::vector<int>{9});
}

}  // namespace
