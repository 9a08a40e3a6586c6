// The green, yellow and purple props on the real physics: their random spots, the circles they
// fix and when, each piece cleared once, dye by level colour, the camera shake, the input mask,
// firing once and fusing like every prop.
#include <gtest/gtest.h>

#include <set>

#include "gameplay/props/eliminate_ring.h"
#include "gameplay/props/lightning_line.h"
#include "gameplay/props/prop_green.h"
#include "gameplay/props/delayed_prop.h"
#include "gameplay/props/purp_prop.h"
#include "gameplay/props/spot_prop_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Fires the green, yellow and purple props on a running level and checks what has happened at the
// tap, at the landing or blast and after the mask delay; pink joins in the fusion, chain and
// template tests. A typical run puts a blue ball at kSpot, spawns the prop off screen at y = 7,
// ticks once, calls tapProp and then runs the clock to one side or both sides of a delay. Pieces
// must stand on the board before the tap, and no world time passes between the tap and the first
// runFor, so effects counted there are still on their way.
constexpr Vec2 kSpot{0, -2};  // the one piece on screen: every spot lies here

// ---------------------------------------------------------------- green

class GreenPropTest : public SpotPropTest {};

// Two counts are kept apart here: ballsPoint has one entry per bomb and may repeat a point, while
// willEli holds the pieces to clear without repeats. The second ball lies 0.5 to the side, so the
// circle around kSpot takes in both.
TEST_F(GreenPropTest, EqualSpotsFlyABombEachButHoldEachPieceOnce) {
    placeBall(SortType::Blue, kSpot);
    placeBall(SortType::Blue, {kSpot.x + 0.5f, kSpot.y});
    auto& prop = spawnProp<PropGreen>(Pool::PropGreen, {0, kOffScreenY});
    // The Ref follows this one spawn and turns false when the spawn ends. The plain reference
    // cannot show that, since a pooled object outlives its time on the board.
    const Ref<Prop> spawn = prop.thisSpawn();
    world.tick();
    tapProp(prop);
    const int n = PropManger::Instance().GetCubeNum("Green", 1);
    ASSERT_EQ(static_cast<int>(prop.ballsPoint.size()), n);
    for (const Vec3& p : prop.ballsPoint) EXPECT_EQ(p.xy(), kSpot);
    EXPECT_EQ(activeCopies("xvqc_Green1"), n) << "one bomb per spot";
    EXPECT_EQ(prop.willEli.size(), 2u) << "the two balls, once each";
    EXPECT_FALSE(spawn) << "the prop leaves the board at once";
    EXPECT_TRUE(liveProps().empty());
    world.runFor(PropGreen::kFlightSeconds + 0.05);
    EXPECT_EQ(activeCopies("xvqc_Green1"), 0) << "the bombs are back in their pool";
}

TEST_F(GreenPropTest, FiresOnceAndHidesTheMaskAfterItsDelay) {
    placeBall(SortType::Blue, kSpot);
    auto& prop = spawnProp<PropGreen>(Pool::PropGreen, {0, kOffScreenY});
    world.tick();
    tapProp(prop);
    EXPECT_TRUE(maskShown());
    EXPECT_FALSE(prop.canTiggle);
    const std::size_t bombs = static_cast<std::size_t>(activeCopies("xvqc_Green1"));
    // OnClick is called directly, not through tapProp, so that only the prop's own guard is tested
    // and no further step is spent. canTiggle is already false at this point.
    prop.OnClick();
    EXPECT_EQ(static_cast<std::size_t>(activeCopies("xvqc_Green1")), bombs) << "a second firing flies nothing";
    // The two runs bracket the delay: the mask is checked 0.05 s before kMaskDelay and, after 0.1
    // s more, 0.05 s past it.
    world.runFor(PropGreen::kMaskDelay - 0.05);
    EXPECT_TRUE(maskShown());
    world.runFor(0.1);
    EXPECT_FALSE(maskShown());
}

