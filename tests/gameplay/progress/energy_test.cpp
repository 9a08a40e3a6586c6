// The level engine's counters tied to the progress record, and energy regeneration, on the real
// clocks: the World clock driven frame by frame and the device clock following it.
#include <gtest/gtest.h>

#include "foundation/core/time_extension.h"
#include "gameplay/progress/progress_binding.h"
#include "progress_fixture.h"

using wex::ObservableValue;
using wex::TimeMgr;

namespace {

// The four counters and the pacer's state as the level engine holds them.
struct Counters {
    // The binding works on these members in place and the callbacks capture this, so the object
    // must stay where it is and outlive whatever still calls them.
    ObservableValue<int> StarShineStarSub{0}, LoveStar{0}, DiamondSub{0}, RemainingSteps{0};
    int nowStep = 0;
    bool over = false;
    int bubbles = 0;

    void bind() {
        wex::BindProgressCounters({StarShineStarSub, LoveStar, DiamondSub, RemainingSteps, nowStep,
                                   [this] { return over; }, [this] { ++bubbles; }},
                                  {});
        // The clock fetches the energy counter through this link. Until it is set, ticks have no
        // energy to change.
        TimeMgr::Instance().LoveStar = [this] { return &LoveStar; };
    }
    // `n` notifications of the step counter, each a different value.
    void stepChanges(int n) {
        // Adding one makes each set a real change, so n calls give n notifications.
        for (int i = 0; i < n; ++i) RemainingSteps.set(RemainingSteps.value() + 1);
    }
};

class EnergyTest : public ProgressTest {
protected:
    // Makes a new record first, with 10 energy. Tests then alter data() before binding, because
    // binding copies the record into the counters.
    EnergyTest() { wex::DataManager::Instance().Init(); }
    // Starts the clocks as the main scene does, then binds the counters.
    void startUp() {
        // Starting the clock first is harmless: no tick comes before half a second, and by then
        // the counters are bound.
        TimeMgr::Instance().Init();
        c.bind();
    }
    Counters c;
};

TEST_F(EnergyTest, StartAtFullEnergyCountsTheStarBoxAndStampsTheStart) {
    // An old stamp, so that binding at full energy visibly replaces it with the present time.
    data().UseLoveTime = now().AddDays(-3);
    c.bind();
    EXPECT_EQ(c.LoveStar.value(), 10);
    EXPECT_EQ(starboxCount(), 1);
    EXPECT_EQ(hostEvents("starbox_arrive"), 1u) << "the event reaches the host";
    EXPECT_EQ(data().UseLoveTime, now());
}

TEST_F(EnergyTest, OnlySpendingFromFullStartsTheCountdown) {
    c.bind();
    world.runFor(100);
    c.LoveStar.set(9);
    // Leaving 10 is what starts the countdown, so the stamp is the moment of spending. The 100 s
    // spent at full energy do not count towards it.
    wex::DateTime spent = now();
    EXPECT_EQ(data().UseLoveTime, spent);
    EXPECT_EQ(data().Love, 9);
    world.runFor(50);
    c.LoveStar.set(8);
    EXPECT_EQ(data().UseLoveTime, spent) << "a second spend leaves the running countdown";
    EXPECT_EQ(data().Love, 8);
}

TEST_F(EnergyTest, StarBoxEventCountsEveryArrivalAtAMultipleOfTen) {
    data().Love = 9;
    c.bind();
    EXPECT_EQ(starboxCount(), 0);
    struct Step {
        int value;
        int countAfter;
    };
    // Setting 10 twice counts once, since the second brings no change. 0 is divisible by ten but
    // earns nothing, and 11 and 9 pass without counting. Falling to 9 and coming back to 10 counts
    // again.
    for (Step s : {Step{10, 1}, Step{10, 1}, Step{11, 1}, Step{20, 2}, Step{0, 2}, Step{9, 2}, Step{10, 3}}) {
        c.LoveStar.set(s.value);
        EXPECT_EQ(starboxCount(), s.countAfter) << "after energy " << s.value;
        EXPECT_EQ(data().Love, s.value);
    }
}

TEST_F(EnergyTest, StarsAndDiamondsAreMirroredIntoTheRecord) {
    data().StarshineStar = 4;
    data().Diamond = 12;
    c.bind();
    EXPECT_EQ(c.StarShineStarSub.value(), 4);
    EXPECT_EQ(c.DiamondSub.value(), 12);
    c.StarShineStarSub.set(5);
    // Zero is mirrored like other values, so spending the last diamond is not lost from the
    // record.
    c.DiamondSub.set(0);
    EXPECT_EQ(data().StarshineStar, 5);
    EXPECT_EQ(data().Diamond, 0);
}

TEST_F(EnergyTest, CashBubbleDropsEveryThirtyStepNotificationsFromLevelSix) {
    struct Case {
        int unlock;
        bool over;
        int notifications;  // the one at subscription included
        int bubbles;
        int nowStep;
    };
    // Both the bubble and the restart come on the 30th notification: 59 give one bubble and leave
    // 29, 60 give two and leave 0. Below level 6, or once the game is over, the pacer still
    // restarts but drops nothing.
    for (Case k : {Case{6, false, 29, 0, 29}, Case{6, false, 30, 1, 0}, Case{6, false, 59, 1, 29},
                   Case{6, false, 60, 2, 0}, Case{40, false, 31, 1, 1}, Case{5, false, 60, 0, 0},
                   Case{1, false, 30, 0, 0}, Case{6, true, 60, 0, 0}}) {
        data().UnlockLevel = k.unlock;
        // New counters for each row, so that the pacer starts from 0.
        Counters fresh;
        fresh.over = k.over;
        fresh.bind();
        // Binding already delivered the first notification, hence one fewer here.
        fresh.stepChanges(k.notifications - 1);
        EXPECT_EQ(fresh.bubbles, k.bubbles) << "level " << k.unlock << (k.over ? " over" : "") << ", "
                                            << k.notifications << " notifications";
        EXPECT_EQ(fresh.nowStep, k.nowStep) << "the pacer restarts at 30 whether or not a bubble drops";
    }
}

TEST_F(EnergyTest, EnergyRegeneratesAtTheFirstTickPastSixHundredSeconds) {
    data().Love = 8;
    startUp();
    c.LoveStar.set(7);  // spending from 8 leaves the countdown where the start put it
    // The countdown shown is 600 minus the whole seconds since this stamp, and energy comes when
    // it falls below 0.
    wex::DateTime start = data().UseLoveTime;

    world.runFor(0.5);
    EXPECT_EQ(TimeMgr::Instance().LoveCountdown, 600) << "the first tick is 0.5 s after the start";
    EXPECT_EQ(TimeMgr::Instance().LoveString, TimeExtension::Second_TransFrom_Math(600));

    // Exactly 600 s gives 0, which is not yet below 0, so nothing is added.
    world.runFor(599.5);  // the tick at 600 s
    EXPECT_EQ(c.LoveStar.value(), 7);
    EXPECT_EQ(TimeMgr::Instance().LoveCountdown, 0);

    world.runFor(0.5);  // 600.5 s: still 600 whole seconds
    EXPECT_EQ(c.LoveStar.value(), 7);
    // 600 - 601 = -1, so this tick adds one energy. The -1 and its text stay until the next tick
    // works out the new countdown.
    world.runFor(0.5);  // 601 s
    EXPECT_EQ(c.LoveStar.value(), 8);
    EXPECT_EQ(data().Love, 8);
    EXPECT_EQ(TimeMgr::Instance().LoveCountdown, -1);
    EXPECT_EQ(TimeMgr::Instance().LoveString, TimeExtension::Second_TransFrom_Math(-1));
    // The new stamp is the time of the tick, not start + 600, so the extra second is not credited
    // to the next period.
    EXPECT_EQ(data().UseLoveTime, start.AddSeconds(601));

    world.runFor(0.5);
    EXPECT_EQ(TimeMgr::Instance().LoveCountdown, 600) << "the next countdown runs from the regeneration tick";
}

TEST_F(EnergyTest, ReachingFullEnergyStopsTheCountdownText) {
    data().Love = 9;
    // A full period has already passed, so the refill is due within the first two ticks.
    data().UseLoveTime = now().AddSeconds(-600);
    startUp();
    world.runFor(0.5);  // 600.5 s, truncated to 600
    EXPECT_EQ(c.LoveStar.value(), 9);
    EXPECT_EQ(TimeMgr::Instance().LoveCountdown, 0);
    world.runFor(0.5);  // 601 s
    EXPECT_EQ(c.LoveStar.value(), 10);
    EXPECT_EQ(starboxCount(), 1) << "refilling to 10 counts the star box";
    wex::DateTime stamped = data().UseLoveTime;
    // The tick that refills still leaves a text; the following one finds energy full and clears
    // it.
    world.runFor(0.5);
    EXPECT_FALSE(TimeMgr::Instance().LoveString.has_value());
    world.runFor(700);
    EXPECT_EQ(c.LoveStar.value(), 10) << "no energy above 10";
    EXPECT_EQ(data().UseLoveTime, stamped) << "full energy leaves UseLoveTime alone";
}

TEST_F(EnergyTest, ARestartContinuesTheSavedCountdown) {
    data().Love = 4;
    // Half a period is already used. Binding below full energy must leave the stamp alone, so the
    // first tick shows 600 - 300 = 300.
    data().UseLoveTime = now().AddSeconds(-300);
    wex::DataManager::Instance().SaveGameData();
    data() = wex::GameData{};
    wex::DataManager::Instance().Init();
    startUp();
    EXPECT_EQ(c.LoveStar.value(), 4);
    world.runFor(0.5);
    EXPECT_EQ(c.LoveStar.value(), 4);
    EXPECT_EQ(TimeMgr::Instance().LoveCountdown, 300);
}

TEST_F(EnergyTest, TimeAwayGivesAtMostOneEnergy) {
    data().Love = 3;
    startUp();
    world.runFor(0.5);
    // Five hours are 30 periods, but a tick adds a single energy and stamps the present time, so
    // the other 29 are dropped and the next countdown starts at 600.
    jumpDeviceClock(5 * 3600);
    world.runFor(0.5);
    EXPECT_EQ(c.LoveStar.value(), 4);
    world.runFor(0.5);
    EXPECT_EQ(TimeMgr::Instance().LoveCountdown, 600);
    EXPECT_EQ(c.LoveStar.value(), 4);
}

TEST_F(EnergyTest, TicksBeforeTheEngineBindsEnergyLeaveEverythingAlone) {
    data().Love = 2;
    // Long overdue, so a tick would add energy at once if it had a counter to add to.
    data().UseLoveTime = now().AddSeconds(-5000);
    TimeMgr::Instance().Init();
    world.runFor(2);
    EXPECT_EQ(data().Love, 2);
    EXPECT_FALSE(TimeMgr::Instance().LoveString.has_value());
}

TEST_F(EnergyTest, CatchUpAddsWholePeriodsUpToTen) {
    struct Case {
        int love;
        double awaySeconds;
        int after;
    };
    // Whole periods of 600 s are added: 1799 s give 2, so 3 becomes 5, and 1800 s give 3, so it
    // becomes 6. 8 energy after ten periods stops at 10. A stamp 900 s in the future, as after the
    // clock is set back, takes nothing away.
    for (Case k : {Case{3, 1799, 5}, Case{3, 1800, 6}, Case{8, 6000, 10}, Case{10, 6000, 10}, Case{5, -900, 5}}) {
        data().Love = k.love;
        data().UseLoveTime = now().AddSeconds(-k.awaySeconds);
        Counters fresh;
        fresh.bind();
        TimeMgr::Instance().LoveStar = [&fresh] { return &fresh.LoveStar; };
        // Unlike a tick, which adds one at most, this call pays out the whole absence in one go.
        TimeMgr::Instance().JoinInitData();
        EXPECT_EQ(fresh.LoveStar.value(), k.after) << k.love << " energy, " << k.awaySeconds << " s away";
    }
}

}  // namespace
