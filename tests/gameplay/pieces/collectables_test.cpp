// The collectable pieces and the furnace gate on a real board: the lottery ticket, the cat, the
// gem, and a furnace that opens the next stage of its level.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/pieces/acting_fixture.h"
#include "gameplay/pieces/cat_ball.h"
#include "gameplay/pieces/furnace.h"
#include "gameplay/pieces/gem.h"
#include "gameplay/pieces/money_ball.h"
#include "gameplay/pieces/sugar_cube.h"
#include "gameplay/progress/data_manager.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Links that record what the pieces ask of the layers above.
struct Asked {
    int tickets = 0, cats = 0;
    std::vector<PieceReward> rewards;
    std::vector<std::pair<int, int>> gems;
};

class CollectablesTest : public ActingBoardTest {
protected:
    // The base SetUp resets PieceLinks, so the links have to be installed after it. They capture
    // `this`, and the base TearDown resets them again before the fixture goes away.
    void SetUp() override {
        ActingBoardTest::SetUp();
        PieceLinks& l = PieceLinks::Get();
        l.addLotteryTickets = [this](int n) { asked.tickets += n; };
        l.catCollected = [this] { ++asked.cats; };
        l.showReward = [this](const PieceReward& r) { asked.rewards.push_back(r); };
        l.addDiamonds = [this](int type, int n) { asked.gems.emplace_back(type, n); };
        GameObject* button = world.createObject("CatBtn");
        // A fixed place for the button, which gives the cat's flight somewhere to end.
        button->transform().setPosition(Vec3{2, 6, 0});
        l.catButton = [button] { return &button->transform(); };
    }
    Asked asked;
};

TEST_F(CollectablesTest, TappingATicketOnATicketLevelPaysOneTicketAndShowsIt) {
    // The fixture plays level 1, so collecting the ticket takes the 1 out of this list and leaves
    // the 4.
    DataManager::Instance().data.TicketLevel = {1, 4};
    Transform& t = Pool::Instance().Spawn(Pool::Ball_PoolName, Pool::TicketBall);
    t.setParent(gm->allBallParent.get());
    // Kinematic keeps the ticket at the origin, where the tap is aimed.
    t.GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    t.setPosition(Vec2{0, 0});
    world.tick();
    const int steps = gm->RemainingSteps.value();

    // The tap goes through the board's own handling, which is why the step count can be checked as
    // well.
    gm->TapAt({0, 0});
    EXPECT_EQ(DataManager::Instance().data.TicketLevel, (std::vector<int>{4}));
    EXPECT_EQ(asked.tickets, 1);
    ASSERT_EQ(asked.rewards.size(), 1u);
    EXPECT_EQ(asked.rewards[0].rewardEunm, PieceReward::kTicket);
    EXPECT_EQ(asked.rewards[0].RewdNum, 1);
    EXPECT_FALSE(asked.rewards[0].isMultiple);
    EXPECT_EQ(asked.rewards[0].sprite, "UI/Texture/img_choujiangjuan_rmuq");
    EXPECT_FALSE(t.gameObject().activeInHierarchy());
    EXPECT_EQ(gm->RemainingSteps.value(), steps) << "a ticket costs no step";
}

TEST_F(CollectablesTest, ATicketCollectedAfterTheLevelEndedOnlyLeavesTheTicketLevels) {
    DataManager::Instance().data.TicketLevel = {1};
    Transform& t = Pool::Instance().Spawn(Pool::Ball_PoolName, Pool::TicketBall);
    t.setParent(gm->allBallParent.get());
    // With the level over, the ticket still takes the level out of the list, but it pays nothing,
    // shows nothing and stays active.
    gm->OverGame = true;
    t.GetComponent<TicketBall>()->Elimnt();
    EXPECT_TRUE(DataManager::Instance().data.TicketLevel.empty());
    EXPECT_EQ(asked.tickets, 0);
    EXPECT_TRUE(asked.rewards.empty());
    EXPECT_TRUE(t.gameObject().activeInHierarchy());
}

TEST_F(CollectablesTest, ACatDroppedIntoTheLevelAndHitFliesHomeIsCountedOnceAndGoesBack) {
    ASSERT_TRUE(CatBall::DropOne());
    // DropOne reports only success, so the cat has to be looked up; inactive ones are passed over.
    CatBall* cat = nullptr;
    for (CatBall* c : world.findObjectsOfType<CatBall>())
        if (c->gameObject().activeInHierarchy()) cat = c;
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->transform().parent(), gm->allBallParent.get());
    world.tick();
    const int score = gm->LevelScore.value();

    // The cat is counted and switched off within this call, so no time has to run before the
    // checks. It returns 0 and leaves the score alone.
    EXPECT_EQ(cat->Eliminat(3, false), 0);
    EXPECT_EQ(asked.cats, 1);
    EXPECT_FALSE(cat->gameObject().activeInHierarchy());
    EXPECT_EQ(cat->Eliminat(3, false), 0);
    EXPECT_EQ(asked.cats, 1) << "a second hit on the same cat does nothing";
    EXPECT_EQ(gm->LevelScore.value(), score);
}

