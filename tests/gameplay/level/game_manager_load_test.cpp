// Loading and ending levels: the template of a level number, the spawn tables, the target table,
// the start delay, the cash bubble, and that a level's delayed work never reaches the next one.
#include <gtest/gtest.h>

#include "gameplay/level/board_fixture.h"
#include "gameplay/pieces/money_ball.h"
#include "platform/pool/pool_service.h"

using namespace wex;
using namespace wex::testing;
using nlohmann::json;

namespace {

using GameManagerLoad = BoardTest;

TEST_F(GameManagerLoad, LevelNumbersAbove250FoldOntoTemplates67To315) {
    // Above 250 the results equal the remainder by 250 plus 66: 316 gives 66 + 66 = 132 and 499
    // gives 249 + 66 = 315. A multiple such as 500 leaves 0 and so lands on 66, one below the span
    // in the test's name.
    const std::pair<int, int> cases[] = {{1, 1}, {250, 250}, {251, 67}, {316, 132}, {499, 315}, {500, 66}, {501, 67}};
    for (auto [levelNumber, templateNumber] : cases) EXPECT_EQ(gm->GetRealLevel(levelNumber), templateNumber) << levelNumber;
}

TEST_F(GameManagerLoad, SpawnTablesSplitWeightedFixedAndSpecialEntries) {
    json level = stillLevel();
    auto& s = settingOfLevel(level);
    s["fallAllBall"] = 40;
    s["ballWeights"] = json::array({
        {{"ballType", "ColorBall"}, {"colorType", "Red"}, {"weights", 10}},
        {{"ballType", "ColorBall"}, {"colorType", "Blue"}, {"weights", 5}},
        {{"ballType", "ColorBall"}, {"colorType", "Green"}, {"isFixNum", true}, {"fixNum", 6}},
        {{"ballType", "Chocolate"}, {"colorType", "Default"}, {"isSpecialDown", true}, {"viewNum", 2},
         {"specialDown", {"DownPoint/DownLine"}}},
    });
    serveLevel(3, level);
    loadLevel(3);
    // Only the plain entries add to the sum: 10 + 5 = 15. The fixed supply is taken off the total
    // instead, 40 - 6 = 34, and the special entry lowers neither number.
    EXPECT_EQ(gm->weightsSum, 15);
    EXPECT_EQ(gm->RandColrNum, 34);
    ASSERT_EQ(gm->fixNumBallList.size(), 1u);
    EXPECT_EQ(gm->fixNumBallList[0].key(), "ColorBall_Green");
    ASSERT_EQ(gm->SpecailBallNum.size(), 1u);
    // The table starts from `viewNum`, under the same type_colour key that the targets use.
    EXPECT_EQ(*gm->SpecailBallNum.find("Chocolate_Default"), 2);
    EXPECT_TRUE(gm->SpecailBallInfo.contains("Chocolate_Default"));
}

TEST_F(GameManagerLoad, TargetsKeepTheLevelsOrderAndNameTheirHudSlots) {
    json level = stillLevel();
    settingOfLevel(level)["cc"] = json::array({
        {{"ballType", "Chocolate"}, {"colorType", "Default"}, {"num", 5}},
        {{"ballType", "ColorBall"}, {"colorType", "Red"}, {"num", 20}},
    });
    serveLevel(4, level);
    loadLevel(4);
    ASSERT_EQ(gm->nowConditionR.size(), 2u);
    auto it = gm->nowConditionR.begin();
    EXPECT_EQ(it->first, "Chocolate_Default");
    EXPECT_EQ(it->second, 5);
    ++it;
    EXPECT_EQ(it->first, "ColorBall_Red");
    EXPECT_EQ(it->second, 20);
    EXPECT_EQ(gm->GetCondition("Chocolate_Default"), 0);
    EXPECT_EQ(gm->GetCondition("ColorBall_Red"), 1);
    // The result is one past the last slot, so a caller has to compare it with the number of
    // targets before using it as an index.
    EXPECT_EQ(gm->GetCondition("ColorBall_Blue"), 2) << "a key that is no target gets the count of targets";
    EXPECT_FALSE(gm->IsPass());
}

TEST_F(GameManagerLoad, ATargetListedTwiceStopsTheLoad) {
    json level = stillLevel();
    // Both entries share the key ColorBall_Red, which can hold only one remaining count. The load
    // throws instead of adding 5 and 3 or letting one replace the other.
    settingOfLevel(level)["cc"] = json::array({
        {{"ballType", "ColorBall"}, {"colorType", "Red"}, {"num", 5}},
        {{"ballType", "ColorBall"}, {"colorType", "Red"}, {"num", 3}},
    });
    serveLevel(5, level);
    EXPECT_THROW(loadLevel(5), GameError);
}

TEST_F(GameManagerLoad, TheLastTargetReachingZeroWinsAndNeverGoesBelowZero) {
    json level = stillLevel();
    settingOfLevel(level)["cc"] = json::array({
        {{"ballType", "ColorBall"}, {"colorType", "Red"}, {"num", 1}},
        {{"ballType", "ColorBall"}, {"colorType", "Blue"}, {"num", 1}},
    });
    serveLevel(6, level);
    startLevel(6);
    gm->ReduceTarget("ColorBall_Red");
    // The second call finds the target already at 0. A count that went to -1 would no longer read
    // as reached, and the blue target still open keeps the level running.
    gm->ReduceTarget("ColorBall_Red");
    EXPECT_EQ(gm->remainingOf("ColorBall_Red"), 0);
    EXPECT_FALSE(gm->OverGame);
    gm->ReduceTarget("ColorBall_Blue");
    EXPECT_TRUE(gm->IsPass());
    EXPECT_TRUE(gm->OverGame) << "the win stops play";
    EXPECT_FALSE(gm->CanPop);
}

TEST_F(GameManagerLoad, PlayWaitsOneAndAHalfSecondsAfterALoad) {
    serveLevel(1, stillLevel());
    loadLevel(1);
    EXPECT_TRUE(gm->OverGame);
    // The two runs bracket the delay: 1.45 s is just short of it and 1.55 s just past it.
    // `levelTime` must stay at 0 until play begins.
    world.runFor(1.45);
    EXPECT_TRUE(gm->OverGame);
    EXPECT_FLOAT_EQ(gm->levelTime, 0);
    world.runFor(0.1);
    EXPECT_FALSE(gm->OverGame);
    // Taken as a baseline because play begins somewhere within the last 0.1 s; the difference over
    // the next second does not depend on the exact frame.
    const float started = gm->levelTime;
    EXPECT_LT(started, 0.1f);
    world.runFor(1.0);
    EXPECT_NEAR(gm->levelTime - started, 1.0, 0.02);
}

TEST_F(GameManagerLoad, ARestartWithinTheStartDelayKeepsTheNewLevelWaiting) {
    serveLevel(1, stillLevel());
    loadLevel(1);
    // The first level's delay has 0.5 s left here. It would run out within the 0.7 s below, while
    // the second level's own 1.5 s ends only during the final 0.9 s.
    world.runFor(1.0);
    gm->DestoryLevel();
    loadLevel(1);  // same frame: the old level object is only gone at the frame's end
    world.runFor(0.7);  // the first level's delay has passed
    EXPECT_TRUE(gm->OverGame) << "the first level's start delay cleared the new level's";
    world.runFor(0.9);
    EXPECT_FALSE(gm->OverGame);
}

TEST_F(GameManagerLoad, ALoadGivesBackAWinHeldByAnEarlierLevelsCashBubble) {
    serveLevel(1, stillLevel());
    loadLevel(1);
    gm->CanReward = false;  // a cash bubble's pop-up was put away without its close
    // `gm` outlives the level object, so a flag left false by one level stays false until a load
    // sets it again.
    gm->DestoryLevel();
    loadLevel(1);
    EXPECT_TRUE(gm->CanReward) << "the new level's win is not held";
    EXPECT_TRUE(gm->CanPop);
}

TEST_F(GameManagerLoad, DestroyingALevelEndsItsDropChain) {
    json level = stillLevel();
    auto& s = settingOfLevel(level);
    s["startDownBall"] = true;
    s["fallAllBall"] = 30;
    // 30 balls in batches of 3 make ten records at 0.2 s, a chain of about two seconds that is
    // still running when the level is destroyed.
    s["downRangs"] = json::array({{{"minRang", 0}, {"maxRang", 1000}, {"batch", 3}, {"downInterval", 0.2}}});
    serveLevel(2, level);
    // `LoadLevel` takes no number; the level to load comes from `UnlockLevel`.
    DataManager::Instance().data.UnlockLevel = 2;
    gm->LoadLevel();
    world.runFor(0.3);  // two of the ten records are down
    gm->DestoryLevel();
    world.tick();
    auto& pools = world.service<PoolService>();
    // Read only after the frame in which the destroyed level's balls go back to the pool. The 3 s
    // that follow outlast the eight records left, so a chain still alive would show as balls on
    // the board or as a changed pool count.
    const int made = pools.waitingCount("BallPool");
    world.runFor(3.0);
    EXPECT_EQ(world.findObjectsOfType<ColorBall>().size(), 0u);
    EXPECT_EQ(pools.waitingCount("BallPool"), made);
    EXPECT_EQ(gm->level.get(), nullptr);
}

TEST_F(GameManagerLoad, TheCashBubbleDropsFromLevelTwoOn) {
    serveLevel(1, stillLevel());
    serveLevel(2, stillLevel());
    for (int n : {1, 2}) {
        loadLevel(n);
        const auto bubbles = gm->allBallParent->gameObject().GetComponentsInChildren<MoneyBall>();
        EXPECT_EQ(bubbles.size(), n == 1 ? 0u : 1u) << "level " << n;
        if (!bubbles.empty()) {
            EXPECT_TRUE(bubbles[0]->can);
        }
        // The tick lets the old level object disappear before the next load, so the next count
        // sees only the new level's bubble.
        gm->DestoryLevel();
        world.tick();
    }
}

TEST_F(GameManagerLoad, TheStartEventReportsTheLevelPlayedBeforeAndTheCountersAreSent) {
    serveLevel(1, stillLevel());
    serveLevel(2, stillLevel());
    startLevel(1);
    world.runFor(2.5);
    gm->DestoryLevel();
    startLevel(2);
    const auto events = host.callsTo("myOnEvent");
    ASSERT_EQ(events.size(), 2u);
    // The first start has no level before it and reports level 0 with 0 seconds.
    EXPECT_EQ(events[0].args, (HostArgs{std::string("0"), std::int32_t{1}, std::int32_t{0}}));
    // The event goes out on the next start, not at the end of level 1, and its last argument is
    // the play time in whole seconds.
    EXPECT_EQ(events[1].args, (HostArgs{std::string("1"), std::int32_t{1}, std::int32_t{2}}))
        << "level 1, played a little over 2 s";
    EXPECT_EQ(UmengDisMgr::Instance().mDic_OnNumber["level_startu"], 2);
    EXPECT_TRUE(UmengDisMgr::Instance().mDic_onPeople.count("level_startp2"));
}

TEST_F(GameManagerLoad, LoadSetsTheLevelsValuesAndKeepsTheCountersThatCarryOver) {
    serveLevel(1, stillLevel(17));
    // Both values are set away from 0 before the load; otherwise a value that is kept and one that
    // is reset would look the same.
    gm->EliminatPower.set(123);
    gm->LevelScore.set(900);
    loadLevel(1);
    EXPECT_EQ(gm->CurrentLevel, 1);
    EXPECT_EQ(gm->RemainingSteps.value(), 17);
    EXPECT_EQ(gm->LevelScore.value(), 0);
    EXPECT_EQ(gm->EliminatPower.value(), 123);
    ASSERT_TRUE(gm->level);
    // The level hangs below the manager's own object, and the load also has to find its two
    // parents, `AllBall` for the pieces and `Tilemap` for the terrain.
    EXPECT_EQ(gm->level->gameObject().parent(), &gm->gameObject());
    ASSERT_TRUE(gm->allBallParent && gm->allPlaneParent);
    EXPECT_EQ(gm->allBallParent->gameObject().name(), "AllBall");
    EXPECT_EQ(gm->allPlaneParent->gameObject().name(), "Tilemap");
}

}  // namespace