// The flag is set after the tap, so the firing itself belongs to a running level and just the
// landing meets the finished one. Green differs here from yellow and purple, whose tests below
// expect no shake in the same state.
TEST_F(GreenPropTest, TheLandingShakesTheCameraAlsoWhenTheLevelIsOver) {
    placeBall(SortType::Blue, kSpot);
    auto& prop = spawnProp<PropGreen>(Pool::PropGreen, {0, kOffScreenY});
    world.tick();
    tapProp(prop);
    gm->OverGame = true;
    world.runFor(PropGreen::kFlightSeconds + 0.05);
    EXPECT_TRUE(cameraShaken());
}

TEST_F(GreenPropTest, BombsOfAnEndedLevelGoBackAndActOnNothing) {
    placeBall(SortType::Blue, kSpot);
    auto& prop = spawnProp<PropGreen>(Pool::PropGreen, {0, kOffScreenY});
    world.tick();
    tapProp(prop);
    // The level is replaced while the bombs are in the air. Their callbacks outlive it, so they
    // must still return the bombs and take down the mask, yet leave the new level and the camera
    // alone.
    gm->DestoryLevel();
    loadLevel(1);
    world.runFor(PropGreen::kMaskDelay + 0.1);
    EXPECT_EQ(activeCopies("xvqc_Green1"), 0);
    EXPECT_FALSE(cameraShaken());
    EXPECT_FALSE(maskShown());
}

// ---------------------------------------------------------------- yellow

class RingPropTest : public SpotPropTest {};

// Yellow skips the step that raises the mask and turns fusion off, but its timed hide is still
// scheduled. The mask is therefore raised by hand right after the tap, with no time passed, and
// must be down 0.05 s after kMaskDelay.
TEST_F(RingPropTest, TakesNoTapStepButStillHidesAMaskAfterItsDelay) {
    placeBall(SortType::Blue, kSpot);
    auto& prop = spawnProp<EliminateRing>(Pool::EliminateOrgne, {0, kOffScreenY});
    world.tick();
    tapProp(prop);
    EXPECT_FALSE(maskShown()) << "no base tap step";
    EXPECT_TRUE(prop.CanFusion) << "the base step is what turns fusion off";
    UIRoot::Instance().ShowMask();
    world.runFor(EliminateRing::kMaskDelay + 0.05);
    EXPECT_FALSE(maskShown());
}

TEST_F(RingPropTest, LinesRunToTheSpotsAndEverythingGoesBackToItsPools) {
    placeBall(SortType::Blue, kSpot);
    auto& prop = spawnProp<EliminateRing>(Pool::EliminateOrgne, {0, kOffScreenY});
    world.tick();
    tapProp(prop);
    const int n = PropManger::Instance().GetCubeNum("Yellow", 1);
    // There is one ball on screen, so the n entries of nowBalls repeat it. Each entry still gets
    // its own wire, while the lightning ball is shared by the whole firing.
    EXPECT_EQ(static_cast<int>(prop.nowBalls.size()), n);
    EXPECT_EQ(activeCopies(Pool::ElectricWire), n);
    EXPECT_EQ(activeCopies(Pool::ElecriBall), 1);
    // The check has to fall while the lines are still running. Their ends travel from y = 7 to y =
    // -2, and the bounds below accept y between -1 and 6, which rejects both a line that has not
    // left the prop and one that has already arrived.
    world.runFor(0.15);
    for (LightningLine* l : world.findObjectsOfType<LightningLine>()) {
        ASSERT_EQ(l->positionCount(), 2);
        EXPECT_EQ(l->getPosition(0).xy(), (Vec2{0, kOffScreenY}));
        EXPECT_LT(l->getPosition(1).y, kOffScreenY - 1) << "the end runs toward the spot";
        EXPECT_GT(l->getPosition(1).y, kSpot.y + 1);
    }
    // The 0.15 s above has already been spent, so this run ends 0.15 s after the blast and leaves
    // time for the returns to the pools.
    world.runFor(EliminateRing::kBlastDelay);
    EXPECT_EQ(activeCopies(Pool::ElectricWire), 0);
    EXPECT_EQ(activeCopies(Pool::ElecriBall), 0);
}

