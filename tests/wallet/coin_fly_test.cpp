// The reward flyers on the real UI root, templates, tweens and routines: the timing of a flight,
// the free list shared by overlapping flights, flights that lose their flyer, and the large-cash
// flight's pricing and credit.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "gameplay/effects/fly_fixture.h"
#include "wallet/envelope/wallet_components.h"
#include "wallet/fly/coin_fly.h"
#include "wallet/fly/flyer_place.h"
#include "wallet/fly/money_fly.h"
#include "wallet/fly/wallet_hud_links.h"

namespace {

using fly_test::FlyFixture;
using fly_test::framesFor;
using wex::Transform;
using wex::Vec3;

// The HUD links are shared by the whole process, and the tests put lambdas in them that capture
// their own locals by reference. They are therefore reset before the test and again after it, so
// that no later test calls into a finished one.
class CoinFlyTest : public FlyFixture {
protected:
    CoinFlyTest() {
        registerWalletComponents();
        WalletHudLinks::Reset();
    }
    ~CoinFlyTest() override { WalletHudLinks::Reset(); }

    // Throws instead of returning null, so the tests can hold a plain reference. Calling it again
    // yields the same flyer, because EnsureFlyer keeps one of a kind.
    RedFly& red() {
        RedFly* fly = EnsureFlyer<RedFly>();
        if (!fly) throw wex::GameError("no red flyer");
        return *fly;
    }
    // Sprites made so far under the flyer (its own object is their parent).
    static int made(CoinFly& fly) { return fly.transform().childCount(); }
    // Time passes only in whole frames here, so the waits in these tests leave some room around
    // the moment they look for.
    void runSeconds(double s) { world->runFrames(framesFor(s)); }

