// The monkey on the real boot with a player who is close to the cat tasks and the boxes: a cat task
// ready, the star-light box due at the next win and challenge stars to spare. Its random taps must
// reach the cat panel and the box pop-up and always find a way on: no soft lock, no error line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "activities/cat/cat_manager.h"
#include "app/monkey.h"
#include "gameplay/progress/data_manager.h"
#include "platform/storage/record_store.h"
#include "real_boot_fixture.h"
#include "wallet/largecash/large_cash_data_control.h"

namespace {

class CatTreasureMonkeyTest : public RealBootTest {
protected:
    static constexpr std::uint64_t kSeed = 1;
    static constexpr int kFrames = 6000;

    CatTreasureMonkeyTest() {
        // No server: the game clock follows the device without a failed request's error line.
        GameTime::GameClock::ServerBaseUrl.clear();
        LargeCashDataControl::Depose();
    }
    ~CatTreasureMonkeyTest() override {
        boot_.reset();
        LargeCashDataControl::Depose();
    }

    // A player on level 3 whose every win makes the star-light box due, with a box of
    // challenge stars and the video-envelope task ready to claim.
    void saveNearlyThere() {
        wex::RecordStore store(dataDir());
        wex::GameData saved;
        saved.UnlockLevel = 3;
        saved.FristJoinGame = false;
        saved.levelStar = {3, 3, 0};
        saved.BXLevek.assign(20, 1);
        saved.ChallengeStar = 40;
        store.Save(wex::DataManager::GameDataPath, saved);
        wex::CatData cats;
        cats.now = {10, 99};
        cats.taskGets = {{1, 30}, {2, 25}, {3, 20}};
        store.Save(wex::CatManager::kRecordKey, cats);
    }
};

TEST_F(CatTreasureMonkeyTest, RandomTapsReachTheCatPanelAndTheBoxWithoutASoftLock) {
    const std::uint64_t seed = kSeed;
    saveNearlyThere();
    boot({.seed = seed, .waitForTaps = false});
    wex::app::Monkey monkey(world, {.seed = seed});
    world.runFrames(kFrames);
    const auto& r = monkey.report();
    EXPECT_TRUE(r.softLocks.empty()) << r.jsonLine();
    EXPECT_EQ(r.errorLines, 0) << r.jsonLine();
    auto seen = [&r](const char* p) { return std::find(r.panels.begin(), r.panels.end(), p) != r.panels.end(); };
    EXPECT_TRUE(seen("CatPanel")) << "the monkey reached the cat panel: " << r.jsonLine();
    EXPECT_TRUE(seen("TreasurePop")) << "the monkey reached the box pop-up: " << r.jsonLine();
}

}  // namespace
