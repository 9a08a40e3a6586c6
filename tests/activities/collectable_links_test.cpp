// The activities' side of the collectable pieces: a ticket gained goes to the lottery wheel, a
// cleared cat to the cat tasks, each saved at once.
#include <gtest/gtest.h>

#include "activities/activities_fixture.h"
#include "activities/cat/cat_manager.h"
#include "activities/collectable_links.h"
#include "gameplay/pieces/piece_links.h"

namespace {

// Drives the piece hooks the way gameplay would and checks what reaches the activities' managers.
// Construction drops any cat manager, clears the hooks and then installs the activities' side, so
// each test starts with handlers in place. Destruction clears both again, since they are
// process-wide and would leak into the next test. The tests call a hook, then read the manager and
// the stored record.
class CollectableLinksTest : public ActivitiesTest {
protected:
    CollectableLinksTest() {
        wex::CatManager::Depose();
        wex::PieceLinks::Reset();
        wex::InstallCollectableLinks();
    }
    ~CollectableLinksTest() override {
        wex::CatManager::Depose();
        wex::PieceLinks::Reset();
    }
};

TEST_F(CollectableLinksTest, ATicketGainedIsAddedToTheWheelAndSaved) {
    const int before = LotteryDataManger::Instance().mdata.totalLottery;
    wex::PieceLinks::Get().addLotteryTickets(1);
    EXPECT_EQ(LotteryDataManger::Instance().mdata.totalLottery, before + 1);
    EXPECT_TRUE(LotteryPanel::isShowPanel);
    EXPECT_EQ(stored<LotteryData>(LotteryDataManger::Local_Key).totalLottery, before + 1);
}

TEST_F(CollectableLinksTest, AClearedCatCountsForTheCatTasksAndIsSaved) {
    wex::CatManager& cats = wex::CatManager::Instance();
    cats.NowCatNum = 2;
    cats.catData.now = {3, 99};
    wex::PieceLinks::Get().catCollected();
    EXPECT_EQ(cats.NowCatNum, 1);
    EXPECT_EQ(cats.catData.CatNum, 1);
    EXPECT_EQ(cats.catData.now[1], 100);
    EXPECT_EQ(cats.catData.now[0], 3);

    // Dropping the manager makes the next Instance() start from storage, so the values below must
    // have been saved by the hook.
    wex::CatManager::Depose();
    const wex::CatData saved = wex::CatManager::Instance().catData;
    EXPECT_EQ(saved.CatNum, 1);
    EXPECT_EQ(saved.now[1], 100);
}

}  // namespace