TEST_F(CollectablesTest, NoCatDropsWithoutALevel) {
    gm->DestoryLevel();
    // Lets the destroyed level go before a drop is tried.
    world.tick();
    EXPECT_FALSE(CatBall::DropOne());
}

TEST_F(CollectablesTest, AGemIsCollectedOnceWithItsPicture) {
    struct Case {
        DiamondsType type;
        const char* sprite;
    };
    for (Case c : {Case{DiamondsType::cyan, "UI/Texture/Gem/img_baoshi_1"},
                   Case{DiamondsType::blue, "UI/Texture/Gem/img_baoshi_5"}, Case{kColorfulGem, "UI/Texture/Gem/"}}) {
        // Clears the record so that the counts of 1 below hold for each gem separately.
        asked = {};
        GameObject* go = world.createObject("Gem");
        go->AddComponent<SpriteRenderer>();
        auto& gem = go->AddComponent<Gem>();
        gem.Init(c.type);
        EXPECT_EQ(go->GetComponent<SpriteRenderer>()->sprite(), c.sprite);
        const Ref<GameObject> obj(go);
        // Both calls fall in the same frame, while the object still exists. The gem must refuse
        // the second one itself, as destruction comes only with the tick.
        gem.Elimnt();
        gem.Elimnt();
        EXPECT_FALSE(gem.canGet);
        world.tick();
        EXPECT_FALSE(obj);
        ASSERT_EQ(asked.gems.size(), 1u);
        EXPECT_EQ(asked.gems[0], std::make_pair(static_cast<int>(c.type), 1));
        ASSERT_EQ(asked.rewards.size(), 1u);
        // The gem is paid through addDiamonds; the reward shown carries just the picture and no
        // reward kind.
        EXPECT_EQ(asked.rewards[0].rewardEunm, PieceReward::kNull);
        EXPECT_EQ(asked.rewards[0].sprite, c.sprite);
    }
}

class FurnaceTest : public ActingBoardTest {
protected:
    // A furnace of stage `step` counting `num` balls of `colour`, with two chain links and a label.
    Furnace& placeFurnace(int step, SortType colour, int num) {
        GameObject* go = world.createObject("Furnace", &gm->level->gameObject());
        GameObject* label = world.createObject("Label", go);
        auto& f = go->AddComponent<Furnace>();
        // All the fields go in before the tick, because the furnace's start writes the label from
        // them, for example "Red3" for Red and 3.
        f.NowStep = step;
        f.clearType = colour;
        f.num = num;
        f.texture3D = &label->AddComponent<Text>();
        for (int i = 0; i < 2; ++i) {
            GameObject* link = world.createObject("Chain", &gm->level->gameObject());
            chain.push_back(link);
            f.chain.push_back(link);
        }
        world.tick();
        return f;
    }
    // Each ball is spawned and cleared at once with no tick between, so the furnace's count can be
    // read straight after this returns.
    void clear(SortType colour, int n) {
        for (int i = 0; i < n; ++i) pooledBall(colour, {0, 0}).Eliminat(1, false);
    }
    // The test's own pointers to the links, which are switched off and not destroyed when the
    // furnace opens.
    std::vector<GameObject*> chain;
};

// Follows a count of 3: two blue balls leave it at 3, two red ones bring it to 1, and the last red
// one reaches 0 and raises the stage from 0 to 1. The label then reads "0", without the colour.
TEST_F(FurnaceTest, ClearingItsCountOfItsColourInItsStageOpensTheNextStage) {
    auto& next = listen(MEventType::LevelNextStep);
    Furnace& f = placeFurnace(0, SortType::Red, 3);
    EXPECT_EQ(f.texture3D->text(), "Red3");
    clear(SortType::Blue, 2);
    EXPECT_EQ(f.num, 3);
    clear(SortType::Red, 2);
    EXPECT_EQ(f.texture3D->text(), "Red1");
    EXPECT_EQ(gm->LevelStep, 0);

    clear(SortType::Red, 1);
    EXPECT_EQ(f.texture3D->text(), "0");
    EXPECT_EQ(gm->LevelStep, 1);
    EXPECT_FALSE(f.gameObject().activeSelf());
    for (GameObject* link : chain) EXPECT_FALSE(link->activeSelf());
    ASSERT_EQ(next.got.size(), 1u);
    // The event's first argument is the number of the stage just opened, not of the one that
    // ended.
    EXPECT_EQ(std::any_cast<int>(next.got[0].at(0)), 1);

    clear(SortType::Red, 2);  // its stage is over: it opens once
    EXPECT_EQ(gm->LevelStep, 1);
    EXPECT_EQ(next.got.size(), 1u);
}