// The level ends between the tap and the blast, so the flag must be read when the blast happens; a
// value saved at the tap would still shake the camera.
TEST_F(RingPropTest, TheBlastDoesNotShakeTheCameraOnceTheLevelIsOver) {
    placeBall(SortType::Blue, kSpot);
    auto& prop = spawnProp<EliminateRing>(Pool::EliminateOrgne, {0, kOffScreenY});
    world.tick();
    tapProp(prop);
    gm->OverGame = true;
    world.runFor(EliminateRing::kBlastDelay + 0.05);
    EXPECT_FALSE(cameraShaken());
}

// The lightning ball belongs to the pool and not to the level, so destroying the level does not
// excuse its return. The blast falls due in the new level, where it must not shake the camera.
TEST_F(RingPropTest, ItsLightningBallGoesBackAlsoWhenTheLevelIsGone) {
    placeBall(SortType::Blue, kSpot);
    auto& prop = spawnProp<EliminateRing>(Pool::EliminateOrgne, {0, kOffScreenY});
    world.tick();
    tapProp(prop);
    gm->DestoryLevel();
    loadLevel(1);
    world.runFor(EliminateRing::kBlastDelay + 0.2);
    EXPECT_EQ(activeCopies(Pool::ElecriBall), 0);
    EXPECT_FALSE(cameraShaken());
}

// ---------------------------------------------------------------- purple

class PurpPropTest : public SpotPropTest {
protected:
    // The still level with the given colour entries in its ball weights (and a special one).
    void startLevelWithColours(const std::vector<std::string>& colours) {
        nlohmann::json level = stillLevel(20);
        nlohmann::json weights = nlohmann::json::array();
        // The special entry goes in first and stays even when `colours` is empty. A prop that took
        // any entry, and not just those of type ColorBall, would then draw "Default".
        weights.push_back({{"ballType", "Chocolate"}, {"colorType", "Default"}, {"weights", 5}});
        for (const std::string& c : colours) weights.push_back({{"ballType", "ColorBall"}, {"colorType", c}, {"weights", 10}});
        settingOfLevel(level)["ballWeights"] = weights;
        serveLevel(2, level);
        startLevel(2);
    }
};

// The balls start Blue while the level's one colour is Yellow, so a dye shows as a change. The
// sort is read 0.1 s before and 0.1 s after the landing, which pins the recolouring to the landing
// and not to the tap.
TEST_F(PurpPropTest, EachDropRecoloursTheColourBallsOfItsCircleAsItLands) {
    ColorBall& a = placeBall(SortType::Blue, kSpot);
    ColorBall& b = placeBall(SortType::Blue, {kSpot.x + 0.6f, kSpot.y});
    ColorBall& far = placeBall(SortType::Blue, {2.5f, -7.5f});  // off screen: never a spot
    auto& prop = spawnProp<PurpProp>(Pool::PurpProp, {0, kOffScreenY});
    world.tick();
    tapProp(prop);
    EXPECT_FALSE(prop.CanClick);
    EXPECT_EQ(activeCopies(PurpProp::kDropTemplate), PropManger::Instance().GetCubeNum("Purple", 1));
    world.runFor(PurpProp::kFlightSeconds - 0.1);
    EXPECT_EQ(a.sort, SortType::Blue) << "not before the drop lands";
    world.runFor(0.2);
    EXPECT_EQ(a.sort, SortType::Yellow) << "the level's one colour";
    EXPECT_EQ(b.sort, SortType::Yellow);
    EXPECT_EQ(far.sort, SortType::Blue);
    EXPECT_EQ(activeCopies(PurpProp::kDropTemplate), 0);
    EXPECT_TRUE(cameraShaken());
}

