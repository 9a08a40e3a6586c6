// The pool facade on the real pools and shipped templates: every name spawns, timed returns,
// placement under parents, and despawning.
#include "foundation/pool/pool.h"
#include "foundation/ui/foundation_fixture.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/template_library.h"

#include <functional>
#include "platform/pool/pool_service.h"

namespace {

using foundation_test::FoundationFixture;

// Adds the pool object from its shipped template to the fixture's world, so that Pool::Instance()
// works on the real pools. The tests act through the facade, pool(), and check the outcome through
// the service behind it, pools(), which knows what is spawned and what is waiting.
class PoolTest : public FoundationFixture {
protected:
    PoolTest() {
        auto t = world->service<wex::TemplateLibrary>().load("Prefabs/Pool");
        // The first root is kept because returned instances are expected to hang under it.
        poolObject = world->service<wex::TemplateLibrary>().instantiateRoots(*t).front();
        // One tick passes before any test body uses the pool.
        world->tick();
    }
    Pool& pool() { return Pool::Instance(); }
    wex::PoolService& pools() { return world->service<wex::PoolService>(); }

    // Pieces and props carry the board's own components, which this layer does not know; those
    // templates are spawned by the board's tests. Here they must exist and parse.
    bool usesOnlyKnownComponents(std::string_view poolName, std::string_view name) {
        // Loading comes before any check of components, so a missing or unreadable template still
        // fails the test through the caller's EXPECT_NO_THROW, even when its components are
        // unknown here.
        auto t = world->service<wex::TemplateLibrary>().load(pools().templatePath(poolName, name));
        bool known = true;
        // The lambda calls itself, which needs a named std::function captured by reference. That
        // is sound because walk is used only inside this method.
        std::function<void(const wex::TemplateNode&)> walk = [&](const wex::TemplateNode& n) {
            // Once one unknown type is met, known stays false for the rest of the tree.
            for (const auto& c : n.components) known = known && wex::ComponentRegistry::has(c.type);
            for (const auto& ch : n.children) walk(ch);
        };
        walk(t->root());
        return known;
    }