TEST_F(FurnaceTest, BallsClearedInAnotherStageDoNotCount) {
    Furnace& f = placeFurnace(1, SortType::Red, 2);
    clear(SortType::Red, 3);
    EXPECT_EQ(f.num, 2);
    // The stage is moved by hand. The same furnace now counts, so the stage is compared at each
    // clear and not fixed when the furnace starts.
    gm->LevelStep = 1;
    clear(SortType::Red, 2);
    // Had the three earlier reds counted, the furnace would have been used up before its stage
    // began. Here its two reds take the stage from 1 to 2.
    EXPECT_EQ(gm->LevelStep, 2);
}

// Each batch of three reds would be enough to open the old furnace, so hearing either one would
// show as a changed stage.
TEST_F(FurnaceTest, AFurnaceOfALevelThatWasLeftHearsNothingOfTheNext) {
    Furnace& f = placeFurnace(0, SortType::Red, 3);
    const Ref<Furnace> old(&f);
    // The old level is dropped and the new one loaded with no tick between, so an old furnace
    // still waiting to be destroyed must already have stopped listening.
    gm->DestoryLevel();
    gm->LoadLevel();
    clear(SortType::Red, 3);  // within the same frame as the load
    world.tick();
    clear(SortType::Red, 3);
    EXPECT_FALSE(old);
    EXPECT_EQ(gm->LevelStep, 0);
}

}  // namespace

namespace {

// A furnace, a sugar cube and a cloud as a level template names them: every field is read and
// the furnace's references are bound to the level's own objects.
TEST_F(FurnaceTest, ALevelTemplateSetsUpItsFurnaceAndPlacedPieces) {
    // The template starts from the fixture's still level and gains a furnace with its own chain
    // and label, and a placed sugar cube.
    nlohmann::json level = stillLevel();
    // The chain and the label are given as paths, which loading must turn into references to the
    // furnace's own children.
    nlohmann::json furnace = {
        {"name", "Furnace"},
        {"components",
         {{{"type", "Furnace"},
           {"fields",
            {{"NowStep", 0},
             {"clearType", "Green"},
             {"num", 2},
             {"chain", {"Furnace/Chain0"}},
             {"texture3D", "Furnace/Label"}}}}}},
        {"children",
         {{{"name", "Chain0"}}, {{"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}};
    nlohmann::json cube = {{"name", "SugarCube"},
                           {"tag", "Ball"},
                           {"components",
                            {{{"type", "SugarCube"},
                              {"fields",
                               {{"ballType", "SugarCube"},
                                {"Gear", 2},
                                {"sugerSprite", {"BallSprite/SugarCube_1", "BallSprite/SugarCube_2"}}}}},
                             {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.74}}}},
                             {{"type", "SpriteRenderer"}, {"fields", {{"size", {1.48, 1.48}}}}}}}};
    // Appended at the end, so the children already in the level keep their indexes.
    level["children"].push_back(furnace);
    // Relies on the order of the children in stillLevel(), and replaces whatever children that
    // entry had.
    level["children"][2]["children"] = {cube};
    serveLevel(2, level);
    // The fixture has already started level 1, which must be left before level 2 is opened.
    gm->DestoryLevel();
    startLevel(2);

    auto furnaces = world.findObjectsOfType<Furnace>();
    ASSERT_EQ(furnaces.size(), 1u);
    Furnace& f = *furnaces.front();
    EXPECT_EQ(f.clearType, SortType::Green);
    // A path that did not resolve would leave an empty reference, so both are checked before use.
    ASSERT_EQ(f.chain.size(), 1u);
    ASSERT_TRUE(f.chain[0]);
    ASSERT_TRUE(f.texture3D);
    EXPECT_EQ(f.texture3D->text(), "Green2");
    // Two greens match the template's count, which shows that the loaded furnace works and not
    // just that its fields were read.
    clear(SortType::Green, 2);
    EXPECT_FALSE(f.chain[0]->activeSelf());
    EXPECT_EQ(gm->LevelStep, 1);

    auto cubes = world.findObjectsOfType<SugarCube>();
    ASSERT_EQ(cubes.size(), 1u);
    EXPECT_TRUE(cubes.front()->isPut);
    EXPECT_EQ(cubes.front()->Gear, 2) << "a placed cube keeps its template's layers";
    // Gear 2 shows the second of the two sprites listed in the template.
    EXPECT_EQ(cubes.front()->GetComponent<SpriteRenderer>()->sprite(), "BallSprite/SugarCube_2");
}

}  // namespace
