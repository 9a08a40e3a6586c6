// A device clock moved back never grants a new day: every daily reset of the activities (the
// wheel's cost and cash draws, the sign-in, the daily pop-up counters, the cat tasks) starts a
// new day only on a later calendar date than the one it stored. Each step is a new start of the
// app with the device clock (which the game clock follows here) at the given time.
#include <functional>
#include <string>

#include "activities/cat/cat_manager.h"
#include "activities_fixture.h"

namespace {

using wex::DateTime;

struct DailyReward {
    const char* name;
    std::function<void()> start;     // a new start of the app: the manager made again
    std::function<void()> take;      // the day's reward or quota used up
    std::function<bool()> renewed;   // the reset came: the reward is there again
};

class DailyClockTest : public ActivitiesTest {
protected:
    ~DailyClockTest() override { wex::CatManager::Depose(); }

    void at(const DateTime& utc) { device_.set(utc); }

    std::vector<DailyReward> rewards() {
        return {
            {"the wheel's cost",
             [] {
                 LotteryDataManger::Depose();
                 LotteryDataManger::Instance();
             },
             [] {
                 auto& m = LotteryDataManger::Instance();
                 m.mdata.lotteryPaper = 5;
                 m.mdata.todayCashNum = 1;
                 m.SaveData();
             },
             [] { return LotteryDataManger::Instance().mdata.todayCashNum == 0; }},
            {"the sign-in",
             [this] {
                 SignDataControl::Depose();
                 SignDataControl::Instance();
                 world.runFor(0.6);  // the sign-in record loads 0.5 s after
             },
             [] {
                 auto& s = SignDataControl::Instance();
                 s.mdata->canSign = false;
                 s.mdata->timeLastSign = GameTime::GameClock::NowTime();
                 s.SaveData();
             },
             [] { return SignDataControl::Instance().mdata->canSign; }},
            {"the daily pop-ups",
             [] {
                 ShowDailyInfoDataControl::Depose();
                 ShowDailyInfoDataControl::Instance();
             },
             [] {
                 auto& d = ShowDailyInfoDataControl::Instance();
                 d.mdata.dailyShowPigPanel = 1;
                 d.SaveData();
             },
             [] { return ShowDailyInfoDataControl::Instance().mdata.dailyShowPigPanel == 0; }},
            {"the cat tasks",
             [] {
                 wex::CatManager::Depose();
                 wex::CatManager::Instance().DailyReset(DateTime::Now());
             },
             [] {
                 auto& c = wex::CatManager::Instance();
                 c.catData.now = {7, 7};
                 c.SaveData();
             },
             [] { return wex::CatManager::Instance().catData.now[0] == 0; }},
        };
    }
};

TEST_F(DailyClockTest, AClockSetBackGrantsNoSecondDailyReward) {
    const DateTime today = DateTime(2024, 3, 10, 12, 0, 0, wex::DateTimeKind::Utc);
    struct Step {
        const char* name;
        DateTime at;
        bool renewed;
    };
    const Step steps[] = {
        {"back a day", today.AddDays(-1), false},
        {"back to 1970", DateTime(1970, 1, 1, 0, 0, 0, wex::DateTimeKind::Utc), false},
        {"back a year, a later month and day", DateTime(2023, 12, 31, 12, 0, 0, wex::DateTimeKind::Utc), false},
        {"later the same day", today.AddHours(11), false},
        {"forward three days", today.AddDays(3), true},
        {"back again to the next day", today.AddDays(1), false},
        {"back to the first day", today, false},
        {"the forward date once more", today.AddDays(3).AddHours(5), false},
        {"the day after it", today.AddDays(4), true},
    };
    for (const DailyReward& r : rewards()) {
        SCOPED_TRACE(r.name);
        at(today);
        r.start();
        r.take();
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            at(s.at);
            r.start();
            EXPECT_EQ(r.renewed(), s.renewed);
            // The player takes what is there; what is not there cannot be taken (the sign-in
            // stamps its date only when it signs).
            if (r.renewed()) r.take();
        }
    }
}

}  // namespace