    wex::GameObject* poolObject = nullptr;
};

// Takes each pool and name pair through the full cycle of template check, spawn, state check and
// return. Names whose templates use components unknown to this layer stop after the template
// check, so a new row for such a name proves only that the template loads.
TEST_F(PoolTest, EveryTemplateNameSpawnsFromItsPool) {
    struct Case {
        std::string_view pool;
        std::string_view name;
    };
    // Several constants hold the same text, so some rows reach the same template under another
    // name. A new template name needs a row here to be covered.
    const Case cases[] = {
        {Pool::PoolName_UI, Pool::UI_Ball},
        {Pool::PoolName_UI, Pool::UI_ScoreText},
        {Pool::PoolName_UI, Pool::LoveImg},
        {Pool::PoolName_UI, Pool::FlyImg},
        {Pool::Ball_PoolName, Pool::IceFly},
        {Pool::Ball_PoolName, Pool::Cat},
        {Pool::Ball_PoolName, Pool::Ball_Color},
        {Pool::Ball_PoolName, Pool::Ball_Arrive},
        {Pool::Ball_PoolName, Pool::Ball_Soda},
        {Pool::Ball_PoolName, Pool::Ball_Chocolate},
        {Pool::Ball_PoolName, Pool::Ball_SizeBall},
        {Pool::Ball_PoolName, Pool::Ball_CandyCoat},
        {Pool::Ball_PoolName, Pool::Ball_CornKernel},
        {Pool::Ball_PoolName, Pool::Ball_PopCorn},
        {Pool::Ball_PoolName, Pool::Ball_FreezeBall},
        {Pool::Ball_PoolName, Pool::Ball_SuberCube},
        {Pool::Ball_PoolName, Pool::Ball_Dye},
        {Pool::Ball_PoolName, Pool::MoneyBall},
        {Pool::Ball_PoolName, Pool::TicketBall},
        {Pool::Prop_PoolName, Pool::MagicBottle},
        {Pool::Prop_PoolName, Pool::BlueProp},
        {Pool::Prop_PoolName, Pool::LightBall},
        {Pool::Prop_PoolName, Pool::SmallLightBall},
        {Pool::Prop_PoolName, Pool::PurpProp},
        {Pool::Prop_PoolName, Pool::HorizontalProp},
        {Pool::Prop_PoolName, Pool::HengProp},
        {Pool::Prop_PoolName, Pool::ShiziProp},
        {Pool::Prop_PoolName, Pool::QQProp},
        {Pool::Prop_PoolName, Pool::CrossProp},
        {Pool::Prop_PoolName, Pool::BombProp},
        {Pool::Prop_PoolName, Pool::PropGreen},
        {Pool::Prop_PoolName, Pool::EliminateOrgne},
        {Pool::Prop_PoolName, Pool::DelayedProp},
        {Pool::Prop_PoolName, Pool::DelayedBomb},
        {Pool::Effect_PoolName, Pool::BuShu5},
        {Pool::Effect_PoolName, Pool::BuShu10},
        {Pool::Effect_PoolName, Pool::ChoosePorpBtn},
        {Pool::Effect_PoolName, Pool::HitBall},
        {Pool::Effect_PoolName, Pool::LoveArrive},
        {Pool::Effect_PoolName, Pool::ElecriBomb},
        {Pool::Effect_PoolName, Pool::ElecriBall},
        {Pool::Effect_PoolName, Pool::ElectricWire},
        {Pool::Effect_PoolName, Pool::Yellow_LD},
        {Pool::Effect_PoolName, Pool::effect_heiyunFly},
        {Pool::Effect_PoolName, Pool::SizeBallBomb},
        {Pool::Effect_PoolName, Pool::ChocolatePoLie},
        {Pool::Effect_PoolName, Pool::ChocolateCodyPoL},
        {Pool::Effect_PoolName, Pool::GrassBomb},
        {Pool::Effect_PoolName, Pool::CandyCoat},
        {Pool::Effect_PoolName, Pool::SodaBomb},
        {Pool::Effect_PoolName, Pool::LiheBomb},
        {Pool::Effect_PoolName, Pool::BingKuai},
        {Pool::Effect_PoolName, Pool::CornKernelBomb},
        {Pool::Effect_PoolName, Pool::CornBomb},
        {Pool::Effect_PoolName, Pool::HiveBomb},
        {Pool::Effect_PoolName, Pool::SugarBomb},
        {Pool::Effect_PoolName, Pool::IceState},
        {Pool::Effect_PoolName, Pool::LDLine},
        {Pool::Effect_PoolName, Pool::HitWallEffect},
        {Pool::Effect_PoolName, Pool::HorizontalBomb},
        {Pool::Effect_PoolName, Pool::CrossBomb},
        {Pool::Effect_PoolName, Pool::CircularBomb},
        {Pool::Effect_PoolName, Pool::UprightBomb},
        {Pool::Effect_PoolName, Pool::HengBomb},
        {Pool::Effect_PoolName, Pool::Xbomb},
        {Pool::Effect_PoolName, Pool::BoxBomb},
        {Pool::Effect_PoolName, Pool::GreenBombX},
        {Pool::Effect_PoolName, Pool::LiuGuang},
        {Pool::Effect_PoolName, Pool::GreenBombEffect},
        {Pool::Effect_PoolName, Pool::BottleBomb},
        {Pool::Effect_PoolName, Pool::StarMark},
        {Pool::Effect_PoolName, Pool::StarFly},
        {Pool::Effect_PoolName, Pool::PropSpawn},
        {Pool::Effect_PoolName, Pool::YellowProp},
        {Pool::Effect_PoolName, Pool::LiuXinBomb},
        {Pool::Effect_PoolName, Pool::BroomEffect},
        {Pool::Effect_PoolName, Pool::TiLiArrive},
        {Pool::Effect_PoolName, Pool::StarDown},
        {Pool::Effect_PoolName, Pool::YaoSuiBoom},
        {Pool::Effect_PoolName, Pool::ShiZhiBoom},
        {Pool::Effect_PoolName, Pool::ShuBoom},
        {Pool::Effect_PoolName, Pool::StepLiuXin},
        {Pool::Effect_PoolName, Pool::StarFM},
        {Pool::Effect_PoolName, Pool::XXFM},
        {Pool::Effect_PoolName, Pool::PeopLsBule},
        {Pool::Effect_PoolName, Pool::PeopLsGreen},
        {Pool::Effect_PoolName, Pool::PeopLsOrgin},
        {Pool::Effect_PoolName, Pool::PeopLsPuple},
        {Pool::Effect_PoolName, Pool::PeopLsRed},
        {Pool::Effect_PoolName, Pool::PeopLsYellow},
        {Pool::Effect_PoolName, Pool::HightL},
        {Pool::Effect_PoolName, Pool::FingerPoint},
        {Pool::Effect_PoolName, Pool::DyeBoom},
        {Pool::Effect_PoolName, Pool::DyeFlyEffect},
        {Pool::Effect_PoolName, Pool::DyeBall},
        {Pool::Effect_PoolName, Pool::LevelStarza},
        {Pool::Effect_PoolName, Pool::NewLevel},
        {Pool::Effect_PoolName, Pool::HbEffect},
        {Pool::Effect_PoolName, Pool::HbEffect2},
        {Pool::Prop_PoolName, Pool::UprihtProp},
        {Pool::Prop_PoolName, Pool::TornadoProp},
        {Pool::Prop_PoolName, Pool::Tornado},
        {Pool::Prop_PoolName, Pool::XProp},
        {Pool::Prop_PoolName, Pool::BoxProp},
        {Pool::Prop_PoolName, Pool::GreenBomb},
        {Pool::Effect_PoolName, Pool::OneStepBomb},
        {Pool::Effect_PoolName, Pool::TwoStepBomb},
        {Pool::Effect_PoolName, Pool::ThreeBomb},
        {Pool::Effect_PoolName, Pool::BallEnimlit},
        {Pool::Effect_PoolName, Pool::ColorBallEnimlitBlue},
        {Pool::Effect_PoolName, Pool::ColorBallEnimlitCyan},
        {Pool::Effect_PoolName, Pool::ColorBallEnimlitGreen},
        {Pool::Effect_PoolName, Pool::ColorBallEnimlitOrange},
        {Pool::Effect_PoolName, Pool::ColorBallEnimlitPink},
        {Pool::Effect_PoolName, Pool::ColorBallEnimlitPurple},
        {Pool::Effect_PoolName, Pool::ColorBallEnimlitRed},
        {Pool::Effect_PoolName, Pool::ColorBallEnimlitYellow},
        {Pool::Effect_PoolName, Pool::ColorBallEnimlitCoat},
        {Pool::Effect_PoolName, Pool::SnowBallBomb},
        {Pool::Effect_PoolName, Pool::SnowBallEnimlit},
        {Pool::Effect_PoolName, Pool::AddStepEffect},
        {Pool::Effect_PoolName, Pool::StepEffect2},
        {Pool::Effect_PoolName, Pool::EnergyStorage},
    };
    for (const Case& c : cases) {
        // Starts false so that a throw in the next check, already reported as a failure, also
        // skips the row.
        bool spawnable = false;
        EXPECT_NO_THROW(spawnable = usesOnlyKnownComponents(c.pool, c.name)) << c.pool << "/" << c.name;
        if (!spawnable) continue;
        // Spawn returns a reference, so the pointer stays null only when it threw. The guard below
        // then moves on to the next row instead of dereferencing null.
        wex::Transform* t = nullptr;
        EXPECT_NO_THROW(t = &pool().Spawn(c.pool, c.name)) << c.pool << "/" << c.name;
        if (!t) continue;
        EXPECT_TRUE(t->gameObject().activeInHierarchy()) << c.name;
        // The instance is named after its template with "(Clone)" added, so code that looks a
        // spawned object up by name has to allow for the suffix.
        EXPECT_EQ(t->gameObject().name(), std::string(c.name) + "(Clone)");
        // Handing the instance back to the pool it came from leaves nothing spawned for the
        // following rows.
        pool().Despawn(c.pool, t);
    }
}

// Pins two things callers rely on: constants that share one template, and names that callers build
// by adding a suffix to a constant.
TEST_F(PoolTest, SharedAndCompletedNamesAreSpelledAsTheCallersExpect) {
    EXPECT_EQ(Pool::HorizontalBomb, "effect_hengxiangbaozha01");
    // Both names lead to one template, so changing that template changes the effect for users of
    // either name. The same holds for the three pairs below.
    EXPECT_EQ(Pool::HorizontalBomb, Pool::HengBomb);
    EXPECT_EQ(Pool::HitBall, Pool::FingerPoint);
    EXPECT_EQ(Pool::UprightBomb, Pool::ShuBoom);
    EXPECT_EQ(Pool::ColorBallEnimlitPink, Pool::ColorBallEnimlitCoat);
    // These full names do not exist as constants. Each is a base name plus a number or colour, so
    // renaming a base constant without its variants would fail here.
    for (std::string name : std::vector<std::string>{Pool::Tornado + "2", "xvqc_Green3", std::string(Pool::HitWallEffect) + "1",
                             std::string(Pool::DyeBoom) + "Red", std::string(Pool::DyeBall) + "Yellow"}) {
        // rfind with position 0 can match only at the start, so this is a prefix test. Names
        // beginning with "effect_" belong to the effect pool, and the others in this list, such as
        // "xvqc_Green3", to the prop pool.
        std::string poolName(name.rfind("effect_", 0) == 0 ? Pool::Effect_PoolName : Pool::Prop_PoolName);
        // The template must exist; one made of game components is spawned by the game's own tests.
        bool spawnable = false;
        EXPECT_NO_THROW(spawnable = usesOnlyKnownComponents(poolName, name)) << name;
        if (!spawnable) continue;
        // The instances are not handed back; they go when the fixture drops its world.
        EXPECT_NO_THROW(pool().Spawn(poolName, name)) << name;
    }
}

TEST_F(PoolTest, SpawnEffectPlacesAndScalesAndComesBackAfterItsTime) {
    // The last two arguments are the scale, 1, and the time before the instance returns by itself,
    // 3 seconds.
    wex::Transform& fx = pool().SpawnEffect(Pool::Effect_PoolName, Pool::HbEffect2, {1, 2, 0}, 1, 3);
    EXPECT_TRUE(fx.gameObject().activeInHierarchy());
    EXPECT_EQ(fx.position(), (wex::Vec3{1, 2, 0}));
    EXPECT_EQ(fx.localScale(), (wex::Vec3{1, 1, 1}));
    // 2.9 seconds is just short of the 3 second limit, and the further 0.15 brings the total to
    // 3.05, just past it. The two checks thus pin the return to that short gap.
    world->runFor(2.9);
    EXPECT_TRUE(pools().isSpawned(&fx.gameObject()));
    world->runFor(0.15);
    EXPECT_FALSE(pools().isSpawned(&fx.gameObject()));
    // A returned instance is not destroyed: it is switched off and moved back under the pool
    // object, where it waits for the next spawn. That is why fx can still be read here.
    EXPECT_FALSE(fx.gameObject().activeSelf());
    EXPECT_EQ(fx.gameObject().parent(), poolObject);
}

// The effect is taken from the ball pool on purpose, because the timed return goes to the effect
// pool whatever pool the spawn named. Callers cannot count on finding the instance in its source
// pool again.
TEST_F(PoolTest, SpawnMarkEffectAlwaysGoesBackToTheEffectPool) {
    auto* mark = world->createObject("Mark");
    mark->transform().setPosition(wex::Vec3{3, -1, 0});
    wex::Transform& fx = pool().SpawnMarkEffect(Pool::Ball_PoolName, Pool::IceFly, mark->transform(), 0.5f, 1);
    EXPECT_EQ(fx.gameObject().parent(), mark);
    // With the mark at (3, -1, 0), the effect takes over its world position as well as becoming
    // its child.
    EXPECT_EQ(fx.position(), (wex::Vec3{3, -1, 0}));
    // Read after the spawn and before the timer runs out, so the difference measured below comes
    // from the return alone.
    int waitingBefore = pools().waitingCount(Pool::Effect_PoolName);
    // The effect was given 1 second, so 1.05 is just enough for its timer to fire.
    world->runFor(1.05);
    EXPECT_EQ(pools().waitingCount(Pool::Effect_PoolName), waitingBefore + 1);
    EXPECT_EQ(pools().waitingCount(Pool::Ball_PoolName), 0);
}

TEST_F(PoolTest, SpawnEffectByParentSetsLocalPlacementUnderAScaledParent) {
    auto* parent = world->createObject("Parent");
    // Scale, rotation and position all differ from the defaults, so placement in world space would
    // give other local values than the ones checked below.
    parent->transform().setLocalScale(2.0f);
    parent->transform().setLocalRotation(30);
    parent->transform().setPosition(wex::Vec3{5, 5, 0});
    wex::Transform& fx =
        pool().SpawnEffectByParent(Pool::Effect_PoolName, Pool::PropSpawn, parent->transform(), {0.5f, 0.25f, 0}, 0.7f, 2);
    EXPECT_EQ(fx.gameObject().parent(), parent);
    EXPECT_EQ(fx.localPosition(), (wex::Vec3{0.5f, 0.25f, 0}));
    // A local rotation of 0 means the effect turns with its parent and so stands at 30 degrees in
    // the world.
    EXPECT_FLOAT_EQ(fx.localRotation(), 0.0f);
    // The scale is local too: 0.7 under a parent scaled by 2 appears as 1.4 in the world.
    EXPECT_EQ(fx.localScale(), (wex::Vec3{0.7f, 0.7f, 0.7f}));
}

// Covers the ways a caller can hold an outdated instance: a null pointer, an object destroyed in
// this frame, one already gone, and one returned before its timer ran out.
TEST_F(PoolTest, DespawnIgnoresMissingAndDestroyedInstancesAndALateTimerSparesTheNextUse) {
    EXPECT_NO_THROW(pool().Despawn(Pool::Ball_PoolName, nullptr));
    wex::Transform& ball = pool().Spawn(Pool::Effect_PoolName, Pool::HitBall);
    // The handle gives null once the object is gone. The raw address of ball must not be used
    // after the tick below, so the later call goes through held.
    wex::Ref<wex::Transform> held(&ball);
    wex::destroy(&ball.gameObject());
    // The object is marked for destruction but still exists until the tick, so its address can
    // still be passed.
    EXPECT_NO_THROW(pool().Despawn(Pool::Effect_PoolName, &ball)) << "destroyed in this frame";
    world->tick();
    EXPECT_NO_THROW(pool().Despawn(Pool::Effect_PoolName, held.get())) << "gone: the handle gives null";

    // Starts a 1 second timer, which the manual Despawn on the next line overtakes.
    wex::Transform& fx = pool().SpawnEffect(Pool::Effect_PoolName, Pool::HitBall, {}, 1, 1);
    pool().Despawn(Pool::Effect_PoolName, &fx);
    wex::Transform& again = pool().Spawn(Pool::Effect_PoolName, Pool::HitBall);
    // Reuse matters for the last check: the old timer and the new spawn now concern the very same
    // object, so comparing addresses could not tell them apart.
    EXPECT_EQ(&again, &fx) << "the waiting instance is reused";
    // 1.1 seconds carries the world past the moment when the first spawn's timer falls due.
    world->runFor(1.1);
    EXPECT_TRUE(pools().isSpawned(&again.gameObject())) << "the first spawn's timer must not take it back";
}

// Spawn returns a reference and has no null to hand back, so an unknown name has to be reported by
// throwing. The first check pairs a real template name with an unknown pool, the second a real
// pool with an unknown name, so each argument is tested by itself.
TEST_F(PoolTest, UnknownNamesEndTheCallingAction) {
    EXPECT_THROW(pool().Spawn("NoPool", Pool::Ball_Color), wex::GameError);
    EXPECT_THROW(pool().Spawn(Pool::Ball_PoolName, "NoSuchBall"), wex::GameError);
}

}  // namespace
