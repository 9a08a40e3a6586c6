// The shipped pool templates of the layered pieces: each spawns with its kind's component, its
// kind and the board's tag and collider, and a drop record of its kind places it.
#include "gameplay/pieces/candy_coat.h"
#include "gameplay/pieces/chocolate.h"
#include "gameplay/pieces/corn.h"
#include "gameplay/pieces/freeze_ball.h"
#include "gameplay/pieces/hive.h"
#include "gameplay/pieces/size_ball.h"

#include "gameplay/pieces/layered_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Compares the shipped pool templates with what the board expects of a layered piece, then lets a
// drop record create one. The first test spawns each template without calling Init, so the values
// it reads are the template's own. The second goes through the batch list and CreateBall, the way
// pieces arrive during a drop.
class LayeredTemplatesTest : public LayeredPieceTest {};

TEST_F(LayeredTemplatesTest, EachTemplateCarriesItsKindAndTheBoardsTagAndCollider) {
    struct Case {
        std::string_view name;
        BallType kind;
        // Each entry has its own cast because the lookup below is by the base type Ball and would
        // accept a piece of another class. Popcorn and kernel share Corn, so only the ballType
        // check separates them.
        bool (*right)(const Ball&);
    };
    const Case cases[] = {
        {Pool::Ball_FreezeBall, BallType::FreezeBall, [](const Ball& b) { return !!dynamic_cast<const FreezeBall*>(&b); }},
        {Pool::Ball_Chocolate, BallType::Chocolate, [](const Ball& b) { return !!dynamic_cast<const Chocolate*>(&b); }},
        {Pool::Ball_CandyCoat, BallType::CandyCoat, [](const Ball& b) { return !!dynamic_cast<const CandyCoat*>(&b); }},
        {Pool::Ball_SizeBall, BallType::SizeBall, [](const Ball& b) { return !!dynamic_cast<const SizeBall*>(&b); }},
        {Pool::Ball_CornKernel, BallType::CornKernel, [](const Ball& b) { return !!dynamic_cast<const Corn*>(&b); }},
        {Pool::Ball_PopCorn, BallType::PopCorn, [](const Ball& b) { return !!dynamic_cast<const Corn*>(&b); }},
        {"Hive", BallType::Hive, [](const Ball& b) { return !!dynamic_cast<const Hive*>(&b); }},
    };
    for (const Case& c : cases) {
        Transform& t = Pool::Instance().Spawn(Pool::Ball_PoolName, c.name);
        const Ball* b = t.GetComponent<Ball>();
        // Stops the test here, since the next lines read through b.
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_TRUE(c.right(*b)) << c.name;
        EXPECT_EQ(b->ballType, c.kind) << c.name;
        EXPECT_EQ(t.gameObject().tag(), "Ball") << c.name;
        EXPECT_NE(t.GetComponent<CircleCollider2D>(), nullptr) << c.name;
        EXPECT_FALSE(carriesCanClick(t.gameObject())) << c.name << " is freed by the clears around it";
    }
}

TEST_F(LayeredTemplatesTest, ADropRecordOfAKindPlacesItsPieceWithTheRecordsLayers) {
    // The record asks for two pieces and Gern sets their layers, so one CreateBall call must give
    // two orange ice balls with Gear 3 each.
    WillDown w(BallType::FreezeBall, SortType::Orange, false, 2);
    w.Gern = 3;
    gm->batchDownList.push_back(w);
    gm->CreateBall(0.1f, false);
    // Read without a tick in between, so the pieces must be active and initialised when CreateBall
    // returns.
    const auto ice = onBoard<FreezeBall>();
    ASSERT_EQ(ice.size(), 2u);
    for (FreezeBall* f : ice) {
        EXPECT_EQ(f->Gear, 3);
        EXPECT_EQ(f->typeKey, "FreezeBall_Orange");
    }
}

}  // namespace