TEST_F(PurpPropTest, DropsDrawTheirColoursOnTheirOwnFromTheLevelsColourEntries) {
    startLevelWithColours({"Red", "Green", "Blue", "Orange", "Pink", "Cyan"});
    placeBall(SortType::Yellow, kSpot);
    // Gear 3 is used here in place of the default 1, as the test needs several drops to compare.
    // They all head for the same ball, so their sprites, read before any time passes, are what
    // tells their colours apart.
    auto& prop = spawnProp<PurpProp>(Pool::PurpProp, {0, kOffScreenY}, 3);
    world.tick();
    tapProp(prop);
    std::set<std::string> sprites;
    for (SpriteRenderer* s : world.findObjectsOfType<SpriteRenderer>())
        if (s->gameObject().name().rfind(std::string(PurpProp::kDropTemplate), 0) == 0) sprites.insert(s->sprite());
    // Which colours come up is random, so the test asks for more than one distinct sprite and no
    // particular set. One draw shared by the whole firing would leave a single entry.
    EXPECT_GT(sprites.size(), 1u) << "the drops of one firing differ";
    for (const std::string& s : sprites) {
        EXPECT_NE(s, "PropSprite/qqqc_Default") << "never the special entry";
        EXPECT_EQ(s.rfind("PropSprite/qqqc_", 0), 0u);
    }
}

// With no colour entry there is nothing to draw from, so no drop flies. The prop must still leave
// the board, and the mask must be down after its delay although no landing ever comes.
TEST_F(PurpPropTest, ALevelWithoutColourEntriesRecoloursNothingAndDoesNotLock) {
    startLevelWithColours({});
    ColorBall& a = placeBall(SortType::Blue, kSpot);
    auto& prop = spawnProp<PurpProp>(Pool::PurpProp, {0, kOffScreenY});
    const Ref<Prop> spawn = prop.thisSpawn();
    world.tick();
    tapProp(prop);
    EXPECT_FALSE(spawn);
    EXPECT_EQ(activeCopies(PurpProp::kDropTemplate), 0);
    world.runFor(PurpProp::kMaskDelay + 0.05);
    EXPECT_EQ(a.sort, SortType::Blue);
    EXPECT_FALSE(maskShown());
}

TEST_F(PurpPropTest, ADisarmedPropTakesNoTapStep) {
    placeBall(SortType::Blue, kSpot);
    auto& prop = spawnProp<PurpProp>(Pool::PurpProp, {0, kOffScreenY});
    world.tick();
    // CanClick is cleared by hand, as a firing would do. The refused tap must leave canTiggle and
    // CanFusion true, so the prop is neither used up nor barred from fusing.
    prop.CanClick = false;
    prop.OnClick();
    EXPECT_FALSE(maskShown());
    EXPECT_TRUE(prop.canTiggle);
    EXPECT_TRUE(prop.CanFusion);
}

// The finished level is met by the landing and not by the tap, as in the yellow test; the drops
// still fly, but the camera stays where it is.
TEST_F(PurpPropTest, TheDyeDoesNotShakeTheCameraOnceTheLevelIsOver) {
    placeBall(SortType::Blue, kSpot);
    auto& prop = spawnProp<PurpProp>(Pool::PurpProp, {0, kOffScreenY});
    world.tick();
    tapProp(prop);
    gm->OverGame = true;
    world.runFor(PurpProp::kFlightSeconds + 0.05);
    EXPECT_FALSE(cameraShaken());
}

// ---------------------------------------------------------------- fusion and templates

struct FuseCase {
    // Becomes the last part of the test's name, and GoogleTest accepts only letters, digits and
    // underscores there.
    const char* name;
    // A view that owns no text, so the name it refers to must live as long as the registered
    // tests.
    std::string_view templateName;
};

// WithParamInterface adds parameters to a fixture that already has a base class, which lets the
// same board serve both plain and parameterised tests.
class SpotFusionTest : public SpotPropTest, public ::testing::WithParamInterface<FuseCase> {};