    static constexpr Vec3 kFrom{-1, -2, 0};
    static constexpr Vec3 kTo{2, 5, 0};
};

TEST_F(CoinFlyTest, AFlightOfThreeRunsItsCallbackOncePerSpriteTheLastAbout1point2SecondsAfterPlay) {
    RedFly& fly = red();
    std::vector<double> arrivals;
    const auto start = world->clock().now();
    // The clock difference is divided by 1e6 to get seconds, so 1100000 clock units are recorded
    // as 1.1.
    fly.Play(3, kFrom, kTo, [&] { arrivals.push_back(static_cast<double>(world->clock().now() - start) / 1e6); });
    EXPECT_EQ(made(fly), 1);  // the first sprite is launched at once
    // The two waits bracket the landings: nothing by 1.05 s, all three by 1.3 s. The first lands
    // near 1.1 s and the last near 1.2 s, so the two gaps between launches take about 0.1 s
    // together.
    runSeconds(1.05);
    EXPECT_TRUE(arrivals.empty());
    runSeconds(0.25);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_NEAR(arrivals[0], 1.1, 0.04);
    EXPECT_NEAR(arrivals[2], 1.2, 0.04);
    // Every sprite landed on the end point, went back to the free list and is idle there.
    ASSERT_EQ(fly.mlist.size(), 3u);
    for (const auto& sprite : fly.mlist) {
        EXPECT_FALSE(sprite->gameObject().activeSelf());
        EXPECT_NEAR(sprite->position().x, kTo.x, 1e-3);
        EXPECT_NEAR(sprite->position().y, kTo.y, 1e-3);
    }
}

TEST_F(CoinFlyTest, TheBurstScattersWithinTheRandomAreaOfTheStart) {
    RedFly& fly = red();
    fly.Play(1, kFrom, kTo, nullptr);
    runSeconds(0.3);
    // With a count of one, child 0 is the only sprite. At 0.3 s it is far from its landing near
    // 1.1 s, so it must still be near the start: with kFrom.x at -1, its x lies within mRandomArea
    // of -1.
    Transform* sprite = fly.transform().child(0);
    EXPECT_LE(std::abs(sprite->position().x - kFrom.x), CoinFly::mRandomArea + 1e-4);
    EXPECT_LE(std::abs(sprite->position().y - kFrom.y), CoinFly::mRandomArea + 1e-4);
    runSeconds(1.0);  // a null callback is allowed
    EXPECT_EQ(fly.mlist.size(), 1u);
}

TEST_F(CoinFlyTest, NoSpriteForAZeroOrNegativeCount) {
    RedFly& fly = red();
    int calls = 0;
    // The callback belongs to a sprite and not to the flight, so a flight without sprites must not
    // call it even once.
    for (int m : {0, -2}) fly.Play(m, kFrom, kTo, [&] { ++calls; });
    runSeconds(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(made(fly), 0);
}

TEST_F(CoinFlyTest, OverlappingFlightsEachCompleteAndShareTheFreeListWithoutDuplicates) {
    RedFly& fly = red();
    int first = 0, second = 0;
    fly.Play(3, kFrom, kTo, [&] { ++first; });
    // The second flight starts while the first is in the air and the free list is empty, so it
    // cannot borrow sprites: 3 + 2 makes 5 objects.
    fly.Play(2, kTo, kFrom, [&] { ++second; });
    runSeconds(1.5);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(made(fly), 5);
    // A sprite returned twice would leave the list at its full length but shrink this set, and a
    // later flight could then launch the same object twice.
    std::set<Transform*> distinct;
    for (const auto& s : fly.mlist) distinct.insert(s.get());
    EXPECT_EQ(fly.mlist.size(), 5u);
    EXPECT_EQ(distinct.size(), 5u);
    // A later flight reuses the idle sprites and makes none.
    int third = 0;
    // Four sprites are wanted and five are idle, so the child count stays at 5 and the list is
    // back to 5 after the landing.
    fly.Play(4, kFrom, kTo, [&] { ++third; });
    runSeconds(1.5);
    EXPECT_EQ(third, 4);
    EXPECT_EQ(made(fly), 5);
    EXPECT_EQ(fly.mlist.size(), 5u);
}

TEST_F(CoinFlyTest, PlayDrawsTheFlyerAboveItsSiblings) {
    RedFly& fly = red();
    PigFly* pig = EnsureFlyer<PigFly>();
    ASSERT_NE(pig, nullptr);
    Transform* parent = fly.transform().parent();
    ASSERT_EQ(pig->transform().parent(), parent);
    fly.Play(1, kFrom, kTo, nullptr);
    // Later siblings are drawn over earlier ones, so the last index means the flyer is on top.
    EXPECT_EQ(fly.transform().siblingIndex(), parent->childCount() - 1);
    EXPECT_EQ(EnsureFlyer<RedFly>(), &fly);  // one flyer of a kind
}

TEST_F(CoinFlyTest, ADestroyedFlyerEndsItsFlightsQuietly) {
    RedFly& fly = red();
    int calls = 0;
    fly.Play(3, kFrom, kTo, [&] { ++calls; });
    // Half a second is before the first landing, so all three sprites are still under way when the
    // flyer is destroyed.
    runSeconds(0.5);
    world->destroy(&fly.gameObject());
    runSeconds(2);
    EXPECT_EQ(calls, 0);  // its sprites went with it
    EXPECT_FALSE(RedFly::instance);
    EXPECT_NE(EnsureFlyer<RedFly>(), nullptr);  // the next flight makes a new flyer
}

TEST_F(CoinFlyTest, ListedSpritesDestroyedWithTheirParentAreNotReused) {
    RedFly& fly = red();
    // Sprites are made under mParent. Pointing it at a separate holder lets the test destroy the
    // sprites while the flyer and its list live on.
    wex::GameObject* holder = world->createObject("Holder", &fly.gameObject(), true);
    fly.mParent = &holder->transform();
    fly.Play(2, kFrom, kTo, nullptr);
    runSeconds(1.3);
    ASSERT_EQ(fly.mlist.size(), 2u);
    world->destroy(holder);
    world->tick();
    // The holder is gone, so new sprites need a living parent again.
    fly.mParent = &fly.transform();
    int calls = 0;
    fly.Play(2, kFrom, kTo, [&] { ++calls; });
    runSeconds(1.3);
    EXPECT_EQ(calls, 2);
    // Exactly two entries means that the two dead ones were dropped; had they been kept beside the
    // new sprites, the list would hold four.
    EXPECT_EQ(fly.mlist.size(), 2u);
    for (const auto& s : fly.mlist) EXPECT_TRUE(s);
}

TEST_F(CoinFlyTest, AFlyerWithoutTemplateLaunchesNothing) {
    RedFly& fly = red();
    // Without an entry in mRes there is nothing to copy a sprite from, and Play has to return
    // without a callback.
    fly.mRes.clear();
    int calls = 0;
    fly.Play(3, kFrom, kTo, [&] { ++calls; });
    runSeconds(2);
    EXPECT_EQ(calls, 0);
}

// ---- MoneyFly

class MoneyFlyTest : public CoinFlyTest {
protected:
    MoneyFly& money() {
        MoneyFly* fly = EnsureFlyer<MoneyFly>();
        if (!fly) throw wex::GameError("no money flyer");
        return *fly;
    }
};

TEST_F(MoneyFlyTest, GetMoneyTakesTheFirstRowWhoseMaxIsAboveTheTotal) {
    MoneyFly& fly = money();
    ASSERT_EQ(fly.flyDATA.size(), 5u);
    struct Case {
        float total, money;
    };
    // The comparison is strict: 99.9 still pays 0.5, while 100 has reached the first row's max and
    // moves on to 0.2. Totals of 200 and 5000 keep paying the smallest amount, 0.01.
    for (Case c : {Case{0, 0.5f}, Case{99.9f, 0.5f}, Case{100, 0.2f}, Case{150, 0.1f}, Case{194, 0.05f},
                   Case{199.5f, 0.01f}, Case{200, 0.01f}, Case{5000, 0.01f}})
        EXPECT_FLOAT_EQ(fly.GetMoney(c.total), c.money) << c.total;
    fly.flyDATA.clear();
    EXPECT_FLOAT_EQ(fly.GetMoney(0), MoneyFly::kFallbackMoney);
}

TEST_F(MoneyFlyTest, GetMoneyReadsTheMetersTotal) {
    MoneyFly& fly = money();
    // The overload without an argument takes its total from this link; 120 lies between the cases
    // 100 and 150 above and still pays 0.2.
    WalletHudLinks::Get().largeCashTotal = [] { return 120.0f; };
    EXPECT_FLOAT_EQ(fly.GetMoney(), 0.2f);
}

TEST_F(MoneyFlyTest, PropPlayCreditsAThirdAtEachOfThreeArrivalsAndNeverRunsTheCallersCallback) {
    MoneyFly& fly = money();
    // The credits feed back into the total that the flyer reads. From 10 the price is 0.5, so each
    // of the three arrivals adds about 0.1667 and the meter ends at 10.5.
    float total = 10;
    std::vector<float> added;
    auto& links = WalletHudLinks::Get();
    links.largeCashTotal = [&] { return total; };
    links.addLargeCash = [&](float a) {
        added.push_back(a);
        total += a;
    };
    wex::GameObject* button = world->createObject("LargeCash", uiRoot, true);
    // Children keep the order of their creation, so Spot is child 2, the one that is moved on the
    // next line.
    for (const char* c : {"A", "B", "Spot"}) world->createObject(c, button, true);
    button->transform().child(2)->setPosition(Vec3{1, 1, 0});
    links.largeCashBtn = [&] { return &button->transform(); };

    int callerCalls = 0;
    fly.PropPlay(3, kFrom, kTo, [&] { ++callerCalls; });
    runSeconds(1.3);
    ASSERT_EQ(added.size(), 3u);
    for (float a : added) EXPECT_FLOAT_EQ(a, 0.5f / 3.0f);
    EXPECT_NEAR(total, 10.5f, 1e-5);
    EXPECT_EQ(callerCalls, 0);
}

// The fixture has emptied the links, so no total, credit function or button is available; the
// sprites must still land and return to the list.
TEST_F(MoneyFlyTest, PropPlayWithoutTheMeterCreditsNothingAndStillLands) {
    MoneyFly& fly = money();
    fly.PropPlay(3, kFrom, kTo, nullptr);
    runSeconds(1.3);
    EXPECT_EQ(fly.mlist.size(), 3u);
}

}  // namespace

namespace {

TEST_F(CoinFlyTest, EveryWalletTemplateBuilds) {
    auto& lib = world->service<wex::TemplateLibrary>();
    for (const char* path : {"Prefabs/UI/OpenRedPopup3", "Prefabs/UI/RedTwoPopup", "Prefabs/UI/Fly/RedFly",
                             "Prefabs/UI/Fly/PigFly", "Prefabs/UI/Fly/LoveFly", "Prefabs/UI/Fly/MoneyFly",
                             "Prefabs/UI/Fly/RedCoin", "Prefabs/UI/Fly/PigCoin", "Prefabs/UI/Fly/Heart",
                             "Prefabs/UI/Fly/Cash"})
        EXPECT_NE(lib.instantiate(path, uiRoot), nullptr) << path;
}

TEST_F(CoinFlyTest, EveryKindFliesItsOwnSprite) {
    int arrived = 0;
    // The list is built before the loop starts, so all four flyers exist before the first flight,
    // and the flights then run side by side.
    for (CoinFly* fly : std::initializer_list<CoinFly*>{EnsureFlyer<RedFly>(), EnsureFlyer<PigFly>(),
                                                         EnsureFlyer<LoveFly>(), EnsureFlyer<MoneyFly>()}) {
        ASSERT_NE(fly, nullptr);
        fly->Play(1, kFrom, kTo, [&] { ++arrived; });
    }
    runSeconds(1.2);
    EXPECT_EQ(arrived, 4);
}

}  // namespace