TEST_P(SpotFusionTest, TwoTouchingEqualPropsFuseIntoOneOfTheNextGear) {
    const FuseCase c = GetParam();
    // Asking for the base type Prop lets one test body serve the four kinds. The bodies are loose
    // and start 0.5 apart, because fusion needs them to touch under real physics.
    Prop& a = spawnProp<Prop>(c.templateName, {-0.25f, -4.4f}, 1, Porp_Size::小, false);
    Prop& b = spawnProp<Prop>(c.templateName, {0.25f, -4.4f}, 1, Porp_Size::中, false);
    // Copied before the run, because the fusion may take `a` off the board.
    const SortType colour = a.PropType;
    world.runFor(0.9);
    const std::vector<Prop*> props = liveProps();
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0]->PropType, colour);
    // rfind with start 0 can match only at the beginning, so a result of 0 means "starts with". It
    // is needed because an instance's name may continue after the template's.
    EXPECT_EQ(props[0]->gameObject().name().rfind(std::string(c.templateName), 0), 0u);
    // Gears 1 and 1 give 2, and the sizes 小 and 中 give 中. The fused prop must also be ready for
    // use: it can fire, it is tagged, and its ready marker is off.
    EXPECT_EQ(props[0]->Gear, 2);
    EXPECT_EQ(props[0]->SizeType, Porp_Size::中);
    EXPECT_TRUE(props[0]->canTiggle);
    EXPECT_EQ(props[0]->gameObject().tag(), "Prop");
    EXPECT_FALSE(props[0]->readyMarker()->activeSelf());
    auto* look = props[0]->gameObject().child(0)->GetComponent<SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->sprite(), "PropSprite/" + std::string(sortTypeName(colour)) + "2");
    (void)b;
}

INSTANTIATE_TEST_SUITE_P(Props, SpotFusionTest,
                         ::testing::Values(FuseCase{"Green", Pool::PropGreen}, FuseCase{"Yellow", Pool::EliminateOrgne},
                                           FuseCase{"Purple", Pool::PurpProp}, FuseCase{"Pink", Pool::DelayedProp}),
                         [](const auto& info) { return std::string(info.param.name); });

class SpotChainTest : public SpotPropTest, public ::testing::WithParamInterface<FuseCase> {};

TEST_P(SpotChainTest, AQueuedPropFiresFromTheChainAndLeavesTheBoardWithoutLockingIt) {
    placeBall(SortType::Blue, kSpot);
    Prop& p = spawnProp<Prop>(GetParam().templateName, {0, kOffScreenY});
    const Ref<Prop> spawn = p.thisSpawn();
    world.tick();
    p.SetReady(p);
    EXPECT_TRUE(p.isReady);
    EXPECT_TRUE(p.readyMarker()->activeSelf());
    // The countdown is checked 0.05 s before its end and, after the next 0.15 s, 0.1 s past it.
    // canTiggle turning false is the sign that the prop fired.
    world.runFor(PropManger::Instance().times - 0.05);
    EXPECT_TRUE(p.canTiggle) << "still counting down";
    world.runFor(0.15);
    EXPECT_FALSE(p.canTiggle) << "fired";
    // The extra 1.2 s must cover the slowest of the four kinds, from firing to leaving the board
    // and lowering the mask.
    world.runFor(1.2);
    EXPECT_FALSE(spawn) << "gone from the board";
    EXPECT_FALSE(maskShown());
}

INSTANTIATE_TEST_SUITE_P(Props, SpotChainTest,
                         ::testing::Values(FuseCase{"Green", Pool::PropGreen}, FuseCase{"Yellow", Pool::EliminateOrgne},
                                           FuseCase{"Purple", Pool::PurpProp}, FuseCase{"Pink", Pool::DelayedProp}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpotPropTest, EachColoursTemplateIsItsProp) {
    EXPECT_EQ(Prop::GetStorName(SortType::Green), Pool::PropGreen);
    const std::pair<SortType, std::string_view> kinds[] = {{SortType::Green, PropGreen::kTypeName},
                                                           {SortType::Yellow, EliminateRing::kTypeName},
                                                           {SortType::Purple, PurpProp::kTypeName},
                                                           {SortType::Pink, DelayedProp::kTypeName}};
    // The template is looked up through GetStorName, so a wrong entry there shows up as a wrong
    // component type or colour. The four props share one place, which does no harm as no tick runs
    // between them.
    for (const auto& [colour, type] : kinds) {
        Prop& p = spawnProp<Prop>(Prop::GetStorName(colour), {0, 0});
        EXPECT_EQ(p.typeName(), type);
        EXPECT_EQ(p.PropType, colour);
    }
}

}  // namespace
